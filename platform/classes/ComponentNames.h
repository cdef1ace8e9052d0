#pragma once
// The named components of one owner by their names, compared as SameText compares them: an
// open-addressed table that holds, for each name, the lower half of its hash and where the
// component stands in the owner's list of components (in order of creation), so that a name is
// hashed once per lookup and compared only where the hashes agree, an entry costs no allocation
// of its own, and a slot takes one word (a module's root holds thousands of components, and
// each SetName and each reference a load resolves asks it). The names are those the components
// hold; the owner removes an entry before a component's name changes or the component goes,
// and says where a component left its list, as the places after it move down.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class TComponent;

class TComponentNames {
public:
    using TComponents = std::vector<TComponent*>;

    static std::uint64_t Hash(std::string_view name);
    // The component of that name among components (the owner's list), or null.
    TComponent* Find(std::string_view name, const TComponents& components) const {
        return Find(name, Hash(name), components);
    }
    // The same with the name's Hash, for a caller that both looks a name up and adds it.
    TComponent* Find(std::string_view name, std::uint64_t hash, const TComponents& components) const;
    // Adds the component at place in the owner's list, under a name of that Hash, which no
    // other entry holds.
    void Add(std::size_t place, std::uint64_t hash);
    // Removes the entry of the component at place, entered under name (its name as it was
    // added); nothing when absent.
    void Remove(std::string_view name, std::size_t place);
    // After the component at place left the owner's list: those after it moved down by one.
    void Removed(std::size_t place);
    // Asks for the slot where a name of that Hash would be looked up to be read into the cache: in a table
    // of thousands, each lookup is otherwise a wait for memory, which a loader can spend on
    // making the component the name is for.
    void Prefetch(std::uint64_t hash) const {
        if (FSlots.empty())
            return;
        const TSlot* slot = FSlots.data() + (static_cast<std::uint32_t>(hash) & (FSlots.size() - 1));
        // GCC drops a prefetch of an address it computed from the table's own fields as dead
        // code; the empty asm makes the address one it must take as it is.
        asm volatile("" : "+r"(slot));
        __builtin_prefetch(slot);
    }
    // Room for count entries without growing, for a load that adds many.
    void Reserve(std::size_t count);
    std::size_t Size() const { return FCount; }

private:
    // An owner holds fewer than four thousand million components: a place takes half a word.
    static constexpr std::uint32_t NoPlace = UINT32_MAX;
    struct TSlot {
        std::uint32_t Hash = 0; // the lower half of the name's, which also gives its home slot
        std::uint32_t Place = NoPlace;
    };
    void Grow(std::size_t slots);
    void Put(TSlot slot);

    std::vector<TSlot> FSlots; // a power of two in size, at most three quarters full
    std::size_t FCount = 0;
};
