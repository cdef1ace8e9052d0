// The reader's objects: the root, each child it holds (created, or filled when an ancestor's
// description made it), the frames placed inline with their own module's description, and
// the root's published field of each child's name.
#include "platform/forms/FormReader.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace FormLoad {

namespace {

std::string Str(std::string_view s) { return std::string(s); }

bool ClassOrAncestorNamed(TClass cls, std::string_view name) {
    for (TClass c = cls; c != nullptr; c = c->Parent)
        if (SameText(c->ClassName, name))
            return true;
    return false;
}

} // namespace

void TFormReader::ReadRoot(const TFormObject& tree) {
    if (!Tolerant() && !ClassOrAncestorNamed(FRoot.ClassType(), tree.ClassName))
        Fail(tree.HeaderSpan, "expected class " + FRoot.ClassName() + " but found " + Str(tree.ClassName));
    StartLoading(FRoot, tree.HeaderSpan);
    if (!tree.Name.empty())
        AtPlace(tree.HeaderSpan, [&] { FRoot.SetName(Str(tree.Name)); });
    const std::size_t entry = FEntries.Enter(FRoot, *FPlace.Tree, tree, true, false, FRecordKept);
    FScope = &FRoot;
    ReadProperties(FRoot, tree.Properties, entry, nullptr);
    for (const TFormObject& child : tree.Children)
        ReadChild(FRoot, FRoot, child);
}

// enclosing is the object whose body holds the node; scope owns the components it makes
// and names those an `inherited` node fills: the root, or an inline frame.
void TFormReader::ReadChild(TComponent& enclosing, TComponent& scope, const TFormObject& node) {
    TComponent* child = nullptr;
    bool standIn = false;
    bool made = false;
    if (node.Kind == TFormObjectKind::Inherited) {
        // It exists already, where the ancestor's description put it.
        child = node.Name.empty() ? nullptr : scope.FindComponent(Str(node.Name));
        if (child == nullptr && !Tolerant())
            Fail(node.HeaderSpan, "inherited component " + Str(node.Name) + " not found in " + FRoot.ClassName());
        if (child != nullptr && !Tolerant() && !ClassOrAncestorNamed(child->ClassType(), node.ClassName))
            Fail(node.HeaderSpan, "expected class " + child->ClassName() + " but found " + Str(node.ClassName));
        if (child != nullptr) {
            standIn = dynamic_cast<IStandIn*>(child) != nullptr;
            StartLoading(*child, node.HeaderSpan);
        }
    }
    if (child == nullptr) {
        // Without its ancestor's description, an inherited component is made here, as a
        // stand-in when its class is unknown.
        const std::uint64_t nameHash = node.Name.empty() ? 0 : scope.PrefetchName(node.Name);
        child = CreateChild(node, scope, standIn);
        made = true;
        if (!node.Name.empty())
            NameChild(*child, scope, node, nameHash);
        AtPlace(node.HeaderSpan, [&] { child->SetParentComponent(&enclosing); });
    }
    const std::size_t entry = FEntries.Enter(*child, *FPlace.Tree, node, !standIn, made, FRecordKept);
    if (&scope == &FRoot)
        AssignField(*child, node, standIn);
    auto* standInOf = standIn ? dynamic_cast<IStandIn*>(child) : nullptr;
    if (node.Kind == TFormObjectKind::Inline && FOptions.FrameDescriptions && (!standIn || standInOf != nullptr))
        ReadFrameModule(*child, node, entry, standInOf);
    FScope = &scope;
    if (!standIn || standInOf != nullptr)
        ReadProperties(*child, node.Properties, entry, standInOf);
    // An inline frame's children are named in the frame's own scope, as its own module
    // names them; a stand-in's may be named in its own (ScopeBelowStandIn).
    TComponent& childScope = node.Kind == TFormObjectKind::Inline ? *child : scope;
    if (!node.Children.empty())
        AtPlace(node.HeaderSpan, [&] { child->ExpectChildren(node.Children.size()); });
    for (const TFormObject& grandChild : node.Children)
        ReadChild(*child, standIn ? ScopeBelowStandIn(*child, childScope, grandChild) : childScope, grandChild);
}

// A component of a class the host does not know may own its children's names, as a frame
// does: a report component owns its pages, and two reports on one form each have a page named
// Data. Its class would say so, but is unknown here, so the names tell: a stand-in owns the
// names of its children once the name of one of them is already taken in the scope they would
// otherwise be named in (the root's, or an inline frame's). That child, and every later child of
// the stand-in with all that stands below it, is then named in the stand-in's scope, and a
// reference sees those names first (FormFixups.h); the children named before keep the names
// they were given where they were given them. A name that the stand-in's scope holds too is
// explained by no owner and stays an error (NameChild), as is any clash below a known class,
// which owns no names. An `inherited` child is found where the ancestor's description named it.
TComponent& TFormReader::ScopeBelowStandIn(TComponent& standIn, TComponent& scope, const TFormObject& node) {
    if (&standIn == &scope || node.Name.empty())
        return scope;
    if (FNameOwners.contains(&standIn))
        return standIn;
    const std::uint64_t hash = TComponentNames::Hash(node.Name);
    if (node.Kind == TFormObjectKind::Inherited)
        return standIn.FindComponent(node.Name, hash) != nullptr ? standIn : scope;
    if (scope.FindComponent(node.Name, hash) == nullptr)
        return scope;
    FNameOwners.insert(&standIn);
    return standIn;
}

