#include "platform/forms/FormLoadReport.h"

#include <array>
#include <atomic>
#include <bit>
#include <mutex>
#include <stdexcept>

static_assert(sizeof(TLoadedObject) <= 2 * sizeof(void*), "a report holds an entry for each of thousands");

namespace {

// The class names of the report's entries, as written, each once for the life of the process
// (an entry outlives its description), by a number that takes part of a word in the entry.
// Number n stands in the block of n's highest bit, which holds as many names as that bit is
// worth: the blocks never move, so that a name is read without the lock, from an entry that
// was made once its number was given; 0 is no name.
class TClassNames {
public:
    static constexpr int Bits = 29;

    static TClassNames& Instance() {
        static TClassNames names;
        return names;
    }

    std::string_view At(std::uint32_t number) const {
        if (number == 0)
            return {};
        const int block = std::bit_width(number) - 1;
        return FBlocks[block].load(std::memory_order_acquire)[number - (std::uint32_t{1} << block)];
    }

    // A module names a few classes, each thousands of times: the last one numbered is tried first.
    std::uint32_t NumberOf(std::string_view name) {
        if (name.empty())
            return 0;
        const std::lock_guard<std::mutex> guard(FLock);
        if (FLast != 0 && At(FLast) == name)
            return FLast;
        auto it = FNumbers.find(name);
        if (it == FNumbers.end()) {
            if (FCount + 1 >= std::uint32_t{1} << Bits)
                throw std::length_error("more class names in one process than a report entry can number");
            const std::uint32_t number = ++FCount;
            const int block = std::bit_width(number) - 1;
            const std::uint32_t first = std::uint32_t{1} << block;
            if (number == first)
                FBlocks[block].store(new std::string[first], std::memory_order_release);
            std::string& kept = FBlocks[block].load(std::memory_order_relaxed)[number - first];
            kept = name;
            it = FNumbers.emplace(kept, number).first;
        }
        FLast = it->second;
        return FLast;
    }

private:
    TClassNames() = default;

    std::mutex FLock;
    std::array<std::atomic<std::string*>, Bits> FBlocks{};
    std::unordered_map<std::string_view, std::uint32_t> FNumbers;
    std::uint32_t FCount = 0;
    std::uint32_t FLast = 0;
};

} // namespace

std::string_view TLoadedObject::ClassName() const { return TClassNames::Instance().At(FClassName); }

void TLoadedObject::SetClassName(std::string_view name) { FClassName = TClassNames::Instance().NumberOf(name); }

const std::vector<TKeptValue>& TLoadReport::KeptOf(std::size_t index) const {
    static const std::vector<TKeptValue> none;
    if (FKept.empty())
        return none;
    const auto found = FKept.find(index);
    return found == FKept.end() ? none : found->second;
}
