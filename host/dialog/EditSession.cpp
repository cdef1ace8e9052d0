#include "host/dialog/EditSession.h"

#include "host/dialog/ClassEditors.h"
#include "host/dialog/DialogBoxes.h"
#include "host/dialog/DialogButton.h"
#include "host/dialog/DialogLayout.h"
#include "host/document/PropertySnapshot.h"
#include "host/output/JsonOutput.h"
#include "platform/classes/StandIn.h"
#include "platform/designide/PropertyEditorRegistry.h"
#include "platform/designide/SelectionProperties.h"
#include "platform/rtl/NearestNames.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/memory/MemoryDriver.h"
#include "platform/vcl/memory/MemoryWidgetSet.h"

#include <algorithm>
#include <utility>

namespace {

// The names of the module's root and its components, the nearest to a name that is none of them.
std::string NearestComponents(TModuleDocument& document, const std::string& name) {
    TComponent& root = document.Root();
    std::vector<std::string> names{root.Name()};
    for (int i = 0; i < root.ComponentCount(); ++i)
        if (!root.Components(i)->Name().empty())
            names.push_back(root.Components(i)->Name());
    return DidYouMean(NearestNames(name, names));
}

std::string NearestProperties(const TComponent& component, const std::string& name) {
    std::vector<std::string> names;
    for (const TPropInfo* prop : component.ClassType()->AllProperties())
        names.push_back(prop->Name);
    return DidYouMean(NearestNames(name, names));
}

// The class the module names the component by: the root's own (TDmMain, which designs as a
// TDataModule), a stand-in's as written (TFDQuery).
std::string ModuleClassName(const TModuleDocument& document, const TComponent& component) {
    return &component == &document.Root() ? document.RootClassName() : WrittenClassName(component);
}

TComponent& FindComponentOf(TModuleDocument& document, const TPropertyPath& path) {
    TComponent* component = document.FindComponent(path.Component);
    if (component == nullptr)
        throw Exception(document.Path() + ": no component named " + path.Component +
                        NearestComponents(document, path.Component));
    return *component;
}

// Presses the property's dialog button; raises when the property has no editor with a dialog.
void PressDialogButton(TModuleDocument& document, const TPropertyPath& path) {
    TComponent& component = FindComponentOf(document, path);
    RequireDialogEditor(document, path);
    PressDialogButton(document.Designer(), component, path.Property);
}

std::string ButtonNameOfAnswer(const TMessageDialogRecord& record) {
    for (int b = mbYes; b <= mbClose; ++b) {
        auto button = static_cast<TMsgDlgBtn>(b);
        if (record.Buttons.Contains(button) && ModalResultOfButton(button) == record.Answer)
            return MsgDlgBtnToString(button);
    }
    return {};
}

const TFormObject* FindObject(const TFormObject& object, const std::string& name) {
    if (SameText(object.Name, name))
        return &object;
    for (const TFormObject& child : object.Children)
        if (const TFormObject* found = FindObject(child, name))
            return found;
    return nullptr;
}

// The text of a stored value as the component holds it: a component by its name; empty for
// none (no text, no component).
std::string StoredText(const std::vector<TLeafValue>& leaves, const std::string& leafPath) {
    for (const TLeafValue& leaf : leaves)
        if (leaf.Path == leafPath) {
            if (const auto* text = std::get_if<std::string>(&leaf.Value))
                return *text;
            if (const auto* object = std::get_if<TObject*>(&leaf.Value)) {
                const auto* component = dynamic_cast<const TComponent*>(*object);
                return component != nullptr ? component->Name() : std::string();
            }
            return ValueToText(*leaf.Prop->PropType, leaf.Value);
        }
    return {};
}

// Whether the editor that serves prop of component, one the registry has, shows a dialog.
bool EditsInDialog(TModuleDocument& document, TComponent& component, const TPropInfo& prop) {
    TPropertyEditorRef editor = CreatePropertyEditor(document.Designer(), component, prop);
    return editor->GetAttributes().Contains(paDialog);
}

} // namespace

