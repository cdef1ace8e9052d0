#include "platform/forms/FormParser.h"

#include "platform/forms/FormLexer.h"
#include "platform/rtl/ReleasedText.h"
#include "platform/rtl/TextPosition.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// s equals the lowercase keyword, without regard to the case of A to Z.
template <std::size_t Size> bool IsKeywordText(std::string_view s, const char (&keyword)[Size]) {
    constexpr std::size_t length = Size - 1;
    if (s.size() != length)
        return false;
    // A keyword is lowercase letters: a byte is one of them in either case when it equals it
    // with its case bit set (no other byte does). A keyword of up to 8 letters is told by one
    // word of them.
    if constexpr (length <= sizeof(std::uint64_t)) {
        constexpr char caseBits[sizeof(std::uint64_t)] = {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
        std::uint64_t word = 0;
        std::uint64_t key = 0;
        std::uint64_t mask = 0;
        std::memcpy(&word, s.data(), length);
        std::memcpy(&key, keyword, length);
        std::memcpy(&mask, caseBits, length);
        return (word | mask) == key;
    } else {
        for (std::size_t i = 0; i < length; ++i)
            if ((s[i] | 0x20) != keyword[i])
                return false;
        return true;
    }
}

class TFormParser {
public:
    // base: the offset in the whole text of text's first byte, for a part of a text that was
    // read whole before (its spans are then those of the whole).
    TFormParser(std::string_view text, const std::string& fileName, TFormArena& arena, std::uint32_t base = 0)
        : FLexer(text, fileName, TFormLexer::ForTree), FArena(arena), FBase(base) {
        FStacks.Properties.reserve(256);
        FStacks.Objects.reserve(256);
        FStacks.Values.reserve(256);
        FStacks.Items.reserve(64);
        FStacks.SetItems.reserve(64);
        Advance();
    }

    void ParseRoot(TFormObject& root) {
        // The root's children wait on the stack until its end: room for as many as a text of
        // that size is likely to hold spares copying them as the stack grows (pages not reached
        // are never touched).
        FStacks.Objects.reserve(std::max<std::size_t>(256, FLexer.SourceText().size() / 160));
        // A large text's stack of the root's children then faults in 512 times fewer steps.
        AdviseHugePages(FStacks.Objects.data(), FStacks.Objects.capacity() * sizeof(TFormObject));
        if (!IsHeaderKeyword())
            Expected("'object', 'inherited' or 'inline'");
        ParseObject(root, 1);
        if (FTok.Kind != TFormTokenKind::EndOfFile)
            Expected("end of file");
    }

    // The root read one child at a time (TFormObjectStream): first its header and properties,
    // into properties' arena, then each child into the parser's arena, then its end, each with
    // the errors ParseRoot would raise there.
    void ParseRootHead(TFormObject& root, TFormArena& properties) {
        if (!IsHeaderKeyword())
            Expected("'object', 'inherited' or 'inline'");
        if (ParseHeader(root, 1))
            Advance();
        const std::size_t mark = FStacks.Properties.size();
        if (NextInBody(false) == TBodyPart::Properties)
            ParseProperties(1);
        // The parser's arena holds the children that come next, one at a time: the root's
        // properties are copied whole into properties' arena, their views of the text kept.
        std::vector<TFormProperty> own;
        own.reserve(FStacks.Properties.size() - mark);
        for (std::size_t i = mark; i < FStacks.Properties.size(); ++i)
            own.push_back(CopyFormProperty(FStacks.Properties[i], properties, FLexer.SourceText()));
        FStacks.Properties.resize(mark);
        root.Properties = properties.Copy(own);
    }
    // false at the root's end, which then spans its whole text.
    bool ParseRootChild(TFormObject& child, TFormObject& root, bool first) {
        if (NextInBody(!first) == TBodyPart::End) {
            root.Span = TFormSpan{root.HeaderSpan.Begin, End()};
            Advance();
            if (FTok.Kind != TFormTokenKind::EndOfFile)
                Expected("end of file");
            return false;
        }
        ParseObject(child, 2);
        return true;
    }

    // An object alone, as a part of a text read whole before.
    void ParseAlone(TFormObject& object, int depth) {
        if (!IsHeaderKeyword())
            Expected("'object', 'inherited' or 'inline'");
        ParseObject(object, depth);
    }

    // Whether a string held a zero byte (FormLexer.h).
    bool HeldZeroByte() const { return FLexer.HeldZeroByte(); }

private:
    // The one place that reads a token, with the lexer's common tokens inlined: one call
    // per token, within this file.
    [[gnu::noinline]] void Advance() { FLexer.Next(FTok); }

    [[noreturn]] void Fail(const std::string& reason) { FLexer.Error(FTok.Span.Begin, reason); }
    [[noreturn]] void Expected(const std::string& what) {
        Fail("expected " + what + " but found " + TFormLexer::Describe(FTok));
    }

    std::uint32_t Offset(const TSourcePos& pos) const { return FBase + static_cast<std::uint32_t>(pos.Offset); }
    std::uint32_t Begin() const { return Offset(FTok.Span.Begin); }
    std::uint32_t End() const { return Offset(FTok.Span.End); }

    bool IsSymbol(char c) const { return FTok.Kind == TFormTokenKind::Symbol && FTok.Symbol == c; }
    template <std::size_t Size> bool IsKeyword(const char (&keyword)[Size]) const {
        return FTok.Kind == TFormTokenKind::Identifier && IsKeywordText(FTok.Text, keyword);
    }
    bool IsHeaderKeyword() const { return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline"); }
    // A keyword that a '=' follows names a property.
    bool NextIsEquals() { return FLexer.NextIsEquals(); }
    bool AtEnd() { return IsKeyword("end") && !NextIsEquals(); }
    bool AtChildHeader() { return IsHeaderKeyword() && !NextIsEquals(); }
    bool IsSimpleIdentifier() const {
        return FTok.Kind == TFormTokenKind::Identifier && FTok.Text.find('.') == std::string_view::npos;
    }
    bool AtValueStart() const {
        switch (FTok.Kind) {
        case TFormTokenKind::Integer:
        case TFormTokenKind::Float:
        case TFormTokenKind::String:
        case TFormTokenKind::Binary:
        case TFormTokenKind::Identifier:
            return true;
        case TFormTokenKind::Symbol:
            return FTok.Symbol == '[' || FTok.Symbol == '(' || FTok.Symbol == '<';
        default:
            return false;
        }
    }
    void CheckDepth(int depth) {
        if (depth > MaxFormNestingDepth)
            Fail("nesting deeper than 256 levels");
    }

    // [n] after a header or an item; its '[' is taken. Returns the end of the ']'.
    std::uint32_t ParseIndex(std::optional<std::int64_t>& index) {
        Advance();
        if (FTok.Kind != TFormTokenKind::Integer)
            Expected("an integer");
        index = FTok.Integer;
        Advance();
        if (!IsSymbol(']'))
            Expected("']'");
        const std::uint32_t end = End();
        Advance();
        return end;
    }

    // FTok is the header's keyword. Whether the token after the header is yet to be read (after
    // the common `Name: TClass` read at once, for the caller to read the first line at once).
    bool ParseHeader(TFormObject& obj, int depth) {
        CheckDepth(depth);
        const std::uint32_t begin = Begin();
        obj.Kind = IsKeyword("object")   ? TFormObjectKind::Object
                   : IsKeyword("inline") ? TFormObjectKind::Inline
                                         : TFormObjectKind::Inherited;
        std::uint32_t headerEnd = 0;
        if (FLexer.NextIsNameAndClass(obj.Name, obj.ClassName)) {
            headerEnd = FBase + static_cast<std::uint32_t>(obj.ClassName.data() + obj.ClassName.size() -
                                                           FLexer.SourceText().data());
            std::size_t at = 0;
            const bool index = FLexer.NextIsSymbol('[', at);
            if (index)
                headerEnd = ParseIndex(obj.Position);
            obj.HeaderSpan = TFormSpan{begin, headerEnd};
            return !index;
        }
        Advance();
        if (!IsSimpleIdentifier())
            Expected("an object name or class name");
        const std::string_view first = FTok.Text;
        headerEnd = End();
        Advance();
        if (IsSymbol(':')) {
            Advance();
            if (!IsSimpleIdentifier())
                Expected("a class name");
            obj.Name = first;
            obj.ClassName = FTok.Text;
            headerEnd = End();
            Advance();
        } else {
            obj.ClassName = first;
        }
        if (IsSymbol('['))
            headerEnd = ParseIndex(obj.Position);
        obj.HeaderSpan = TFormSpan{begin, headerEnd};
        return false;
    }

    enum class TBodyPart { Properties, Child, End };
    // What FTok starts in an object's body; an error for anything else. children: whether a
    // child came before.
    TBodyPart NextInBody(bool children) {
        if (FTok.Kind == TFormTokenKind::Identifier) {
            if (AtEnd())
                return TBodyPart::End;
            if (AtChildHeader())
                return TBodyPart::Child;
            if (children)
                Fail("expected 'object', 'inherited', 'inline' or 'end' but found property " +
                     TFormLexer::Describe(FTok) + " (properties must come before child objects)");
            return TBodyPart::Properties;
        }
        if (FTok.Kind == TFormTokenKind::EndOfFile)
            Expected("'end'");
        Expected(children ? "'object', 'inherited', 'inline' or 'end'" : "a property name, 'object' or 'end'");
    }

    void ParseObject(TFormObject& obj, int depth) {
        const bool unread = ParseHeader(obj, depth);
        const std::uint32_t begin = obj.HeaderSpan.Begin;
        const std::size_t propertiesMark = FStacks.Properties.size();
        const std::size_t childrenMark = FStacks.Objects.size();
        if (unread) {
            // Most objects start with a line `Name = value` of one token, read at once.
            TFormProperty first;
            const TFormLexer::TLineRead line = FLexer.NextIsSimpleProperty(first.Name, first.Value, FBase, FTok);
            if (line == TFormLexer::TLineRead::Property)
                ParseProperties(depth, &first);
            else if (line == TFormLexer::TLineRead::Nothing)
                Advance();
        }
        for (;;) {
            const TBodyPart part = NextInBody(FStacks.Objects.size() != childrenMark);
            if (part == TBodyPart::End)
                break;
            if (part == TBodyPart::Child) {
                TFormObject child;
                ParseObject(child, depth + 1);
                FStacks.Objects.push_back(child);
                if (depth == 1)
                    FaultInRootChildren();
                continue;
            }
            ParseProperties(depth);
        }
        obj.Span = TFormSpan{begin, End()};
        obj.Properties = FStacks.Take(FStacks.Properties, propertiesMark);
        // The root of a whole text (depth 1, nothing beneath its children on the stack) keeps
        // them where they were read: the stack was made for as many as a text of that size holds.
        obj.Children = depth == 1 && childrenMark == 0 ? FStacks.TakeAll(FStacks.Objects)
                                                       : FStacks.Take(FStacks.Objects, childrenMark);
        Advance();
    }

    // The root's children stay on their stack (ParseRoot made room for them): its pages are
    // faulted in a part at a time ahead of them, as the arena's are (TFormArena::FaultIn). A
    // stack of huge pages faults in few steps anyway.
    void FaultInRootChildren() {
        constexpr std::size_t Part = 64u << 10;
        std::vector<TFormObject>& stack = FStacks.Objects;
        const auto begin = reinterpret_cast<std::uintptr_t>(stack.data());
        const auto next = reinterpret_cast<std::uintptr_t>(stack.data() + stack.size());
        const auto room = reinterpret_cast<std::uintptr_t>(stack.data() + stack.capacity());
        if (room - begin >= (2u << 20))
            return;
        if (FRootChildrenFaulted < begin || FRootChildrenFaulted > room) // the stack moved
            FRootChildrenFaulted = next;
        if (next + sizeof(TFormObject) <= FRootChildrenFaulted)
            return;
        const std::uintptr_t to = std::min(next + Part, room);
        FaultInPages(reinterpret_cast<void*>(FRootChildrenFaulted), to - FRootChildrenFaulted);
        FRootChildrenFaulted = to;
    }

    // The run of properties from FTok (a property's name) up to the next token that is not one:
    // 'end', a child's header or anything else. first: the run's first property when it was
    // read at once, the token after it yet to be read.
    void ParseProperties(int depth, const TFormProperty* first = nullptr) {
        do {
            TFormProperty prop;
            // Whether the token after the value is yet to be read: then the lines that follow,
            // most of them `Name = value` of one token, are read at once, without a token for
            // each name.
            bool unread = true;
            if (first != nullptr) {
                prop = *first;
                first = nullptr;
            } else {
                prop.Name = FTok.Text;
                unread = FLexer.NextIsSimpleValue(prop.Value, FBase) || !ParseProperty(prop, depth);
            }
            for (;;) {
                FStacks.Properties.push_back(prop);
                if (!unread)
                    break;
                const TFormLexer::TLineRead line = FLexer.NextIsSimpleProperty(prop.Name, prop.Value, FBase, FTok);
                if (line == TFormLexer::TLineRead::Property)
                    continue;
                if (line == TFormLexer::TLineRead::Nothing)
                    Advance();
                break;
            }
        } while (FTok.Kind == TFormTokenKind::Identifier && !AtEnd() && !AtChildHeader());
    }

    // FTok is the property's name. Whether the token after the value is read (it is not after
    // a set read at once).
    bool ParseProperty(TFormProperty& prop, int depth) {
        prop.Name = FTok.Text;
        // The '=' and a set's '[' are taken without a token of their own.
        std::size_t at = 0;
        if (!FLexer.NextIsSymbol('=', at)) {
            Advance();
            if (!IsSymbol('='))
                Expected("'='");
        }
        if (FLexer.NextIsSymbol('[', at))
            return ParseSet(prop.Value, FBase + static_cast<std::uint32_t>(at));
        Advance();
        ParseValue(prop.Value, depth);
        return true;
    }

    // depth is that of the object or collection that holds the value.
    void ParseValue(TFormValue& value, int depth) {
        const TFormSpan span{Begin(), End()};
        switch (FTok.Kind) {
        case TFormTokenKind::Integer:
            value = TFormValue::OfInteger(FTok.Integer);
            break;
        case TFormTokenKind::Float:
            value = TFormValue::OfFloat(FTok.Extended, FTok.FloatSuffix);
            break;
        case TFormTokenKind::String:
            value = TFormValue::OfString(FTok.IsPlain ? FTok.Plain : FArena.Keep(FTok.Value));
            break;
        case TFormTokenKind::Binary:
            value = TFormValue::OfBinary(FArena.Keep(FTok.Value));
            break;
        case TFormTokenKind::Identifier:
            value = TFormValue::OfIdentifier(FTok.Text);
            break;
        case TFormTokenKind::Symbol:
            if (FTok.Symbol == '[') {
                if (!ParseSet(value, Begin()))
                    Advance();
                return;
            }
            if (FTok.Symbol == '(')
                return ParseList(value, depth + 1);
            if (FTok.Symbol == '<')
                return ParseCollection(value, depth + 1);
            Expected("a value");
        default:
            Expected("a value");
        }
        value.Span = span;
        Advance();
    }

    // The set's '[' is taken, at begin. Whether the token after its ']' is read: it is not
    // after a set read at once, for the caller to read the next line at once too.
    bool ParseSet(TFormValue& value, std::uint32_t begin) {
        const std::size_t mark = FStacks.SetItems.size();
        std::size_t stop = 0;
        if (FLexer.NextIsSimpleSet(FStacks.SetItems, stop)) {
            value = TFormValue::OfSet(FStacks.Take(FStacks.SetItems, mark));
            value.Span = TFormSpan{begin, FBase + static_cast<std::uint32_t>(stop)};
            return false;
        }
        Advance();
        if (!IsSymbol(']')) {
            for (;;) {
                if (FTok.Kind != TFormTokenKind::Identifier && FTok.Kind != TFormTokenKind::Integer)
                    Expected("a set element");
                FStacks.SetItems.push_back(FTok.Text);
                Advance();
                if (IsSymbol(']'))
                    break;
                if (!IsSymbol(','))
                    Expected("',' or ']'");
                Advance();
            }
        }
        value = TFormValue::OfSet(FStacks.Take(FStacks.SetItems, mark));
        value.Span = TFormSpan{begin, End()};
        Advance();
        return true;
    }

    void ParseList(TFormValue& value, int depth) {
        CheckDepth(depth);
        const std::uint32_t begin = Begin();
        const std::size_t mark = FStacks.Values.size();
        Advance();
        while (!IsSymbol(')')) {
            if (FTok.Kind == TFormTokenKind::EndOfFile)
                Expected("')'");
            if (!AtValueStart())
                Expected("a value or ')'");
            TFormValue item;
            ParseValue(item, depth);
            FStacks.Values.push_back(item);
        }
        value = TFormValue::OfList(FStacks.Take(FStacks.Values, mark));
        value.Span = TFormSpan{begin, End()};
        Advance();
    }

    void ParseCollection(TFormValue& value, int depth) {
        CheckDepth(depth);
        const std::uint32_t begin = Begin();
        const std::size_t mark = FStacks.Items.size();
        Advance();
        while (!IsSymbol('>')) {
            if (!IsKeyword("item"))
                Expected("'item' or '>'");
            TFormCollectionItem item;
            item.Span.Begin = Begin();
            Advance();
            if (IsSymbol('['))
                ParseIndex(item.Order);
            const std::size_t propertiesMark = FStacks.Properties.size();
            if (FTok.Kind == TFormTokenKind::Identifier && !AtEnd())
                ParseProperties(depth);
            if (!AtEnd()) {
                if (FTok.Kind == TFormTokenKind::EndOfFile)
                    Expected("'end'");
                Expected("a property name or 'end'");
            }
            item.Span.End = End();
            item.Properties = FStacks.Take(FStacks.Properties, propertiesMark);
            FStacks.Items.push_back(item);
            Advance();
        }
        value = TFormValue::OfCollection(FStacks.Take(FStacks.Items, mark));
        value.Span = TFormSpan{begin, End()};
        Advance();
    }

    TFormLexer FLexer;
    TFormToken FTok;
    TFormArena& FArena;
    std::uint32_t FBase = 0;
    TFormListStacks FStacks{FArena};
    std::uintptr_t FRootChildrenFaulted = 0;
};

} // namespace

namespace {

// A file in a format this parser does not read is named as such, instead of an error about its
// first bytes as if they were text.
void CheckEncoding(std::string_view text, const std::string& fileName) {
    const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 256u; };
    const bool bigEndianBom = byte(0) == 0xFE && byte(1) == 0xFF;
    const bool littleEndianBom = byte(0) == 0xFF && byte(1) == 0xFE;
    // Without a byte-order mark, ASCII text in UTF-16 has a zero byte in every other place.
    const bool bigEndianText = byte(0) == 0 && byte(1) != 0 && byte(1) < 0x80 && byte(2) == 0 && byte(3) != 0;
    const bool littleEndianText = byte(0) != 0 && byte(0) < 0x80 && byte(1) == 0 && byte(2) != 0 && byte(3) == 0;
    if (littleEndianBom || littleEndianText)
        throw EParserError(
            fileName, 1, 1,
            "the file is in UTF-16 (little-endian); a form description is read in UTF-8 or the ANSI code page");
    if (bigEndianBom || bigEndianText)
        throw EParserError(
            fileName, 1, 1,
            "the file is in UTF-16 (big-endian); a form description is read in UTF-8 or the ANSI code page");
}

void CheckZeroBytes(std::string_view text, const std::string& fileName) {
    const std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos) {
        const TTextPosition at = TextPositionAt(text, zero);
        throw EParserError(fileName, at.Line, at.Column,
                           "invalid character #0 at offset " + std::to_string(zero) +
                               ": the file holds binary data, not a form description");
    }
}

