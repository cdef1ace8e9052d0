#pragma once
// What the person did to a module, one step per action, for the Edit menu's Undo and Redo: an
// inspector's edit, a move or a resize on the design surface, a rename, a dialog's OK. A step
// was done when it is added; Undo takes the module's values and text back to what they were
// before it, Redo makes them what they were after it. The history remembers where the module
// stood when it was last saved, so that undoing back to there leaves it unmodified.
//
//   history.Add(std::move(step));    // done already; drops the steps undone before it
//   history.Undo();  history.Redo();
//   history.MarkSaved();  history.AtSaved();
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TDesignStep {
public:
    virtual ~TDesignStep() = default;
    // What the step changed, as the Edit menu names it: "Left", "Move", "Rename qryOrders".
    virtual std::string Text() const = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
};

// Several steps that one action made (a drag that moved three components): undone from the
// last to the first, redone from the first.
class TStepGroup : public TDesignStep {
public:
    explicit TStepGroup(std::string text) : FText(std::move(text)) {}
    void Add(std::unique_ptr<TDesignStep> step) { FSteps.push_back(std::move(step)); }
    bool Empty() const { return FSteps.empty(); }
    std::string Text() const override { return FText.empty() && !FSteps.empty() ? FSteps.front()->Text() : FText; }
    void Undo() override;
    void Redo() override;

private:
    std::string FText;
    std::vector<std::unique_ptr<TDesignStep>> FSteps;
};

class TDesignHistory {
public:
    void Add(std::unique_ptr<TDesignStep> step);
    bool CanUndo() const { return FDone > 0; }
    bool CanRedo() const { return FDone < FSteps.size(); }
    // The step Undo or Redo would take; null when there is none.
    const TDesignStep* NextUndo() const { return CanUndo() ? FSteps[FDone - 1].get() : nullptr; }
    const TDesignStep* NextRedo() const { return CanRedo() ? FSteps[FDone].get() : nullptr; }
    // What the step raises goes to the caller, and the history stays where it was.
    void Undo();
    void Redo();
    // Forgets every step: what was done cannot be taken back any more (a change no step can
    // undo). The module is saved only where it stands now, if it was.
    void Clear();

    void MarkSaved() { FSaved = FDone; }
    bool AtSaved() const { return FSaved && *FSaved == FDone; }

private:
    std::vector<std::unique_ptr<TDesignStep>> FSteps;
    std::size_t FDone = 0; // the steps done, from the first: those after them were undone
    // Where the module stood when it was last saved (or opened); none when no undo or redo can
    // reach there any more.
    std::optional<std::size_t> FSaved = 0;
};
