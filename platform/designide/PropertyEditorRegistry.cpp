/*
 * Decides which editor a published property gets and creates it. Registrations are kept in one
 * table for the process, each marked with the module it came from, so that they go when that
 * module is unloaded. A lookup ranks the registrations that fit by how specific they are; if none
 * fits, the kind of the property's type selects a standard editor.
 */
#include "platform/designide/PropertyEditorRegistry.h"

#include "platform/designide/StandardPropertyEditors.h"
#include "platform/rtl/ModuleList.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

// The table hears of every module that goes, from the moment it holds a registration.
std::vector<TPropertyEditorRegistration>& Table() {
    // The first use creates the table and adds the unload procedure, once. The table is never
    // deleted, so it can still be used while static objects are destroyed at exit.
    static auto* table = [] {
        AddModuleUnloadProc(UnregisterModulePropertyEditors);
        return new std::vector<TPropertyEditorRegistration>();
    }();
    return *table;
}

constexpr int NoMatch = std::numeric_limits<int>::max();

// Steps from cls up to ancestor; NoMatch when cls does not inherit it.
int Distance(TClass cls, TClass ancestor) {
    // The class itself gives 0, its parent 1, and a null cls gives NoMatch.
    int steps = 0;
    for (TClass c = cls; c != nullptr; c = c->Parent, ++steps)
        if (c == ancestor)
            return steps;
    return NoMatch;
}

// A registration for a class also fits properties of classes derived from it. Other types must be
// the same TTypeInfo object, as addresses are compared and not names.
int TypeDistance(const TTypeInfo& registered, const TTypeInfo& actual) {
    if (&registered == &actual)
        return 0;
    if (registered.Kind == TTypeKind::tkClass && actual.Kind == TTypeKind::tkClass)
        return Distance(actual.ClassType, registered.ClassType);
    return NoMatch;
}

} // namespace

void RegisterPropertyEditor(const TTypeInfo* PropertyType, TClass ComponentClass, const std::string& PropertyName,
                            TPropertyEditorClass EditorClass) {
    // FindPropertyEditor dereferences the type of each registration, so a null one must not enter
    // the table.
    if (PropertyType == nullptr)
        throw EPropertyError("RegisterPropertyEditor needs a property type");
    if (!EditorClass || !EditorClass.Create)
        throw EPropertyError("RegisterPropertyEditor needs an editor class");
    // The caller's code lies in the module that makes the registration.
    HINSTANCE module = FindHInstance(__builtin_extract_return_addr(__builtin_return_address(0)));
    // If the return address belongs to no module, the one that holds the editor's class is taken.
    if (module == 0)
        module = FindHInstance(EditorClass.Class);
    Table().push_back({PropertyType, ComponentClass, PropertyName, std::move(EditorClass), module});
}

std::vector<TPropertyEditorRegistration> PropertyEditorRegistrations() { return Table(); }

void UnregisterModulePropertyEditors(HINSTANCE module) {
    auto& table = Table();
    // remove_if keeps the order of those that stay, and the lookup depends on it when ranks are
    // equal.
    table.erase(std::remove_if(table.begin(), table.end(),
                               [&](const TPropertyEditorRegistration& r) { return r.Module == module; }),
                table.end());
}

// The result points into the table and holds only until a registration is added or removed;
// GetEditorClass therefore copies what it needs.
const TPropertyEditorRegistration* FindPropertyEditor(const TPropInfo& prop, TClass componentClass) {
    const TPropertyEditorRegistration* best = nullptr;
    // Smaller is more specific: (no name, component distance, type distance).
    std::tuple<int, int, int> bestRank{NoMatch, NoMatch, NoMatch};
    for (const auto& r : Table()) {
        const int typeDistance = TypeDistance(*r.PropertyType, *prop.PropType);
        if (typeDistance == NoMatch)
            continue;
        if (!r.PropertyName.empty() && !SameText(r.PropertyName, prop.Name))
            continue;
        // One less than NoMatch ranks behind any real distance, yet still differs from the value
        // that means no fit.
        int componentDistance = NoMatch - 1; // any component class, least specific
        if (r.ComponentClass != nullptr) {
            componentDistance = componentClass != nullptr ? Distance(componentClass, r.ComponentClass) : NoMatch;
            if (componentDistance == NoMatch)
                continue;
        }
        // Tuples compare from left to right, so a name outweighs any distance: a named
        // registration for a class three steps up, (0, 3, 0), beats an unnamed one for the exact
        // class, (1, 0, 0).
        std::tuple<int, int, int> rank{r.PropertyName.empty() ? 1 : 0, componentDistance, typeDistance};
        if (best == nullptr || rank <= bestRank) { // later registrations win among equals
            best = &r;
            bestRank = rank;
        }
    }
    return best;
}

TPropertyEditorClass GetEditorClass(const TPropInfo& prop, TClass componentClass) {
    if (const TPropertyEditorRegistration* r = FindPropertyEditor(prop, componentClass))
        return r->EditorClass;
    switch (prop.PropType->Kind) {
    case TTypeKind::tkInteger:
        return EditorClassOf<TIntegerProperty>();
    case TTypeKind::tkFloat:
        return EditorClassOf<TFloatProperty>();
    case TTypeKind::tkVariant:
        return EditorClassOf<TVariantProperty>();
    case TTypeKind::tkEnumeration:
        return EditorClassOf<TEnumProperty>();
    case TTypeKind::tkSet:
        return EditorClassOf<TSetProperty>();
    case TTypeKind::tkClass: {
        TClass cls = prop.PropType->ClassType;
        // A reference to a component gets its own editor; other objects unfold into their
        // properties.
        if (cls != nullptr && cls->InheritsFrom(TComponent::StaticClass()))
            return EditorClassOf<TComponentProperty>();
        return EditorClassOf<TClassProperty>();
    }
    default:
        // The kinds not listed, text among them, get the plain editor.
        return EditorClassOf<TPropertyEditor>();
    }
}

TPropertyEditorRef CreatePropertyEditor(const IDesignerRef& designer, TPersistent& instance, const TPropInfo& prop) {
    TPropertyEditorClass editorClass = GetEditorClass(prop, instance.ClassType());
    TPropertyEditorRef editor = editorClass.Create(designer, 1);
    // The entry is set before Initialize, so that an override can already read the property. The
    // editor keeps both addresses, so instance and prop must outlive it.
    editor->SetPropEntry(0, &instance, &prop);
    editor->Initialize();
    return editor;
}
