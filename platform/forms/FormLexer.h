#pragma once
// The tokens of a text form description (Delphi's text DFM). The lexer reads the text in one
// pass over a std::string_view; it never copies the text and owns no buffer but the decoded
// value of the string or binary token at hand.
//
// Tokens:
//   Identifier  Name, Font.Name, Form2.Table1: letters, digits, '_' and any byte from $80 up,
//               not starting with a digit; a '.' joins the next part when a letter or '_'
//               follows it straight away. Keywords (object, end, item...) are identifiers; the
//               parser tells them apart, without regard to case.
//   Integer     12, -3, $1F, -$10; must fit int64.
//   Float       1.5, -2.5E3, 1., 12.34c, 45000.5d, 3s: a decimal number with a '.', an exponent
//               or a suffix s, c or d (kept lowercase in FloatSuffix).
//   String      A run of quoted pieces 'It''s' and character codes #13 #$0D that abut one
//               another, and further runs joined to it by '+' across white space and line
//               breaks. Value holds the UTF-8 result: quoted bytes as they are, each code as
//               a UTF-16 code unit (a surrogate pair makes one code point, a lone surrogate
//               U+FFFD). Text and Span cover the first piece through the last.
//   Binary      { 0A1B 2C } : hex digits with any white space between; Value holds the bytes.
//   Symbol      = : [ ] ( ) < > , and a '+' that follows no string. Symbol holds the char.
//   EndOfFile   After the last token (white space skipped); its span is empty.
//
// White space is ' ', tab, CR, LF, VT and FF. A line break is LF or CR LF. A UTF-8 byte order
// mark at the start is skipped. Columns count characters (UTF-8 sequences) from 1.
//
// Any error raises EParserError at the start of the offending piece of text: the token, or
// within a string the quoted piece or #code, within a binary value the character.
#include "platform/forms/FormChars.h"
#include "platform/forms/FormTree.h"
#include "platform/forms/ParserError.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

enum class TFormTokenKind { EndOfFile, Identifier, Integer, Float, String, Binary, Symbol };

struct TFormToken {
    TFormTokenKind Kind = TFormTokenKind::EndOfFile;
    std::string_view Text; // the token's bytes in the source
    char Symbol = 0;       // for Symbol
    std::int64_t Integer = 0;
    double Float = 0.0;
    TFormFloat Extended;  // the same, as the extended the value is held as
    char FloatSuffix = 0; // 0, 's', 'c' or 'd'
    std::string Value;    // String: the decoded UTF-8 text; Binary: the bytes
    // For the parser (TFormLexer::ForTree): a string whose text is its bytes, one quoted piece
    // without a doubled quote, is these bytes, and Value stays empty. For it, too, a token
    // holds the fields of its kind only: those of another kind may be left from a token before.
    std::string_view Plain;
    bool IsPlain = false;
    TSourceSpan Span;
};

// Bounds no input can get past.
inline constexpr std::size_t MaxFormValueBytes = 64u * 1024u * 1024u; // one string or binary
inline constexpr int MaxFormNestingDepth = 256;                       // objects, lists and collections combined

class TFormLexer {
public:
    TFormLexer(std::string_view text, std::string fileName);
    // For a reader that keeps offsets only: spans have Line and Column 0 (an error still names
    // its line and column), and a plain string is left as its bytes (TFormToken::Plain).
    struct TForTree {};
    static constexpr TForTree ForTree{};
    TFormLexer(std::string_view text, std::string fileName, TForTree);

