#include "host/document/ValuesStep.h"

#include "platform/forms/FormFileEditor.h"

void TValuesStep::Add(TComponent& component, const std::vector<TLeafValue>& before,
                      const std::vector<TLeafValue>& after) {
    TChanged changed{&component, {}, ChangedLeaves(before, after)};
    if (changed.After.empty())
        return;
    for (const TLeafValue& leaf : changed.After)
        for (const TLeafValue& old : before)
            if (old.Path == leaf.Path) {
                changed.Before.push_back(old);
                break;
            }
    FComponents.push_back(std::move(changed));
}

bool TValuesStep::Restorable() const {
    for (const TChanged& changed : FComponents)
        for (const TLeafValue& leaf : changed.After)
            if (leaf.Prop == nullptr || leaf.Prop->IsReadOnly())
                return false;
    return true;
}

// The values go back in the order the snapshot walks them, as the person's edit set them: a
// font's style before ParentFont, so that the font taken from the parent again is the last word.
void TValuesStep::Undo() {
    for (auto changed = FComponents.rbegin(); changed != FComponents.rend(); ++changed)
        for (const TLeafValue& leaf : changed->Before)
            RestoreLeaf(*changed->Component, leaf);
    if (!FSplices.empty())
        FEditor.ReplaceData(SplicedData(FEditor.Data(), FSplices, true));
}

void TValuesStep::Redo() {
    for (const TChanged& changed : FComponents)
        for (const TLeafValue& leaf : changed.After)
            RestoreLeaf(*changed.Component, leaf);
    if (!FSplices.empty())
        FEditor.ReplaceData(SplicedData(FEditor.Data(), FSplices, false));
}