TSourcePos StoredValuePosition(const TModuleDocument& document, const std::string& componentName,
                               const std::string& propertyPath) {
    const TTreeExtract part = document.TreeHolding({componentName});
    const TFormObject* object = FindObject(part.Root(), componentName);
    if (object == nullptr)
        return {};
    std::uint32_t at = object->HeaderSpan.Begin;
    for (const TFormProperty& prop : object->Properties)
        if (!propertyPath.empty() && SameText(prop.Name, propertyPath))
            at = part.FormTree().NameSpan(prop).Begin;
    return part.FormTree().Position(at);
}

bool HasDialogEditor(TModuleDocument& document, const TPropertyPath& path) {
    TComponent& component = FindComponentOf(document, path);
    const TPropInfo* prop = component.ClassType()->FindProperty(path.Property);
    if (prop == nullptr)
        throw Exception(document.Path() + ": " + ModuleClassName(document, component) + " " + path.Component +
                        " has no property " + path.Property + NearestProperties(component, path.Property));
    if (FindPropertyEditor(*prop, component.ClassType()) == nullptr)
        return false;
    return EditsInDialog(document, component, *prop);
}

void RequireDialogEditor(TModuleDocument& document, const TPropertyPath& path) {
    if (!HasDialogEditor(document, path))
        throw Exception(document.Path() + ": " + path.Text() + " has no property editor with a dialog");
}

std::vector<TPropertyPath> DialogProperties(TModuleDocument& document) {
    std::vector<TPropertyPath> paths;
    TComponent& root = document.Root();
    // One pass over the components, the registry asked once per class: only a property that a
    // registered editor serves (a mapping among a module's thousands of fields) makes an editor.
    TClassEditors editors;
    const int count = root.ComponentCount();
    for (int i = 0; i < count; ++i) {
        TComponent* c = root.Components(i);
        // Each component is read here for its name and class: asked for a few ahead, they come
        // while others are looked at, rather than one wait each.
        if (i + 8 < count)
            __builtin_prefetch(root.Components(i + 8));
        if (c->Name().empty())
            continue;
        // A component of the root's name is found as the root, as a path that names it is.
        if (SameText(c->Name(), root.Name())) {
            for (const TPropInfo* prop : c->ClassType()->AllProperties()) {
                TPropertyPath path{c->Name(), prop->Name};
                if (HasDialogEditor(document, path))
                    paths.push_back(path);
            }
            continue;
        }
        for (const TClassEditors::TEntry& entry : editors.Of(c->ClassType()))
            if (EditsInDialog(document, *c, *entry.Prop))
                paths.push_back({c->Name(), entry.Prop->Name});
    }
    return paths;
}

namespace {

// The error at an action of the script, or at the script as a whole before any ran.
EScriptError ScriptErrorAt(const std::string& scriptName, const TScriptAction* action, const std::string& reason) {
    return action != nullptr ? EScriptError(scriptName, action->Line, action->Column, reason)
                             : EScriptError(scriptName, 0, 0, reason);
}

} // namespace

bool RunScriptedEdit(TModuleDocument& document, const TPropertyPath& path, const std::vector<TScriptAction>& script,
                     const std::string& scriptName, TTranscript& transcript) {
    TMemorySession session;
    TMemoryWidgetSet& backend = MemoryWidgetSet();
    backend.OnMessageDialog = [&](const TMessageDialogRecord& record) {
        transcript.Message(record, ButtonNameOfAnswer(record));
    };

    const TScriptAction* current = nullptr; // the action running now
    for (const TScriptAction& each : script)
        backend.Queue([&, at = &each](TMemoryDriver& d) {
            current = at;
            const TScriptAction& action = *at;
            switch (action.Verb) {
            case TScriptVerb::Type:
                d.Type(action.Name, action.Text);
                break;
            case TScriptVerb::Pick:
                d.Pick(action.Name, action.Text);
                break;
            case TScriptVerb::Click:
                d.Click(action.Name);
                break;
            case TScriptVerb::Key:
                d.Press(action.Name);
                break;
            case TScriptVerb::Answer:
                MemoryWidgetSet().QueueAnswer(action.Answer);
                break;
            case TScriptVerb::Close:
                d.CloseWindow();
                break;
            case TScriptVerb::Dump:
                transcript.State(d.Form(), d.Focused());
                break;
            }
        });

    const int modifiedBefore = document.Designer()->ModifiedCount();
    try {
        PressDialogButton(document, path);
    } catch (const ENoMoreInput& e) {
        if (e.FormName.empty())
            throw ScriptErrorAt(scriptName, current, "a message dialog appeared and no answer was given for it");
        throw ScriptErrorAt(scriptName, current, "the script ended with the dialog still open");
    } catch (const EUserActionError& e) {
        throw ScriptErrorAt(scriptName, current, e.Message);
    }
    if (backend.PendingActions() > 0) {
        const TScriptAction& next = script[script.size() - backend.PendingActions()];
        throw ScriptErrorAt(scriptName, &next, "the dialog is already closed");
    }
    const bool modified = document.Designer()->ModifiedCount() != modifiedBefore;
    transcript.Closed(modified);
    return modified;
}

