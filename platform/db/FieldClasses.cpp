#include "platform/db/FieldClasses.h"

#include "platform/classes/ClassBuilder.h"

namespace {

// Size is declared by TField; the builder wants the member as one of T's.
template <class T> TClassBuilder<T>& PublishSize(TClassBuilder<T>& builder) {
    int (T::*getter)() const = &T::Size;
    void (T::*setter)(int) = &T::SetSize;
    return builder.Property("Size", getter, setter);
}

constexpr int DefaultStringSize = 20;
constexpr int GuidSize = 38;
constexpr int DefaultBCDScale = 4;

} // namespace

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

TStringField::TStringField(TComponent* owner)
    : TStringField(owner, TFieldType::ftString, DefaultStringSize) {}
TStringField::TStringField(TComponent* owner, TFieldType dataType, int size)
    : TField(owner, dataType, size) {}
TWideStringField::TWideStringField(TComponent* owner)
    : TStringField(owner, TFieldType::ftWideString, DefaultStringSize) {}
TGuidField::TGuidField(TComponent* owner) : TStringField(owner, TFieldType::ftGuid, GuidSize) {}

TIntegerField::TIntegerField(TComponent* owner) : TIntegerField(owner, TFieldType::ftInteger) {}
TIntegerField::TIntegerField(TComponent* owner, TFieldType dataType) : TField(owner, dataType, 0) {}
TSmallintField::TSmallintField(TComponent* owner) : TIntegerField(owner, TFieldType::ftSmallint) {}
TAutoIncField::TAutoIncField(TComponent* owner) : TIntegerField(owner, TFieldType::ftAutoInc) {}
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
TBlobField::TBlobField(TComponent* owner, TFieldType dataType) : TField(owner, dataType, 0) {}
TMemoField::TMemoField(TComponent* owner) : TMemoField(owner, TFieldType::ftMemo) {}
TMemoField::TMemoField(TComponent* owner, TFieldType dataType) : TBlobField(owner, dataType) {}
TWideMemoField::TWideMemoField(TComponent* owner) : TMemoField(owner, TFieldType::ftWideMemo) {}
