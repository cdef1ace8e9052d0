#pragma once
// The step of an action that changed published values of components (an inspector's edit, a
// move, a dialog's OK): the values each component had before it and after it, and the changes
// of the module's bytes that wrote them. Undo sets the values back and takes the bytes back
// to what they were, byte for byte; Redo does both again.
#include "host/document/DesignHistory.h"
#include "host/document/PropertySnapshot.h"
#include "platform/forms/DataSplice.h"

#include <string>
#include <vector>

class TFormFileEditor;

class TValuesStep : public TDesignStep {
public:
    TValuesStep(TFormFileEditor& editor, std::string text) : FEditor(editor), FText(std::move(text)) {}

    // The values of the component that differ between the two snapshots of it.
    void Add(TComponent& component, const std::vector<TLeafValue>& before, const std::vector<TLeafValue>& after);
    // Where the journal of the module's editor is kept while the values are written.
    std::vector<TDataSplice>& Splices() { return FSplices; }
    // Whether the action changed anything, in the components or in the bytes.
    bool Empty() const { return FComponents.empty() && FSplices.empty(); }
    // Whether every value it changed can be set back (a collection cannot).
    bool Restorable() const;

    std::string Text() const override { return FText; }
    void Undo() override;
    void Redo() override;

private:
    struct TChanged {
        TComponent* Component;
        std::vector<TLeafValue> Before;
        std::vector<TLeafValue> After;
    };

    TFormFileEditor& FEditor;
    std::string FText;
    std::vector<TChanged> FComponents;
    std::vector<TDataSplice> FSplices;
};
