#pragma once
// Stand-ins for the datasets and fields of classes the host does not know (TFDQuery, TADOTable,
// TIBStringField), in a user's module loaded tolerantly (see FormLoader.h). They are real
// datasets and fields: a stand-in dataset's FieldDefs and persistent fields are filled as a
// client dataset's are (by the description, or later from a database), so that the mapping
// dialog lists them and validates against them. Everything else the description says of them
// is kept as written.
#include "platform/classes/StandIn.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <string>

// Models FieldDefs and Active; its persistent fields join it as its children.
class TStandInDataSet : public TDataSet, public IStandIn {
    BRELT_CLASS(TStandInDataSet)

    TStandInDataSet(TComponent* owner, std::string className);

    const std::string& StandInClassName() const override { return FClassName; }
    bool ModelsProperty(const std::string& name) const override;

private:
    std::string FClassName;
};

// A field of an unknown class: its type is the one its class name ends with (FieldTypeOfClassName),
// else ftUnknown. Models FieldName, Size and DisplayLabel.
class TStandInField : public TField, public IStandIn {
    BRELT_CLASS(TStandInField)

    TStandInField(TComponent* owner, std::string className);

    const std::string& StandInClassName() const override { return FClassName; }
    bool ModelsProperty(const std::string& name) const override;

private:
    std::string FClassName;
};
