/*
 * Registers the properties each standard field class publishes, constructs the fields, and finds a
 * data type from a class name. The class definitions and the constructors meet in the defaults: a
 * default declared to a builder repeats the value that the matching constructor or member
 * initialiser leaves in a new field, so the two are changed together. Constructors pass the data
 * type and size up to TField, mostly through a protected constructor shared by a family of
 * classes. StandardFieldClasses lists each concrete class with that same type, and
 * FieldTypeOfClassName searches the list by the ending of a name.
 */
#include "platform/db/FieldClasses.h"

#include "platform/classes/ClassBuilder.h"

namespace {

// Size is declared by TField; the builder wants the member as one of T's.
template <class T> TClassBuilder<T>& PublishSize(TClassBuilder<T>& builder) {
    // &T::Size has the type of a pointer to a TField member, and template deduction would take
    // TField from it. Assigning it to a variable typed on T makes the base-to-derived conversion
    // first. Size is virtual, so a call through this pointer still reaches an override.
    int (T::*getter)() const = &T::Size;
    void (T::*setter)(int) = &T::SetSize;
    // Size comes back without a default, so the Default that the caller chains next belongs to it:
    // 20 for strings, 4 for TBCDField, 16 for bytes, 0 for blobs.
    return builder.Property("Size", getter, setter);
}

// What each width of floating-point number publishes; the bounds are of its own type.
template <class T> TClassBuilder<T>& PublishFloat(TClassBuilder<T>& builder, const TTypeInfo* type) {
    // Both users keep their bounds as double, so the type is passed in rather than deduced:
    // TFloatField publishes them as floats, TBCDField as Currency. Precision must stay last,
    // because the caller's next Default is meant for it: 15 for TFloatField, 0 for TBCDField.
    return builder.Property("Currency", &T::Currency, &T::SetCurrency)
        .Default(false)
        .Property("MaxValue", &T::MaxValue, &T::SetMaxValue, type)
        .Property("MinValue", &T::MinValue, &T::SetMinValue, type)
        .Property("Precision", &T::Precision, &T::SetPrecision);
}

// A currency's value, a float as the loader and the inspector take it.
const TTypeInfo* TypeInfoCurrency() {
    // Built once, on the first call, and static so that the pointer handed out stays valid and is
    // the same at each call.
    static const TTypeInfo type = [] {
        TTypeInfo t;
        t.Name = "Currency";
        t.Kind = TTypeKind::tkFloat;
        return t;
    }();
    return &type;
}

const TTypeInfo* TypeInfoFieldType() { return TypeInfoOf<TFieldType>(); }

// These sizes are used twice, by the class definitions as the default of Size and by the
// constructors as its starting value. The named constants keep the two equal.
constexpr int DefaultStringSize = 20;
// 32 hexadecimal digits, 4 hyphens and 2 braces make 38.
constexpr int GuidSize = 38;
// A scale, not a length: the digits after the decimal point.
constexpr int DefaultBCDScale = 4;
constexpr int DefaultFMTBCDScale = 8;
constexpr int DefaultBytesSize = 16;

} // namespace

// In these definitions a Default applies to the property named just before it, so the order of a
// chain matters. Redeclare gives an inherited property a new default without naming accessors
// again: TGuidField turns the Size default of 20 it has from TStringField into 38. PublishSize is
// a free function that takes the builder, hence the second statement where Size follows other
// properties. TNumericField is not Creatable, as its only declared constructor is protected and it
// has no data type of its own.
BRELT_DEFINE_CLASS(
    TStringField, TField,
    builder.Creatable().Property("FixedChar", &TStringField::FixedChar, &TStringField::SetFixedChar).Default(false);
    PublishSize(builder)
        .Default(DefaultStringSize)
        .Property("Transliterate", &TStringField::Transliterate, &TStringField::SetTransliterate)
        .Default(true)
        .FullyModelled())
BRELT_DEFINE_CLASS(TWideStringField, TStringField, builder.Creatable().FullyModelled())
BRELT_DEFINE_CLASS(TGuidField, TStringField, builder.Creatable().Redeclare("Size").Default(GuidSize).FullyModelled())
// The formats a number is shown and edited with, and its alignment to the right.
BRELT_DEFINE_CLASS(TNumericField, TField,
                   builder.Redeclare("Alignment")
                       .Default(taRightJustify)
                       .Text("DisplayFormat", &TNumericField::FTexts)
                       .Text("EditFormat", &TNumericField::FTexts)
                       .FullyModelled())
