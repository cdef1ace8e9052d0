#include "platform/db/DataSet.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/rtl/StringList.h"

#include <utility>

BRELT_DEFINE_CLASS(TDataSet, TComponent,
                   builder.ReadOnlyProperty("FieldDefs", &TDataSet::FieldDefs)
                       .Property("Active", &TDataSet::Active, &TDataSet::SetActive))

TDataSet::TDataSet(TComponent* owner) : TComponent(owner), FFieldDefs(std::make_unique<TFieldDefs>()) {}

TDataSet::~TDataSet() {
    while (FFields.Count() > 0)
        FFields[FFields.Count() - 1]->SetDataSet(nullptr);
}

void TDataSet::AskFieldDefsSource() const {
    TFieldDefsSource* source = std::exchange(FFieldDefsSource, nullptr);
    source->GiveFieldDefs(const_cast<TDataSet&>(*this));
}

TField* TDataSet::FieldByName(const std::string& fieldName) const {
    TField* field = FindField(fieldName);
    if (field == nullptr)
        throw EDatabaseError((Name().empty() ? "" : Name() + ": ") + "Field '" + fieldName + "' not found");
    return field;
}

std::vector<TFieldDescription> TDataSet::FieldDescriptions() const {
    std::vector<TFieldDescription> fields;
    if (FFields.Count() > 0) {
        fields.reserve(static_cast<std::size_t>(FFields.Count()));
        for (const TField* field : FFields)
            fields.push_back({field->FieldName(), field->DataType(), field->Size()});
    } else {
        const TFieldDefs& defs = *FieldDefs();
        fields.reserve(static_cast<std::size_t>(defs.Count()));
        for (int i = 0; i < defs.Count(); ++i)
            if (const TFieldDef* def = defs.Items(i))
                fields.push_back({def->Name(), def->DataType(), def->Size(), def->Precision()});
    }
    return fields;
}

void TDataSet::GetFieldNames(TStrings& list) const {
    // Collected first, so that a getter that raises leaves the list as it was.
    TStringList names;
    const std::vector<TFieldDescription> fields = FieldDescriptions();
    names.SetCapacity(static_cast<int>(fields.size()));
    for (const TFieldDescription& field : fields)
        names.Add(field.Name);
    list.Assign(names);
}
