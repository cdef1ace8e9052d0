#pragma once
// The plain tree of a form description (`object Name: TClass ... end`). The parser builds it
// and knows no classes; the loader turns it into components; the writer prints it back.
//
// The tree is lean, as a module of many megabytes makes millions of nodes: every node lives in
// one arena that the tree owns, lists of nodes are contiguous ranges of it, names and values
// are views of the text they were read from (a string is decoded into the arena only when
// its text is not its bytes: a doubled quote, a #code, a '+'), and each value holds only what
// its kind needs. A node keeps the byte offsets of the text it came from, so that an editor
// can replace one value and leave every other byte of a file as it was; the tree tells the
// line and column of an offset when asked.
//
// The tree holds the text it was parsed from, so that no view outlives its bytes; a node is
// valid while its tree is, a moved tree included. A tree made by hand (a binary reader, a
// test) makes its nodes and copies its bytes through its arena (TFormArena below); views of
// bytes that outlive the tree (string literals) may be used as they are.
#include "platform/forms/FormFloat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class TReleasedText;
enum class TReadBackReason;

// Line and column count from 1; the column counts characters, not bytes. Offset is the byte
// offset in the text. Of a binary form file, Line and Column are 0 and Offset names the byte.
struct TSourcePos {
    int Line = 1;
    int Column = 1;
    std::size_t Offset = 0;
};

// From the first byte of a construct up to, not including, the byte after it.
struct TSourceSpan {
    TSourcePos Begin;
    TSourcePos End;
};

// A node's place: byte offsets in its tree's text (TFormTree::Place gives lines and columns).
struct TFormSpan {
    std::uint32_t Begin = 0;
    std::uint32_t End = 0;
};

// A contiguous run of nodes in an arena: what range-for, size() and operator[] read.
template <class T> class TFormRange {
public:
    TFormRange() = default;
    TFormRange(T* data, std::size_t size) : FData(data), FSize(size) {}

    T* begin() { return FData; }
    T* end() { return FData + FSize; }
    const T* begin() const { return FData; }
    const T* end() const { return FData + FSize; }
    T* data() { return FData; }
    const T* data() const { return FData; }
    std::size_t size() const { return FSize; }
    bool empty() const { return FSize == 0; }
    T& operator[](std::size_t i) { return FData[i]; }
    const T& operator[](std::size_t i) const { return FData[i]; }
    T& at(std::size_t i) { return FData[Checked(i)]; }
    const T& at(std::size_t i) const { return FData[Checked(i)]; }
    T& front() { return FData[0]; }
    const T& front() const { return FData[0]; }
    T& back() { return FData[FSize - 1]; }
    const T& back() const { return FData[FSize - 1]; }

private:
    std::size_t Checked(std::size_t i) const {
        if (i >= FSize)
            throw std::out_of_range("form tree range index out of range");
        return i;
    }

    T* FData = nullptr;
    std::size_t FSize = 0;
};

// The storage of a tree's nodes and decoded bytes: blocks that are never moved or freed
// before the arena, so that every node and view stays where it was made. Nodes are never
// destroyed one by one: they hold nothing but views and ranges.
class TFormArena {
public:
    TFormArena() = default;
    // The moved-from arena is empty, as a new one: its blocks, and the room left in its last
    // one, are the other's now.
    TFormArena(TFormArena&& other) noexcept;
    TFormArena& operator=(TFormArena&& other) noexcept;
    TFormArena(const TFormArena&) = delete;
    TFormArena& operator=(const TFormArena&) = delete;

