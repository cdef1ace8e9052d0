/*
 * Publishes what all datasets have in common and answers questions about their fields. The
 * persistent fields come first: the field definitions are used only when no field has joined, and
 * reading them may first ask the source of definitions. Fields join and leave through
 * TField::SetDataSet, which keeps the list here and the field's own link in step, and the
 * destructor uses the same way to let them go.
 */
#include "platform/db/DataSet.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/rtl/StringList.h"

#include <utility>

// The names stand in the order of the enumerators in the header; keep the two lists in step.
BRELT_ENUM_TYPEINFO(TFilterOption, "foCaseInsensitive", "foNoPartialCompare")
BRELT_SET_TYPEINFO(TFilterOptions, TFilterOption)

// What the environment's datasets publish in common, with their defaults and the types of
// their events; a stand-in dataset applies only FieldDefs and Active (StandInDataSet.h).
BRELT_DEFINE_CLASS(TDataSet, TComponent,
                   builder.ReadOnlyProperty("FieldDefs", &TDataSet::FieldDefs)
                       .Property("Active", &TDataSet::Active, &TDataSet::SetActive)
                       .Default(false)
                       .Property("AutoCalcFields", &TDataSet::AutoCalcFields, &TDataSet::SetAutoCalcFields)
                       .Default(true)
                       .Text("Filter", &TDataSet::FTexts)
                       .Property("Filtered", &TDataSet::Filtered, &TDataSet::SetFiltered)
                       .Default(false)
                       .Property("FilterOptions", &TDataSet::FilterOptions, &TDataSet::SetFilterOptions)
                       .Default(TFilterOptions{})
                       .Event("BeforeOpen", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("AfterOpen", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("BeforeClose", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("AfterClose", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("BeforeInsert", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("AfterInsert", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("BeforeEdit", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("AfterEdit", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("BeforePost", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("AfterPost", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("BeforeCancel", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("AfterCancel", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("BeforeDelete", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("AfterDelete", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("BeforeScroll", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("AfterScroll", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("BeforeRefresh", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("AfterRefresh", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("OnCalcFields", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("OnDeleteError", &TDataSet::FEvents, "TDataSetErrorEvent")
                       .Event("OnEditError", &TDataSet::FEvents, "TDataSetErrorEvent")
                       .Event("OnFilterRecord", &TDataSet::FEvents, "TFilterRecordEvent")
                       .Event("OnNewRecord", &TDataSet::FEvents, "TDataSetNotifyEvent")
                       .Event("OnPostError", &TDataSet::FEvents, "TDataSetErrorEvent"))

TDataSet::TDataSet(TComponent* owner) : TComponent(owner), FFieldDefs(std::make_unique<TFieldDefs>()) {}

// Each SetDataSet(nullptr) takes the field out of FFields, which is what ends the loop: with three
// fields it visits indexes 2, 1 and 0. An iterator over the list would not survive these removals.
// The fields themselves live on, without a dataset.
TDataSet::~TDataSet() {
    while (FFields.Count() > 0)
        FFields[FFields.Count() - 1]->SetDataSet(nullptr);
}

// Called only with a source set, as FieldDefs checks; the pointer is used here without a test. The
// source is swapped out before the call, so if GiveFieldDefs raises, the next read returns the
// definitions as they then are. A source set during the call stays in place for the next read.
void TDataSet::AskFieldDefsSource() const {
    TFieldDefsSource* source = std::exchange(FFieldDefsSource, nullptr);
    // FieldDefs is a const getter, but the source has to fill the dataset, hence the cast.
    source->GiveFieldDefs(const_cast<TDataSet&>(*this));
}

// Looks among the joined fields only, so a name known just to the field definitions raises too.
TField* TDataSet::FieldByName(const std::string& fieldName) const {
    TField* field = FindField(fieldName);
    // For a dataset named Orders the message is "Orders: Field 'Total' not found"; without a name
    // the prefix is left out.
    if (field == nullptr)
        throw EDatabaseError((Name().empty() ? "" : Name() + ": ") + "Field '" + fieldName + "' not found");
    return field;
}

// One joined field is enough to hide the definitions: with one field and five definitions the
// result has one entry. In that case the source of definitions is not asked either.
std::vector<TFieldDescription> TDataSet::FieldDescriptions() const {
    std::vector<TFieldDescription> fields;
    if (FFields.Count() > 0) {
        fields.reserve(static_cast<std::size_t>(FFields.Count()));
        // Precision is left out of the initializer and so stays 0 for a persistent field.
        for (const TField* field : FFields)
            fields.push_back({field->FieldName(), field->DataType(), field->Size()});
    } else {
        // Read through FieldDefs() and not FFieldDefs, so that a waiting source fills the
        // definitions before they are counted. What the source raises passes through to the
        // caller.
        const TFieldDefs& defs = *FieldDefs();
        fields.reserve(static_cast<std::size_t>(defs.Count()));
        // A null item is skipped, so the result may be shorter than Count; the reserve above is
        // only an upper bound.
        for (int i = 0; i < defs.Count(); ++i)
            if (const TFieldDef* def = defs.Items(i))
                fields.push_back({def->Name(), def->DataType(), def->Size(), def->Precision()});
    }
    return fields;
}

void TDataSet::GetFieldNames(TStrings& list) const {
    // Collected first, so that a getter that raises leaves the list as it was.
    TStringList names;
    // The field getters and the source of definitions run within this call, before the caller's
    // list is touched.
    const std::vector<TFieldDescription> fields = FieldDescriptions();
    names.SetCapacity(static_cast<int>(fields.size()));
    for (const TFieldDescription& field : fields)
        names.Add(field.Name);
    list.Assign(names);
}