    // The next token; after the end of the text, EndOfFile again and again.
    TFormToken Next();
    // The same into a token that the caller keeps (no token built and moved per call). The
    // parser's common tokens are read here, inline, without a further call.
    [[gnu::always_inline]] void Next(TFormToken& token) {
        if (FForTree && !FHasLookahead && ScanCommon(token))
            return;
        NextOther(token);
    }
    // ForTree, straight after a property's name: the rest of the common line `Name = value`,
    // the '=' and a value of one token (an identifier, a decimal integer of up to 18 digits or a
    // plain string), read at once into value, whose span's offsets are base and more. False,
    // with nothing read, for anything else: Next then reads it token by token, with its errors.
    bool NextIsSimpleValue(TFormValue& value, std::uint32_t base);
    // What NextIsSimpleProperty read.
    enum class TLineRead : std::uint8_t { Property, Name, Nothing };
    // The same for a whole next line `Name = value`, its name's token too: a property's name
    // followed by '=' names a property even when it is a keyword (Property). For a line of
    // another form that starts with an identifier (`end`, a child's header, a property of
    // another value) that identifier is read into token, as Next reads it, so that it is not
    // scanned twice (Name); for any other text nothing is read (Nothing).
    TLineRead NextIsSimpleProperty(std::string_view& name, TFormValue& value, std::uint32_t base, TFormToken& token);
    // ForTree: the symbol c next, after any white space, taken, its offset given. False, with
    // nothing read, for anything else.
    bool NextIsSymbol(char c, std::size_t& at);
    // ForTree, straight after a header's keyword: the common `Name: TClass`, two identifiers
    // without a dot and the ':' between them, read at once. False, with nothing read, for
    // anything else.
    bool NextIsNameAndClass(std::string_view& name, std::string_view& className);
    // ForTree, straight after a set's '[': its elements, identifiers and decimal integers of up
    // to 18 digits with a ',' between each two, and the ']', read at once, the elements pushed
    // on elements and the offset after the ']' given. False, with nothing read and elements as
    // they were, for anything else.
    bool NextIsSimpleSet(std::vector<std::string_view>& elements, std::size_t& stop);
    // The token that Next will return, without taking it.
    const TFormToken& Peek();
    // Whether that token is the symbol '='. For the parser, told by the next byte when it is
    // '=' or starts an identifier (which no error can follow), without reading the token.
    bool NextIsEquals() {
        if (FForTree && !FHasLookahead) {
            const char* const end = FText.data() + FText.size();
            const char* const p = FormChars::SkipWhite(FText.data() + FState.Pos, end);
            if (p != end && (*p == '=' || FormChars::IsIdStart(*p)))
                return *p == '=';
        }
        const TFormToken& next = Peek();
        return next.Kind == TFormTokenKind::Symbol && next.Symbol == '=';
    }

    const std::string& FileName() const { return FFileName; }
    // ForTree: whether a string held a zero byte, the one place the tokens let one through (the
    // parser then names the file as binary, as it would before reading any token).
    bool HeldZeroByte() const { return FHeldZeroByte; }
    std::string_view SourceText() const { return FText; }

    [[noreturn]] void Error(const TSourcePos& pos, const std::string& reason) const;

    // "end of file", "a string", "a binary value" or the token's text in quotes (shortened when
    // long), as an error message names what it found.
    static std::string Describe(const TFormToken& token);

private:
    struct TState {
        std::size_t Pos = 0;
        int Line = 1;
        std::size_t LineStart = 0; // offset of the current line's first byte
        std::size_t ColOffset = 0; // a known column on the current line: its offset...
        std::size_t ColValue = 1;  // ...and its column
    };

    // ForTree: the tokens most of a text is made of, without counting lines or columns: white
    // space, then an identifier, a symbol, a decimal integer of up to 18 digits or a plain
    // string. False for anything else, with the white space skipped: Scan reads it.
    bool ScanCommon(TFormToken& token);
    void NextOther(TFormToken& token);
    void Scan(TFormToken& token);
    void SkipWhiteSpace();
    void NewLineAt(std::size_t offsetAfterLf);
    TSourcePos PosAt(std::size_t offset) { return FForTree ? TSourcePos{0, 0, offset} : CountedPosAt(offset); }
    TSourcePos CountedPosAt(std::size_t offset);
    bool ScanIdentifier(TFormToken& token, std::size_t start); // true when all ASCII
    void ScanNumber(TFormToken& token, std::size_t start, const TSourcePos& begin);
    void ScanString(TFormToken& token, const TSourcePos& begin);
    // The common tokens' ends, for ScanCommon and NextIsSimpleValue: of a plain string (one
    // quoted piece on its line without a doubled quote, that no code or '+' continues) at its
    // opening quote p; of an identifier at its first character p; of a decimal integer of up to
    // 18 digits (its value given) at its first digit or '-' p. Null for a token that is none.
    static const char* PlainStringEnd(const char* p, const char* end);
    static const char* IdentifierEnd(const char* p, const char* end);
    static const char* ShortIntegerEnd(const char* p, const char* end, std::int64_t& value);
    // Whether the three bytes at p are " = ", told by one word where it can be.
    static bool IsSpacedEquals(const char* p) {
        if constexpr (std::endian::native == std::endian::little) {
            std::uint32_t word;
            std::memcpy(&word, p, sizeof word);
            return (word & 0xFFFFFFu) == 0x203D20u;
        }
        return p[0] == ' ' && p[1] == '=' && p[2] == ' ';
    }
    // The end of the `= value` of NextIsSimpleValue from from, or null.
    const char* SimpleValueEnd(const char* from, TFormValue& value, std::uint32_t base) const;
    void ScanBinary(TFormToken& token, const TSourcePos& begin);
    std::string DescribeAt(std::size_t offset) const;

    std::string_view FText;
    std::string FFileName;
    TState FState;
    TFormToken FLookahead;
    bool FHasLookahead = false;
    bool FForTree = false;
    bool FHeldZeroByte = false;
};

