#include "platform/classes/FormParser.h"

#include "platform/classes/FormLexer.h"

#include <algorithm>

namespace {

// s equals the lowercase keyword, without regard to the case of A to Z.
bool IsKeywordText(std::string_view s, std::string_view keyword) {
    if (s.size() != keyword.size())
        return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != keyword[i])
            return false;
    }
    return true;
}

class TFormParser {
public:
    TFormParser(std::string_view text, const std::string& fileName) : FLexer(text, fileName) { Advance(); }

    TFormObject ParseRoot() {
        if (!IsHeaderKeyword())
            Expected("'object', 'inherited' or 'inline'");
        TFormObject root;
        ParseObject(root, 1);
        if (FTok.Kind != TFormTokenKind::EndOfFile)
            Expected("end of file");
        return root;
    }

private:
    void Advance() { FLexer.Next(FTok); }

    [[noreturn]] void Fail(const std::string& reason) { FLexer.Error(FTok.Span.Begin, reason); }
    [[noreturn]] void Expected(const std::string& what) {
        Fail("expected " + what + " but found " + TFormLexer::Describe(FTok));
    }

    bool IsSymbol(char c) const { return FTok.Kind == TFormTokenKind::Symbol && FTok.Symbol == c; }
    bool IsKeyword(std::string_view keyword) const {
        return FTok.Kind == TFormTokenKind::Identifier && IsKeywordText(FTok.Text, keyword);
    }
    bool IsHeaderKeyword() const { return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline"); }
    // A keyword that a '=' follows names a property.
    bool NextIsEquals() {
        const TFormToken& next = FLexer.Peek();
        return next.Kind == TFormTokenKind::Symbol && next.Symbol == '=';
    }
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

    // [n] after a header or an item; FTok is the '['. Returns the end of the ']'.
    TSourcePos ParseIndex(std::optional<std::int64_t>& index) {
        Advance();
        if (FTok.Kind != TFormTokenKind::Integer)
            Expected("an integer");
        index = FTok.Integer;
        Advance();
        if (!IsSymbol(']'))
            Expected("']'");
        const TSourcePos end = FTok.Span.End;
        Advance();
        return end;
    }

    void ParseObject(TFormObject& obj, int depth) {
        CheckDepth(depth);
        const TSourcePos begin = FTok.Span.Begin;
        obj.Kind = IsKeyword("object")   ? TFormObjectKind::Object
                   : IsKeyword("inline") ? TFormObjectKind::Inline
                                         : TFormObjectKind::Inherited;
        Advance();
        if (!IsSimpleIdentifier())
            Expected("an object name or class name");
        const std::string_view first = FTok.Text;
        TSourcePos headerEnd = FTok.Span.End;
        Advance();
        if (IsSymbol(':')) {
            Advance();
            if (!IsSimpleIdentifier())
                Expected("a class name");
            obj.Name = first;
            obj.ClassName = FTok.Text;
            headerEnd = FTok.Span.End;
            Advance();
        } else {
            obj.ClassName = first;
        }
        if (IsSymbol('['))
            headerEnd = ParseIndex(obj.Position);
        obj.HeaderSpan = TSourceSpan{begin, headerEnd};

        for (;;) {
            if (FTok.Kind == TFormTokenKind::Identifier) {
                if (AtEnd())
                    break;
                if (AtChildHeader()) {
                    ParseObject(obj.Children.emplace_back(), depth + 1);
                    continue;
                }
                if (!obj.Children.empty())
                    Fail("expected 'object', 'inherited', 'inline' or 'end' but found property " +
                         TFormLexer::Describe(FTok) + " (properties must come before child objects)");
                ParseProperties(obj.Properties, depth);
                continue;
            }
            if (FTok.Kind == TFormTokenKind::EndOfFile)
                Expected("'end'");
            Expected(obj.Children.empty() ? "a property name, 'object' or 'end'"
                                          : "'object', 'inherited', 'inline' or 'end'");
        }
        obj.Span = TSourceSpan{begin, FTok.Span.End};
        Advance();
    }

    // The run of properties from FTok (a property's name) up to the next token that is not one:
    // 'end', a child's header or anything else. They are parsed into a pool of properties
    // that the parser keeps and reuses, then moved into props, so that each vector of the tree
    // is allocated once, at its final size, and no property is built twice.
    // There is one pool per depth: a property's value may hold collection items with
    // properties of their own, one level deeper, and the property being parsed must stay in
    // place meanwhile. At one depth only one run of properties is ever open: an object's
    // properties are all read before its children, and an item's before the next item.
    void ParseProperties(std::vector<TFormProperty>& props, int depth) {
        std::vector<TFormProperty>& pool = FPool[static_cast<std::size_t>(depth)];
        std::size_t count = 0;
        do {
            if (count == pool.size())
                pool.emplace_back();
            TFormProperty& prop = pool[count];
            ++count;
            // A pooled property was moved from, or is new: its strings and vectors are empty.
            prop.Name.clear();
            prop.Value.Integer = 0;
            prop.Value.Float = 0.0;
            prop.Value.FloatSuffix = 0;
            prop.Value.Text.clear();
            prop.Value.SetItems.clear();
            prop.Value.Items.clear();
            prop.Value.CollectionItems.clear();
            prop.Value.Bytes.clear();
            ParseProperty(prop, depth);
        } while (FTok.Kind == TFormTokenKind::Identifier && !AtEnd() && !AtChildHeader());
        props.reserve(props.size() + count);
        for (std::size_t i = 0; i < count; ++i)
            props.push_back(std::move(pool[i]));
    }

    // FTok is the property's name.
    void ParseProperty(TFormProperty& prop, int depth) {
        prop.Name = FTok.Text;
        prop.NameSpan = FTok.Span;
        Advance();
        if (!IsSymbol('='))
            Expected("'='");
        Advance();
        ParseValue(prop.Value, depth);
        prop.Span = TSourceSpan{prop.NameSpan.Begin, prop.Value.Span.End};
    }

    // depth is that of the object or collection that holds the value.
    void ParseValue(TFormValue& value, int depth) {
        value.Span = FTok.Span;
        switch (FTok.Kind) {
        case TFormTokenKind::Integer:
            value.Kind = TFormValueKind::Integer;
            value.Integer = FTok.Integer;
            Advance();
            return;
        case TFormTokenKind::Float:
            value.Kind = TFormValueKind::Float;
            value.Float = FTok.Float;
            value.FloatSuffix = FTok.FloatSuffix;
            Advance();
            return;
        case TFormTokenKind::String:
            value.Kind = TFormValueKind::String;
            value.Text = std::move(FTok.Value);
            Advance();
            return;
        case TFormTokenKind::Binary:
            value.Kind = TFormValueKind::Binary;
            value.Bytes = std::move(FTok.Value);
            Advance();
            return;
        case TFormTokenKind::Identifier:
            value.Kind = TFormValueKind::Identifier;
            value.Text = FTok.Text;
            Advance();
            return;
        case TFormTokenKind::Symbol:
            if (FTok.Symbol == '[')
                return ParseSet(value);
            if (FTok.Symbol == '(')
                return ParseList(value, depth + 1);
            if (FTok.Symbol == '<')
                return ParseCollection(value, depth + 1);
            break;
        default:
            break;
        }
        Expected("a value");
    }

    void ParseSet(TFormValue& value) {
        value.Kind = TFormValueKind::Set;
        const TSourcePos begin = FTok.Span.Begin;
        Advance();
        if (!IsSymbol(']')) {
            for (;;) {
                if (FTok.Kind != TFormTokenKind::Identifier && FTok.Kind != TFormTokenKind::Integer)
                    Expected("a set element");
                value.SetItems.emplace_back(FTok.Text);
                Advance();
                if (IsSymbol(']'))
                    break;
                if (!IsSymbol(','))
                    Expected("',' or ']'");
                Advance();
            }
        }
        value.Span = TSourceSpan{begin, FTok.Span.End};
        Advance();
    }

    void ParseList(TFormValue& value, int depth) {
        CheckDepth(depth);
        value.Kind = TFormValueKind::List;
        const TSourcePos begin = FTok.Span.Begin;
        Advance();
        while (!IsSymbol(')')) {
            if (FTok.Kind == TFormTokenKind::EndOfFile)
                Expected("')'");
            if (!AtValueStart())
                Expected("a value or ')'");
            ParseValue(value.Items.emplace_back(), depth);
        }
        value.Span = TSourceSpan{begin, FTok.Span.End};
        Advance();
    }

    void ParseCollection(TFormValue& value, int depth) {
        CheckDepth(depth);
        value.Kind = TFormValueKind::Collection;
        const TSourcePos begin = FTok.Span.Begin;
        Advance();
        while (!IsSymbol('>')) {
            if (!IsKeyword("item"))
                Expected("'item' or '>'");
            TFormCollectionItem& item = value.CollectionItems.emplace_back();
            item.Span.Begin = FTok.Span.Begin;
            Advance();
            if (IsSymbol('['))
                ParseIndex(item.Order);
            if (FTok.Kind == TFormTokenKind::Identifier && !AtEnd())
                ParseProperties(item.Properties, depth);
            if (!AtEnd()) {
                if (FTok.Kind == TFormTokenKind::EndOfFile)
                    Expected("'end'");
                Expected("a property name or 'end'");
            }
            item.Span.End = FTok.Span.End;
            Advance();
        }
        value.Span = TSourceSpan{begin, FTok.Span.End};
        Advance();
    }

    TFormLexer FLexer;
    TFormToken FTok;
    // Indexed by depth, 0 to MaxFormNestingDepth; never resized, so references into one
    // depth's pool stay valid while deeper ones grow.
    std::vector<std::vector<TFormProperty>> FPool{static_cast<std::size_t>(MaxFormNestingDepth) + 1};
};

} // namespace

namespace {

// A file in a format this parser does not read is named as such, instead of an error about its
// first bytes as if they were text.
void CheckIsText(std::string_view text, const std::string& fileName) {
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
    const std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos) {
        const std::string_view before = text.substr(0, zero);
        const int line = static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1;
        const std::size_t lineStart = before.rfind('\n');
        const int column = static_cast<int>(zero - (lineStart == std::string_view::npos ? 0 : lineStart + 1)) + 1;
        throw EParserError(fileName, line, column,
                           "invalid character #0 at offset " + std::to_string(zero) +
                               ": the file holds binary data, not a form description");
    }
}

} // namespace

TFormObject ParseFormText(std::string_view text, const std::string& fileName) {
    CheckIsText(text, fileName);
    TFormParser parser(text, fileName);
    return parser.ParseRoot();
}
