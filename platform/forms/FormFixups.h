#pragma once
// The component references of one load, which wait for the whole tree: a description names
// components that stand further down, or that a later description of the same load makes.
// Once every description is read, each reference is looked up in the scope it was read in
// (an inline frame's own components first, then the root's; a dotted name reaches into an
// inline frame, else into another module) and set; a tolerant load keeps what it cannot
// resolve, or what the property refuses, as written.
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/forms/FormLoadErrors.h"
#include "platform/forms/FormLoader.h"
#include "platform/forms/FormTree.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace FormLoad {

class TFormFixups {
public:
    static constexpr std::uint32_t NoEntry = UINT32_MAX;
    static constexpr std::uint32_t NoExtra = UINT32_MAX;

    // A component reference: Holder's Prop names Reference's component. Owner is the component
    // whose names the reference sees first (an inline frame's own); Entry says where a
    // tolerant load keeps it when it cannot be resolved, under Name at the Line, as the text
    // at Span writes it.
    // Reference and Name are views of the text (or of a built tree's arena), never of a node: a
    // streamed description's nodes are gone by the time the references are resolved, and its
    // text may be too, so that Add copies them for a stream. A module holds thousands, so what
    // few need is in an extra (TExtra): Extra is its index, which Add sets.
    struct TFixup {
        TObject* Holder;
        const TPropInfo* Prop;
        TComponent* Owner;
        std::string_view Reference;
        std::string_view Name;
        TFormSpan Span;
        std::uint32_t Place; // in the load's places
        std::uint32_t Entry; // NoEntry when not kept
        int Line;            // counted as the text is read: counting back later would index every line
        std::uint32_t Extra = NoExtra;
    };

    // Of a reference inside collection items, or whose text is not a run of the description's:
    // Scope lists the items the property sits in, innermost last, so that clearing a
    // collection drops the references into the items it frees; Name and Text are the kept
    // value's, made when it was read.
    struct TExtra {
        std::vector<const TObject*> Scope;
        std::string Name;
        std::string Text;
    };

    // copy: the reference's text is given back before the references are resolved (a streamed
    // description's, ReleasedText.h), so that the fixup keeps its own copies of its bytes.
    void Add(TFixup fixup, bool copy);
    void Add(TFixup fixup, bool copy, TExtra extra);

    // A component that stands in for a class not known here: a reference to it that does not
    // fit its property stays empty rather than fail, and a dotted reference reaches its
    // children (Report1.Data) as an inline frame's.
    void AddStandIn(const TComponent& standIn) { FStandIns.insert(&standIn); }

    // Before the collection is cleared: the references into its items go with them.
    void DropInto(const TCollection& collection);

    // Sets every reference, then forgets them all: what follows the load (its components'
    // Loaded, the caller's work) no longer needs them.
    void Resolve(TComponent& root, const TLoadOptions& options, const TPlaces& places);

private:
    void Keep(const TFixup& fixup, const TPlace& place, TLoadReport& report, TKeptReason reason) const;

    // In blocks rather than one run that doubles: a module holds thousands.
    std::deque<TFixup> FFixups;
    std::vector<TExtra> FExtras;
    TFormArena FBytes;
    std::unordered_set<const TComponent*> FStandIns;
};

static_assert(sizeof(TFormFixups::TFixup) <= 80, "a module holds thousands of references");

} // namespace FormLoad
