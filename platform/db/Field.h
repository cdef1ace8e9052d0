#pragma once
// A persistent field: one column of a dataset as the module describes it. A field is owned by
// its Owner (the form or data module), not by its dataset; it belongs to at most one dataset,
// whose Fields list it joins and leaves:
//   - SetDataSet from code, or SetParentComponent when the loader hands it the dataset object
//     its description is nested in;
//   - destroying the field takes it out of its dataset's Fields;
//   - destroying the dataset first detaches its fields (DataSet() becomes null) and leaves
//     them to their Owner.
// FieldName, DataType and Size are virtual so that a test double can compute or refuse them.
// The typed classes (FieldClasses.h) fix DataType; it is not a published property.
#include "platform/classes/Component.h"
#include "platform/db/FieldType.h"
#include "platform/rtl/CompactText.h"

#include <memory>
#include <string>
#include <string_view>

class TDataSet;

class TField : public TComponent {
    BRELT_CLASS(TField)

    explicit TField(TComponent* owner, TFieldType dataType = TFieldType::ftUnknown);
    ~TField() override;

    virtual std::string FieldName() const { return FFieldName.Str(); }
    void SetFieldName(std::string_view value) { FFieldName = value; }
    virtual TFieldType DataType() const { return FDataType; }
    virtual int Size() const { return FSize; }
    void SetSize(int value) { FSize = value; }
    // As stored; DisplayName falls back to the field name when it is empty.
    std::string DisplayLabel() const { return FDisplayLabel ? *FDisplayLabel : std::string(); }
    void SetDisplayLabel(const std::string& value);
    std::string DisplayName() const;

    TDataSet* DataSet() const { return FDataSet; }
    // Leaves the current dataset's Fields and joins the new one's, at the end.
    void SetDataSet(TDataSet* dataSet);

    // A parent that is not a dataset (a stand-in for an unregistered dataset class) leaves the
    // field without one, so that such a description still loads.
    void SetParentComponent(TComponent* parent) override;
    TComponent* GetParentComponent() const override;

protected:
    // For the typed classes: their data type and default size.
    TField(TComponent* owner, TFieldType dataType, int size);

private:
    // Two words rather than four: a module holds thousands of fields, their names short.
    TCompactText FFieldName;
    // Rarely set, and a module holds thousands of fields: made with the first label that is
    // not empty.
    std::unique_ptr<std::string> FDisplayLabel;
    TFieldType FDataType;
    int FSize = 0;
    TDataSet* FDataSet = nullptr;
};