// The text a parse starts on (an empty one for none), once its encoding is one a form
// description is read in and it fits the nodes' 32-bit offsets, which no file the host reads
// comes near.
std::shared_ptr<const std::string> ReadableText(std::shared_ptr<const std::string> text, const std::string& fileName) {
    if (!text)
        text = std::make_shared<const std::string>();
    CheckEncoding(*text, fileName);
    if (text->size() >= std::numeric_limits<std::uint32_t>::max()) {
        CheckZeroBytes(*text, fileName);
        throw EParserError(fileName, 1, 1, "the text is larger than 4 GiB");
    }
    return text;
}

} // namespace

TFormTree ParseFormText(std::shared_ptr<const std::string> text, const std::string& fileName) {
    text = ReadableText(std::move(text), fileName);
    TFormTree tree(text, false);
    // A tree of many objects takes about twice its text. A text of up to a few megabytes gets
    // one block for all of it, of huge pages when that is large: its pages fault in fewer steps
    // than those of blocks that grow from small ones (the part a text of few nodes leaves
    // untouched takes no memory). A larger text's blocks grow to the largest size anyway.
    if (text->size() <= (2u << 20))
        tree.Arena().Expect(text->size() / 4 * 9);
    // A zero byte anywhere names the file as binary, before any other error. The tokens meet
    // one as an invalid character, but for one in a string: the text is searched for one only
    // when the parse fails (from its first token on) or a string held one, instead of a pass
    // over all of it first.
    bool heldZeroByte = false;
    try {
        TFormParser parser(*text, fileName, tree.Arena());
        parser.ParseRoot(tree.Root());
        heldZeroByte = parser.HeldZeroByte();
    } catch (...) {
        CheckZeroBytes(*text, fileName);
        throw;
    }
    if (heldZeroByte)
        CheckZeroBytes(*text, fileName);
    return tree;
}

