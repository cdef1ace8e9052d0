#include "host/document/StandIns.h"

#include "host/document/WellKnownDataSets.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/db/Field.h"
#include "platform/db/StandInDataSet.h"
#include "platform/vcl/StandInControl.h"

#include <algorithm>

namespace {

bool EndsWithField(const std::string& className) {
    // "Field" alone names no class of a field.
    return className.size() > 5 && EndsText(className, "Field");
}

// A registered class is judged by its ancestry, whatever its name; the ending counts only for an
// unregistered one.
bool IsFieldNode(const TFormObject& node) {
    const std::string className(node.ClassName);
    TClass cls = GetClass(className);
    return cls != nullptr ? cls->InheritsFrom(TField::StaticClass()) : EndsWithField(className);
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
    const std::string className(node.ClassName);
    // Tested before the dataset, so a class named like a field becomes one even when it has
    // FieldDefs.
    if (EndsWithField(className))
        return new TStandInField(&owner, className);
    if (DescribesDataSet(node))
        return new TStandInDataSet(&owner, className);
    return new TStandInControl(&owner, className);
}
