#include "host/document/DesignSession.h"

#include "host/document/DesignTree.h"
#include "host/document/ModuleSaver.h"
#include "host/document/OverrideObject.h"
#include "host/document/PropertySnapshot.h"
#include "host/document/RenameStep.h"
#include "host/document/RootDesign.h"
#include "host/document/UnitDeclarations.h"
#include "host/document/ValuesStep.h"
#include "platform/forms/FormEditor.h"
#include "platform/forms/FormTreeMove.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/RegularFile.h"
#include "platform/rtl/Strings.h"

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
                if (ChangedLeaves(before[i], after).empty())
                    continue;
                // A component an ancestor or a frame made is written as an override of theirs.
                TComponent& component = *components[i];
                WriteChangedLeaves(
                    editor, OverrideObject(*FDocument, component), before[i], after,
                    [&](const std::string& path) { return SetBeforeThisModule(*FDocument, component, path); });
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
    if (text.size() == FVersion.Size && FileContentHash(text) == FVersion.ContentHash &&
        (FUnit == nullptr || FUnit->Text == FUnit->Saved)) {
        Saved();
        return;
    }
    Write(FPath, &FVersion, overwrite);
}

void TDesignSession::SaveAs(const std::string& path) {
    Write(path, nullptr, false);
    FPath = path;
}

void TDesignSession::Write(const std::string& path, const TFileVersion* expected, bool overwrite) {
    // What the next save compares with: the files as this one left them. A unit that a rename
    // changed goes with the module, both or neither.
    TFileVersion saved;
    TFileVersion unitSaved;
    std::vector<TAtomicSave> saves;
    const bool unitChanged = FUnit != nullptr && FUnit->Text != FUnit->Saved;
    if (unitChanged)
        saves.push_back({FUnit->Path, &FUnit->Text, overwrite ? nullptr : &FUnit->Version, &unitSaved});
    saves.push_back({path, &FDocument->Editor().Data(), overwrite ? nullptr : expected, &saved});
    SaveTextFilesAtomically(saves);
    FVersion = saved;
    if (unitChanged) {
        FUnit->Version = unitSaved;
        FUnit->Saved = FUnit->Text;
    }
    Saved();
}

bool TDesignSession::Renamable(const TComponent& component) const {
    if (&component == &FDocument->Root() || component.Owner() != &FDocument->Root())
        return false;
    const TLoadedObject* object = FDocument->ObjectOf(&component);
    return object != nullptr && object->Kind != TFormObjectKind::Inherited;
}

const std::string& TDesignSession::UnitText() const {
    static const std::string none;
    return FUnit != nullptr ? FUnit->Text : none;
}

const std::string& TDesignSession::UnitPath() const {
    static const std::string none;
    return FUnit != nullptr ? FUnit->Path : none;
}

std::string* TDesignSession::Unit() {
    if (!FUnitRead) {
        FUnitRead = true;
        const std::string path = TFolderUnits::UnitBeside(FPath);
        if (!path.empty()) {
            auto unit = std::make_unique<TUnitText>();
            unit->Path = path;
            unit->Saved = ReadRegularFile(path, &unit->Version);
            unit->Text = unit->Saved;
            FUnit = std::move(unit);
        }
    }
    return FUnit != nullptr ? &FUnit->Text : nullptr;
}

namespace {

// The objects of the root's own scope (not those inside a placed frame, whose names are the
// frame's) that set a value to the identifier name: the references the host kept as written,
// of a component of a class it does not know (a query's Connection). By object name ("" for
// the root), then property name.
void CollectNamingValues(const TFormObject& object, bool root, const std::string& name,
                         std::vector<std::pair<std::string, std::string>>& found) {
    if (root || !object.Name.empty())
        for (const TFormProperty& property : object.Properties)
            if (property.Value.Kind == TFormValueKind::Identifier && SameText(property.Value.Text(), name))
                found.emplace_back(root ? std::string() : std::string(object.Name), std::string(property.Name));
    for (const TFormObject& child : object.Children) {
        if (child.Kind != TFormObjectKind::Inline) {
            CollectNamingValues(child, false, name, found);
            continue;
        }
        // A placed frame's own values are the module's; its children's are the frame's.
        TFormObject frame = child;
        frame.Children = {};
        CollectNamingValues(frame, false, name, found);
    }
}

// What the components' values referred to is written already; what still names the old name is
// what the host keeps without modelling it.
void RenameKeptReferences(TFormFileEditor& editor, const std::string& oldName, const std::string& newName) {
    std::vector<std::pair<std::string, std::string>> found;
    CollectNamingValues(editor.Tree(), true, oldName, found);
    for (const auto& [object, property] : found)
        editor.SetValue(object, property, TFormValue::OfIdentifier(newName));
}

} // namespace