struct TFormObjectStream::TState {
    TState(std::shared_ptr<const std::string> text, const std::string& fileName)
        : Head(text, false), Parser(*text, fileName, Scratch), FileName(fileName) {}

    // What the parser raises, but that a text with a zero byte is named as binary first, as
    // ParseFormText names it: the text is searched for one only when the parse fails or a
    // string held one, instead of a pass over all of it before the first child.
    template <class F> void Read(F&& read) {
        try {
            read();
        } catch (...) {
            CheckZeroBytes(Head.Text(), FileName);
            throw;
        }
        if (Parser.HeldZeroByte())
            CheckZeroBytes(Head.Text(), FileName);
    }

    TFormTree Head;
    TFormArena Scratch;
    TFormParser Parser;
    std::string FileName;
    TFormObject Child;
    bool First = true;
};

TFormObjectStream::TFormObjectStream(std::shared_ptr<const std::string> text, const std::string& fileName) {
    text = ReadableText(std::move(text), fileName);
    try {
        // The parser reads its first token as it is made.
        FState = std::make_unique<TState>(text, fileName);
    } catch (...) {
        CheckZeroBytes(*text, fileName);
        throw;
    }
    try {
        FState->Read([&] { FState->Parser.ParseRootHead(FState->Head.Root(), FState->Head.Arena()); });
    } catch (...) {
        FFailed = true;
        throw;
    }
}