BRELT_DEFINE_CLASS(TIntegerField, TNumericField,
                   builder.Creatable()
                       .Property("MaxValue", &TIntegerField::MaxValue, &TIntegerField::SetMaxValue)
                       .Default(0)
                       .Property("MinValue", &TIntegerField::MinValue, &TIntegerField::SetMinValue)
                       .Default(0)
                       .FullyModelled())
BRELT_DEFINE_CLASS(TSmallintField, TIntegerField, builder.Creatable().FullyModelled())
BRELT_DEFINE_CLASS(TAutoIncField, TIntegerField, builder.Creatable().FullyModelled())
BRELT_DEFINE_CLASS(TLargeintField, TNumericField,
                   builder.Creatable()
                       .Property("MaxValue", &TLargeintField::MaxValue, &TLargeintField::SetMaxValue)
                       .Default(0)
                       .Property("MinValue", &TLargeintField::MinValue, &TLargeintField::SetMinValue)
                       .Default(0)
                       .FullyModelled())
BRELT_DEFINE_CLASS(TBooleanField, TField,
                   builder.Creatable().Text("DisplayValues", &TBooleanField::FTexts).FullyModelled())
BRELT_DEFINE_CLASS(TFloatField, TNumericField,
                   PublishFloat(builder.Creatable(), TypeInfoFloat()).Default(15).FullyModelled())
BRELT_DEFINE_CLASS(TCurrencyField, TFloatField, builder.Creatable().Redeclare("Currency").Default(true).FullyModelled())
BRELT_DEFINE_CLASS(TBCDField, TNumericField, PublishFloat(builder.Creatable(), TypeInfoCurrency()).Default(0);
                   PublishSize(builder).Default(DefaultBCDScale).FullyModelled())
BRELT_DEFINE_CLASS(TDateTimeField, TField,
                   builder.Creatable().Text("DisplayFormat", &TDateTimeField::FTexts).FullyModelled())
BRELT_DEFINE_CLASS(TDateField, TDateTimeField, builder.Creatable().FullyModelled())
BRELT_DEFINE_CLASS(TTimeField, TDateTimeField, builder.Creatable().FullyModelled())
BRELT_DEFINE_CLASS(TBlobField, TField,
                   builder.Creatable()
                       .Property("BlobType", &TBlobField::BlobType, &TBlobField::SetBlobType, TypeInfoFieldType())
                       .Default(TFieldType::ftBlob)
                       .Property("GraphicHeader", &TBlobField::GraphicHeader, &TBlobField::SetGraphicHeader)
                       .Default(true);
                   PublishSize(builder)
                       .Default(0)
                       .Property("Transliterate", &TBlobField::Transliterate, &TBlobField::SetTransliterate)
                       .Default(false)
                       .FullyModelled())
BRELT_DEFINE_CLASS(TMemoField, TBlobField,
                   builder.Creatable()
                       .Redeclare("BlobType")
                       .Default(TFieldType::ftMemo)
                       .Redeclare("Transliterate")
                       .Default(true)
                       .FullyModelled())
BRELT_DEFINE_CLASS(TWideMemoField, TMemoField,
                   builder.Creatable().Redeclare("BlobType").Default(TFieldType::ftWideMemo).FullyModelled())
BRELT_DEFINE_CLASS(TLongintField, TIntegerField, builder.Creatable().FullyModelled())
BRELT_DEFINE_CLASS(TWordField, TIntegerField, builder.Creatable().FullyModelled())
BRELT_DEFINE_CLASS(TShortintField, TIntegerField, builder.Creatable().FullyModelled())
BRELT_DEFINE_CLASS(TByteField, TIntegerField, builder.Creatable().FullyModelled())
BRELT_DEFINE_CLASS(TLongWordField, TNumericField,
                   builder.Creatable()
                       .Property("MaxValue", &TLongWordField::MaxValue, &TLongWordField::SetMaxValue)
                       .Default(0)
                       .Property("MinValue", &TLongWordField::MinValue, &TLongWordField::SetMinValue)
                       .Default(0)
                       .FullyModelled())