    // count nodes, each as a node of that type is made.
    template <class T> TFormRange<T> Make(std::size_t count) {
        static_assert(std::is_trivially_destructible_v<T>);
        if (count == 0)
            return {};
        T* p = static_cast<T*>(Allocate(sizeof(T) * count, alignof(T)));
        for (std::size_t i = 0; i < count; ++i)
            new (p + i) T();
        return {p, count};
    }
    // A copy of the nodes (shallow: their views and ranges are the same).
    template <class T> TFormRange<T> Copy(std::span<const T> nodes) {
        static_assert(std::is_trivially_destructible_v<T> && std::is_trivially_copyable_v<T>);
        if (nodes.empty())
            return {};
        T* p = static_cast<T*>(Allocate(sizeof(T) * nodes.size(), alignof(T)));
        for (std::size_t i = 0; i < nodes.size(); ++i)
            new (p + i) T(nodes[i]);
        return {p, nodes.size()};
    }
    template <class T> TFormRange<T> Copy(const std::vector<T>& nodes) { return Copy(std::span<const T>(nodes)); }
    // The nodes of a list that was built whole in a vector of its own (a large text's root's
    // children, thousands of them), kept where they are instead of copied: the vector lives as
    // long as the arena, its part beyond them never touched.
    template <class T> TFormRange<T> Adopt(std::vector<T>&& nodes) {
        static_assert(std::is_trivially_destructible_v<T>);
        if (nodes.empty())
            return {};
        auto held = std::make_unique<std::vector<T>>(std::move(nodes));
        const TFormRange<T> range(held->data(), held->size());
        FAdopted.push_back(std::unique_ptr<void, void (*)(void*)>(
            held.release(), [](void* vector) { delete static_cast<std::vector<T>*>(vector); }));
        FUsed += range.size() * sizeof(T);
        return range;
    }
    // A copy of the bytes, which lives as long as the arena.
    std::string_view Keep(std::string_view bytes);
    // Room for bytes bytes (to decode into), which lives as long as the arena.
    char* Bytes(std::size_t bytes) { return static_cast<char*>(Allocate(bytes, 1)); }

    // The memory the arena holds, in bytes, and the part of it handed out (the rest of its last
    // block is not touched, so takes no pages).
    std::size_t Reserved() const { return FReserved; }
    std::size_t Used() const { return FUsed; }
    // Makes the next block at least that large (a parser that knows its text's size).
    void Expect(std::size_t bytes) { FNextBlock = bytes; }
    // Ends every node and byte handed out, for a reader that reads one object at a time into
    // the same memory: its last block is kept for the next, the others are freed (all of them in
    // a build that checks memory, so that a node used after it is caught).
    void Clear();

    void* Allocate(std::size_t bytes, std::size_t align) {
        auto at = reinterpret_cast<std::uintptr_t>(FNext);
        const std::uintptr_t aligned = (at + (align - 1)) & ~static_cast<std::uintptr_t>(align - 1);
        if (FNext == nullptr || bytes == 0 || aligned + bytes > reinterpret_cast<std::uintptr_t>(FEnd))
            return AllocateInNewBlock(bytes, align);
        FUsed += aligned + bytes - at;
        FNext = reinterpret_cast<char*>(aligned + bytes);
        if (FNext > FFaulted)
            FaultIn();
        return reinterpret_cast<void*>(aligned);
    }

private:
    void* AllocateInNewBlock(std::size_t bytes, std::size_t align);
    // Faults in the pages of the next part of the block at once, ahead of the nodes made there.
    void FaultIn();

    struct TFreeBlock {
        void operator()(char* block) const;
    };
    std::vector<std::unique_ptr<char, TFreeBlock>> FBlocks;
    std::vector<std::unique_ptr<void, void (*)(void*)>> FAdopted;
    char* FNext = nullptr;
    char* FEnd = nullptr;
    char* FFaulted = nullptr; // the block's pages before it are faulted in
    std::size_t FReserved = 0;
    std::size_t FUsed = 0;
    std::size_t FNextBlock = 0;
};

enum class TFormValueKind : std::uint8_t {
    Integer,    // 12, -3, $1F
    Float,      // 1.5, -2.5E3, 12.34c (the suffix is kept in FloatSuffix)
    String,     // 'It''s', #65#66, 'a' + 'b' across lines; Text() is the UTF-8 result
    Identifier, // True, clRed, DataSource1, Form1.Table1 (dotted); Text() is it
    Set,        // [akLeft, akTop]; SetItems() are the names
    List,       // ( 'a' 'b' ); Items() are the values
    Collection, // <item ... end>; CollectionItems() are the items
    Binary,     // { 0A1B ... }; Bytes() are the decoded bytes
};

struct TFormProperty;
struct TFormCollectionItem;