TFormObjectStream::~TFormObjectStream() = default;

const TFormTree& TFormObjectStream::Head() const { return FState->Head; }

TFormTree& TFormObjectStream::Head() { return FState->Head; }

const TFormObject* TFormObjectStream::Next() {
    if (FEnded || FFailed)
        return nullptr;
    TState& state = *FState;
    state.Scratch.Clear();
    state.Child = TFormObject{};
    bool child = false;
    try {
        const bool first = state.First;
        state.First = false;
        state.Read([&] { child = state.Parser.ParseRootChild(state.Child, state.Head.Root(), first); });
    } catch (...) {
        FFailed = true;
        throw;
    }
    if (child)
        return &state.Child;
    FEnded = true;
    state.Scratch.Clear();
    return nullptr;
}

void TFormObjectStream::Finish() {
    while (Next() != nullptr) {
    }
}

TFormObject ParseFormObjectAt(const TFormTree& tree, TFormSpan span, TFormArena& arena) {
    const std::string& text = tree.Text();
    if (tree.Binary() || span.Begin >= span.End || span.End > text.size())
        throw std::out_of_range("no object of the text stands there");
    tree.NeedText(span.Begin, span.End, TReadBackReason::Part);
    const std::string_view part(text.data() + span.Begin, span.End - span.Begin);
    TFormParser parser(part, std::string(), arena, span.Begin);
    TFormObject object;
    parser.ParseAlone(object, 2);
    return object;
}

TFormTree ParseFormText(std::string text, const std::string& fileName) {
    return ParseFormText(std::make_shared<const std::string>(std::move(text)), fileName);
}
