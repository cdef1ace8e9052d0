#pragma once
// The standard field classes of the environments' data-access libraries. Each fixes its
// DataType and its default Size, and is creatable by name, so that a description can hold
// `object Table1Name: TStringField`. Size is published
// where it means something: the length of a string field, the scale of a BCD field, the size
// of a blob field kept in memory. Other fields have Size 0.
//
// Each publishes what the environment's class of its name publishes for its kind of value,
// with its defaults: a string's FixedChar, a number's formats, bounds and precision, a
// boolean's DisplayValues, a blob's BlobType. A blob's BlobType is kept beside DataType, which
// stays the class's own.
#include "platform/db/Field.h"

#include <cstdint>
#include <string>
#include <vector>

class TStringField : public TField {
    BRELT_CLASS(TStringField)

    explicit TStringField(TComponent* owner);

    bool FixedChar() const { return FFixedChar; }
    void SetFixedChar(bool value) { FFixedChar = value; }
    bool Transliterate() const { return FTransliterate; }
    void SetTransliterate(bool value) { FTransliterate = value; }

protected:
    TStringField(TComponent* owner, TFieldType dataType, int size);
    // As wide as the string is long.
    int DefaultWidth() const override { return Size(); }

private:
    bool FFixedChar = false;
    bool FTransliterate = true;
};

class TWideStringField : public TStringField {
    BRELT_CLASS(TWideStringField)

    explicit TWideStringField(TComponent* owner);
};

// A GUID as text with braces: {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}, 38 characters.
class TGuidField : public TStringField {
    BRELT_CLASS(TGuidField)

    explicit TGuidField(TComponent* owner);
};

// The numbers: shown right-aligned, with formats for display and for editing.
class TNumericField : public TField {
    BRELT_CLASS(TNumericField)

protected:
    TNumericField(TComponent* owner, TFieldType dataType, int size = 0);
};

class TIntegerField : public TNumericField {
    BRELT_CLASS(TIntegerField)

    explicit TIntegerField(TComponent* owner);

    // 0 for no bound.
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int value) { FMaxValue = value; }
    int MinValue() const { return FMinValue; }
    void SetMinValue(int value) { FMinValue = value; }

protected:
    TIntegerField(TComponent* owner, TFieldType dataType);

private:
    int FMaxValue = 0;
    int FMinValue = 0;
};

class TSmallintField : public TIntegerField {
    BRELT_CLASS(TSmallintField)

    explicit TSmallintField(TComponent* owner);
};

class TAutoIncField : public TIntegerField {
    BRELT_CLASS(TAutoIncField)

    explicit TAutoIncField(TComponent* owner);
};

class TLargeintField : public TNumericField {
    BRELT_CLASS(TLargeintField)

    explicit TLargeintField(TComponent* owner);

    std::int64_t MaxValue() const { return FMaxValue; }
    void SetMaxValue(std::int64_t value) { FMaxValue = value; }
    std::int64_t MinValue() const { return FMinValue; }
    void SetMinValue(std::int64_t value) { FMinValue = value; }

private:
    std::int64_t FMaxValue = 0;
    std::int64_t FMinValue = 0;
};

class TBooleanField : public TField {
    BRELT_CLASS(TBooleanField)

    explicit TBooleanField(TComponent* owner);
};

// The floating-point numbers of each width share what they publish: whether the value is an
// amount of money, its bounds (0 for none) and the digits shown.
class TFloatField : public TNumericField {
    BRELT_CLASS(TFloatField)

    explicit TFloatField(TComponent* owner);

    bool Currency() const { return FCurrency; }
    void SetCurrency(bool value) { FCurrency = value; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    int Precision() const { return FPrecision; }
    void SetPrecision(int value) { FPrecision = value; }

protected:
    TFloatField(TComponent* owner, TFieldType dataType, bool currency = false);

private:
    double FMaxValue = 0;
    double FMinValue = 0;
    int FPrecision = 15;
    bool FCurrency;
};

class TCurrencyField : public TFloatField {
    BRELT_CLASS(TCurrencyField)