// One value: its kind and that kind's data only. What another kind would hold reads as empty
// (0, an empty text, no items). A value is made by the static functions below, from views and
// ranges that live as long as the value is used (of the same tree's arena or text).
class TFormValue {
public:
    TFormValue() : FInteger(0) {}

    TFormValueKind Kind = TFormValueKind::Identifier;
    char FloatSuffix = 0; // 0, 's' (single), 'c' (currency), 'd' (date)
    TFormSpan Span;

    std::int64_t Integer() const { return Kind == TFormValueKind::Integer ? FInteger : 0; }
    // A float as a double, and as the extended it is held as (FormFloat.h).
    double Float() const { return Kind == TFormValueKind::Float ? Extended().ToDouble() : 0.0; }
    TFormFloat Extended() const {
        return Kind == TFormValueKind::Float ? TFormFloat{FMantissa, static_cast<std::uint16_t>(FSize)} : TFormFloat{};
    }
    // Of a string or an identifier.
    std::string_view Text() const {
        return Kind == TFormValueKind::String || Kind == TFormValueKind::Identifier ? View() : std::string_view();
    }
    std::string_view Bytes() const { return Kind == TFormValueKind::Binary ? View() : std::string_view(); }
    TFormRange<const std::string_view> SetItems() const { return RangeOf<std::string_view>(TFormValueKind::Set); }
    TFormRange<const TFormValue> Items() const { return RangeOf<TFormValue>(TFormValueKind::List); }
    TFormRange<const TFormCollectionItem> CollectionItems() const {
        return RangeOf<TFormCollectionItem>(TFormValueKind::Collection);
    }

    static TFormValue OfInteger(std::int64_t value) {
        TFormValue v(TFormValueKind::Integer);
        v.FInteger = value;
        return v;
    }
    static TFormValue OfFloat(double value, char suffix = 0) { return OfFloat(TFormFloat::OfDouble(value), suffix); }
    static TFormValue OfFloat(TFormFloat value, char suffix = 0) {
        TFormValue v(TFormValueKind::Float);
        v.FMantissa = value.Mantissa;
        v.FSize = value.SignExponent;
        v.FloatSuffix = suffix;
        return v;
    }
    static TFormValue OfString(std::string_view text) { return OfView(TFormValueKind::String, text); }
    static TFormValue OfIdentifier(std::string_view text) { return OfView(TFormValueKind::Identifier, text); }
    static TFormValue OfBinary(std::string_view bytes) { return OfView(TFormValueKind::Binary, bytes); }
    static TFormValue OfSet(TFormRange<std::string_view> items) { return OfRange(TFormValueKind::Set, items); }
    static TFormValue OfList(TFormRange<TFormValue> items) { return OfRange(TFormValueKind::List, items); }
    static TFormValue OfCollection(TFormRange<TFormCollectionItem> items) {
        return OfRange(TFormValueKind::Collection, items);
    }

private:
    explicit TFormValue(TFormValueKind kind) : Kind(kind), FInteger(0) {}

    static TFormValue OfView(TFormValueKind kind, std::string_view text) {
        TFormValue v(kind);
        v.FData = text.data();
        v.FSize = static_cast<std::uint32_t>(text.size());
        return v;
    }
    template <class T> static TFormValue OfRange(TFormValueKind kind, TFormRange<T> items) {
        TFormValue v(kind);
        v.FData = items.data();
        v.FSize = static_cast<std::uint32_t>(items.size());
        return v;
    }
    std::string_view View() const { return FSize == 0 ? std::string_view() : std::string_view(FChars, FSize); }
    template <class T> TFormRange<const T> RangeOf(TFormValueKind kind) const {
        if (Kind != kind || FSize == 0)
            return {};
        return {static_cast<const T*>(FData), FSize};
    }

    // Bytes or items (at most 64 MiB of a string or binary value; a range's count); of a float,
    // its sign and exponent.
    std::uint32_t FSize = 0;
    union {
        std::int64_t FInteger;
        std::uint64_t FMantissa;
        const char* FChars;
        const void* FData;
    };
};

