#include "host/document/DesignSession.h"

#include "host/document/ModuleSaver.h"
#include "host/document/PropertySnapshot.h"
#include "host/document/ValuesStep.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/RegularFile.h"

TDesignSession::TDesignSession(const std::string& path, const std::vector<std::string>& others,
                               const TLiveSettings& live)
    : FPath(path), FModules(std::make_unique<TModuleSet>(path, others, live)), FDocument(&FModules->Edited()),
      FVersion(FDocument->Version()) {}

TDesignSession::~TDesignSession() = default;

void TDesignSession::Change(const std::vector<TComponent*>& components, const std::function<void()>& change,
                            const std::string& what) {
    std::vector<std::vector<TLeafValue>> before;
    for (TComponent* component : components)
        before.push_back(SnapshotComponent(*component));
    TFormFileEditor& editor = FDocument->Editor();
    auto keep = [&] {
        auto step = std::make_unique<TValuesStep>(editor, what);
        // The step holds whatever was written, should a value fail to be: its undo takes back
        // the values and the bytes that did change.
        editor.RecordSplices(&step->Splices());
        try {
            for (std::size_t i = 0; i < components.size(); ++i) {
                const std::vector<TLeafValue> after = SnapshotComponent(*components[i]);
                step->Add(*components[i], before[i], after);
                WriteChangedLeaves(editor, FDocument->Designer()->GetComponentName(components[i]), before[i], after);
            }
        } catch (...) {
            editor.RecordSplices(nullptr);
            Keep(std::move(step));
            throw;
        }
        editor.RecordSplices(nullptr);
        Keep(std::move(step));
    };
    try {
        change();
    } catch (...) {
        keep();
        throw;
    }
    keep();
}

void TDesignSession::Keep(std::unique_ptr<TDesignStep> step) {
    auto* values = dynamic_cast<TValuesStep*>(step.get());
    if (values != nullptr && values->Empty())
        return;
    if (values != nullptr && !values->Restorable()) {
        // A value no step can set back (a collection's items): what was done before it can no
        // longer be undone either, as the values it would go back to are gone.
        FHistory.Clear();
    } else if (FGroup != nullptr) {
        FGroup->Add(std::move(step));
    } else {
        FHistory.Add(std::move(step));
    }
    if (OnChanged)
        OnChanged();
}

void TDesignSession::Group(const std::string& what, const std::function<void()>& action) {
    if (FGroup != nullptr) {
        // Within another group, it is part of that one.
        action();
        return;
    }
    auto group = std::make_unique<TStepGroup>(what);
    FGroup = group.get();
    const auto end = [&] {
        FGroup = nullptr;
        if (!group->Empty())
            Keep(std::move(group));
    };
    try {
        action();
    } catch (...) {
        end();
        throw;
    }
    end();
}

void TDesignSession::Do(std::unique_ptr<TDesignStep> step) {
    step->Redo();
    Keep(std::move(step));
}

void TDesignSession::Undo() {
    if (!FHistory.CanUndo())
        return;
    FHistory.Undo();
    if (OnChanged)
        OnChanged();
}

void TDesignSession::Redo() {
    if (!FHistory.CanRedo())
        return;
    FHistory.Redo();
    if (OnChanged)
        OnChanged();
}

void TDesignSession::Save(bool overwrite) {
    // Modified with the text as the file holds it (a value changed and changed back, or a
    // dialog's OK with nothing changed): the file stays as it is, its inode, time and other
    // hard links too.
    const std::string& text = Text();
    if (text.size() == FVersion.Size && FileContentHash(text) == FVersion.ContentHash) {
        Saved();
        return;
    }
    Write(FPath, overwrite ? nullptr : &FVersion);
}

void TDesignSession::SaveAs(const std::string& path) {
    Write(path, nullptr);
    FPath = path;
}

void TDesignSession::Write(const std::string& path, const TFileVersion* expected) {
    // What the next save compares with: the file as this one left it.
    TFileVersion saved;
    SaveTextFileAtomically(path, FDocument->Editor().Data(), expected, &saved);
    FVersion = saved;
    Saved();
}

void TDesignSession::Saved() {
    FHistory.MarkSaved();
    if (OnChanged)
        OnChanged();
}