    explicit TCurrencyField(TComponent* owner);
};

// Size is the scale: the number of digits after the decimal point; Precision the digits in all.
class TBCDField : public TNumericField {
    BRELT_CLASS(TBCDField)

    explicit TBCDField(TComponent* owner);

    bool Currency() const { return FCurrency; }
    void SetCurrency(bool value) { FCurrency = value; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    int Precision() const { return FPrecision; }
    void SetPrecision(int value) { FPrecision = value; }

private:
    double FMaxValue = 0;
    double FMinValue = 0;
    int FPrecision = 0;
    bool FCurrency = false;
};

class TDateTimeField : public TField {
    BRELT_CLASS(TDateTimeField)

    explicit TDateTimeField(TComponent* owner);

protected:
    TDateTimeField(TComponent* owner, TFieldType dataType);
};

class TDateField : public TDateTimeField {
    BRELT_CLASS(TDateField)

    explicit TDateField(TComponent* owner);
};

class TTimeField : public TDateTimeField {
    BRELT_CLASS(TTimeField)

    explicit TTimeField(TComponent* owner);
};

class TBlobField : public TField {
    BRELT_CLASS(TBlobField)

    explicit TBlobField(TComponent* owner);

    // The kind of blob the module says it holds; DataType stays the class's.
    TFieldType BlobType() const { return FBlobType; }
    void SetBlobType(TFieldType value) { FBlobType = value; }
    bool GraphicHeader() const { return FGraphicHeader; }
    void SetGraphicHeader(bool value) { FGraphicHeader = value; }
    bool Transliterate() const { return FTransliterate; }
    void SetTransliterate(bool value) { FTransliterate = value; }

protected:
    TBlobField(TComponent* owner, TFieldType dataType, bool transliterate = false);

private:
    TFieldType FBlobType;
    bool FGraphicHeader = true;
    bool FTransliterate;
};

class TMemoField : public TBlobField {
    BRELT_CLASS(TMemoField)

    explicit TMemoField(TComponent* owner);

protected:
    TMemoField(TComponent* owner, TFieldType dataType);
};

class TWideMemoField : public TMemoField {
    BRELT_CLASS(TWideMemoField)

    explicit TWideMemoField(TComponent* owner);
};

// Integers narrower or wider than Integer, and Integer under its other name.
class TLongintField : public TIntegerField {
    BRELT_CLASS(TLongintField)
    explicit TLongintField(TComponent* owner);
};

class TWordField : public TIntegerField {
    BRELT_CLASS(TWordField)
    explicit TWordField(TComponent* owner);
};

class TShortintField : public TIntegerField {
    BRELT_CLASS(TShortintField)
    explicit TShortintField(TComponent* owner);
};

class TByteField : public TIntegerField {
    BRELT_CLASS(TByteField)
    explicit TByteField(TComponent* owner);
};

class TLongWordField : public TNumericField {
    BRELT_CLASS(TLongWordField)
    explicit TLongWordField(TComponent* owner);

    std::uint32_t MaxValue() const { return FMaxValue; }
    void SetMaxValue(std::uint32_t value) { FMaxValue = value; }
    std::uint32_t MinValue() const { return FMinValue; }
    void SetMinValue(std::uint32_t value) { FMinValue = value; }

private:
    std::uint32_t FMaxValue = 0;
    std::uint32_t FMinValue = 0;
};

// The floating-point numbers of other widths publish what TFloatField does.
class TExtendedField : public TFloatField {
    BRELT_CLASS(TExtendedField)
    explicit TExtendedField(TComponent* owner);
};

class TSingleField : public TFloatField {
    BRELT_CLASS(TSingleField)
    explicit TSingleField(TComponent* owner);
};

// Size is the scale, as for TBCDField; the bounds are texts, as the decimals may be many.
class TFMTBCDField : public TNumericField {
    BRELT_CLASS(TFMTBCDField)
    explicit TFMTBCDField(TComponent* owner);