BRELT_DEFINE_CLASS(TExtendedField, TFloatField, builder.Creatable().FullyModelled())
// Its precision's default is not one the documentation gives: kept where a module has it.
BRELT_DEFINE_CLASS(TSingleField, TFloatField,
                   builder.Creatable().Redeclare("Precision").DefaultUnknown().FullyModelled())
BRELT_DEFINE_CLASS(TFMTBCDField, TNumericField,
                   builder.Creatable()
                       .Property("Currency", &TFMTBCDField::Currency, &TFMTBCDField::SetCurrency)
                       .Default(false)
                       .Text("MaxValue", &TFMTBCDField::FTexts)
                       .Text("MinValue", &TFMTBCDField::FTexts)
                       .Property("Precision", &TFMTBCDField::Precision, &TFMTBCDField::SetPrecision)
                       .Default(0);
                   PublishSize(builder).Default(DefaultFMTBCDScale).FullyModelled())
BRELT_DEFINE_CLASS(TSQLTimeStampField, TField,
                   builder.Creatable().Text("DisplayFormat", &TSQLTimeStampField::FTexts).FullyModelled())
BRELT_DEFINE_CLASS(TSQLTimeStampOffsetField, TField,
                   builder.Creatable().Text("DisplayFormat", &TSQLTimeStampOffsetField::FTexts).FullyModelled())
BRELT_DEFINE_CLASS(TAggregateField, TField,
                   builder.Creatable()
                       .Property("Active", &TAggregateField::Active, &TAggregateField::SetActive)
                       .Default(false)
                       .Property("Currency", &TAggregateField::Currency, &TAggregateField::SetCurrency)
                       .Default(false)
                       .Text("DisplayFormat", &TAggregateField::FTexts)
                       .Text("Expression", &TAggregateField::FTexts)
                       .Property("GroupingLevel", &TAggregateField::GroupingLevel, &TAggregateField::SetGroupingLevel)
                       .Default(0)
                       .Text("IndexName", &TAggregateField::FTexts)
                       .Property("Precision", &TAggregateField::Precision, &TAggregateField::SetPrecision)
                       .Default(15)
                       .Redeclare("Visible")
                       .Default(false)
                       .FullyModelled())
BRELT_DEFINE_CLASS(TVariantField, TField, builder.Creatable().FullyModelled())
BRELT_DEFINE_CLASS(TInterfaceField, TField, builder.Creatable().FullyModelled())
BRELT_DEFINE_CLASS(TIDispatchField, TInterfaceField, builder.Creatable().FullyModelled())
BRELT_DEFINE_CLASS(TBytesField, TField, PublishSize(builder.Creatable()).Default(DefaultBytesSize).FullyModelled())
BRELT_DEFINE_CLASS(TVarBytesField, TBytesField, builder.Creatable().FullyModelled())
BRELT_DEFINE_CLASS(TGraphicField, TBlobField,
                   builder.Creatable().Redeclare("BlobType").Default(TFieldType::ftGraphic).FullyModelled())
BRELT_DEFINE_CLASS(TOraBlobField, TBlobField,
                   builder.Creatable().Redeclare("BlobType").Default(TFieldType::ftOraBlob).FullyModelled())
BRELT_DEFINE_CLASS(TOraClobField, TBlobField,
                   builder.Creatable().Redeclare("BlobType").Default(TFieldType::ftOraClob).FullyModelled())
// What these publish of their own is not modelled: their other values are kept as written.
BRELT_DEFINE_CLASS(TADTField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TArrayField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TDataSetField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TReferenceField, TField, builder.Creatable())

TStringField::TStringField(TComponent* owner) : TStringField(owner, TFieldType::ftString, DefaultStringSize) {}
// Shared by the wide and GUID strings, which differ only in type and size. The size also decides
// the width, as DefaultWidth returns Size: a new TStringField with no width set shows 20
// characters.
TStringField::TStringField(TComponent* owner, TFieldType dataType, int size) : TField(owner, dataType, size) {}
TWideStringField::TWideStringField(TComponent* owner)
    : TStringField(owner, TFieldType::ftWideString, DefaultStringSize) {}
// The size must agree with the Size default redeclared for TGuidField, which otherwise inherits
// 20.
TGuidField::TGuidField(TComponent* owner) : TStringField(owner, TFieldType::ftGuid, GuidSize) {}