// A name the scope holds already is an error that names where the first one stands, when this
// load made or filled it.
void TFormReader::NameChild(TComponent& child, TComponent& scope, const TFormObject& node, std::uint64_t hash) {
    AtPlace(node.HeaderSpan, [&] {
        try {
            child.SetName(Str(node.Name), hash);
        } catch (const EComponentError& e) {
            const TComponent* first = scope.FindComponent(node.Name, hash);
            TPlace place{nullptr, nullptr};
            std::uint32_t header = 0;
            if (first == nullptr || first == &child || !FLoading.HeaderOf(*first, FPlaces, place, header))
                throw;
            std::string where = "line " + std::to_string(place.Tree->Position(header).Line);
            if (*place.FileName != *FPlace.FileName)
                where += " of " + *place.FileName;
            throw EComponentError(e.Message + " (first at " + where + ")");
        }
    });
}

// What the frame's own module holds goes in first, in the frame's own scope; its values are
// that module's, not kept here. A frame that places itself, however deep, is not read again.
void TFormReader::ReadFrameModule(TComponent& frame, const TFormObject& node, std::size_t entry,
                                  const IStandIn* standIn) {
    if (std::any_of(FFrameClasses.begin(), FFrameClasses.end(),
                    [&](const std::string& c) { return SameText(c, node.ClassName); }))
        return;
    FFrameDescriptions.push_back(FOptions.FrameDescriptions(node, frame));
    const TPlace place = FPlace;
    const bool recordKept = FRecordKept;
    FFrameClasses.push_back(Str(node.ClassName));
    for (const TFormDescription& description : FFrameDescriptions.back()) {
        FPlace = TPlace{description.Tree, &description.FileName};
        FRecordKept = false;
        FScope = &frame;
        ReadProperties(frame, description.Tree->Root().Properties, entry, standIn);
        for (const TFormObject& child : description.Tree->Root().Children)
            ReadChild(frame, frame, child);
    }
    FFrameClasses.pop_back();
    FPlace = place;
    FRecordKept = recordKept;
}

TComponent* TFormReader::CreateChild(const TFormObject& node, TComponent& scope, bool& standIn) {
    TClass cls = RegisteredClass(node.ClassName);
    if ((cls == nullptr || !IsComponentClass(cls)) && Tolerant() && FOptions.CreateStandIn) {
        TComponent* made = nullptr;
        AtPlace(node.HeaderSpan, [&] { made = FOptions.CreateStandIn(node, scope); });
        if (made == nullptr)
            Fail(node.HeaderSpan, "class " + Str(node.ClassName) + " not found");
        standIn = true;
        FFixups.AddStandIn(*made);
        StartLoading(*made, node.HeaderSpan, true);
        return made;
    }
    if (cls == nullptr) {
        if (FOptions.FallbackClass == nullptr)
            Fail(node.HeaderSpan, "class " + Str(node.ClassName) + " not found");
        cls = FOptions.FallbackClass;
        standIn = true;
    }
    if (!IsComponentClass(cls))
        Fail(node.HeaderSpan, cls->ClassName + " is not a component class");
    TObject* made = nullptr;
    AtPlace(node.HeaderSpan, [&] { made = cls->Factory(&scope); });
    auto* component = ObjectCast<TComponent>(made);
    if (component == nullptr) {
        delete made;
        Fail(node.HeaderSpan, cls->ClassName + " is not a component class");
    }
    if (standIn)
        FFixups.AddStandIn(*component);
    StartLoading(*component, node.HeaderSpan, true);
    return component;
}

// A module names the same few classes thousands of times, spelt as the classes spell
// themselves: the class found last for a spelling is compared with it byte for byte before
// the registry is asked, which would hash the name and make a string of it.
TClass TFormReader::RegisteredClass(std::string_view name) {
    const std::size_t slot = NameSlot(name, 0);
    if (const TClass* found =
            FFoundClasses.Find(slot, [&](TClass c) { return c != nullptr && SameBytes(c->ClassName, name); }))
        return *found;
    TClass cls = GetClass(Str(name));
    if (cls != nullptr)
        FFoundClasses.Keep(slot, cls);
    return cls;
}

// Whether the root's class or one of its ancestors publishes a field: a user's module
// designs as a class that publishes none (TDataModule), and each of its thousands of
// children would otherwise search every class of the lineage for one.
bool TFormReader::RootHasFields() {
    if (FRootHasFields < 0) {
        FRootHasFields = 0;
        for (TClass c = FRoot.ClassType(); c != nullptr; c = c->Parent)
            if (!c->Fields.empty())
                FRootHasFields = 1;
    }
    return FRootHasFields == 1;
}

void TFormReader::AssignField(TComponent& child, const TFormObject& node, bool standIn) {
    if (node.Name.empty() || !RootHasFields())
        return;
    const TFieldInfo* field = FRoot.ClassType()->FindField(node.Name);
    if (field == nullptr)
        return;
    if (field->FieldClass != nullptr && !child.InheritsFrom(field->FieldClass)) {
        // A stand-in's real class is unknown: the field stays empty rather than fail.
        if (standIn)
            return;
        Fail(node.HeaderSpan, "field " + field->Name + " is " + field->FieldClass->ClassName + " but the object is " +
                                  child.ClassName());
    }
    AtPlace(node.HeaderSpan, [&] { field->Assign(FRoot, &child); });
}

} // namespace FormLoad
