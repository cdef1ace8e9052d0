/*
 * Turns the text of a form description into tokens, one for each call of Next, and raises
 * EParserError with a line and column at the first text that fits no token. A call that the inline
 * paths of the header turn down ends in Scan, which skips white space, picks a scanner by the
 * first character and then fills in the token's text and span. The scanners share FState: each
 * leaves Pos just past its token, and Scan measures the token from that. The same state holds the
 * line number and a cached column, which are kept up for a counting reader, while a ForTree reader
 * gets bare offsets and has its line counted when an error is raised. Strings and binary values
 * are decoded into the token's Value, bounded by MaxFormValueBytes.
 */
#include "platform/forms/FormLexer.h"

#include "platform/rtl/Strings.h"
#include "platform/rtl/TextPosition.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstring>
#include <system_error>

namespace {

// Gives -1 for a byte that is no hex digit. The entries are signed so that ScanBinary can test two
// of them at once: the OR of two entries is negative when either one is.
constexpr std::array<std::int8_t, 256> MakeHexTable() {
    std::array<std::int8_t, 256> t{};
    for (auto& v : t)
        v = -1;
    for (int c = '0'; c <= '9'; ++c)
        t[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c)
        t[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c)
        t[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'a' + 10);
    return t;
}

constexpr std::array<std::int8_t, 256> HexTable = MakeHexTable();

using FormChars::IsDigit;
using FormChars::IsHex;
using FormChars::IsIdChar;
using FormChars::IsIdStart;
using FormChars::IsSymbol;
using FormChars::IsWhite;

// Returns -1 for a character that is no hex digit; ScanBinary relies on that to tell digits from
// white space and the closing brace, while the other callers test IsHex first.
inline int HexValue(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

constexpr std::size_t MaxShownBytes = 64;

// At most MaxShownBytes of s, cut at a character boundary, "..." when cut.
std::string Shorten(std::string_view s) {
    if (s.size() <= MaxShownBytes)
        return std::string(s);
    // The text is longer than the limit here, so s[cut] exists. A continuation byte at the cut
    // means that a character straddles it, and the cut moves back to its lead byte: a two-byte
    // character at 63 and 64 is dropped whole, which leaves 63 bytes.
    std::size_t cut = MaxShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(s.substr(0, cut)) + "...";
}

// The length of a well-formed UTF-8 sequence at s[0], or 0.
std::size_t Utf8SequenceLength(std::string_view s) {
    if (s.empty())
        return 0;
    const unsigned char c = static_cast<unsigned char>(s[0]);
    std::size_t len = 0;
    if (c < 0x80)
        return 1;
    // The lead bytes $C0 and $C1 could only spell ASCII in two bytes, and those above $F4 would
    // pass U+10FFFF, so they count as stray bytes, as does a continuation byte in first place.
    if (c >= 0xC2 && c <= 0xDF)
        len = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        len = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        len = 4;
    else
        return 0;
    // A sequence that the end of the text cuts off is reported as 0 too, before the loop below
    // could read past the view.
    if (s.size() < len)
        return 0;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80)
            return 0;
    return len;
}

// One character as a message shows it: '%', #13, 'é' or byte $C3.
std::string DescribeChar(std::string_view rest) {
    // The caller must pass at least one character. DescribeAt deals with the end of the text
    // first, and Scan and ScanBinary come here with an offset inside the text.
    const unsigned char c = static_cast<unsigned char>(rest[0]);
    if (c > 32 && c < 127)
        return std::string("'") + static_cast<char>(c) + "'";
    if (c < 0x80)
        return "#" + std::to_string(c);
    if (const std::size_t len = Utf8SequenceLength(rest))
        return "'" + std::string(rest.substr(0, len)) + "'";
    static const char digits[] = "0123456789ABCDEF";
    return std::string("byte $") + digits[c >> 4] + digits[c & 15];
}

// The decimal exponent of the leading significant digit of a decimal number text
// ("-1.5E3" gives 4, "0.001" gives -2), far enough to tell an underflow from an overflow.
long long DecimalMagnitude(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-')
        ++i;
    long long intDigits = 0;
    bool seenNonZero = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        if (s[i] != '0')
            seenNonZero = true;
        // Leading zeros do not count, so "007" has one digit. The cap here and the ones below keep
        // the sums far inside a long long, however long the number's text is.
        if (seenNonZero && intDigits < 1000000000)
            ++intDigits;
    }
    long long leadingFracZeros = 0;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            if (!seenNonZero) {
                if (s[i] != '0')
                    seenNonZero = true;
                else if (leadingFracZeros < 1000000000)
                    ++leadingFracZeros;
            }
        }
    }
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negative = s[i++] == '-';
        // Once the exponent has reached 1000000000 further digits are passed over. The last step
        // taken can bring it to 9999999999 at most, which is still no overflow.
        for (; i < s.size() && IsDigit(s[i]); ++i)
            if (exponent < 1000000000)
                exponent = exponent * 10 + (s[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    // With a non-zero integer part the number of its digits shifts the exponent: 1E400 gives 401.
    // Without one the zeros after the point lower it: 0.001 gives 0 - 2 = -2.
    return intDigits > 0 ? exponent + intDigits : exponent - leadingFracZeros;
}

} // namespace

