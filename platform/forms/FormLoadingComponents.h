#pragma once
// The components one load creates or fills, which are loading until its end. Then, in
// creation order with the root first, each stops loading and gets Loaded; after an error
// none gets Loaded.
#include "platform/classes/Component.h"
#include "platform/forms/FormLoadErrors.h"
#include "platform/forms/FormTree.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace FormLoad {

class TLoadingComponents {
public:
    // The component, whose header begins at header in the description at place, starts
    // loading, unless it is loading already (a second description fills it). made: the load
    // has just created the component, so it is in none of the lists yet.
    void Start(TComponent& component, TFormSpan header, TPlaces& places, const TPlace& place, bool made) {
        if (!made && Started(component))
            return;
        component.SetLoading(true);
        FLoaded.push_back({&component, header.Begin, places.IndexOf(place)});
    }

    // In creation order, the root first; each stops loading just before its own Loaded, so
    // that those after it in the order still read as loading. What a Loaded raises is an
    // error at the header of its component.
    void CallLoaded(const TPlaces& places);

    // After an error: the components stay where they are (owned by the root) but are no
    // longer loading, and none gets Loaded.
    void Abandon();

    // Where the header of a component of this load stands, as its description's place and
    // the offset of its header there; false for a component the load did not create or fill.
    // A walk of the list: only an error asks.
    bool HeaderOf(const TComponent& component, const TPlaces& places, TPlace& place, std::uint32_t& header) const;

private:
    bool Started(const TComponent& component);

    // Sixteen bytes for each of a module's thousands of components: where its header begins,
    // and its description's place.
    struct TLoadedComponent {
        TComponent* Component;
        std::uint32_t Header;
        std::uint32_t Place;
    };

    std::vector<TLoadedComponent> FLoaded;
    // The components of FLoaded up to FLoadedIndexed, so that a module of thousands is not
    // searched for each one that a second description fills.
    std::unordered_set<const TComponent*> FLoadedSet;
    std::size_t FLoadedIndexed = 0;
};

} // namespace FormLoad
