/*
 * Publishes the base of the fields and keeps a field's two links to datasets: the one it belongs
 * to and the one it looks values up in. SetDataSet enters the field in its dataset's list and
 * takes it out again; SetParentComponent leads there when a description nests the field in a
 * dataset. The lookup dataset is kept outside the field, in a table shared by all fields under a
 * lock, with only a flag in the field itself. A free notification clears that link when the lookup
 * dataset goes first.
 */
#include "platform/db/Field.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/db/DataSet.h"

#include <mutex>
#include <unordered_map>

BRELT_ENUM_TYPEINFO(TFieldKind, "fkData", "fkCalculated", "fkLookup", "fkInternalCalc", "fkAggregate")
BRELT_ENUM_TYPEINFO(TProviderFlag, "pfInUpdate", "pfInWhere", "pfInKey", "pfHidden")
BRELT_SET_TYPEINFO(TProviderFlags, TProviderFlag)
BRELT_ENUM_TYPEINFO(TAutoRefreshFlag, "arNone", "arAutoInc", "arDefault")

// As the environment's TField publishes them, in its order and with its defaults; a descendant publishes
// Size, the formats and what else belongs to its kind of value (FieldClasses.cpp).
BRELT_DEFINE_CLASS(TField, TComponent,
                   builder.Property("Alignment", &TField::Alignment, &TField::SetAlignment)
                       .Default(taLeftJustify)
                       .Property("AutoGenerateValue", &TField::AutoGenerateValue, &TField::SetAutoGenerateValue)
                       .Default(arNone)
                       .Text("CustomConstraint", &TField::FTexts)
                       .Text("ConstraintErrorMessage", &TField::FTexts)
                       .Text("DefaultExpression", &TField::FTexts)
                       .Text("DisplayLabel", &TField::FTexts, TField::DisplayLabelSlot())
                       .Property("DisplayWidth", &TField::DisplayWidth, &TField::SetDisplayWidth)
                       .Stored(&TField::IsDisplayWidthStored)
                       .Text("EditMask", &TField::FTexts)
                       .Property("FieldKind", &TField::FieldKind, &TField::SetFieldKind)
                       .Default(fkData)
                       .Property("FieldName", &TField::FieldName, &TField::SetFieldName)
                       .Text("ImportedConstraint", &TField::FTexts)
                       .Property("LookupDataSet", &TField::LookupDataSet, &TField::SetLookupDataSet)
                       .Text("LookupKeyFields", &TField::FTexts)
                       .Text("LookupResultField", &TField::FTexts)
                       .Text("KeyFields", &TField::FTexts)
                       .Property("LookupCache", &TField::LookupCache, &TField::SetLookupCache)
                       .Default(false)
                       .Text("Origin", &TField::FTexts)
                       .Property("ProviderFlags", &TField::ProviderFlags, &TField::SetProviderFlags)
                       .Default(TProviderFlags{pfInWhere, pfInUpdate})
                       .Property("ReadOnly", &TField::ReadOnly, &TField::SetReadOnly)
                       .Default(false)
                       .Property("Required", &TField::Required, &TField::SetRequired)
                       .Default(false)
                       .Property("Visible", &TField::Visible, &TField::SetVisible)
                       .Default(true)
                       .Event("OnChange", &TField::FEvents, "TFieldNotifyEvent")
                       .Event("OnGetText", &TField::FEvents, "TFieldGetTextEvent")
                       .Event("OnSetText", &TField::FEvents, "TFieldSetTextEvent")
                       .Event("OnValidate", &TField::FEvents, "TFieldNotifyEvent")
                       // What FieldKind says, as older modules write it and the environment's
                       // filer still reads and writes it.
                       .Property("Calculated", &TField::Calculated, &TField::SetCalculated)
                       .Default(false)
                       .Defined()
                       .Property("Lookup", &TField::Lookup, &TField::SetLookup)
                       .Default(false)
                       .Defined()
                       .FullyModelled())

TField::TField(TComponent* owner, TFieldType dataType) : TField(owner, dataType, 0) {}

TField::TField(TComponent* owner, TFieldType dataType, int size)
    : TComponent(owner), FSize(size), FDataType(dataType) {}

// Both links are undone while the field is still whole. The dataset's list holds a plain pointer
// to the field, and the lookup table is keyed by its address; either would outlive the field
// otherwise.
TField::~TField() {
    SetLookupDataSet(nullptr);
    SetDataSet(nullptr);
}

// The slot is made on the first call, whether that comes from the class description or from
// DisplayName, so both use the same one whatever the order of initialization.
std::uint32_t TField::DisplayLabelSlot() {
    static const std::uint32_t slot = TTextTable::NewSlot();
    return slot;
}

