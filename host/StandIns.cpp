/*
 * Picks the substitute component for a form object by its class name, properties and children.
 * CreateStandIn tries a field first, then a dataset, and falls back to a control.
 */
#include "host/StandIns.h"

#include "host/WellKnownDataSets.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/db/Field.h"
#include "platform/db/StandInDataSet.h"
#include "platform/vcl/StandInControl.h"

#include <algorithm>

namespace {

bool EndsWithField(const std::string& className) {
    constexpr std::size_t length = 5; // "Field"
    // The name must be longer than the suffix, so a class called just "Field" does not count.
    return className.size() > length && SameText(className.substr(className.size() - length), "Field");
}

bool IsFieldNode(const TFormObject& node) {
    // A registered class is judged by its ancestry; the name's ending matters only when the class
    // is unknown.
    TClass cls = GetClass(node.ClassName);
    return cls != nullptr ? cls->InheritsFrom(TField::StaticClass()) : EndsWithField(node.ClassName);
}

} // namespace

bool DescribesDataSet(const TFormObject& node) {
    if (FindWellKnownDataSet(node.ClassName) != nullptr)
        return true;
    if (std::any_of(node.Properties.begin(), node.Properties.end(),
                    [](const TFormProperty& p) { return SameText(p.Name, "FieldDefs"); }))
        return true;
    return std::any_of(node.Children.begin(), node.Children.end(), IsFieldNode);
}

TComponent* CreateStandIn(const TFormObject& node, TComponent& owner) {
    // Tested first, so a name ending in Field wins even when the object has a FieldDefs property.
    if (EndsWithField(node.ClassName))
        return new TStandInField(&owner, node.ClassName);
    if (DescribesDataSet(node))
        return new TStandInDataSet(&owner, node.ClassName);
    return new TStandInControl(&owner, node.ClassName);
}
