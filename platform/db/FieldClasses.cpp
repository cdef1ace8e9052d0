/*
 * Describes the typed field classes, gives each one its data type and starting size, and lists
 * them in a table. A constructor passes its fixed type up the chain to TField, which stores it; a
 * class with descendants has a second constructor that takes the type, so that they share the
 * rest. StandardFieldClasses pairs each class with that same type, and FieldTypeOfClassName
 * searches the pairs by the end of a class name. A new field class needs its description,
 * constructor and table row kept in agreement.
 */
#include "platform/db/FieldClasses.h"

#include "platform/classes/ClassBuilder.h"

namespace {

// Size is declared by TField; the builder wants the member as one of T's.
template <class T> TClassBuilder<T>& PublishSize(TClassBuilder<T>& builder) {
    // Naming the pointer types makes the conversion: a pointer to a member of a base class
    // converts implicitly to one of a derived class. Size is virtual, so a read through the getter
    // still reaches an override, while SetSize writes the stored value.
    int (T::*getter)() const = &T::Size;
    void (T::*setter)(int) = &T::SetSize;
    return builder.Property("Size", getter, setter);
}

// The starting Size of string and wide string fields; a description that sets Size replaces it.
constexpr int DefaultStringSize = 20;
// The length of a GUID written as text in braces: 32 hexadecimal digits, 4 hyphens and 2 braces.
constexpr int GuidSize = 38;
// For the two BCD classes the starting Size is a scale, not a length.
constexpr int DefaultBCDScale = 4;
constexpr int DefaultFMTBCDScale = 8;
constexpr int DefaultBytesSize = 16;

} // namespace

// Size is published only at the top of a branch that uses it, and descendants such as
// TWideStringField find it through their parent. TField leaves it unpublished, so the integer,
// float and date classes do not gain it from there. Creatable is repeated for each class, as
// TField itself is described without it.
BRELT_DEFINE_CLASS(TStringField, TField, PublishSize(builder.Creatable()))
BRELT_DEFINE_CLASS(TWideStringField, TStringField, builder.Creatable())
BRELT_DEFINE_CLASS(TGuidField, TStringField, builder.Creatable())
BRELT_DEFINE_CLASS(TIntegerField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TSmallintField, TIntegerField, builder.Creatable())
BRELT_DEFINE_CLASS(TAutoIncField, TIntegerField, builder.Creatable())
BRELT_DEFINE_CLASS(TLargeintField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TBooleanField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TFloatField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TCurrencyField, TFloatField, builder.Creatable())
BRELT_DEFINE_CLASS(TBCDField, TField, PublishSize(builder.Creatable()))
BRELT_DEFINE_CLASS(TDateTimeField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TDateField, TDateTimeField, builder.Creatable())
BRELT_DEFINE_CLASS(TTimeField, TDateTimeField, builder.Creatable())
BRELT_DEFINE_CLASS(TBlobField, TField, PublishSize(builder.Creatable()))
BRELT_DEFINE_CLASS(TMemoField, TBlobField, builder.Creatable())
BRELT_DEFINE_CLASS(TWideMemoField, TMemoField, builder.Creatable())
BRELT_DEFINE_CLASS(TLongintField, TIntegerField, builder.Creatable())
BRELT_DEFINE_CLASS(TWordField, TIntegerField, builder.Creatable())
BRELT_DEFINE_CLASS(TShortintField, TIntegerField, builder.Creatable())
BRELT_DEFINE_CLASS(TByteField, TIntegerField, builder.Creatable())
BRELT_DEFINE_CLASS(TLongWordField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TExtendedField, TFloatField, builder.Creatable())
BRELT_DEFINE_CLASS(TSingleField, TFloatField, builder.Creatable())
BRELT_DEFINE_CLASS(TFMTBCDField, TField, PublishSize(builder.Creatable()))
BRELT_DEFINE_CLASS(TSQLTimeStampField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TSQLTimeStampOffsetField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TAggregateField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TVariantField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TInterfaceField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TIDispatchField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TBytesField, TField, PublishSize(builder.Creatable()))
BRELT_DEFINE_CLASS(TVarBytesField, TBytesField, builder.Creatable())
BRELT_DEFINE_CLASS(TGraphicField, TBlobField, builder.Creatable())
BRELT_DEFINE_CLASS(TOraBlobField, TBlobField, builder.Creatable())
BRELT_DEFINE_CLASS(TOraClobField, TBlobField, builder.Creatable())
BRELT_DEFINE_CLASS(TADTField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TArrayField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TDataSetField, TField, builder.Creatable())
BRELT_DEFINE_CLASS(TReferenceField, TField, builder.Creatable())

