#include "platform/db/StandInDataSet.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/db/FieldClasses.h"

namespace {

// Size is declared by TField; the builder wants the member as one of TStandInField's.
int (TStandInField::*const SizeGetter)() const = &TStandInField::Size;
// These typed constants convert the pointers to members of the base into pointers to members of
// TStandInField.
void (TStandInField::*const SizeSetter)(int) = &TStandInField::SetSize;

} // namespace

BRELT_DEFINE_CLASS(TStandInDataSet, TDataSet, (void)builder)
BRELT_DEFINE_CLASS(TStandInField, TField, builder.Property("Size", SizeGetter, SizeSetter))

TStandInDataSet::TStandInDataSet(TComponent* owner, std::string className)
    : TDataSet(owner), FClassName(std::move(className)) {}

bool TStandInDataSet::ModelsProperty(const std::string& name) const {
    return SameText(name, "FieldDefs") || SameText(name, "Active");
}

// The base is initialized first, so className is still whole when the type is derived from it and
// is moved from afterwards.
TStandInField::TStandInField(TComponent* owner, std::string className)
    : TField(owner, FieldTypeOfClassName(className), 0), FClassName(std::move(className)) {}

bool TStandInField::ModelsProperty(const std::string& name) const {
    return SameText(name, "FieldName") || SameText(name, "Size") || SameText(name, "DisplayLabel");
}
