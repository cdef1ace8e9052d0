#include "host/document/DesignTree.h"

#include "platform/rtl/Strings.h"

namespace {

// Which ancestor's module made each component of the root's own scope: the farthest one whose
// description makes (not fills) an object of that name outside a placed frame.
void AddMadeNames(const TFormObject& object, const std::string& ancestor,
                  std::unordered_map<std::string, std::string>& made) {
    for (const TFormObject& child : object.Children) {
        if (!child.Name.empty() && child.Kind != TFormObjectKind::Inherited)
            made.emplace(LowerCase(std::string(child.Name)), ancestor);
        // A frame's own children are the frame module's, named in the frame's scope.
        if (child.Kind != TFormObjectKind::Inline)
            AddMadeNames(child, ancestor, made);
    }
}

} // namespace

TDesignTree::TDesignTree(const TModuleDocument& document) {
    const std::vector<TLoadedObject>& objects = document.Objects();
    FNodes.reserve(objects.size());
    FIndex.reserve(objects.size());
    for (const TLoadedObject& object : objects) {
        FIndex.emplace(object.Component, static_cast<int>(FNodes.size()));
        TDesignNode node;
        node.Component = object.Component;
        node.Object = &object;
        FNodes.push_back(std::move(node));
    }
    if (FNodes.empty())
        return;

    std::unordered_map<std::string, std::string> madeBy;
    for (const std::string& file : document.AncestorFiles())
        if (const TFormTree* tree = document.SourceTree(file))
            AddMadeNames(tree->Root(), std::string(tree->Root().ClassName), madeBy);
    const std::vector<TClassDeclaration>& chain = document.RootDesign().Chain;
    const std::string parentClass = chain.empty() ? std::string() : chain.front().Parent;

    const TComponent* root = FNodes.front().Component;
    for (std::size_t i = 1; i < FNodes.size(); ++i) {
        TDesignNode& node = FNodes[i];
        const TComponent& component = *node.Component;
        int parent = NodeOf(component.GetParentComponent());
        if (parent < 0 || parent == static_cast<int>(i))
            parent = NodeOf(component.Owner());
        node.Parent = parent < 0 ? 0 : parent;
        FNodes[static_cast<std::size_t>(node.Parent)].Children.push_back(static_cast<int>(i));
        if (node.Object->Kind != TFormObjectKind::Inherited)
            continue;
        // Below the root only a placed frame owns components: one the frame's module made, whether
        // the frame was placed here or by an ancestor.
        if (const TComponent* owner = component.Owner(); owner != nullptr && owner != root) {
            node.Origin = TComponentOrigin::Frame;
            node.Frame = owner;
            continue;
        }
        node.Origin = TComponentOrigin::Inherited;
        const auto made = madeBy.find(LowerCase(component.Name()));
        node.Ancestor = made != madeBy.end() ? made->second : parentClass;
    }
}

int TDesignTree::NodeOf(const TComponent* component) const {
    if (component == nullptr)
        return -1;
    const auto it = FIndex.find(component);
    return it == FIndex.end() ? -1 : it->second;
}

std::string TDesignTree::EditName(const TComponent& component, const TComponent& root) {
    if (&component == &root)
        return {};
    std::string name = component.Name();
    for (const TComponent* owner = component.Owner(); owner != nullptr && owner != &root; owner = owner->Owner())
        name = owner->Name() + "." + name;
    return name;
}