// The size is 0 unless a descendant passes one; only the two BCD classes do, for their scale.
TNumericField::TNumericField(TComponent* owner, TFieldType dataType, int size) : TField(owner, dataType, size) {
    // TField starts left-aligned. Setting this here gives it to each numeric class through the
    // constructor chain and matches the redeclared Alignment default.
    SetAlignment(taRightJustify);
}

TIntegerField::TIntegerField(TComponent* owner) : TIntegerField(owner, TFieldType::ftInteger) {}
// Descendants pass their own type and inherit int bounds that start at 0, meaning no bound.
TIntegerField::TIntegerField(TComponent* owner, TFieldType dataType) : TNumericField(owner, dataType) {}
TSmallintField::TSmallintField(TComponent* owner) : TIntegerField(owner, TFieldType::ftSmallint) {}
TAutoIncField::TAutoIncField(TComponent* owner) : TIntegerField(owner, TFieldType::ftAutoInc) {}
// Derives from TNumericField rather than TIntegerField because its bounds are 64-bit.
TLargeintField::TLargeintField(TComponent* owner) : TNumericField(owner, TFieldType::ftLargeint) {}

TBooleanField::TBooleanField(TComponent* owner) : TField(owner, TFieldType::ftBoolean, 0) {}

TFloatField::TFloatField(TComponent* owner) : TFloatField(owner, TFieldType::ftFloat) {}
// FCurrency has no initialiser in the class, so it must be set here. The flag defaults to false,
// and TCurrencyField alone passes true.
TFloatField::TFloatField(TComponent* owner, TFieldType dataType, bool currency)
    : TNumericField(owner, dataType), FCurrency(currency) {}
// The true matches the Currency default redeclared for this class; FPrecision stays at
// TFloatField's 15.
TCurrencyField::TCurrencyField(TComponent* owner) : TFloatField(owner, TFieldType::ftCurrency, true) {}
// Not a TFloatField, though it publishes the same properties: its precision starts at 0 and its
// size is a scale of 4.
TBCDField::TBCDField(TComponent* owner) : TNumericField(owner, TFieldType::ftBCD, DefaultBCDScale) {}

TDateTimeField::TDateTimeField(TComponent* owner) : TDateTimeField(owner, TFieldType::ftDateTime) {}
// The date and time classes differ from TDateTimeField only in the type they pass. Size is 0, and
// the default width stays TField's ten characters.
TDateTimeField::TDateTimeField(TComponent* owner, TFieldType dataType) : TField(owner, dataType, 0) {}
TDateField::TDateField(TComponent* owner) : TDateTimeField(owner, TFieldType::ftDate) {}
TTimeField::TTimeField(TComponent* owner) : TDateTimeField(owner, TFieldType::ftTime) {}

TBlobField::TBlobField(TComponent* owner) : TBlobField(owner, TFieldType::ftBlob) {}
// One argument sets both DataType and the starting BlobType, so a new TGraphicField has ftGraphic
// in each, as its redeclared default says. SetBlobType later changes only FBlobType. Neither
// member set here has an initialiser in the class.
TBlobField::TBlobField(TComponent* owner, TFieldType dataType, bool transliterate)
    : TField(owner, dataType, 0), FBlobType(dataType), FTransliterate(transliterate) {}
TMemoField::TMemoField(TComponent* owner) : TMemoField(owner, TFieldType::ftMemo) {}
// Memos start with Transliterate on, where other blobs start with it off. TWideMemoField gets this
// by coming through here, and so needs to redeclare only BlobType.
TMemoField::TMemoField(TComponent* owner, TFieldType dataType) : TBlobField(owner, dataType, true) {}
TWideMemoField::TWideMemoField(TComponent* owner) : TMemoField(owner, TFieldType::ftWideMemo) {}