TFormLexer::TFormLexer(std::string_view text, std::string fileName) : FText(text), FFileName(std::move(fileName)) {
    if (FText.size() >= 3 && static_cast<unsigned char>(FText[0]) == 0xEF &&
        static_cast<unsigned char>(FText[1]) == 0xBB && static_cast<unsigned char>(FText[2]) == 0xBF) {
        // All three offsets move past the mark together. If LineStart or ColOffset stayed at 0,
        // the mark would be counted into the columns of the first line.
        FState.Pos = 3;
        FState.LineStart = 3;
        FState.ColOffset = 3;
    }
}

TFormLexer::TFormLexer(std::string_view text, std::string fileName, TForTree) : TFormLexer(text, std::move(fileName)) {
    FForTree = true;
}

TFormToken TFormLexer::Next() {
    TFormToken token;
    Next(token);
    return token;
}

// Hands over the token that Peek has read, or scans a new one. Kind, Text and Span are not reset
// because Scan sets them for each token it returns, and Plain may keep an old view, which IsPlain
// set to false marks as not in use.
void TFormLexer::NextOther(TFormToken& token) {
    if (FHasLookahead) {
        FHasLookahead = false;
        token = std::move(FLookahead);
        return;
    }
    token.Symbol = 0;
    token.Integer = 0;
    token.Float = 0.0;
    token.Extended = TFormFloat{};
    token.FloatSuffix = 0;
    token.Value.clear();
    token.IsPlain = false;
    Scan(token);
}

// The flag is set after the read, so an error thrown by Next leaves no half-read token behind as
// the lookahead. The reference is to FLookahead itself, whose contents the next call of Next moves
// out.
const TFormToken& TFormLexer::Peek() {
    if (!FHasLookahead) {
        Next(FLookahead);
        FHasLookahead = true;
    }
    return FLookahead;
}

void TFormLexer::Error(const TSourcePos& pos, const std::string& reason) const {
    if (pos.Line == 0) {
        // A reader that keeps offsets only: the line and column are counted now, once.
        const TTextPosition at = TextPositionAt(FText, pos.Offset);
        throw EParserError(FFileName, at.Line, at.Column, reason);
    }
    throw EParserError(FFileName, pos.Line, pos.Column, reason);
}

std::string TFormLexer::Describe(const TFormToken& token) {
    switch (token.Kind) {
    case TFormTokenKind::EndOfFile:
        return "end of file";
    case TFormTokenKind::String:
        return "a string";
    case TFormTokenKind::Binary:
        return "a binary value";
    default:
        return "'" + Shorten(token.Text) + "'";
    }
}