TStringField::TStringField(TComponent* owner) : TStringField(owner, TFieldType::ftString, DefaultStringSize) {}
// Lets a descendant choose both type and size; the integer, float, date, blob and bytes
// counterparts take the type alone and fix the size.
TStringField::TStringField(TComponent* owner, TFieldType dataType, int size) : TField(owner, dataType, size) {}
TWideStringField::TWideStringField(TComponent* owner)
    : TStringField(owner, TFieldType::ftWideString, DefaultStringSize) {}
// Replaces the default of 20 with 38, since a GUID's text has a fixed length.
TGuidField::TGuidField(TComponent* owner) : TStringField(owner, TFieldType::ftGuid, GuidSize) {}

TIntegerField::TIntegerField(TComponent* owner) : TIntegerField(owner, TFieldType::ftInteger) {}
// Size is 0 for the whole integer branch.
TIntegerField::TIntegerField(TComponent* owner, TFieldType dataType) : TField(owner, dataType, 0) {}
TSmallintField::TSmallintField(TComponent* owner) : TIntegerField(owner, TFieldType::ftSmallint) {}
TAutoIncField::TAutoIncField(TComponent* owner) : TIntegerField(owner, TFieldType::ftAutoInc) {}
// Derives from TField, not TIntegerField, so a test for TIntegerField does not cover it; the same
// goes for TLongWordField.
TLargeintField::TLargeintField(TComponent* owner) : TField(owner, TFieldType::ftLargeint, 0) {}

TBooleanField::TBooleanField(TComponent* owner) : TField(owner, TFieldType::ftBoolean, 0) {}

TFloatField::TFloatField(TComponent* owner) : TFloatField(owner, TFieldType::ftFloat) {}
TFloatField::TFloatField(TComponent* owner, TFieldType dataType) : TField(owner, dataType, 0) {}
TCurrencyField::TCurrencyField(TComponent* owner) : TFloatField(owner, TFieldType::ftCurrency) {}
TBCDField::TBCDField(TComponent* owner) : TField(owner, TFieldType::ftBCD, DefaultBCDScale) {}

TDateTimeField::TDateTimeField(TComponent* owner) : TDateTimeField(owner, TFieldType::ftDateTime) {}
TDateTimeField::TDateTimeField(TComponent* owner, TFieldType dataType) : TField(owner, dataType, 0) {}
TDateField::TDateField(TComponent* owner) : TDateTimeField(owner, TFieldType::ftDate) {}
TTimeField::TTimeField(TComponent* owner) : TDateTimeField(owner, TFieldType::ftTime) {}

TBlobField::TBlobField(TComponent* owner) : TBlobField(owner, TFieldType::ftBlob) {}
// Blobs start at Size 0, yet the property is published, so a description can still set it.
TBlobField::TBlobField(TComponent* owner, TFieldType dataType) : TField(owner, dataType, 0) {}
TMemoField::TMemoField(TComponent* owner) : TMemoField(owner, TFieldType::ftMemo) {}
// A middle step of the longest chain: TWideMemoField passes ftWideMemo through here to TBlobField,
// which adds Size 0 and hands both to TField.
TMemoField::TMemoField(TComponent* owner, TFieldType dataType) : TBlobField(owner, dataType) {}
TWideMemoField::TWideMemoField(TComponent* owner) : TMemoField(owner, TFieldType::ftWideMemo) {}

