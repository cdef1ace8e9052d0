#include "host/commands/MappingSearch.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/designide/PropertyEditorRegistry.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace {

// The names of the edited properties, without their classes.
std::vector<std::string> EditedPropertyNames() {
    std::vector<std::string> names;
    for (TClass cls : RegisteredClasses())
        for (const TPropInfo* prop : cls->AllProperties())
            if (FindPropertyEditor(*prop, cls) != nullptr &&
                std::none_of(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, prop->Name); }))
                names.push_back(prop->Name);
    return names;
}

bool HasEditedName(const TFormObject& object, const std::vector<std::string>& edited) {
    return std::any_of(object.Properties.begin(), object.Properties.end(), [&](const TFormProperty& prop) {
        const std::string_view first = prop.Name.substr(0, prop.Name.find('.'));
        return std::any_of(edited.begin(), edited.end(), [&](const std::string& n) { return SameText(n, first); });
    });
}

void Collect(const TFormObject& object, const TModuleDocument& document, const TFormTree& tree,
             const std::vector<std::string>& edited, std::vector<TUncheckedValues>& found) {
    const TComponent* component = object.Name.empty() ? nullptr : document.FindComponent(std::string(object.Name));
    // Views of the part's names, which outlive this walk.
    std::vector<std::string_view> reported;
    for (const TFormProperty& prop : object.Properties) {
        const std::string_view first = prop.Name.substr(0, prop.Name.find('.'));
        const auto match =
            std::find_if(edited.begin(), edited.end(), [&](const std::string& n) { return SameText(n, first); });
        if (match == edited.end() || (component != nullptr && component->ClassType()->FindProperty(first) != nullptr))
            continue;
        if (std::any_of(reported.begin(), reported.end(), [&](std::string_view r) { return SameText(r, first); }))
            continue;
        reported.push_back(first);
        const TSourcePos at = tree.Position(object.HeaderSpan.Begin);
        found.push_back({std::string(object.Name), std::string(object.ClassName), *match, at.Line, at.Column});
    }
    for (const TFormObject& child : object.Children)
        Collect(child, document, tree, edited, found);
}

} // namespace

std::vector<std::string> EditedProperties() {
    std::vector<std::string> properties;
    for (TClass cls : RegisteredClasses())
        for (const TPropInfo* prop : cls->AllProperties())
            if (FindPropertyEditor(*prop, cls) != nullptr && cls->FindProperty(prop->Name) == prop) {
                const std::string text = std::string(cls->ClassName) + "." + prop->Name;
                if (std::find(properties.begin(), properties.end(), text) == properties.end())
                    properties.push_back(text);
            }
    return properties;
}

std::vector<TUncheckedValues> UncheckedMappingValues(const TModuleDocument& document) {
    std::vector<TUncheckedValues> found;
    const std::vector<std::string> edited = EditedPropertyNames();
    // A value that the class of its component does not have was kept by the load, which said
    // so in its report: only the objects that kept one under an edited name can hold a stray
    // value, and most modules have none, so that the text is not read again. The few that do
    // are read again for the places of their headers.
    std::vector<std::string_view> holders;
    bool unnamed = false;
    const auto editedName = [&](std::string_view name) {
        const std::string_view first = name.substr(0, name.find('.'));
        return std::any_of(edited.begin(), edited.end(), [&](const std::string& n) { return SameText(n, first); });
    };
    for (const TLoadedObject& object : document.Objects()) {
        const std::vector<TKeptValue>& kept = document.KeptOf(object);
        if (!std::any_of(kept.begin(), kept.end(), [&](const TKeptValue& k) { return editedName(k.Name); }))
            continue;
        if (object.Component == nullptr || object.Component->Name().empty())
            unnamed = true;
        else
            holders.push_back(object.Component->Name());
    }
    if (holders.empty() && !unnamed)
        return found;
    const TTreeExtract part =
        unnamed ? document.TreeWhere([&](const TFormObject& object) { return HasEditedName(object, edited); })
                : document.TreeHolding(holders);
    Collect(part.Root(), document, part.FormTree(), edited, found);
    return found;
}
