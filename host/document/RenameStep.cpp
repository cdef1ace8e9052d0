/*
 * Takes a finished rename back and forth by applying the same two lists of splices to the module's
 * bytes and the unit's text, in reverse for Undo and forward for Redo. The splices fit the text
 * the other direction leaves, so the two alternate, Undo first.
 */
#include "host/document/RenameStep.h"

#include "platform/forms/FormFileEditor.h"

// The component must already bear its new name here, since FNew is read from it.
TRenameStep::TRenameStep(TComponent& component, std::string oldName, TFormFileEditor& editor,
                         std::vector<TDataSplice> moduleSplices, std::string* unit,
                         std::vector<TDataSplice> unitSplices)
    : FComponent(component), FOld(std::move(oldName)), FNew(component.Name()), FEditor(editor),
      FModuleSplices(std::move(moduleSplices)), FUnit(unit), FUnitSplices(std::move(unitSplices)) {}

// The texts are made first, each of which may raise, and only then given: a step that fails
// leaves everything as it was.
void TRenameStep::Undo() {
    const std::string module = SplicedData(FEditor.Data(), FModuleSplices, true);
    std::string unit = FUnit != nullptr ? SplicedData(*FUnit, FUnitSplices, true) : std::string();
    FComponent.SetName(FOld);
    FEditor.ReplaceData(module);
    if (FUnit != nullptr)
        *FUnit = std::move(unit);
}

void TRenameStep::Redo() {
    const std::string module = SplicedData(FEditor.Data(), FModuleSplices, false);
    std::string unit = FUnit != nullptr ? SplicedData(*FUnit, FUnitSplices, false) : std::string();
    FComponent.SetName(FNew);
    FEditor.ReplaceData(module);
    if (FUnit != nullptr)
        *FUnit = std::move(unit);
}