// Has the same type as TIntegerField, so DataType alone does not tell the two classes apart.
TLongintField::TLongintField(TComponent* owner) : TIntegerField(owner, TFieldType::ftInteger) {}
TWordField::TWordField(TComponent* owner) : TIntegerField(owner, TFieldType::ftWord) {}
TShortintField::TShortintField(TComponent* owner) : TIntegerField(owner, TFieldType::ftShortint) {}
TByteField::TByteField(TComponent* owner) : TIntegerField(owner, TFieldType::ftByte) {}
// Derives from TNumericField because its bounds are unsigned 32-bit, which the int bounds of
// TIntegerField could not hold in full.
TLongWordField::TLongWordField(TComponent* owner) : TNumericField(owner, TFieldType::ftLongWord) {}
TExtendedField::TExtendedField(TComponent* owner) : TFloatField(owner, TFieldType::ftExtended) {}
// FPrecision starts at the 15 of TFloatField, but the class definition marks the default as
// unknown, so 15 is not taken as the default here.
TSingleField::TSingleField(TComponent* owner) : TFloatField(owner, TFieldType::ftSingle) {}
// Only the scale, 8, is set here: the bounds are entries in FTexts, absent until one is set.
TFMTBCDField::TFMTBCDField(TComponent* owner) : TNumericField(owner, TFieldType::ftFMTBcd, DefaultFMTBCDScale) {}
TSQLTimeStampField::TSQLTimeStampField(TComponent* owner) : TField(owner, TFieldType::ftTimeStamp, 0) {}
TSQLTimeStampOffsetField::TSQLTimeStampOffsetField(TComponent* owner)
    : TField(owner, TFieldType::ftTimeStampOffset, 0) {}
// TField starts visible, so the flag is cleared here to match the redeclared default of false.
// ftUnknown is this class's real type, not a sign of an error.
TAggregateField::TAggregateField(TComponent* owner) : TField(owner, TFieldType::ftUnknown, 0) { SetVisible(false); }
TVariantField::TVariantField(TComponent* owner) : TField(owner, TFieldType::ftVariant, 0) {}
TInterfaceField::TInterfaceField(TComponent* owner) : TInterfaceField(owner, TFieldType::ftInterface) {}
TInterfaceField::TInterfaceField(TComponent* owner, TFieldType dataType) : TField(owner, dataType, 0) {}
TIDispatchField::TIDispatchField(TComponent* owner) : TInterfaceField(owner, TFieldType::ftIDispatch) {}
TBytesField::TBytesField(TComponent* owner) : TBytesField(owner, TFieldType::ftBytes) {}
// TVarBytesField comes through here too, so both start at 16 bytes and share one Size default.
TBytesField::TBytesField(TComponent* owner, TFieldType dataType) : TField(owner, dataType, DefaultBytesSize) {}
TVarBytesField::TVarBytesField(TComponent* owner) : TBytesField(owner, TFieldType::ftVarBytes) {}
TGraphicField::TGraphicField(TComponent* owner) : TBlobField(owner, TFieldType::ftGraphic) {}
TOraBlobField::TOraBlobField(TComponent* owner) : TBlobField(owner, TFieldType::ftOraBlob) {}
TOraClobField::TOraClobField(TComponent* owner) : TBlobField(owner, TFieldType::ftOraClob) {}
// This class and the next three set only a type. Their definitions omit FullyModelled, since
// properties of their own are not described.
TADTField::TADTField(TComponent* owner) : TField(owner, TFieldType::ftADT, 0) {}
TArrayField::TArrayField(TComponent* owner) : TField(owner, TFieldType::ftArray, 0) {}
TDataSetField::TDataSetField(TComponent* owner) : TField(owner, TFieldType::ftDataSet, 0) {}
TReferenceField::TReferenceField(TComponent* owner) : TField(owner, TFieldType::ftReference, 0) {}