    bool Currency() const { return FCurrency; }
    void SetCurrency(bool value) { FCurrency = value; }
    int Precision() const { return FPrecision; }
    void SetPrecision(int value) { FPrecision = value; }

private:
    int FPrecision = 0;
    bool FCurrency = false;
};

class TSQLTimeStampField : public TField {
    BRELT_CLASS(TSQLTimeStampField)
    explicit TSQLTimeStampField(TComponent* owner);
};

class TSQLTimeStampOffsetField : public TField {
    BRELT_CLASS(TSQLTimeStampOffsetField)
    explicit TSQLTimeStampOffsetField(TComponent* owner);
};

// A value that the dataset computes over its records (Expression, grouped GroupingLevel
// deep along the index IndexName); it has no type of its own and is hidden unless shown.
class TAggregateField : public TField {
    BRELT_CLASS(TAggregateField)
    explicit TAggregateField(TComponent* owner);

    bool Active() const { return FActive; }
    void SetActive(bool value) { FActive = value; }
    bool Currency() const { return FCurrency; }
    void SetCurrency(bool value) { FCurrency = value; }
    int GroupingLevel() const { return FGroupingLevel; }
    void SetGroupingLevel(int value) { FGroupingLevel = value; }
    int Precision() const { return FPrecision; }
    void SetPrecision(int value) { FPrecision = value; }

private:
    int FGroupingLevel = 0;
    int FPrecision = 15;
    bool FActive = false;
    bool FCurrency = false;
};

class TVariantField : public TField {
    BRELT_CLASS(TVariantField)
    explicit TVariantField(TComponent* owner);
};

class TInterfaceField : public TField {
    BRELT_CLASS(TInterfaceField)
    explicit TInterfaceField(TComponent* owner);

protected:
    TInterfaceField(TComponent* owner, TFieldType dataType);
};

class TIDispatchField : public TInterfaceField {
    BRELT_CLASS(TIDispatchField)
    explicit TIDispatchField(TComponent* owner);
};

// Size is the number of bytes.
class TBytesField : public TField {
    BRELT_CLASS(TBytesField)
    explicit TBytesField(TComponent* owner);

protected:
    TBytesField(TComponent* owner, TFieldType dataType);
};

class TVarBytesField : public TBytesField {
    BRELT_CLASS(TVarBytesField)
    explicit TVarBytesField(TComponent* owner);
};

class TGraphicField : public TBlobField {
    BRELT_CLASS(TGraphicField)
    explicit TGraphicField(TComponent* owner);
};

class TOraBlobField : public TBlobField {
    BRELT_CLASS(TOraBlobField)
    explicit TOraBlobField(TComponent* owner);
};

class TOraClobField : public TBlobField {
    BRELT_CLASS(TOraClobField)
    explicit TOraClobField(TComponent* owner);
};

// Fields that hold other fields (an object type, an array, a nested dataset, a reference).
// Their own properties are kept as written.
class TADTField : public TField {
    BRELT_CLASS(TADTField)
    explicit TADTField(TComponent* owner);
};

class TArrayField : public TField {
    BRELT_CLASS(TArrayField)
    explicit TArrayField(TComponent* owner);
};

class TDataSetField : public TField {
    BRELT_CLASS(TDataSetField)
    explicit TDataSetField(TComponent* owner);
};

class TReferenceField : public TField {
    BRELT_CLASS(TReferenceField)
    explicit TReferenceField(TComponent* owner);
};

// Every field class above with the type it fixes, in one table: the DB unit registers them from
// it, and a field of a class the host does not know takes the type of the class whose name
// its own name ends with.
struct TFieldClassEntry {
    TClass Class;
    TFieldType DataType;
};
const std::vector<TFieldClassEntry>& StandardFieldClasses();

// The type of a field of that class: a standard class's, else that of the standard class
// whose name (without its T) the name ends with, the longest such (TIBWideStringField is a
// wide string field); ftUnknown when none does.
TFieldType FieldTypeOfClassName(const std::string& className);