// Names what stands at an offset where something else was expected. A name or number is quoted as
// a whole word with its dots, other text as a single character. Line ends are tested before white
// space, since they are white space as well.
std::string TFormLexer::DescribeAt(std::size_t offset) const {
    if (offset >= FText.size())
        return "end of file";
    if (FText[offset] == '\n' || FText[offset] == '\r')
        return "end of line";
    if (IsWhite(FText[offset]))
        return "white space";
    if (IsIdChar(FText[offset])) {
        std::size_t end = offset;
        while (end < FText.size() && (IsIdChar(FText[end]) || FText[end] == '.'))
            ++end;
        return "'" + Shorten(FText.substr(offset, end - offset)) + "'";
    }
    return DescribeChar(FText.substr(offset));
}

// Must be called for each line start passed, in order: the columns of later positions are counted
// from the offset set here. The line number stops at INT_MAX instead of overflowing.
void TFormLexer::NewLineAt(std::size_t offsetAfterLf) {
    if (FState.Line < INT_MAX)
        ++FState.Line;
    FState.LineStart = offsetAfterLf;
    FState.ColOffset = offsetAfterLf;
    FState.ColValue = 1;
}

TSourcePos TFormLexer::CountedPosAt(std::size_t offset) {
    if (offset < FState.LineStart) // not on the current line: never asked for, but stay safe
        return TSourcePos{FState.Line, 1, offset};
    // The cached column lies beyond the offset asked for, so counting starts again from the start
    // of the line. In the usual forward order only the stretch since the last position is counted:
    // with column 11 known at offset 10, offset 14 costs four bytes and gives column 15 in ASCII
    // text.
    if (offset < FState.ColOffset) {
        FState.ColOffset = FState.LineStart;
        FState.ColValue = 1;
    }
    const std::size_t column = FState.ColValue + CharactersBetween(FText, FState.ColOffset, offset);
    FState.ColOffset = offset;
    FState.ColValue = column;
    return TSourcePos{FState.Line, column > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(column),
                      offset};
}

void TFormLexer::SkipWhiteSpace() {
    const char* p = FText.data();
    const std::size_t n = FText.size();
    std::size_t i = FState.Pos;
    if (FForTree) {
        // No lines are counted: an error counts its own.
        while (i < n && IsWhite(p[i]))
            ++i;
        FState.Pos = i;
        return;
    }
    while (i < n) {
        const char c = p[i];
        if (c == ' ') {
            ++i;
        } else if (c == '\n' || c == '\r') {
            ++i;
            // The test comes after the step past the character, because the offset that may open a
            // line is the one behind it.
            if (IsLineStart(FText, i))
                NewLineAt(i);
        } else if (IsWhite(c)) {
            ++i;
        } else {
            break;
        }
    }
    FState.Pos = i;
}

void TFormLexer::Scan(TFormToken& token) {
    SkipWhiteSpace();
    const char* p = FText.data();
    const std::size_t n = FText.size();
    const std::size_t start = FState.Pos;
    // Taken before a scanner runs, for two reasons: a scanner may move on to later lines, and the
    // short cut for ASCII tokens below needs the column of start in the cache.
    const TSourcePos begin = PosAt(start);
    if (start >= n) {
        token.Kind = TFormTokenKind::EndOfFile;
        // An empty view at the end of the text. Pos stays there, so further calls give the same
        // token again.
        token.Text = FText.substr(n, 0);
        token.Span = TSourceSpan{begin, begin};
        return;
    }
    const char c = p[start];
    bool ascii = true; // the token is one line of ASCII: its end column is easy to count
    if (IsIdStart(c)) {
        ascii = ScanIdentifier(token, start);
    } else if (IsDigit(c) || c == '-' || c == '$') {
        ScanNumber(token, start, begin);
    } else if (c == '\'' || c == '#') {
        ScanString(token, begin);
        ascii = false;
    } else if (c == '{') {
        ScanBinary(token, begin);
        ascii = false;
    } else if (IsSymbol(c)) {
        token.Kind = TFormTokenKind::Symbol;
        token.Symbol = c;
        FState.Pos = start + 1;
    } else {
        Error(begin, "invalid character " + DescribeChar(FText.substr(start)));
    }
    token.Text = FText.substr(start, FState.Pos - start);
    if (FForTree) {
        token.Span = TSourceSpan{begin, TSourcePos{0, 0, FState.Pos}};
    } else if (ascii) {
        // PosAt(start) left the column of start in the cache.
        FState.ColValue += FState.Pos - start;
        FState.ColOffset = FState.Pos;
        const int column =
            FState.ColValue > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(FState.ColValue);
        token.Span = TSourceSpan{begin, TSourcePos{begin.Line, column, FState.Pos}};
    } else {
        // A string or binary value may span lines and hold longer characters. Its scanner has
        // already advanced the line state, so the end is counted on the line where it lies.
        token.Span = TSourceSpan{begin, PosAt(FState.Pos)};
    }
}

