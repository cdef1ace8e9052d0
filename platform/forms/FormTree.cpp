#include "platform/forms/FormTree.h"

#include "platform/forms/FormChars.h"
#include "platform/rtl/BuildChecks.h"

#include "platform/rtl/ReleasedText.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TextPosition.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace {

// Blocks grow as the tree does, so that a small tree takes little and a large one few blocks.
constexpr std::size_t FirstBlockBytes = 4096;
constexpr std::size_t LargestGrowthBytes = 8u << 20;
// A block of at least this is made of whole huge pages, when the system has them: a large
// tree's pages are then faulted in 512 times fewer steps.
constexpr std::size_t HugePageBytes = 2u << 20;
// The part of a block whose pages are faulted in at once (TFormArena::FaultIn).
constexpr std::size_t FaultInBytes = 64u << 10;
constexpr std::uintptr_t PageBytes = 4096;

// Not zeroed: every node is constructed where it is made, and the pages are touched only as
// far as the tree gets.
char* NewBlock(std::size_t& size) {
    void* block = nullptr;
    if (size >= HugePageBytes) {
        size = (size + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
        block = std::aligned_alloc(HugePageBytes, size);
        if (block != nullptr)
            AdviseHugePages(block, size);
    } else {
        block = std::malloc(size);
    }
    if (block == nullptr)
        throw std::bad_alloc();
    return static_cast<char*>(block);
}

const std::shared_ptr<const std::string>& NoText() {
    static const std::shared_ptr<const std::string> empty = std::make_shared<const std::string>();
    return empty;
}

// The line ends in [p, end), where the text goes on to limit: each LF, and each CR that no LF
// follows (the byte at end, when the text goes on, tells that of a CR just before it), so that
// CR, LF and CR LF each end one line. Sixteen bytes a step, the matches of up to 30 steps summed
// in one byte a lane and then the lanes at once: a reader asks for the line of each of a
// module's objects in the text's order, and a call of memchr for each of its short lines costs
// several times as much as the count.
std::size_t CountLineBreaks(const char* p, const char* end, const char* limit) {
    using TBytes = unsigned char __attribute__((vector_size(16)));
    using TWords = std::uint64_t __attribute__((vector_size(16)));
    constexpr std::uint64_t EachByte = 0x0101010101010101ull;
    const auto sum = [](TBytes lanes) {
        // Each lane holds at most 31, so that the eight of a word add up within a byte.
        const auto words = reinterpret_cast<TWords>(lanes);
        return static_cast<std::size_t>((words[0] * EachByte >> 56) + (words[1] * EachByte >> 56));
    };
    // The line ends of the sixteen bytes at at, as all ones; the next byte after them is read.
    const auto ends = [](const char* at) {
        TBytes bytes;
        TBytes next;
        std::memcpy(&bytes, at, sizeof bytes);
        std::memcpy(&next, at + 1, sizeof next);
        return reinterpret_cast<TBytes>(bytes == '\n') |
               (reinterpret_cast<TBytes>(bytes == '\r') & reinterpret_cast<TBytes>(next != '\n'));
    };
    // A step reads seventeen bytes.
    const char* const stepEnd = std::min(end, limit - 1);
    std::size_t count = 0;
    while (stepEnd - p >= 16) {
        TBytes lanes{};
        const std::size_t steps = std::min<std::size_t>(static_cast<std::size_t>(stepEnd - p) / 16, 30);
        for (std::size_t i = 0; i < steps; ++i, p += 16)
            lanes -= ends(p); // a match is all ones: minus one
        count += sum(lanes);
    }
    if (p < end && limit - p >= 17) {
        // The last few bytes as one more step, the lanes beyond end masked off.
        constexpr TBytes Lane{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        const auto before = static_cast<unsigned char>(end - p);
        return count + sum(ends(p) & reinterpret_cast<TBytes>(Lane < before) & 1);
    }
    for (; p < end; ++p)
        count += *p == '\n' || (*p == '\r' && (p + 1 == limit || p[1] != '\n'));
    return count;
}

} // namespace

void* TFormArena::AllocateInNewBlock(std::size_t bytes, std::size_t align) {
    if (bytes == 0)
        bytes = 1;
    auto at = reinterpret_cast<std::uintptr_t>(FNext);
    std::uintptr_t aligned = (at + (align - 1)) & ~static_cast<std::uintptr_t>(align - 1);
    if (FNext == nullptr || aligned + bytes > reinterpret_cast<std::uintptr_t>(FEnd)) {
        std::size_t size = std::max(FirstBlockBytes, std::min(FReserved, LargestGrowthBytes));
        size = std::max(size, FNextBlock);
        FNextBlock = 0;
        size = std::max(size, bytes + align);
        FBlocks.emplace_back(NewBlock(size));
        FNext = FBlocks.back().get();
        FEnd = FNext + size;
        // Huge pages fault in 2 MiB at a time, and a small block's few pages are faulted in one
        // by one as well as at once.
        FFaulted = size >= HugePageBytes || size < FaultInBytes ? FEnd : FNext;
        FReserved += size;
        at = reinterpret_cast<std::uintptr_t>(FNext);
        aligned = (at + (align - 1)) & ~static_cast<std::uintptr_t>(align - 1);
    }
    FUsed += aligned + bytes - reinterpret_cast<std::uintptr_t>(FNext);
    FNext = reinterpret_cast<char*>(aligned + bytes);
    if (FNext > FFaulted)
        FaultIn();
    return reinterpret_cast<void*>(aligned);
}

void TFormArena::FaultIn() {
    // Nodes are made one after another: the pages they are about to reach are asked for in one
    // call instead of a fault each, which on a virtual machine costs several times as much.
    // The rest of the block stays untouched, so takes no memory.
    const auto faulted = reinterpret_cast<std::uintptr_t>(FFaulted);
    const auto to =
        std::min(reinterpret_cast<std::uintptr_t>(FNext) + FaultInBytes, reinterpret_cast<std::uintptr_t>(FEnd));
    FaultInPages(FFaulted, to - faulted);
    // The last part of a page is faulted in as it is reached.
    FFaulted = to == reinterpret_cast<std::uintptr_t>(FEnd) ? FEnd : reinterpret_cast<char*>(to & ~(PageBytes - 1));
}

TFormArena::TFormArena(TFormArena&& other) noexcept { *this = std::move(other); }

TFormArena& TFormArena::operator=(TFormArena&& other) noexcept {
    if (this != &other) {
        FBlocks = std::exchange(other.FBlocks, {});
        FAdopted = std::exchange(other.FAdopted, {});
        FNext = std::exchange(other.FNext, nullptr);
        FEnd = std::exchange(other.FEnd, nullptr);
        FFaulted = std::exchange(other.FFaulted, nullptr);
        FReserved = std::exchange(other.FReserved, 0);
        FUsed = std::exchange(other.FUsed, 0);
        FNextBlock = std::exchange(other.FNextBlock, 0);
    }
    return *this;
}

void TFormArena::Clear() {
    constexpr bool KeepBlock = !AddressesChecked;
    FUsed = 0;
    FNextBlock = 0;
    FAdopted.clear();
    if (!KeepBlock || FBlocks.empty()) {
        FBlocks.clear();
        FNext = FEnd = nullptr;
        FReserved = 0;
        return;
    }
    std::unique_ptr<char, TFreeBlock> last = std::move(FBlocks.back());
    FBlocks.clear();
    FNext = last.get();
    FReserved = static_cast<std::size_t>(FEnd - FNext);
    FBlocks.push_back(std::move(last));
}

void TFormArena::TFreeBlock::operator()(char* block) const { std::free(block); }

std::string_view TFormArena::Keep(std::string_view bytes) {
    if (bytes.empty())
        return {};
    char* p = Bytes(bytes.size());
    std::memcpy(p, bytes.data(), bytes.size());
    return {p, bytes.size()};
}

bool IsNil(const TFormValue& value) {
    return value.Kind == TFormValueKind::Identifier && SameText(value.Text(), "nil");
}

TFormTree::TFormTree() : FText(NoText()) {}

TFormTree::TFormTree(std::shared_ptr<const std::string> text, bool binary)
    : FText(text ? std::move(text) : NoText()), FBinary(binary) {}

TFormTree::TFormTree(TFormTree&& other) noexcept
    : FText(std::move(other.FText)), FReleased(std::move(other.FReleased)), FArena(std::move(other.FArena)),
      FRoot(other.FRoot), FBinary(other.FBinary), FLineStarts(std::move(other.FLineStarts)), FLastLine(other.FLastLine),
      FCountedTo(other.FCountedTo), FCountedLines(other.FCountedLines) {
    other.FLineStarts.clear();
    other.FCountedTo = 0;
    other.FCountedLines = 0;
    other.FText = NoText();
    other.FRoot = TFormObject{};
}

TFormTree& TFormTree::operator=(TFormTree&& other) noexcept {
    if (this != &other) {
        FText = std::move(other.FText);
        FReleased = std::move(other.FReleased);
        FArena = std::move(other.FArena);
        FRoot = other.FRoot;
        FBinary = other.FBinary;
        FLineStarts = std::move(other.FLineStarts);
        FLastLine = other.FLastLine;
        FCountedTo = other.FCountedTo;
        FCountedLines = other.FCountedLines;
        other.FLineStarts.clear();
        other.FCountedTo = 0;
        other.FCountedLines = 0;
        other.FText = NoText();
        other.FRoot = TFormObject{};
    }
    return *this;
}

TFormTree::~TFormTree() = default;

void TFormTree::ReplaceText(std::shared_ptr<const std::string> text) {
    FText = text ? std::move(text) : NoText();
    FReleased = nullptr;
    FLineStarts.clear();
    FLastLine = 0;
    FCountedTo = 0;
    FCountedLines = 0;
}

void TFormTree::IndexLines() const {
    const std::string& text = *FText;
    FLineStarts.push_back(0);
    const char* p = text.data();
    const char* end = p + text.size();
    while ((p = FormChars::FindLineEnd(p, end)) != end) {
        p += *p == '\r' && end - p >= 2 && p[1] == '\n' ? 2 : 1;
        FLineStarts.push_back(static_cast<std::uint32_t>(p - text.data()));
    }
}

std::size_t TFormTree::LineIndex(std::uint32_t offset) const {
    const std::string& text = *FText;
    offset = static_cast<std::uint32_t>(std::min<std::size_t>(offset, text.size()));
    if (FReleased != nullptr && FLineStarts.empty()) {
        // An index of every line would read the released parts: the breaks are counted on
        // from the last offset asked for, or from the nearest place marked before, whichever
        // is nearer, and the bytes between are brought back.
        const TReleasedText::TLineMark* mark = FReleased->MarkAtOrBefore(offset);
        const std::uint32_t marked = mark != nullptr ? mark->Offset : 0;
        if (offset < FCountedTo || marked > FCountedTo) {
            FCountedTo = marked;
            FCountedLines = mark != nullptr ? mark->Line : 0;
        }
        // The byte after them too, which tells whether a CR before it ends a line.
        FReleased->Restore(FCountedTo, std::min<std::size_t>(offset + std::size_t{1}, text.size()),
                           TReadBackReason::Line);
        FCountedLines += CountLineBreaks(text.data() + FCountedTo, text.data() + offset, text.data() + text.size());
        FCountedTo = offset;
        return FCountedLines;
    }
    if (FLineStarts.empty()) {
        // A reader asks in the text's order: the line breaks are counted on from the last
        // offset asked for, and an index of every line is made only when one asks backwards.
        if (offset >= FCountedTo) {
            FCountedLines += CountLineBreaks(text.data() + FCountedTo, text.data() + offset, text.data() + text.size());
            FCountedTo = offset;
            return FCountedLines;
        }
        IndexLines();
    }
    const std::size_t last = std::min(FLastLine, FLineStarts.size() - 1);
    // A reader asks in the text's order: the line last asked for, or one of the next few.
    if (offset >= FLineStarts[last])
        for (std::size_t i = last; i < FLineStarts.size() && i < last + 8; ++i)
            if (i + 1 == FLineStarts.size() || offset < FLineStarts[i + 1])
                return FLastLine = i;
    const auto next = std::upper_bound(FLineStarts.begin(), FLineStarts.end(), offset);
    return FLastLine = static_cast<std::size_t>(next - FLineStarts.begin()) - 1;
}

int TFormTree::Line(std::uint32_t offset) const {
    if (FBinary)
        return 0;
    const std::size_t line = LineIndex(offset) + 1;
    return line > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(line);
}

TSourcePos TFormTree::Position(std::uint32_t offset) const {
    if (FBinary)
        return TSourcePos{0, 0, offset};
    const std::string& text = *FText;
    const std::size_t at = std::min<std::size_t>(offset, text.size());
    const std::size_t line = LineIndex(static_cast<std::uint32_t>(at)) + 1;
    std::size_t start = at;
    const std::string_view whole = text;
    if (FReleased != nullptr) {
        // Back to the line's start a few hundred bytes at a time, each brought back first, and
        // the byte at the offset, which tells whether a CR before it ends a line.
        constexpr std::size_t Step = 256;
        FReleased->Restore(at, std::min(at + 1, text.size()), TReadBackReason::Line);
        for (bool found = false; !found && start > 0;) {
            const std::size_t stop = start > Step ? start - Step : 0;
            FReleased->Restore(stop, start, TReadBackReason::Line);
            while (start > stop && !IsLineStart(whole, start))
                --start;
            found = start > stop;
        }
        FReleased->Restore(0, 3, TReadBackReason::Line);
    }
    while (!IsLineStart(whole, start))
        --start;
    // A byte order mark is no character of the first line.
    if (line == 1 && whole.starts_with("\xEF\xBB\xBF") && at >= 3)
        start = 3;
    const std::size_t column = CharactersBetween(whole, start, at) + 1;
    return TSourcePos{line > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(line),
                      column > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(column), offset};
}

void TFormTree::NeedText(std::size_t begin, std::size_t end, TReadBackReason reason) const {
    if (FReleased != nullptr)
        FReleased->Restore(begin, end, reason);
}

std::string_view TFormTree::SpanText(TFormSpan span) const {
    const std::string& text = *FText;
    if (span.Begin > span.End || span.End > text.size())
        return {};
    NeedText(span.Begin, span.End, TReadBackReason::Span);
    return std::string_view(text).substr(span.Begin, span.End - span.Begin);
}

TFormSpan TFormTree::NameSpan(const TFormProperty& property) const {
    const std::string& text = *FText;
    const auto name = reinterpret_cast<std::uintptr_t>(property.Name.data());
    const auto base = reinterpret_cast<std::uintptr_t>(text.data());
    if (property.Name.empty() || name < base || name + property.Name.size() > base + text.size())
        return {};
    // A binary file's name starts at its length byte.
    const std::uint32_t begin = static_cast<std::uint32_t>(name - base) - (FBinary ? 1 : 0);
    return {begin, static_cast<std::uint32_t>(name - base + property.Name.size())};
}

std::size_t TFormTree::MemoryBytes() const {
    return sizeof(*this) + FArena.Used() + FLineStarts.capacity() * sizeof(std::uint32_t);
}

TFormOwnedValue::TFormOwnedValue(const TFormOwnedValue& other) : FValue(CopyFormValue(other.FValue, FArena)) {}

TFormOwnedValue& TFormOwnedValue::operator=(const TFormOwnedValue& other) {
    if (this != &other) {
        TFormOwnedValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TFormOwnedValue::TFormOwnedValue(const TFormValue& value) : FValue(CopyFormValue(value, FArena)) {}

namespace {

// A view of shared as it is, any other bytes kept in arena.
std::string_view KeepUnlessShared(std::string_view bytes, TFormArena& arena, std::string_view shared) {
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
    const auto sharedBegin = reinterpret_cast<std::uintptr_t>(shared.data());
    if (!bytes.empty() && !shared.empty() && begin >= sharedBegin &&
        begin + bytes.size() <= sharedBegin + shared.size())
        return bytes;
    return arena.Keep(bytes);
}

} // namespace

TFormValue CopyFormValue(const TFormValue& value, TFormArena& arena, std::string_view shared) {
    TFormValue copy;
    switch (value.Kind) {
    case TFormValueKind::Integer:
        copy = TFormValue::OfInteger(value.Integer());
        break;
    case TFormValueKind::Float:
        copy = TFormValue::OfFloat(value.Extended(), value.FloatSuffix);
        break;
    case TFormValueKind::String:
        copy = TFormValue::OfString(KeepUnlessShared(value.Text(), arena, shared));
        break;
    case TFormValueKind::Identifier:
        copy = TFormValue::OfIdentifier(KeepUnlessShared(value.Text(), arena, shared));
        break;
    case TFormValueKind::Binary:
        copy = TFormValue::OfBinary(KeepUnlessShared(value.Bytes(), arena, shared));
        break;
    case TFormValueKind::Set: {
        const auto from = value.SetItems();
        TFormRange<std::string_view> items = arena.Make<std::string_view>(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            items[i] = KeepUnlessShared(from[i], arena, shared);
        copy = TFormValue::OfSet(items);
        break;
    }
    case TFormValueKind::List: {
        const auto from = value.Items();
        TFormRange<TFormValue> items = arena.Make<TFormValue>(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            items[i] = CopyFormValue(from[i], arena, shared);
        copy = TFormValue::OfList(items);
        break;
    }
    case TFormValueKind::Collection: {
        const auto from = value.CollectionItems();
        TFormRange<TFormCollectionItem> items = arena.Make<TFormCollectionItem>(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            items[i].Order = from[i].Order;
            items[i].Span = from[i].Span;
            items[i].Properties = arena.Make<TFormProperty>(from[i].Properties.size());
            for (std::size_t j = 0; j < from[i].Properties.size(); ++j)
                items[i].Properties[j] = CopyFormProperty(from[i].Properties[j], arena, shared);
        }
        copy = TFormValue::OfCollection(items);
        break;
    }
    }
    copy.Span = value.Span;
    return copy;
}

TFormProperty CopyFormProperty(const TFormProperty& property, TFormArena& arena, std::string_view shared) {
    TFormProperty copy;
    copy.Name = KeepUnlessShared(property.Name, arena, shared);
    copy.Value = CopyFormValue(property.Value, arena, shared);
    return copy;
}

TFormObject CopyFormObject(const TFormObject& object, TFormArena& arena, std::string_view shared) {
    TFormObject copy = object;
    copy.Name = KeepUnlessShared(object.Name, arena, shared);
    copy.ClassName = KeepUnlessShared(object.ClassName, arena, shared);
    copy.Properties = arena.Make<TFormProperty>(object.Properties.size());
    for (std::size_t i = 0; i < object.Properties.size(); ++i)
        copy.Properties[i] = CopyFormProperty(object.Properties[i], arena, shared);
    copy.Children = arena.Make<TFormObject>(object.Children.size());
    for (std::size_t i = 0; i < object.Children.size(); ++i)
        copy.Children[i] = CopyFormObject(object.Children[i], arena, shared);
    return copy;
}

TFormTree CopyFormTree(const TFormTree& tree) {
    TFormTree copy(tree.SharedText(), tree.Binary());
    copy.UseReleasedText(tree.ReleasedText());
    // The copy holds the same text: its views of it stay views, and tell where they stand.
    copy.Root() = CopyFormObject(tree.Root(), copy.Arena(), tree.Text());
    return copy;
}

bool HoldsObjectNamed(const TFormObject& object, std::string_view name) {
    if (!object.Name.empty() && SameText(object.Name, name))
        return true;
    return std::any_of(object.Children.begin(), object.Children.end(),
                       [&](const TFormObject& child) { return HoldsObjectNamed(child, name); });
}

void FaultInPages(void* memory, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    const auto at = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t begin = at & ~(PageBytes - 1);
    const std::uintptr_t end = (at + bytes) & ~(PageBytes - 1);
    if (begin < end)
        (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)memory;
    (void)bytes;
#endif
}

void AdviseHugePages(void* memory, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t HugePage = 2u << 20;
    const auto at = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t begin = (at + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t end = (at + bytes) & ~(HugePage - 1);
    if (begin < end)
        (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)memory;
    (void)bytes;
#endif
}
