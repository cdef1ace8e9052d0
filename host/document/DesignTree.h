#pragma once
// The components of a module as its designer holds them: every one the load made or filled,
// those the ancestors' modules and the placed frames' modules gave included, each under the one
// that encloses it as a module file nests them (a control under its parent, a field under its
// dataset, any other component under its owner: the root, or the frame placed on it), in the
// order they were made. Each says where it comes from: the module itself, the ancestor whose
// module made it (`inherited` in this one), or the frame placed here whose module made it.
#include "host/document/ModuleDocument.h"

#include <string>
#include <unordered_map>
#include <vector>

enum class TComponentOrigin { Own, Inherited, Frame };

struct TDesignNode {
    TComponent* Component = nullptr;
    const TLoadedObject* Object = nullptr;
    int Parent = -1; // the node that encloses it; -1 for the root, node 0
    std::vector<int> Children;
    TComponentOrigin Origin = TComponentOrigin::Own;
    // Inherited: the class of the ancestor whose module made it (TFrmBase). Frame: the placed
    // frame whose module made it.
    std::string Ancestor;
    const TComponent* Frame = nullptr;
};

class TDesignTree {
public:
    explicit TDesignTree(const TModuleDocument& document);

    const std::vector<TDesignNode>& Nodes() const { return FNodes; }
    const TDesignNode& Node(int index) const { return FNodes[static_cast<std::size_t>(index)]; }
    // The node of the component; -1 for one the module's load did not make.
    int NodeOf(const TComponent* component) const;
    // The component's name as an edit of the module's file names it: its owners' names below
    // the root's, then its own (Frame1.lblQry), so that two frames' components of one name are
    // told apart. Empty for the root.
    static std::string EditName(const TComponent& component, const TComponent& root);

private:
    std::vector<TDesignNode> FNodes;
    std::unordered_map<const TComponent*, int> FIndex;
};