// The table is built on the first call, not at program start, and the reference stays valid
// afterwards. A new field class needs an entry here besides its definition and constructor;
// without one, a name ending in its name gets the type of a shorter match or ftUnknown.
const std::vector<TFieldClassEntry>& StandardFieldClasses() {
    // Each type repeats what the class's constructor passes to TField. TNumericField is left out,
    // as it fixes no type.
    static const std::vector<TFieldClassEntry> classes{
        {TStringField::StaticClass(), TFieldType::ftString},
        {TWideStringField::StaticClass(), TFieldType::ftWideString},
        {TGuidField::StaticClass(), TFieldType::ftGuid},
        {TIntegerField::StaticClass(), TFieldType::ftInteger},
        {TLongintField::StaticClass(), TFieldType::ftInteger},
        {TSmallintField::StaticClass(), TFieldType::ftSmallint},
        {TWordField::StaticClass(), TFieldType::ftWord},
        {TShortintField::StaticClass(), TFieldType::ftShortint},
        {TByteField::StaticClass(), TFieldType::ftByte},
        {TAutoIncField::StaticClass(), TFieldType::ftAutoInc},
        {TLargeintField::StaticClass(), TFieldType::ftLargeint},
        {TLongWordField::StaticClass(), TFieldType::ftLongWord},
        {TBooleanField::StaticClass(), TFieldType::ftBoolean},
        {TFloatField::StaticClass(), TFieldType::ftFloat},
        {TExtendedField::StaticClass(), TFieldType::ftExtended},
        {TSingleField::StaticClass(), TFieldType::ftSingle},
        {TCurrencyField::StaticClass(), TFieldType::ftCurrency},
        {TBCDField::StaticClass(), TFieldType::ftBCD},
        {TFMTBCDField::StaticClass(), TFieldType::ftFMTBcd},
        {TDateTimeField::StaticClass(), TFieldType::ftDateTime},
        {TDateField::StaticClass(), TFieldType::ftDate},
        {TTimeField::StaticClass(), TFieldType::ftTime},
        {TSQLTimeStampField::StaticClass(), TFieldType::ftTimeStamp},
        {TSQLTimeStampOffsetField::StaticClass(), TFieldType::ftTimeStampOffset},
        {TBlobField::StaticClass(), TFieldType::ftBlob},
        {TMemoField::StaticClass(), TFieldType::ftMemo},
        {TWideMemoField::StaticClass(), TFieldType::ftWideMemo},
        {TGraphicField::StaticClass(), TFieldType::ftGraphic},
        {TOraBlobField::StaticClass(), TFieldType::ftOraBlob},
        {TOraClobField::StaticClass(), TFieldType::ftOraClob},
        {TBytesField::StaticClass(), TFieldType::ftBytes},
        {TVarBytesField::StaticClass(), TFieldType::ftVarBytes},
        {TAggregateField::StaticClass(), TFieldType::ftUnknown},
        {TVariantField::StaticClass(), TFieldType::ftVariant},
        {TInterfaceField::StaticClass(), TFieldType::ftInterface},
        {TIDispatchField::StaticClass(), TFieldType::ftIDispatch},
        {TADTField::StaticClass(), TFieldType::ftADT},
        {TArrayField::StaticClass(), TFieldType::ftArray},
        {TDataSetField::StaticClass(), TFieldType::ftDataSet},
        {TReferenceField::StaticClass(), TFieldType::ftReference},
    };
    return classes;
}

// Goes through the whole table and keeps the longest ending that fits. For TIBWideStringField,
// StringField fits first with 11 characters, then WideStringField with 15, and the result is
// ftWideString. A standard name is found the same way: TDateTimeField ends with both TimeField (9)
// and DateTimeField (13), and the longer wins.
TFieldType FieldTypeOfClassName(const std::string& className) {
    // Stays so when nothing fits. A name ending with AggregateField gives the same value, so a
    // caller cannot tell the two cases apart.
    TFieldType type = TFieldType::ftUnknown;
    // Length of the best ending so far, without the T; 0 while there is none.
    std::size_t matched = 0;
    for (const TFieldClassEntry& entry : StandardFieldClasses()) {
        // The class name without its T: TIBStringField ends with StringField.
        const std::string& name = entry.Class->ClassName;
        // The length is unsigned, so this relies on each registered class name having at least its
        // leading T.
        const std::size_t length = name.size() - 1;
        // The first test lets only a longer ending replace the current one. Two different endings
        // of equal length cannot both fit one name, so the order of the table does not affect the
        // result. The second test keeps the subtraction below from wrapping round when the name is
        // shorter than the ending; an empty name skips each entry and yields ftUnknown.
        if (length <= matched || className.size() < length)
            continue;
        // SameText ignores case, as Pascal does in its identifiers. For TIBWideStringField, 18
        // characters long, the 15-character ending starts at index 3.
        if (SameText(className.substr(className.size() - length), name.substr(1))) {
            // The type and its length change together, so that later entries are measured against
            // the ending this type came from.
            type = entry.DataType;
            matched = length;
        }
    }
    return type;
}