// Whether the value is the identifier nil, in any case: no component, no method.
bool IsNil(const TFormValue& value);

// Its name is a view of its tree's text, which tells where it stands (TFormTree::NameSpan).
struct TFormProperty {
    std::string_view Name; // dotted: Font.Name, FieldMapping.ItemMapping.DataField
    TFormValue Value;
};

struct TFormCollectionItem {
    std::optional<std::int64_t> Order; // item [n]
    TFormRange<TFormProperty> Properties;
    TFormSpan Span;
};

enum class TFormObjectKind : std::uint8_t { Object, Inherited, Inline };

struct TFormObject {
    TFormObjectKind Kind = TFormObjectKind::Object;
    std::string_view Name; // empty for an unnamed object (`object TLabel`)
    std::string_view ClassName;
    std::optional<std::int64_t> Position; // object Name: TClass [n]
    TFormRange<TFormProperty> Properties;
    TFormRange<TFormObject> Children;
    TFormSpan HeaderSpan; // the `object Name: TClass [n]` line
    TFormSpan Span;       // from `object` to the end of `end`
};

// The nodes of the lists a reader (the parser, the binary reader) is reading, each list's at
// the top of its kind's stack until the list is complete; Take then moves them into the arena
// as one range. Nodes of one kind are pushed and taken last in, first out (a child's properties
// are taken before its parent's go on), so that each list of the tree is made once, at its
// final size, in one place.
struct TFormListStacks {
    explicit TFormListStacks(TFormArena& arena) : Arena(arena) {}

    // The nodes pushed on stack since mark, as a range of the arena.
    template <class T> TFormRange<T> Take(std::vector<T>& stack, std::size_t mark) {
        TFormRange<T> range = Arena.Copy(std::span<const T>(stack.data() + mark, stack.size() - mark));
        stack.resize(mark);
        return range;
    }
    // The same for the nodes of the whole stack, the last list of a read (its root's): the
    // arena keeps the stack, which is left empty.
    template <class T> TFormRange<T> TakeAll(std::vector<T>& stack) { return Arena.Adopt(std::move(stack)); }

    TFormArena& Arena;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Objects;
    std::vector<TFormValue> Values;
    std::vector<TFormCollectionItem> Items;
    std::vector<std::string_view> SetItems;
};

// A tree: its root object, the arena of its nodes and the text (or binary file) they view.
// Moving a tree keeps every node and view valid; a tree is not copied (CopyFormTree does).
class TFormTree {
public:
    // An empty tree to build by hand: a root of no name and class, no text.
    TFormTree();
    // A tree of that text (or binary file), whose root the reader fills.
    TFormTree(std::shared_ptr<const std::string> text, bool binary);
    TFormTree(TFormTree&&) noexcept;
    TFormTree& operator=(TFormTree&&) noexcept;
    TFormTree(const TFormTree&) = delete;
    TFormTree& operator=(const TFormTree&) = delete;
    ~TFormTree();

    const TFormObject& Root() const { return FRoot; }
    TFormObject& Root() { return FRoot; }
    const TFormObject* operator->() const { return &FRoot; }
    TFormObject* operator->() { return &FRoot; }
    const TFormObject& operator*() const { return FRoot; }

    // The text the spans index (a binary file's bytes for a binary tree; empty when built).
    const std::string& Text() const { return *FText; }
    const std::shared_ptr<const std::string>& SharedText() const { return FText; }
    bool Binary() const { return FBinary; }
    // For an editor that changed the text's bytes (in place, or in another string it gives) and
    // moved the nodes to them (FormTreeMove.h): lines are counted anew.
    void ReplaceText(std::shared_ptr<const std::string> text);
    // For a text whose parts the reader gave back (ReleasedText.h): the tree brings back what it
    // reads itself (Position, Line, SpanText, NeedText), and counts lines from its marks.
    void UseReleasedText(std::shared_ptr<const TReleasedText> released) { FReleased = std::move(released); }
    const std::shared_ptr<const TReleasedText>& ReleasedText() const { return FReleased; }
    // Makes sure the bytes of the text in [begin, end) are there, for a reader of the text itself
    // rather than of the tree (a parser of a part of it).
    void NeedText(std::size_t begin, std::size_t end, TReadBackReason reason) const;