// A label set to the empty text counts as no label: the field name is shown then, too.
std::string TField::DisplayName() const {
    const std::string_view label = FTexts.Get(DisplayLabelSlot());
    return !label.empty() ? std::string(label) : FieldName();
}

// True replaces whatever kind was set, but false undoes only fkCalculated. A lookup field that
// reads Calculated = False therefore stays fkLookup and does not fall back to fkData.
void TField::SetCalculated(bool value) {
    if (value)
        FFieldKind = fkCalculated;
    else if (FFieldKind == fkCalculated)
        FFieldKind = fkData;
}

// The mirror of SetCalculated: false leaves an fkCalculated or fkAggregate field as it is.
void TField::SetLookup(bool value) {
    if (value)
        FFieldKind = fkLookup;
    else if (FFieldKind == fkLookup)
        FFieldKind = fkData;
}

namespace {

// The lookup datasets of the fields that have one, by field. Each is kept as the component, as
// TDataSource keeps its dataset: the notification arrives when only that part of it is left.
struct TLookupDataSets {
    // Guards the map only, not the datasets it points to. It is not recursive, so nothing that
    // holds it may call LookupDataSetOf.
    std::mutex Lock;
    // Has an entry for a field exactly when its FHasLookupDataSet is true, once a setter or
    // notification has finished. It owns neither fields nor datasets.
    std::unordered_map<const TField*, TComponent*> ByField;
};

// Made on first use, which the language guards against two threads arriving at once.
TLookupDataSets& LookupDataSets() {
    static TLookupDataSets table;
    return table;
}

// Returns a copy of the pointer, as the lock ends with the call; null when the field has no entry.
TComponent* LookupDataSetOf(const TField* field) {
    TLookupDataSets& table = LookupDataSets();
    const std::lock_guard<std::mutex> lock(table.Lock);
    const auto found = table.ByField.find(field);
    return found == table.ByField.end() ? nullptr : found->second;
}

} // namespace

// The flag is tested first, so that a field without a lookup dataset takes no lock and searches no
// table.
TDataSet* TField::LookupDataSet() const {
    return FHasLookupDataSet ? static_cast<TDataSet*>(LookupDataSetOf(this)) : nullptr;
}

// Null clears the link. The notification calls stand outside the inner block, so that no component
// code runs while the table is locked.
void TField::SetLookupDataSet(TDataSet* value) {
    TComponent* const old = FHasLookupDataSet ? LookupDataSetOf(this) : nullptr;
    if (value == old)
        return;
    if (old != nullptr)
        RemoveFreeNotification(old);
    {
        TLookupDataSets& table = LookupDataSets();
        const std::lock_guard<std::mutex> lock(table.Lock);
        if (value != nullptr)
            table.ByField[this] = value;
        else
            table.ByField.erase(this);
    }
    // Set together with the table: a flag left false would hide the entry from LookupDataSet and
    // from the notification.
    FHasLookupDataSet = value != nullptr;
    if (value != nullptr)
        FreeNotification(value);
}

void TField::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // LookupDataSetOf takes and releases the lock by itself, so the lock below may only be taken
    // after this test. The flag keeps fields without a lookup dataset from searching.
    if (operation == TOperation::opRemove && FHasLookupDataSet && component == LookupDataSetOf(this)) {
        TLookupDataSets& table = LookupDataSets();
        const std::lock_guard<std::mutex> lock(table.Lock);
        table.ByField.erase(this);
        FHasLookupDataSet = false;
    }
}

// Leaves the old dataset before joining the new one, so the field is never in two lists.
// TDataSet's destructor counts on the removal to end its loop.
void TField::SetDataSet(TDataSet* dataSet) {
    if (dataSet == FDataSet)
        return;
    if (FDataSet != nullptr) {
        FDataSet->Fields().Remove(this);
        FDataSet = nullptr;
    }
    if (dataSet != nullptr) {
        // The link is set only after Add has returned; if Add raises, the field belongs to no
        // dataset.
        dataSet->Fields().Add(this);
        FDataSet = dataSet;
    }
}

void TField::SetParentComponent(TComponent* parent) {
    // Told by the class's lineage, as ObjectCast tells it, here where each of a module's
    // thousands of fields joins its dataset: a described class that is a C++ dataset has
    // TDataSet among its ancestors, and one that is not has not.
    const bool dataSet = parent != nullptr && parent->InheritsFrom(TDataSet::StaticClass());
    // A null parent, or one that is not a dataset, takes the field out of the dataset it was in.
    SetDataSet(dataSet ? static_cast<TDataSet*>(parent) : nullptr);
}

// The counterpart of SetParentComponent: the dataset the field joined, or null when there is none.
TComponent* TField::GetParentComponent() const { return FDataSet; }
