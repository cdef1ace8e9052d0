#pragma once
// The step of a rename: the component's name, the changes of the module's bytes that wrote it
// (its object's header, and every value of the module that refers to it), and those of the
// unit beside the module (the field its root's class declares for it). Undo gives the old
// name back and takes both texts back byte for byte; Redo does it all again.
#include "host/document/DesignHistory.h"
#include "platform/classes/Component.h"
#include "platform/forms/DataSplice.h"

#include <string>
#include <vector>

class TFormFileEditor;

class TRenameStep : public TDesignStep {
public:
    // unit: the unit's text as the session keeps it, which unitSplices change; null for none.
    TRenameStep(TComponent& component, std::string oldName, TFormFileEditor& editor,
                std::vector<TDataSplice> moduleSplices, std::string* unit, std::vector<TDataSplice> unitSplices);

    std::string Text() const override { return "Rename " + FOld; }
    void Undo() override;
    void Redo() override;

private:
    TComponent& FComponent;
    std::string FOld;
    std::string FNew;
    TFormFileEditor& FEditor;
    std::vector<TDataSplice> FModuleSplices;
    std::string* FUnit;
    std::vector<TDataSplice> FUnitSplices;
};
