#include "host/document/DesignHistory.h"

void TStepGroup::Undo() {
    for (auto step = FSteps.rbegin(); step != FSteps.rend(); ++step)
        (*step)->Undo();
}

void TStepGroup::Redo() {
    for (const std::unique_ptr<TDesignStep>& step : FSteps)
        step->Redo();
}

void TDesignHistory::Add(std::unique_ptr<TDesignStep> step) {
    // The steps undone are gone once another is done, and the saved state with them if it
    // was among them.
    FSteps.resize(FDone);
    if (FSaved && *FSaved > FDone)
        FSaved.reset();
    FSteps.push_back(std::move(step));
    ++FDone;
}

void TDesignHistory::Undo() {
    if (!CanUndo())
        return;
    FSteps[FDone - 1]->Undo();
    --FDone;
}

void TDesignHistory::Redo() {
    if (!CanRedo())
        return;
    FSteps[FDone]->Redo();
    ++FDone;
}

void TDesignHistory::Clear() {
    const bool saved = AtSaved();
    FSteps.clear();
    FDone = 0;
    FSaved = saved ? std::optional<std::size_t>(0) : std::nullopt;
}
