/*
 * Finds or makes the object in the module's own text that an edit of a component is written to,
 * and tells whether an earlier module already sets a given value. The first goes outward from the
 * component until it meets an object the file holds, then adds the lacking ones from the outside
 * in. The second only reads the ancestors' and frames' source trees.
 */
#include "host/document/OverrideObject.h"

#include "host/document/DesignTree.h"
#include "platform/forms/FormEditor.h"
#include "platform/forms/FormTreeMove.h"
#include "platform/rtl/Strings.h"

namespace {

bool InFile(const TFormFileEditor& editor, const std::string& name, const std::string& file) {
    return FindFormObject(editor.Tree(), name, file).has_value();
}

// With a label in a panel and neither in the file, the call for the label first calls itself for
// the panel, so the panel's object exists when the label is added within it.
std::string MakeObject(TModuleDocument& document, const TDesignTree& tree, TComponent& component) {
    const TComponent& root = document.Root();
    const std::string name = TDesignTree::EditName(component, root);
    TFormFileEditor& editor = document.Editor();
    if (&component == &root || InFile(editor, name, document.Path()))
        return name;
    const int node = tree.NodeOf(&component);
    if (node <= 0)
        throw EFormEditError(document.Path() + ": " + component.Name() + " is no component of the module");
    const TDesignNode& enclosing = tree.Node(tree.Node(node).Parent);
    const std::string within = MakeObject(document, tree, *enclosing.Component);
    // After the nearest sibling made before it that the file holds.
    std::string after;
    // Each match replaces the last: for siblings A, B, C and then the component, with A and C in
    // the file, after ends as C. It stays empty when none is held.
    for (const int sibling : enclosing.Children) {
        if (sibling == node)
            break;
        const std::string siblingName = TDesignTree::EditName(*tree.Node(sibling).Component, root);
        if (!tree.Node(sibling).Component->Name().empty() && InFile(editor, siblingName, document.Path()))
            after = siblingName;
    }
    editor.AddObject(within, after, TFormObjectKind::Inherited, component.Name(), tree.Node(node).Object->ClassName());
    return name;
}

// The dotted path is compared whole, so a property written as Font.Color does not answer for Font.
bool SetsAt(const TFormTree& tree, const std::string& name, const std::string& path, const std::string& file) {
    const std::optional<std::vector<std::size_t>> at = FindFormObject(tree.Root(), name, file);
    if (!at)
        return false;
    for (const TFormProperty& property : FormObjectAt(tree.Root(), *at).Properties)
        if (SameText(property.Name, path))
            return true;
    return false;
}

} // namespace

// Except for the root, this calls Editor(), whose first making ends the validity of extracts taken
// before.
std::string OverrideObject(TModuleDocument& document, TComponent& component) {
    // Most edits are of a component the file holds, and need no tree of the whole module.
    if (const std::string name = TDesignTree::EditName(component, document.Root());
        &component == &document.Root() || InFile(document.Editor(), name, document.Path()))
        return name;
    const TDesignTree tree(document);
    return MakeObject(document, tree, component);
}

// The name is worked out anew for each frame, going from the innermost owner outward and stopping
// before the root.
bool SetBeforeThisModule(const TModuleDocument& document, const TComponent& component, const std::string& path) {
    const TComponent& root = document.Root();
    for (const std::string& file : document.AncestorFiles())
        if (const TFormTree* tree = document.SourceTree(file);
            tree && SetsAt(*tree, TDesignTree::EditName(component, root), path, file))
            return true;
    // Each frame above it, named within the frame's own module.
    for (const TComponent* frame = component.Owner(); frame != nullptr && frame != &root; frame = frame->Owner())
        for (const std::string& file : document.FrameFilesOf(frame))
            if (const TFormTree* tree = document.SourceTree(file);
                tree && SetsAt(*tree, TDesignTree::EditName(component, *frame), path, file))
                return true;
    return false;
}
