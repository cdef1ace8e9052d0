/*
 * Holds the load's list of loading components and ends it through CallLoaded or Abandon, both of
 * which empty the list, its lookup set and the set's index together.
 */
#include "platform/forms/FormLoadingComponents.h"

#include <utility>

namespace FormLoad {

// With three components listed and none indexed, the first call inserts three; once two more are
// listed, the next call inserts just those two.
bool TLoadingComponents::Started(const TComponent& component) {
    // Only a component that another description filled already can be there: the set is made
    // for those, from what the list holds, when the first one comes.
    for (; FLoadedIndexed < FLoaded.size(); ++FLoadedIndexed)
        FLoadedSet.insert(FLoaded[FLoadedIndexed].Component);
    return FLoadedSet.contains(&component);
}

void TLoadingComponents::CallLoaded(const TPlaces& places) {
    // Moved out first, so the loop's list stays fixed whatever a Loaded does.
    std::vector<TLoadedComponent> loaded = std::move(FLoaded);
    FLoaded.clear();
    FLoadedSet.clear();
    FLoadedIndexed = 0;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        TComponent& component = *loaded[i].Component;
        component.SetLoading(false);
        try {
            AtPlace(places[loaded[i].Place], TFormSpan{loaded[i].Header, loaded[i].Header},
                    [&] { component.Loaded(); });
        } catch (...) {
            // Abandon would find FLoaded empty by now, so the components not yet reached must stop
            // loading here.
            for (std::size_t j = i + 1; j < loaded.size(); ++j)
                loaded[j].Component->SetLoading(false);
            throw;
        }
    }
}

// On false, place and header keep the caller's values.
bool TLoadingComponents::HeaderOf(const TComponent& component, const TPlaces& places, TPlace& place,
                                  std::uint32_t& header) const {
    for (const TLoadedComponent& loaded : FLoaded)
        if (loaded.Component == &component) {
            place = places[loaded.Place];
            header = loaded.Header;
            return true;
        }
    return false;
}

void TLoadingComponents::Abandon() {
    for (const TLoadedComponent& loaded : FLoaded)
        loaded.Component->SetLoading(false);
    FLoaded.clear();
    FLoadedSet.clear();
    FLoadedIndexed = 0;
}

} // namespace FormLoad