// Has the same data type as TIntegerField, so DataType alone does not tell the two classes apart.
TLongintField::TLongintField(TComponent* owner) : TIntegerField(owner, TFieldType::ftInteger) {}
TWordField::TWordField(TComponent* owner) : TIntegerField(owner, TFieldType::ftWord) {}
TShortintField::TShortintField(TComponent* owner) : TIntegerField(owner, TFieldType::ftShortint) {}
TByteField::TByteField(TComponent* owner) : TIntegerField(owner, TFieldType::ftByte) {}
TLongWordField::TLongWordField(TComponent* owner) : TField(owner, TFieldType::ftLongWord, 0) {}
TExtendedField::TExtendedField(TComponent* owner) : TFloatField(owner, TFieldType::ftExtended) {}
TSingleField::TSingleField(TComponent* owner) : TFloatField(owner, TFieldType::ftSingle) {}
// A sibling of TBCDField rather than a descendant, with a starting scale of 8 instead of 4.
TFMTBCDField::TFMTBCDField(TComponent* owner) : TField(owner, TFieldType::ftFMTBcd, DefaultFMTBCDScale) {}
TSQLTimeStampField::TSQLTimeStampField(TComponent* owner) : TField(owner, TFieldType::ftTimeStamp, 0) {}
TSQLTimeStampOffsetField::TSQLTimeStampOffsetField(TComponent* owner)
    : TField(owner, TFieldType::ftTimeStampOffset, 0) {}
// Has no data type of its own: ftUnknown is also what a plain TField starts with.
TAggregateField::TAggregateField(TComponent* owner) : TField(owner, TFieldType::ftUnknown, 0) {}
TVariantField::TVariantField(TComponent* owner) : TField(owner, TFieldType::ftVariant, 0) {}
TInterfaceField::TInterfaceField(TComponent* owner) : TField(owner, TFieldType::ftInterface, 0) {}
TIDispatchField::TIDispatchField(TComponent* owner) : TField(owner, TFieldType::ftIDispatch, 0) {}
TBytesField::TBytesField(TComponent* owner) : TBytesField(owner, TFieldType::ftBytes) {}
// TVarBytesField comes through here too, so both start at 16.
TBytesField::TBytesField(TComponent* owner, TFieldType dataType) : TField(owner, dataType, DefaultBytesSize) {}
TVarBytesField::TVarBytesField(TComponent* owner) : TBytesField(owner, TFieldType::ftVarBytes) {}
TGraphicField::TGraphicField(TComponent* owner) : TBlobField(owner, TFieldType::ftGraphic) {}
TOraBlobField::TOraBlobField(TComponent* owner) : TBlobField(owner, TFieldType::ftOraBlob) {}
TOraClobField::TOraClobField(TComponent* owner) : TBlobField(owner, TFieldType::ftOraClob) {}
TADTField::TADTField(TComponent* owner) : TField(owner, TFieldType::ftADT, 0) {}
TArrayField::TArrayField(TComponent* owner) : TField(owner, TFieldType::ftArray, 0) {}
TDataSetField::TDataSetField(TComponent* owner) : TField(owner, TFieldType::ftDataSet, 0) {}
TReferenceField::TReferenceField(TComponent* owner) : TField(owner, TFieldType::ftReference, 0) {}

// The order matters to the unit that registers these classes: each one stands after its parent
// when the parent is listed, so parents are registered first and, in the reverse pass, dropped
// last.
const std::vector<TFieldClassEntry>& StandardFieldClasses() {
    // Built on the first call rather than at program start, because each row asks a class for its
    // description. Each type repeats what the constructor passes to TField, and ftInteger stands
    // twice, so a search by type can meet more than one class.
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

// Finds the data type for a class name that need not be registered, by the longest standard name
// it ends with. TIBStringField ends with the 11 characters of StringField and gives ftString. A
// name that matches nothing, the empty one included, gives ftUnknown, which is also the answer for
// TAggregateField.
TFieldType FieldTypeOfClassName(const std::string& className) {
    TFieldType type = TFieldType::ftUnknown;
    // Length of the best match so far; 0 lets the first match through.
    std::size_t matched = 0;
    for (const TFieldClassEntry& entry : StandardFieldClasses()) {
        // The class name without its T: TIBStringField ends with StringField.
        const std::string& name = entry.Class->ClassName;
        const std::size_t length = name.size() - 1;
        // Only a longer match may replace the current one, so the table's order does not affect
        // the result. TDateTimeField matches DateTimeField (13), and TimeField (9) is then
        // skipped; TLongWordField first matches WordField (9), then LongWordField (13) replaces
        // it. The second test keeps the subtraction below from wrapping when the given name is
        // shorter than the ending.
        if (length <= matched || className.size() < length)
            continue;
        // For TIBStringField, 14 characters less 11 starts the ending at index 3. Case is ignored,
        // so tibstringfield matches as well.
        if (SameText(className.substr(className.size() - length), name.substr(1))) {
            type = entry.DataType;
            matched = length;
        }
    }
    return type;
}