[[gnu::always_inline]] inline const char* TFormLexer::PlainStringEnd(const char* p, const char* end) {
    const char* const quote = FormChars::FindQuoteOrLf(p + 1, end);
    if (quote == end || *quote != '\'')
        return nullptr;
    if (end - quote >= 2 && (quote[1] == '\'' || quote[1] == '#'))
        return nullptr;
    const char* const next = FormChars::SkipWhite(quote + 1, end);
    return next != end && *next == '+' ? nullptr : quote + 1;
}

[[gnu::always_inline]] inline const char* TFormLexer::IdentifierEnd(const char* p, const char* end) {
    const char* after = p + 1;
    for (;;) {
        after = FormChars::SkipIdChars(after, end);
        if (end - after >= 2 && after[0] == '.' && FormChars::IsIdStart(after[1])) {
            after += 2;
            continue;
        }
        return after;
    }
}

[[gnu::always_inline]] inline const char* TFormLexer::ShortIntegerEnd(const char* p, const char* end,
                                                                      std::int64_t& value) {
    // Up to 18 digits cannot overflow; a longer number, a float, a suffix or a bad number goes
    // the whole way.
    const bool negative = *p == '-';
    const char* const digits = negative ? p + 1 : p;
    const char* const limit = end - digits > 18 ? digits + 18 : end;
    const char* j = digits;
    std::int64_t magnitude = 0;
    for (unsigned digit; j < limit && (digit = static_cast<unsigned char>(*j) - unsigned{'0'}) < 10; ++j)
        magnitude = magnitude * 10 + digit;
    if (j == digits || (j < end && (FormChars::IsIdChar(*j) || *j == '.')))
        return nullptr;
    value = negative ? -magnitude : magnitude;
    return j;
}

[[gnu::always_inline]] inline bool TFormLexer::ScanCommon(TFormToken& token) {
    const char* const text = FText.data();
    const char* const end = text + FText.size();
    const char* const p = FormChars::SkipWhite(text + FState.Pos, end);
    const std::size_t i = static_cast<std::size_t>(p - text);
    FState.Pos = i;
    if (p == end)
        return false;
    const char c = *p;
    const char* after = p + 1;
    if (FormChars::IsSymbol(c)) {
        token.Kind = TFormTokenKind::Symbol;
        token.Symbol = c;
    } else if (c == '\'') {
        after = PlainStringEnd(p, end);
        if (after == nullptr || static_cast<std::size_t>(after - p - 2) > MaxFormValueBytes)
            return false;
        token.Kind = TFormTokenKind::String;
        token.Plain = std::string_view(p + 1, static_cast<std::size_t>(after - p - 2));
        token.IsPlain = true;
    } else if (FormChars::IsIdStart(c)) {
        after = IdentifierEnd(p, end);
        token.Kind = TFormTokenKind::Identifier;
    } else if (FormChars::IsDigit(c) || c == '-') {
        after = ShortIntegerEnd(p, end, token.Integer);
        if (after == nullptr)
            return false;
        token.Kind = TFormTokenKind::Integer;
    } else {
        return false;
    }
    const std::size_t stop = static_cast<std::size_t>(after - text);
    token.Text = std::string_view(p, stop - i);
    token.Span = TSourceSpan{TSourcePos{0, 0, i}, TSourcePos{0, 0, stop}};
    FState.Pos = stop;
    return true;
}

[[gnu::always_inline]] inline const char* TFormLexer::SimpleValueEnd(const char* from, TFormValue& value,
                                                                     std::uint32_t base) const {
    const char* const text = FText.data();
    const char* const end = text + FText.size();
    const char* p = nullptr;
    if (end - from >= 4 && IsSpacedEquals(from) && !FormChars::IsWhite(from[3])) {
        p = from + 3; // as most lines have it
    } else {
        const char* const equals = FormChars::SkipWhite(from, end);
        if (equals == end || *equals != '=')
            return nullptr;
        p = FormChars::SkipWhite(equals + 1, end);
        if (p == end)
            return nullptr;
    }
    const char c = *p;
    const char* after = nullptr;
    if (c == '\'') {
        after = PlainStringEnd(p, end);
        if (after == nullptr || static_cast<std::size_t>(after - p - 2) > MaxFormValueBytes)
            return nullptr;
        value = TFormValue::OfString(std::string_view(p + 1, static_cast<std::size_t>(after - p - 2)));
    } else if (FormChars::IsIdStart(c)) {
        after = IdentifierEnd(p, end);
        value = TFormValue::OfIdentifier(std::string_view(p, static_cast<std::size_t>(after - p)));
    } else if (FormChars::IsDigit(c) || c == '-') {
        std::int64_t integer = 0;
        after = ShortIntegerEnd(p, end, integer);
        if (after == nullptr)
            return nullptr;
        value = TFormValue::OfInteger(integer);
    } else {
        return nullptr;
    }
    value.Span =
        TFormSpan{base + static_cast<std::uint32_t>(p - text), base + static_cast<std::uint32_t>(after - text)};
    return after;
}

