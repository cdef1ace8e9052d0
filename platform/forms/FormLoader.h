#pragma once
// Turns a parsed form description into components. The loader creates registered classes,
// sets published properties (dotted names reach nested persistents: Font.Name), binds events
// to the root's published methods by name, assigns each created child to the root's published
// field of the same name, and resolves component references once the whole tree is read.
// Every error is an EParserError at the place in the text it comes from.
//
// Every child is owned by the root and handed to the object whose body holds it through
// SetParentComponent (an `inherited` child exists already and is only filled). Each component
// the load creates or fills is loading until the end; then, in creation order with the root
// first, each stops loading and gets Loaded. After an error nothing gets Loaded.
//
// A tolerant load's report is FormLoadReport.h's; the load itself is TFormReader's (FormReader.h);
// the value a description holds for a property's value is FormValueOfProperty.h's.
#include "platform/classes/Component.h"
#include "platform/forms/FormLoadReport.h"
#include "platform/forms/FormTree.h"
#include "platform/rtl/Resources.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class TFormObjectStream;

// One description of a load: its tree and the file it names in errors. The kept values are
// as the tree's text writes them; those of a binary tree as the writer prints them.
// With a stream, the description is read as it is parsed: Tree is the stream's Head, and each
// child of the root is loaded as the stream gives it and is never looked at again, so that
// the tree never stands whole (the load keeps no pointer into a child's nodes); Read, when
// set, sees each child once it is loaded.
struct TFormDescription {
    TFormDescription() = default;
    TFormDescription(const TFormTree* tree, std::string fileName, TFormObjectStream* stream = nullptr,
                     std::function<void(const TFormObject& child)> read = {})
        : Tree(tree), FileName(std::move(fileName)), Stream(stream), Read(std::move(read)) {}

    const TFormTree* Tree = nullptr;
    std::string FileName;
    TFormObjectStream* Stream = nullptr;
    std::function<void(const TFormObject& child)> Read;
};

struct TLoadOptions {
    // When set, a child of an unregistered class is created as this class instead (a plain
    // component that keeps its name known); its own properties are skipped, its children load
    // as usual. A field or a reference whose class such a stand-in does not fit stays empty.
    // When null, an unregistered class is an error.
    TClass FallbackClass = nullptr;

    // When set, the load is tolerant and reports here. Then the root's class is not checked
    // against the description's (the user's own class designs as a class the host knows), an
    // unknown class is made by CreateStandIn (owned by owner; an IStandIn says what it models),
    // an event keeps its method name when no class here has the method, and a dotted reference
    // (DmMain.qryOrders) is asked of FindExternal when it names no inline frame's component.
    TLoadReport* Report = nullptr;
    std::function<TComponent*(const TFormObject& node, TComponent& owner)> CreateStandIn;
    std::function<TComponent*(const std::string& reference)> FindExternal;
    // When set, a frame placed on a form (an `inline` object) is first filled from the
    // descriptions of the frame's own module that this gives (its ancestors' first), as a
    // descendant module is from its ancestors'; the placed frame's values then apply over them.
    // The descriptions must outlive the load. None: the frame holds only what it names itself.
    std::function<std::vector<TFormDescription>(const TFormObject& node, TComponent& frame)> FrameDescriptions;
};

// Fills root from descriptions in order, in one load: an ancestor's first, then each
// descendant's, whose `inherited` objects fill what the earlier ones made. A tolerant load
// reports the components of all of them, and the values kept of the last one only (the
// module's own; an ancestor's are its own module's).
void LoadComponentFromDescriptions(TComponent& root, const std::vector<TFormDescription>& descriptions,
                                   const TLoadOptions& options);

// Fills an existing root (a form building itself) from the tree. The tree's class must be the
// root's class or one of its ancestors.
void LoadComponentFromTree(TComponent& root, const TFormTree& tree, const std::string& fileName,
                           const TLoadOptions& options = {});
void LoadComponentFromText(TComponent& root, std::string_view text, const std::string& fileName,
                           const TLoadOptions& options = {});

// Creates the root from the class registry, owned by owner (may be null), and fills it. On an
// error the root and all it holds are freed. With an owner, release() the pointer to leave the
// root to it.
std::unique_ptr<TComponent> CreateComponentFromTree(const TFormTree& tree, const std::string& fileName,
                                                    TComponent* owner, const TLoadOptions& options = {});
std::unique_ptr<TComponent> CreateComponentFromText(std::string_view text, const std::string& fileName,
                                                    TComponent* owner, const TLoadOptions& options = {});

// Reads the description that the instance's module holds as the RCDATA resource named after
// its class (upper-cased), into the instance: what a form constructor does. The descriptions
// of its ancestor classes, those that have one, are read first, in the same load. Raises
// EResNotFound when the module of the instance's own class holds no such resource.
void InitInheritedComponent(TComponent& instance);
