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
#include "platform/classes/FormChars.h"
#include "platform/classes/FormTree.h"
#include "platform/classes/ParserError.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class TFormTokenKind { EndOfFile, Identifier, Integer, Float, String, Binary, Symbol };

struct TFormToken {
    TFormTokenKind Kind = TFormTokenKind::EndOfFile;
    std::string_view Text; // the token's bytes in the source
    char Symbol = 0;       // for Symbol
    std::int64_t Integer = 0;
    double Float = 0.0;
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
    // The offset after a plain string (one quoted piece without a doubled quote, that no code
    // or '+' continues) that starts at start, or 0.
    std::size_t PlainStringEnd(std::size_t start) const;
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
    switch (c) {
    case '=':
    case ':':
    case '[':
    case ']':
    case '(':
    case ')':
    case '<':
    case '>':
    case ',':
        token.Kind = TFormTokenKind::Symbol;
        token.Symbol = c;
        break;
    case '\'': {
        // A plain string: one quoted piece on its line, that no quote, code or '+' continues.
        const char* const quote = FormChars::FindQuoteOrLf(after, end);
        if (quote == end || *quote != '\'' || static_cast<std::size_t>(quote - after) > MaxFormValueBytes)
            return false;
        if (end - quote >= 2 && (quote[1] == '\'' || quote[1] == '#'))
            return false;
        const char* const next = FormChars::SkipWhite(quote + 1, end);
        if (next != end && *next == '+')
            return false;
        token.Kind = TFormTokenKind::String;
        token.Plain = std::string_view(after, static_cast<std::size_t>(quote - after));
        token.IsPlain = true;
        after = quote + 1;
        break;
    }
    default:
        if (FormChars::IsIdStart(c)) {
            for (;;) {
                after = FormChars::SkipIdChars(after, end);
                if (end - after >= 2 && after[0] == '.' && FormChars::IsIdStart(after[1])) {
                    after += 2;
                    continue;
                }
                break;
            }
            token.Kind = TFormTokenKind::Identifier;
        } else if (FormChars::IsDigit(c) || (c == '-' && end - p >= 2 && FormChars::IsDigit(p[1]))) {
            // Up to 18 digits cannot overflow; a longer number, a float, a suffix or a bad
            // number goes the whole way.
            const char* const digits = c == '-' ? p + 1 : p;
            const char* j = digits;
            std::int64_t magnitude = 0;
            while (j < end && FormChars::IsDigit(*j) && j - digits < 18)
                magnitude = magnitude * 10 + (*j++ - '0');
            if (j < end && (FormChars::IsIdChar(*j) || *j == '.'))
                return false;
            after = j;
            token.Kind = TFormTokenKind::Integer;
            token.Integer = c == '-' ? -magnitude : magnitude;
        } else {
            return false;
        }
    }
    const std::size_t stop = static_cast<std::size_t>(after - text);
    token.Text = std::string_view(p, stop - i);
    token.Span = TSourceSpan{TSourcePos{0, 0, i}, TSourcePos{0, 0, stop}};
    FState.Pos = stop;
    return true;
}