bool TFormLexer::ScanIdentifier(TFormToken& token, std::size_t start) {
    const char* p = FText.data();
    const std::size_t n = FText.size();
    std::size_t i = start + 1;
    // The OR of the bytes read so far: it stays below $80 exactly when none of them has its top
    // bit set, which gives the result without a test for each byte.
    unsigned char all = static_cast<unsigned char>(p[start]);
    for (;;) {
        while (i < n && IsIdChar(p[i]))
            all |= static_cast<unsigned char>(p[i++]);
        // A dot is taken only together with the first character of a next part. In "Name.5" or
        // "Name." the token is Name, and the dot is left for the next scan.
        if (i + 1 < n && p[i] == '.' && IsIdStart(p[i + 1])) {
            // The part after a dot may begin with a letter beyond ASCII, which the end column
            // must count as one character, not as its bytes.
            all |= static_cast<unsigned char>(p[i + 1]);
            i += 2;
            continue;
        }
        break;
    }
    token.Kind = TFormTokenKind::Identifier;
    FState.Pos = i;
    return all < 0x80;
}

// Reads a hex integer, a decimal integer or a float. The digits are summed up as an integer along
// the way, and the text is read again as a float only if a point, an exponent or a suffix turns
// up.
void TFormLexer::ScanNumber(TFormToken& token, std::size_t start, const TSourcePos& begin) {
    const char* p = FText.data();
    const std::size_t n = FText.size();
    std::size_t i = start;
    bool negative = false;
    if (p[i] == '-') {
        negative = true;
        ++i;
        if (i >= n || !(p[i] == '$' || IsDigit(p[i])))
            Error(begin, "expected a number after '-' but found " + DescribeAt(i));
    }
    // Reaches from the start of the number to the end of the word it runs into, so that the
    // message shows 12abc whole and not just its bad part.
    auto invalidNumber = [&](std::size_t at) {
        std::size_t end = at;
        while (end < n && (IsIdChar(p[end]) || p[end] == '.'))
            ++end;
        Error(begin, "invalid number '" + Shorten(FText.substr(start, end - start)) + "'");
    };
    auto setInteger = [&](std::uint64_t magnitude, bool overflow) {
        // A negative number may be one larger in size: 9223372036854775808 is accepted after a '-'
        // and refused without one. The negation is done unsigned, since that size has no positive
        // int64.
        const std::uint64_t limit = negative ? (std::uint64_t{1} << 63) : (std::uint64_t{1} << 63) - 1;
        if (overflow || magnitude > limit)
            Error(begin, "integer out of range");
        token.Kind = TFormTokenKind::Integer;
        token.Integer = static_cast<std::int64_t>(negative ? std::uint64_t{0} - magnitude : magnitude);
    };

    std::uint64_t magnitude = 0;
    bool overflow = false;
    if (p[i] == '$') {
        ++i;
        const std::size_t digits = i;
        for (; i < n && IsHex(p[i]); ++i) {
            // With one of the top four bits set, another shift would push it out. The size of the
            // number decides, not the count of its digits, so leading zeros do no harm. The loop
            // runs on after an overflow to take in the remaining digits.
            if ((magnitude >> 60) != 0)
                overflow = true;
            else
                magnitude = (magnitude << 4) | static_cast<std::uint64_t>(HexValue(p[i]));
        }
        if (i == digits)
            Error(begin, "expected hex digits after '$' but found " + DescribeAt(i));
        if (i < n && (IsIdChar(p[i]) || p[i] == '.'))
            invalidNumber(i);
        setInteger(magnitude, overflow);
        FState.Pos = i;
        return;
    }

    for (; i < n && IsDigit(p[i]); ++i) {
        const auto d = static_cast<std::uint64_t>(p[i] - '0');
        // Tests whether magnitude * 10 + d would still fit, without computing it. The flag matters
        // to setInteger alone: a float with thirty digits before its point sets it and is still
        // read.
        if (magnitude > (UINT64_MAX - d) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + d;
    }
    bool isFloat = false;
    if (i < n && p[i] == '.') {
        isFloat = true;
        for (++i; i < n && IsDigit(p[i]); ++i) {
        }
    }
    if (i < n && (p[i] == 'e' || p[i] == 'E')) {
        // The exponent is taken only once a digit is seen. In "1e" or "1e+" the position stays at
        // the e, which the check for trailing characters below then refuses.
        std::size_t j = i + 1;
        if (j < n && (p[j] == '+' || p[j] == '-'))
            ++j;
        if (j < n && IsDigit(p[j])) {
            isFloat = true;
            for (i = j; i < n && IsDigit(p[i]); ++i) {
            }
        }
    }
    // The end without the suffix, because the conversions below must see the plain number.
    const std::size_t numberEnd = i;
    char suffix = 0;
    if (i < n) {
        const char lower = static_cast<char>(p[i] | 0x20);
        // The letter is a suffix only at the end of the word: 12d is a float, while in 12days it
        // is left standing and makes the number invalid.
        if ((lower == 's' || lower == 'c' || lower == 'd') && !(i + 1 < n && (IsIdChar(p[i + 1]) || p[i + 1] == '.'))) {
            suffix = lower;
            isFloat = true;
            ++i;
        }
    }
    if (i < n && (IsIdChar(p[i]) || p[i] == '.'))
        invalidNumber(i);
    FState.Pos = i;
    if (!isFloat) {
        setInteger(magnitude, overflow);
        return;
    }
    double value = 0.0;
    const auto result = std::from_chars(p + start, p + numberEnd, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // The conversion reports too large and too small by the same code, so the magnitude tells
        // them apart: 1E400 gives 401 and is an error, 1E-400 gives -399 and becomes a zero with
        // its sign kept.
        if (DecimalMagnitude(FText.substr(start, numberEnd - start)) > 0)
            Error(begin, "float out of range");
        value = negative ? -0.0 : 0.0; // too small for a double: it reads as zero
    } else if (result.ec != std::errc() || result.ptr != p + numberEnd) {
        Error(begin, "invalid number '" + Shorten(FText.substr(start, i - start)) + "'");
    }
    token.Kind = TFormTokenKind::Float;
    token.Float = value;
    // The value as the extended the environment reads it into: the digits a double cannot hold
    // are kept for a binary file. Within a double's range, as that bounds what reads: a value
    // too small for a double is zero, as in a binary file.
    const std::optional<TFormFloat> extended =
        value == 0.0 ? std::nullopt : ParseFormFloat(FText.substr(start, numberEnd - start));
    token.Extended = extended ? *extended : TFormFloat::OfDouble(value);
    token.FloatSuffix = suffix;
}

// The outer loop takes one run for each '+' that joins on another, the inner one the quoted pieces
// and codes that abut. A high surrogate is held across both loops, so its low half may follow even
// after a '+'.
void TFormLexer::ScanString(TFormToken& token, const TSourcePos& begin) {
    const char* p = FText.data();
    const std::size_t n = FText.size();
    std::string& out = token.Value;
    std::uint32_t pendingHigh = 0; // a high surrogate waiting for its low half
    std::size_t i = FState.Pos;

    auto tooLong = [&]() { Error(begin, "string longer than 64 MiB"); };

    // The common string, one quoted piece whose text is its bytes, is left where it stands.
    if (FForTree) {
        // ScanCommon turns down a plain string over the limit, which then comes here to get its
        // error. The two bytes taken off are the quotes: 'abc' covers 5 bytes and holds 3.
        if (const char* const plainEnd = i < n && p[i] == '\'' ? PlainStringEnd(p + i, p + n) : nullptr) {
            const auto after = static_cast<std::size_t>(plainEnd - p);
            if (after - i - 2 > MaxFormValueBytes)
                tooLong();
            token.Plain = FText.substr(i + 1, after - i - 2);
            token.IsPlain = true;
            token.Kind = TFormTokenKind::String;
            FState.Pos = after;
            return;
        }
    }
    auto appendBytes = [&](const char* bytes, std::size_t count) {
        // Written as a subtraction so that it cannot overflow. It cannot go below zero either,
        // since both helpers raise an error before the value is left larger than the limit.
        if (count > MaxFormValueBytes - out.size())
            tooLong();
        out.append(bytes, count);
    };
    auto appendCodePoint = [&](std::uint32_t cp) {
        AppendUtf8(out, cp);
        if (out.size() > MaxFormValueBytes)
            tooLong();
    };

    for (;;) {
        // One run of abutting pieces.
        for (;;) {
            if (i < n && p[i] == '\'') {
                // A quoted piece, even an empty one, ends the wait for a low surrogate, so the
                // high one is written as U+FFFD ahead of the piece's own text.
                if (pendingHigh != 0) {
                    appendCodePoint(0xFFFD);
                    pendingHigh = 0;
                }
                const std::size_t pieceStart = i;
                ++i;
                for (;;) {
                    const void* quote = std::memchr(p + i, '\'', n - i);
                    const std::size_t quoteAt =
                        quote ? static_cast<std::size_t>(static_cast<const char*>(quote) - p) : n;
                    // A quoted piece must close on its own line. The search for a line feed covers
                    // just the stretch up to the next quote, and the error points at this piece,
                    // not at the start of the whole string.
                    if (quote == nullptr || std::memchr(p + i, '\n', quoteAt - i) != nullptr) {
                        FState.Pos = i;
                        Error(PosAt(pieceStart), "unterminated string");
                    }
                    if (FForTree && std::memchr(p + i, '\0', quoteAt - i) != nullptr)
                        FHeldZeroByte = true;
                    appendBytes(p + i, quoteAt - i);
                    // A doubled quote stands for one quote and the piece goes on: 'It''s' is
                    // appended as It, then a quote, then s.
                    if (quoteAt + 1 < n && p[quoteAt + 1] == '\'') {
                        appendBytes("'", 1);
                        i = quoteAt + 2;
                        continue;
                    }
                    i = quoteAt + 1;
                    break;
                }
            } else if (i < n && p[i] == '#') {
                const std::size_t codeStart = i;
                ++i;
                std::uint32_t code = 0;
                bool overflow = false;
                std::size_t digits = 0;
                if (i < n && p[i] == '$') {
                    ++i;
                    digits = i;
                    for (; i < n && IsHex(p[i]); ++i) {
                        code = code * 16 + static_cast<std::uint32_t>(HexValue(p[i]));
                        // The code is held at $10000 after an overflow, which keeps it over the
                        // limit with each further digit. Left to grow, a long run of digits could
                        // wrap round to a code that looks valid.
                        if (code > 0xFFFF) {
                            overflow = true;
                            code = 0x10000;
                        }
                    }
                } else {
                    digits = i;
                    for (; i < n && IsDigit(p[i]); ++i) {
                        code = code * 10 + static_cast<std::uint32_t>(p[i] - '0');
                        if (code > 0xFFFF) {
                            overflow = true;
                            code = 0x10000;
                        }
                    }
                }
                if (i == digits)
                    Error(PosAt(codeStart), "expected a character code after '#' but found " + DescribeAt(i));
                if (overflow)
                    Error(PosAt(codeStart), "character code out of range");
                // #$D83D#$DE00 joins into U+1F600. If the code is no low half, the held one is
                // written as U+FFFD and this code is then treated afresh, so it may itself be a
                // high half that waits.
                if (pendingHigh != 0) {
                    if (IsLowSurrogate(code)) {
                        appendCodePoint(SurrogatePairCodePoint(pendingHigh, code));
                        pendingHigh = 0;
                        continue;
                    }
                    appendCodePoint(0xFFFD);
                    pendingHigh = 0;
                }
                if (IsHighSurrogate(code))
                    pendingHigh = code;
                else
                    appendCodePoint(code); // a lone low surrogate becomes U+FFFD
            } else {
                break;
            }
        }
        // A '+' joins another run.
        FState.Pos = i;
        // The search for a '+' may pass line breaks and change the line state. If none follows,
        // the whole state is put back, so that the token ends at its last piece and the next scan
        // does not count those lines twice.
        const TState saved = FState;
        SkipWhiteSpace();
        if (FState.Pos < n && p[FState.Pos] == '+') {
            ++FState.Pos;
            SkipWhiteSpace();
            if (FState.Pos < n && (p[FState.Pos] == '\'' || p[FState.Pos] == '#')) {
                i = FState.Pos;
                continue;
            }
            // After a '+' there is no way back: the sign has been taken as a join, so a missing
            // string is an error here and not a symbol token.
            Error(PosAt(FState.Pos), "expected a string after '+' but found " + DescribeAt(FState.Pos));
        }
        FState = saved;
        break;
    }
    if (pendingHigh != 0)
        appendCodePoint(0xFFFD);
    token.Kind = TFormTokenKind::String;
}

void TFormLexer::ScanBinary(TFormToken& token, const TSourcePos& begin) {
    const char* p = FText.data();
    const std::size_t n = FText.size();
    std::string& out = token.Value;
    std::size_t i = FState.Pos + 1;
    if (const void* close = std::memchr(p + i, '}', n - i)) {
        const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(close) - (p + i));
        // Two digits make one byte, so half the length up to the brace is enough even with no
        // white space. The bound keeps an overlong value from reserving more than it may ever
        // hold.
        out.reserve(std::min(length / 2, MaxFormValueBytes));
    }
    int high = -1;
    for (;;) {
        // Pairs can be read only when no first digit is waiting; otherwise the halves of the bytes
        // would shift by one.
        if (high < 0) {
            // A line of hex digits, a pair at a time.
            while (i + 1 < n) {
                const int h = HexTable[static_cast<unsigned char>(p[i])];
                const int l = HexTable[static_cast<unsigned char>(p[i + 1])];
                if ((h | l) < 0)
                    break;
                if (out.size() >= MaxFormValueBytes)
                    Error(begin, "binary value longer than 64 MiB");
                out.push_back(static_cast<char>((h << 4) | l));
                i += 2;
            }
        }
        // What stopped the pairs is handled one character at a time. In 0A1 B the pair loop reads
        // 0A, then 1 is held in high across the space and B completes the byte $1B, after which
        // pairs are read again.
        if (i >= n)
            Error(begin, "unterminated binary value");
        const char c = p[i];
        const int h = HexValue(c);
        if (h >= 0) {
            if (high < 0) {
                high = h;
            } else {
                if (out.size() >= MaxFormValueBytes)
                    Error(begin, "binary value longer than 64 MiB");
                out.push_back(static_cast<char>((high << 4) | h));
                high = -1;
            }
            ++i;
        } else if (c == '\n' || c == '\r') {
            ++i;
            // Lines inside the braces have to be counted here, both for the position of a bad
            // character and for the end of the span that Scan works out afterwards.
            if (IsLineStart(FText, i))
                NewLineAt(i);
        } else if (IsWhite(c)) {
            ++i;
        } else if (c == '}') {
            ++i;
            break;
        } else {
            FState.Pos = i;
            Error(PosAt(i), "invalid character " + DescribeChar(FText.substr(i)) + " in binary value");
        }
    }
    // A first digit still held at the brace has no partner. The error points at the opening brace,
    // as the odd digit could be missing anywhere in the value.
    if (high >= 0)
        Error(begin, "odd number of hex digits in binary value");
    token.Kind = TFormTokenKind::Binary;
    FState.Pos = i;
}
