#include "platform/forms/FormFixups.h"

#include "platform/rtl/Strings.h"

#include <algorithm>
#include <utility>

namespace FormLoad {

namespace {

// Whether component is placed, however deep, on parent.
bool PlacedOn(const TComponent& component, const TComponent& parent) {
    for (const TComponent* p = component.GetParentComponent(); p != nullptr; p = p->GetParentComponent())
        if (p == &parent)
            return true;
    return false;
}

// A name in the scope of owner (an inline frame's own components first), then the root's;
// a dotted name reaches into the scope of an inline frame or of a stand-in that owns its
// children's names (Frame1.Query1, Report1.Data), else into another module. A stand-in's
// children named before it was seen to own names stand in the root's scope, and are reached
// through it all the same.
TComponent* FindReference(TComponent& root, const TLoadOptions& options, const TComponent* owner, std::string_view view,
                          const std::unordered_set<const TComponent*>& standIns) {
    if (!root.Name().empty() && SameText(root.Name(), view))
        return &root;
    const std::string name(view);
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) {
        if (TComponent* frame = root.FindComponent(name.substr(0, dot))) {
            const std::string rest = name.substr(dot + 1);
            if (TComponent* inner = frame->FindComponent(rest))
                return inner;
            if (standIns.contains(frame))
                if (TComponent* placed = root.FindComponent(rest); placed != nullptr && PlacedOn(*placed, *frame))
                    return placed;
        }
        return options.FindExternal ? options.FindExternal(name) : nullptr;
    }
    if (owner != nullptr && owner != &root)
        if (TComponent* own = owner->FindComponent(name))
            return own;
    return root.FindComponent(name);
}

} // namespace

void TFormFixups::Add(TFixup fixup, bool copy) {
    if (copy) {
        fixup.Reference = FBytes.Keep(fixup.Reference);
        fixup.Name = FBytes.Keep(fixup.Name);
    }
    FFixups.push_back(fixup);
}

void TFormFixups::Add(TFixup fixup, bool copy, TExtra extra) {
    fixup.Extra = static_cast<std::uint32_t>(FExtras.size());
    FExtras.push_back(std::move(extra));
    Add(fixup, copy);
}

void TFormFixups::DropInto(const TCollection& collection) {
    // A collection with no items yet, as every new component's, has no references to drop.
    if (collection.Count() == 0)
        return;
    std::vector<const TObject*> items;
    for (int i = 0; i < collection.Count(); ++i)
        items.push_back(collection.Items(i));
    std::erase_if(FFixups, [&](const TFixup& fixup) {
        if (fixup.Extra == NoExtra)
            return false;
        const std::vector<const TObject*>& scopes = FExtras[fixup.Extra].Scope;
        return std::any_of(scopes.begin(), scopes.end(), [&](const TObject* scope) {
            return std::find(items.begin(), items.end(), scope) != items.end();
        });
    });
}

void TFormFixups::Keep(const TFixup& fixup, const TPlace& place, TLoadReport& report, TKeptReason reason) const {
    if (fixup.Entry == NoEntry)
        return;
    if (fixup.Extra != NoExtra) {
        const TExtra& extra = FExtras[fixup.Extra];
        report.Keep(fixup.Entry, {extra.Name, extra.Text, fixup.Line, reason});
    } else {
        report.Keep(fixup.Entry,
                    {std::string(fixup.Name), std::string(place.Tree->SpanText(fixup.Span)), fixup.Line, reason});
    }
}

void TFormFixups::Resolve(TComponent& root, const TLoadOptions& options, const TPlaces& places) {
    TLoadReport* report = options.Report;
    const bool tolerant = report != nullptr;
    for (const TFixup& fixup : FFixups) {
        const TPlace& place = places[fixup.Place];
        TComponent* target = FindReference(root, options, fixup.Owner, fixup.Reference, FStandIns);
        if (target == nullptr) {
            if (tolerant) {
                Keep(fixup, place, *report, TKeptReason::Unresolved);
                continue;
            }
            Fail(place, fixup.Span, "component " + std::string(fixup.Reference) + " not found");
        }
        TClass wanted = fixup.Prop->PropType->ClassType;
        if (!target->InheritsFrom(wanted)) {
            if (tolerant) {
                Keep(fixup, place, *report, TKeptReason::Rejected);
                continue;
            }
            // A stand-in's real class is unknown: the reference stays empty rather than fail.
            if (FStandIns.contains(target))
                continue;
            Fail(place, fixup.Span,
                 fixup.Prop->Name + " cannot refer to " + target->Name() + " of class " + target->ClassName() +
                     ": it needs a " + wanted->ClassName);
        }
        // A tolerant load keeps a reference the property refuses (SetObject raises
        // TKeptAsWritten only then).
        try {
            SetObject(tolerant, place, *fixup.Holder, *fixup.Prop, fixup.Span, target);
        } catch (const TKeptAsWritten& kept) {
            Keep(fixup, place, *report, kept.Reason);
        }
    }
    std::deque<TFixup>().swap(FFixups);
    std::vector<TExtra>().swap(FExtras);
    FBytes = TFormArena();
}

} // namespace FormLoad
