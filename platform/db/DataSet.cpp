#include "platform/db/DataSet.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/rtl/StringList.h"

BRELT_DEFINE_CLASS(TDataSet, TComponent,
                   builder.ReadOnlyProperty("FieldDefs", &TDataSet::FieldDefs)
                       .Property("Active", &TDataSet::Active, &TDataSet::SetActive))

TDataSet::TDataSet(TComponent* owner) : TComponent(owner), FFieldDefs(std::make_unique<TFieldDefs>()) {}

TDataSet::~TDataSet() {
    while (FFields.Count() > 0)
        FFields[FFields.Count() - 1]->SetDataSet(nullptr);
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
        fields.reserve(static_cast<std::size_t>(FFieldDefs->Count()));
        for (int i = 0; i < FFieldDefs->Count(); ++i)
            if (const TFieldDef* def = FFieldDefs->Items(i))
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