    // The line and column of a byte offset of the text (Line and Column 0 for a binary file).
    TSourcePos Position(std::uint32_t offset) const;
    TSourceSpan Place(TFormSpan span) const { return {Position(span.Begin), Position(span.End)}; }
    // Its line alone (0 for a binary file): quick for offsets asked in the text's order.
    int Line(std::uint32_t offset) const;
    // The bytes of the text that the span covers (empty where it does not fit the text).
    std::string_view SpanText(TFormSpan span) const;
    // A property's name (of a binary file: its length byte and bytes), and the span from there
    // to the end of its value; the name's begins at 0 for a name that is no view of the text.
    TFormSpan NameSpan(const TFormProperty& property) const;
    TFormSpan Span(const TFormProperty& property) const { return {NameSpan(property).Begin, property.Value.Span.End}; }

    TFormArena& Arena() { return FArena; }
    // The memory the tree takes beside its text: the arena's part handed out, and the line index.
    std::size_t MemoryBytes() const;

private:
    void IndexLines() const;

    std::shared_ptr<const std::string> FText;
    std::shared_ptr<const TReleasedText> FReleased;
    TFormArena FArena;
    TFormObject FRoot;
    bool FBinary = false;
    // The offset of each line's first byte, made when a line is asked for backwards.
    mutable std::vector<std::uint32_t> FLineStarts;
    mutable std::size_t FLastLine = 0; // the index of the line last asked for
    // Before the index is made: the line breaks before FCountedTo.
    mutable std::uint32_t FCountedTo = 0;
    mutable std::size_t FCountedLines = 0;
    std::size_t LineIndex(std::uint32_t offset) const;
};

// A value that owns its storage: what is made outside any tree (a value of a property, a value
// an editor is given). Copying copies its nodes and bytes. It reads as a TFormValue only while
// it lives: a temporary gives none, as the value would outlive its storage.
class TFormOwnedValue {
public:
    TFormOwnedValue() = default;
    TFormOwnedValue(TFormOwnedValue&&) noexcept = default;
    TFormOwnedValue& operator=(TFormOwnedValue&&) noexcept = default;
    TFormOwnedValue(const TFormOwnedValue& other);
    TFormOwnedValue& operator=(const TFormOwnedValue& other);
    // A deep copy of value into a storage of its own.
    explicit TFormOwnedValue(const TFormValue& value);

    const TFormValue& operator*() const { return FValue; }
    const TFormValue* operator->() const { return &FValue; }
    operator const TFormValue&() const& { return FValue; }
    operator const TFormValue&() const&& = delete;
    const TFormValue& Value() const { return FValue; }

    // To build one: nodes and bytes from Arena(), then Set.
    TFormArena& Arena() { return FArena; }
    void Set(const TFormValue& value) { FValue = value; }

private:
    TFormArena FArena;
    TFormValue FValue;
};

// Asks the system to back the whole huge pages within the bytes from memory with huge pages,
// where it has them: a hint, never a failure.
void AdviseHugePages(void* memory, std::size_t bytes);

// Faults in the pages that hold the bytes from memory, those of a part page at its end left out,
// in one call (where the system has it; a hint, never a failure): memory about to be written
// in full, whose pages would otherwise fault one by one.
void FaultInPages(void* memory, std::size_t bytes);

// Whether the object, or an object it holds at any depth, has that name (in any case); an
// unnamed object has none.
bool HoldsObjectNamed(const TFormObject& object, std::string_view name);

// Deep copies into arena: every range and every byte anew, so that the copy outlives the tree
// it came from; but views of shared (the bytes of a text the copy holds too) stay views.
TFormValue CopyFormValue(const TFormValue& value, TFormArena& arena, std::string_view shared = {});
TFormProperty CopyFormProperty(const TFormProperty& property, TFormArena& arena, std::string_view shared = {});
TFormObject CopyFormObject(const TFormObject& object, TFormArena& arena, std::string_view shared = {});
// A tree of its own with the same nodes, text and spans.
TFormTree CopyFormTree(const TFormTree& tree);
