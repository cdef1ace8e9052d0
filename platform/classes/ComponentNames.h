#pragma once
// The named components of one owner by their names, compared as SameText compares them: an
// open-addressed table of the components themselves with each name's hash beside it, so that
// a name is hashed once per lookup and compared only where the hashes agree, and an entry costs
// no allocation of its own (a module's root holds thousands of components, and each SetName and
// each reference a load resolves asks it). The names are those the components hold; the owner
// removes an entry before a component's name changes or the component goes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class TComponent;

class TComponentNames {
public:
    // The component of that name, or null.
    TComponent* Find(std::string_view name) const { return Find(name, Hash(name)); }
    // Adds component under its name, which no other entry holds.
    void Add(TComponent& component);
    // The same with the name's Hash, for a caller that both looks a name up and adds it.
    static std::uint64_t Hash(std::string_view name);
    TComponent* Find(std::string_view name, std::uint64_t hash) const;
    void Add(TComponent& component, std::uint64_t hash);
    // Removes component, entered under name (its name as it was added); nothing when absent.
    void Remove(std::string_view name, const TComponent& component);
    // Asks for the slot where a name of that Hash would be looked up to be read into the cache: in a table
    // of thousands, each lookup is otherwise a wait for memory, which a loader can spend on
    // making the component the name is for.
    void Prefetch(std::uint64_t hash) const {
        if (FSlots.empty())
            return;
        const TSlot* slot = FSlots.data() + (hash & (FSlots.size() - 1));
        // GCC drops a prefetch of an address it computed from the table's own fields as dead
        // code; the empty asm makes the address one it must take as it is.
        asm volatile("" : "+r"(slot));
        __builtin_prefetch(slot);
    }
    // Room for count entries without growing, for a load that adds many.
    void Reserve(std::size_t count);
    std::size_t Size() const { return FCount; }

private:
    struct TSlot {
        std::uint64_t Hash = 0;
        TComponent* Component = nullptr; // null: empty
    };
    void Grow(std::size_t slots);
    void Place(TSlot slot);

    std::vector<TSlot> FSlots; // a power of two in size, at most three quarters full
    std::size_t FCount = 0;
};