[[gnu::always_inline]] inline bool TFormLexer::NextIsSimpleValue(TFormValue& value, std::uint32_t base) {
    if (!FForTree || FHasLookahead)
        return false;
    const char* const after = SimpleValueEnd(FText.data() + FState.Pos, value, base);
    if (after == nullptr)
        return false;
    FState.Pos = static_cast<std::size_t>(after - FText.data());
    return true;
}

[[gnu::always_inline]] inline TFormLexer::TLineRead
TFormLexer::NextIsSimpleProperty(std::string_view& name, TFormValue& value, std::uint32_t base, TFormToken& token) {
    if (!FForTree || FHasLookahead)
        return TLineRead::Nothing;
    const char* const text = FText.data();
    const char* const end = text + FText.size();
    const char* const p = FormChars::SkipWhiteAtLineEnd(text + FState.Pos, end);
    if (p == end || !FormChars::IsIdStart(*p))
        return TLineRead::Nothing;
    const char* const nameEnd = IdentifierEnd(p, end);
    const char* const after = SimpleValueEnd(nameEnd, value, base);
    const auto begin = static_cast<std::size_t>(p - text);
    const auto stop = static_cast<std::size_t>(nameEnd - text);
    if (after == nullptr) {
        // The token ScanCommon makes of the identifier.
        token.Kind = TFormTokenKind::Identifier;
        token.Text = std::string_view(p, stop - begin);
        token.Span = TSourceSpan{TSourcePos{0, 0, begin}, TSourcePos{0, 0, stop}};
        FState.Pos = stop;
        return TLineRead::Name;
    }
    name = std::string_view(p, stop - begin);
    FState.Pos = static_cast<std::size_t>(after - text);
    return TLineRead::Property;
}

[[gnu::always_inline]] inline bool TFormLexer::NextIsSymbol(char c, std::size_t& at) {
    if (!FForTree || FHasLookahead)
        return false;
    const char* const text = FText.data();
    const char* const end = text + FText.size();
    const char* const p = FormChars::SkipWhite(text + FState.Pos, end);
    if (p == end || *p != c)
        return false;
    at = static_cast<std::size_t>(p - text);
    FState.Pos = at + 1;
    return true;
}

[[gnu::always_inline]] inline bool TFormLexer::NextIsNameAndClass(std::string_view& name, std::string_view& className) {
    if (!FForTree || FHasLookahead)
        return false;
    const char* const end = FText.data() + FText.size();
    const char* const p = FormChars::SkipWhite(FText.data() + FState.Pos, end);
    if (p == end || !FormChars::IsIdStart(*p))
        return false;
    const char* const nameEnd = FormChars::SkipIdChars(p + 1, end);
    const char* const colon = FormChars::SkipWhite(nameEnd, end);
    if (colon == end || *colon != ':')
        return false;
    const char* const q = FormChars::SkipWhite(colon + 1, end);
    if (q == end || !FormChars::IsIdStart(*q))
        return false;
    const char* const classEnd = FormChars::SkipIdChars(q + 1, end);
    if (classEnd != end && *classEnd == '.')
        return false;
    name = std::string_view(p, static_cast<std::size_t>(nameEnd - p));
    className = std::string_view(q, static_cast<std::size_t>(classEnd - q));
    FState.Pos = static_cast<std::size_t>(classEnd - FText.data());
    return true;
}

[[gnu::always_inline]] inline bool TFormLexer::NextIsSimpleSet(std::vector<std::string_view>& elements,
                                                               std::size_t& stop) {
    if (!FForTree || FHasLookahead)
        return false;
    const char* const text = FText.data();
    const char* const end = text + FText.size();
    const std::size_t mark = elements.size();
    const char* p = FormChars::SkipWhite(text + FState.Pos, end);
    bool closed = p != end && *p == ']';
    while (!closed && p != end) {
        const char* after = nullptr;
        if (FormChars::IsIdStart(*p)) {
            after = IdentifierEnd(p, end);
        } else if (FormChars::IsDigit(*p) || *p == '-') {
            std::int64_t value = 0;
            after = ShortIntegerEnd(p, end, value);
        }
        if (after == nullptr)
            break;
        elements.emplace_back(p, static_cast<std::size_t>(after - p));
        p = FormChars::SkipWhite(after, end);
        if (p == end || *p != ',') {
            closed = p != end && *p == ']';
            break;
        }
        p = FormChars::SkipWhite(p + 1, end);
    }
    if (!closed) {
        elements.resize(mark);
        return false;
    }
    stop = static_cast<std::size_t>(p + 1 - text);
    FState.Pos = stop;
    return true;
}