bool RunInteractiveEdit(TModuleDocument& document, const TPropertyPath& path) {
    const int modifiedBefore = document.Designer()->ModifiedCount();
    PressDialogButton(document, path);
    return document.Designer()->ModifiedCount() != modifiedBefore;
}

std::vector<TCheckProblem> CheckProperty(TModuleDocument& document, const TPropertyPath& path) {
    TComponent& component = FindComponentOf(document, path);
    RequireDialogEditor(document, path);
    const std::vector<TLeafValue> stored = SnapshotProperty(component, path.Property);
    std::vector<TCheckProblem> problems;
    // The boxes painted red when the dialog opened, each with the text it showed.
    std::vector<std::pair<std::string, std::string>> red;
    TDialogSighting sighting;
    {
        TMemorySession session;
        MemoryWidgetSet().Queue([&](TMemoryDriver& d) {
            for (std::string& line : ProblemLines(d.Form()))
                problems.push_back({std::move(line), 0, 0, {}, {}});
            sighting.FormClass = d.Form().ClassName();
            for (const TDialogBox& b : DialogBoxes(d.Form()))
                if (b.Red()) {
                    red.emplace_back(b.Name(), b.Text());
                    sighting.Boxes.push_back(b.Name());
                }
            d.CloseWindow();
        });
        PressDialogButton(document.Designer(), component, path.Property);
    }
    // Tied to the red boxes only where there are some: a module whose mappings are all sound
    // never has the dialog learnt.
    if (!red.empty() && !problems.empty()) {
        // Learnt once per editor; again over this component for a dialog of another class
        // than the one learnt, or a red box not yet tried.
        const TDialogLayout& layout = DialogLayoutOf(document, path, &sighting);
        // Validation paints each box it finds fault with as it writes the box's line: the red
        // boxes, in the order it visits them, wrote the lines in turn.
        std::stable_sort(red.begin(), red.end(), [&](const auto& x, const auto& y) {
            return layout.PlaceInValidation(x.first) < layout.PlaceInValidation(y.first);
        });
        for (std::size_t i = 0; i < red.size() && i < problems.size(); ++i) {
            const TBoxWrites* writes = layout.Find(red[i].first);
            if (writes == nullptr || !writes->Path)
                continue;
            const std::string storedPath = path.Property + (writes->Path->empty() ? "" : "." + *writes->Path);
            const TSourcePos at = StoredValuePosition(document, path.Component, storedPath);
            problems[i].Line = at.Line;
            problems[i].Column = at.Column;
            problems[i].StoredPath = *writes->Path;
            if (!red[i].second.empty() && StoredText(stored, storedPath).empty())
                problems[i].Suggestion = red[i].second;
        }
    }
    // A line no red box accounts for stands at the component.
    for (TCheckProblem& problem : problems)
        if (problem.Line == 0) {
            const TSourcePos at = StoredValuePosition(document, path.Component, "");
            problem.Line = at.Line;
            problem.Column = at.Column;
        }
    return problems;
}
