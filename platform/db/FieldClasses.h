#pragma once
// The standard field classes of the environments' data-access libraries. Each fixes its
// DataType and its default Size, and is creatable by name, so that a description can hold
// `object Table1Name: TStringField`. Size is published
// where it means something: the length of a string field, the scale of a BCD field, the size
// of a blob field kept in memory. Other fields have Size 0.
#include "platform/db/Field.h"

#include <string>
#include <vector>

class TStringField : public TField {
    BRELT_CLASS(TStringField)

    explicit TStringField(TComponent* owner);

protected:
    TStringField(TComponent* owner, TFieldType dataType, int size);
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

class TIntegerField : public TField {
    BRELT_CLASS(TIntegerField)

    explicit TIntegerField(TComponent* owner);

protected:
    TIntegerField(TComponent* owner, TFieldType dataType);
};

class TSmallintField : public TIntegerField {
    BRELT_CLASS(TSmallintField)

    explicit TSmallintField(TComponent* owner);
};

class TAutoIncField : public TIntegerField {
    BRELT_CLASS(TAutoIncField)

    explicit TAutoIncField(TComponent* owner);
};

class TLargeintField : public TField {
    BRELT_CLASS(TLargeintField)

    explicit TLargeintField(TComponent* owner);
};

class TBooleanField : public TField {
    BRELT_CLASS(TBooleanField)

    explicit TBooleanField(TComponent* owner);
};

class TFloatField : public TField {
    BRELT_CLASS(TFloatField)

    explicit TFloatField(TComponent* owner);

protected:
    TFloatField(TComponent* owner, TFieldType dataType);
};

class TCurrencyField : public TFloatField {
    BRELT_CLASS(TCurrencyField)

    explicit TCurrencyField(TComponent* owner);
};

// Size is the scale: the number of digits after the decimal point.
class TBCDField : public TField {
    BRELT_CLASS(TBCDField)

    explicit TBCDField(TComponent* owner);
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

protected:
    TBlobField(TComponent* owner, TFieldType dataType);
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

class TLongWordField : public TField {
    BRELT_CLASS(TLongWordField)
    explicit TLongWordField(TComponent* owner);
};

class TExtendedField : public TFloatField {
    BRELT_CLASS(TExtendedField)
    explicit TExtendedField(TComponent* owner);
};

class TSingleField : public TFloatField {
    BRELT_CLASS(TSingleField)
    explicit TSingleField(TComponent* owner);
};

// Size is the scale, as for TBCDField.
class TFMTBCDField : public TField {
    BRELT_CLASS(TFMTBCDField)
    explicit TFMTBCDField(TComponent* owner);
};

class TSQLTimeStampField : public TField {
    BRELT_CLASS(TSQLTimeStampField)
    explicit TSQLTimeStampField(TComponent* owner);
};

class TSQLTimeStampOffsetField : public TField {
    BRELT_CLASS(TSQLTimeStampOffsetField)
    explicit TSQLTimeStampOffsetField(TComponent* owner);
};

// A value that the dataset computes over its records; it has no type of its own.
class TAggregateField : public TField {
    BRELT_CLASS(TAggregateField)
    explicit TAggregateField(TComponent* owner);
};

class TVariantField : public TField {
    BRELT_CLASS(TVariantField)
    explicit TVariantField(TComponent* owner);
};

class TInterfaceField : public TField {
    BRELT_CLASS(TInterfaceField)
    explicit TInterfaceField(TComponent* owner);
};

class TIDispatchField : public TField {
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
