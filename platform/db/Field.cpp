/*
 * Keeps a field and its dataset in step: FDataSet and the dataset's Fields list change together,
 * in SetDataSet, which the loader and both destructors go through.
 */
#include "platform/db/Field.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/db/DataSet.h"

BRELT_DEFINE_CLASS(TField, TComponent,
                   builder.Property("FieldName", &TField::FieldName, &TField::SetFieldName)
                       .Property("DisplayLabel", &TField::DisplayLabel, &TField::SetDisplayLabel))

TField::TField(TComponent* owner, TFieldType dataType) : TField(owner, dataType, 0) {}

TField::TField(TComponent* owner, TFieldType dataType, int size)
    : TComponent(owner), FDataType(dataType), FSize(size) {}

TField::~TField() { SetDataSet(nullptr); }

void TField::SetDisplayLabel(const std::string& value) {
    // Once made, the string is kept and may be set to empty, which is why DisplayName tests for
    // both null and empty.
    if (FDisplayLabel)
        *FDisplayLabel = value;
    else if (!value.empty())
        FDisplayLabel = std::make_unique<std::string>(value);
}

std::string TField::DisplayName() const {
    return FDisplayLabel && !FDisplayLabel->empty() ? *FDisplayLabel : FieldName();
}

void TField::SetDataSet(TDataSet* dataSet) {
    if (dataSet == FDataSet)
        return;
    if (FDataSet != nullptr) {
        // The old link is cleared before the new list is joined, so if Add raises, the field
        // belongs to no dataset.
        FDataSet->Fields().Remove(this);
        FDataSet = nullptr;
    }
    if (dataSet != nullptr) {
        dataSet->Fields().Add(this);
        FDataSet = dataSet;
    }
}

void TField::SetParentComponent(TComponent* parent) { SetDataSet(ObjectCast<TDataSet>(parent)); }

TComponent* TField::GetParentComponent() const { return FDataSet; }