std::vector<TDesignSession::TOutsideReference> TDesignSession::Rename(TComponent& component,
                                                                      const std::string& newName) {
    const std::string oldName = component.Name();
    if (newName == oldName)
        return {};
    if (!Renamable(component))
        throw Exception(oldName + " is not this module's own: its name is its ancestor's or its frame's");
    if (!IsValidIdent(newName))
        throw Exception("'" + newName + "' is not a valid component name");
    if (const TComponent* other = component.Owner()->FindComponent(newName); other != nullptr && other != &component)
        throw Exception("A component named " + newName + " already exists");

    // The unit's declaration of the field, found before anything changes.
    std::string* unit = Unit();
    std::vector<TDataSplice> unitSplices;
    if (unit != nullptr)
        if (const std::optional<std::size_t> at = FindClassField(*unit, FDocument->RootClassName(), oldName))
            unitSplices.push_back({*at, unit->substr(*at, oldName.size()), newName});
    const std::string unitText = unit != nullptr ? SplicedData(*unit, unitSplices, false) : std::string();

    // Every component of the module whose values may name it, as they are before.
    std::vector<TComponent*> components;
    std::vector<std::vector<TLeafValue>> before;
    for (const TLoadedObject& object : FDocument->Objects()) {
        components.push_back(object.Component);
        before.push_back(SnapshotComponent(*object.Component));
    }

    TFormFileEditor& editor = FDocument->Editor();
    std::vector<TDataSplice> splices;
    editor.RecordSplices(&splices);
    bool renamed = false;
    try {
        editor.RenameObject(oldName, newName);
        component.SetName(newName);
        renamed = true;
        for (std::size_t i = 0; i < components.size(); ++i) {
            const std::vector<TLeafValue> after = SnapshotComponent(*components[i]);
            if (!ChangedLeaves(before[i], after).empty())
                WriteChangedLeaves(editor, OverrideObject(*FDocument, *components[i]), before[i], after);
        }
        RenameKeptReferences(editor, oldName, newName);
    } catch (...) {
        editor.RecordSplices(nullptr);
        if (renamed)
            component.SetName(oldName);
        if (!splices.empty())
            editor.ReplaceData(SplicedData(editor.Data(), splices, true));
        throw;
    }
    editor.RecordSplices(nullptr);
    if (unit != nullptr)
        *unit = unitText;
    Keep(std::make_unique<TRenameStep>(component, oldName, editor, std::move(splices), unit, std::move(unitSplices)));

    // What the other modules opened hold of it, by their values that refer to it.
    std::vector<TOutsideReference> outside;
    for (const TOtherModule& other : FModules->Others()) {
        if (other.Document == nullptr)
            continue;
        for (const TLoadedObject& object : other.Document->Objects())
            for (const TLeafValue& leaf : SnapshotComponent(*object.Component)) {
                const auto* value = std::get_if<TObject*>(&leaf.Value);
                if (value == nullptr || *value != &component)
                    continue;
                // The place of the referring object's header in that module's text.
                const TFormTree& tree = other.Document->FormTree();
                const std::string name = TDesignTree::EditName(*object.Component, other.Document->Root());
                const std::optional<std::vector<std::size_t>> at = FindFormObject(tree.Root(), name, other.Path);
                const TSourcePos place =
                    tree.Position(at ? FormObjectAt(tree.Root(), *at).HeaderSpan.Begin : tree.Root().HeaderSpan.Begin);
                outside.push_back({other.Path, place.Line, place.Column,
                                   other.Document->Root().Name() + (name.empty() ? "" : "." + name) + "." + leaf.Path +
                                       " refers to " + FDocument->Root().Name() + "." + oldName + ", now " + newName +
                                       "; that module is not changed"});
            }
    }
    return outside;
}

void TDesignSession::Saved() {
    FHistory.MarkSaved();
    if (OnChanged)
        OnChanged();
}
