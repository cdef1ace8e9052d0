/*
 * Finds a text's writing conventions in one pass from front to back. The scan stops at each
 * character that can show a convention and hands its offset to a helper, which looks around it and
 * records what it finds through See, where the first sighting wins. Helpers for strings and codes
 * return the last offset they consumed; the others only look, so the scan goes on right after the
 * marker. A convention never seen keeps the style's default.
 */
#include "platform/forms/FormTextConventions.h"

#include "platform/rtl/MessageText.h"

#include <cctype>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsIdChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || IsDigit(c) || u >= 0x80;
}

class TConventionScan {
public:
    explicit TConventionScan(std::string_view text) : FText(text) {
        // One malformed sequence anywhere settles the characters as ANSI before the scan starts;
        // with FChars set, later #nnn codes cannot change that.
        if (!IsValidUtf8(text)) {
            FStyle.NonAscii = TFormTextStyle::TChars::Ansi;
            FChars = true;
        }
    }

    TFormTextStyle Scan() {
        const std::size_t n = FText.size();
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < n && !Done(); ++i) {
            const char c = FText[i];
            if (c == '\'') {
                // Jumping to the closing quote keeps a '#', '+' or '.' inside the string from
                // being taken for a marker.
                i = QuotedPiece(i);
            } else if (c == '#') {
                i = Code(i);
            } else if (c == '+') {
                Join(i);
            } else if (c == '.' && i > 0 && IsDigit(FText[i - 1])) {
                Fraction(i);
            } else if (c == '\n' || c == '\r') {
                // In a CR LF pair the LF ends an empty line of its own, which matches nothing.
                LineEnd(lineStart, i);
                lineStart = i + 1;
            }
        }
        return FStyle;
    }

private:
    // FSplit and FEnds are set only by a positive sign, so a text without split strings or Lazarus
    // ends is scanned to its end.
    bool Done() const { return FChars && FQuote && FFloats && FSplit && FEnds; }

    // From the opening quote to the closing one; returns the closing quote's offset.
    std::size_t QuotedPiece(std::size_t open) {
        std::size_t i = open + 1;
        for (; i < FText.size() && FText[i] != '\n' && FText[i] != '\r'; ++i) {
            if (FText[i] == '\'') {
                if (i + 1 < FText.size() && FText[i + 1] == '\'') {
                    See(FQuote, [&] { FStyle.QuoteAsCode = false; });
                    ++i;
                    continue;
                }
                return i;
            }
            if (static_cast<unsigned char>(FText[i]) >= 0x80)
                See(FChars, [&] { FStyle.NonAscii = TFormTextStyle::TChars::Utf8; });
        }
        // An unclosed string stops before the line break, so that Scan still meets the break and
        // calls LineEnd.
        return i - 1;
    }

    // #nnn or #$hh; returns the offset of its last character.
    std::size_t Code(std::size_t hash) {
        std::size_t i = hash + 1;
        unsigned long code = 0;
        if (i < FText.size() && FText[i] == '$') {
            // Setting bit 0x20 makes a letter lower case: #$E9 gives 14 * 16 + 9 = 233.
            for (++i; i < FText.size() && std::isxdigit(static_cast<unsigned char>(FText[i])); ++i)
                code = code * 16 + static_cast<unsigned long>(std::isdigit(static_cast<unsigned char>(FText[i]))
                                                                  ? FText[i] - '0'
                                                                  : (FText[i] | 0x20) - 'a' + 10);
        } else {
            for (; i < FText.size() && IsDigit(FText[i]); ++i)
                code = code * 10 + static_cast<unsigned long>(FText[i] - '0');
        }
        if (i == hash + 1)
            return hash;
        // Both #39 and #$27 count as a quote's code; other codes below 0x80, such as #13, show
        // nothing.
        if (code == '\'')
            See(FQuote, [&] { FStyle.QuoteAsCode = true; });
        else if (code >= 0x80)
            See(FChars, [&] { FStyle.NonAscii = TFormTextStyle::TChars::Codes; });
        return i - 1;
    }

    // A '+' that ends its line joins a string split over lines.
    void Join(std::size_t plus) {
        std::size_t i = plus + 1;
        while (i < FText.size() && IsBlank(FText[i]))
            ++i;
        if (i < FText.size() && (FText[i] == '\n' || FText[i] == '\r'))
            See(FSplit, [&] { FStyle.SplitLongStrings = true; });
    }

    // A number's fraction: eighteen digits are the environment's fixed floats.
    void Fraction(std::size_t dot) {
        std::size_t begin = dot;
        while (begin > 0 && IsDigit(FText[begin - 1]))
            --begin;
        // The digits before the dot must not continue a name; bytes from 0x80 up count as name
        // characters too.
        if (begin > 0 && IsIdChar(FText[begin - 1]))
            return; // a name's part, as in Table1.Field
        std::size_t end = dot + 1;
        while (end < FText.size() && IsDigit(FText[end]))
            ++end;
        if (end == dot + 1 || (end < FText.size() && FText[end] == '.'))
            return;
        // 1.500000000000000000 has its dot at 1 and its end at 20, so 18 digits and Fixed; 0.5 has
        // one and is General.
        See(FFloats, [&] { FStyle.Floats = end - dot - 1 == 18 ? TFloatStyle::Fixed : TFloatStyle::General; });
    }

    // A line of nothing but a ')' or a '}', or one that ends with "<    ", ends a value as
    // Lazarus ends it.
    void LineEnd(std::size_t begin, std::size_t end) {
        std::string_view line = FText.substr(begin, end - begin);
        // Tested before any blank is trimmed, as the four blanks after the '<' are the sign
        // itself.
        if (line.size() >= 5 && line.substr(line.size() - 5) == "<    ") {
            See(FEnds, [&] { FStyle.LazarusEnds = true; });
            return;
        }
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        if (line == ")" || line == "}")
            See(FEnds, [&] { FStyle.LazarusEnds = true; });
    }

    template <class Set> void See(bool& seen, Set set) {
        if (!seen) {
            set();
            seen = true;
        }
    }

    std::string_view FText;
    TFormTextStyle FStyle;
    bool FChars = false;
    bool FQuote = false;
    bool FFloats = false;
    bool FSplit = false;
    bool FEnds = false;
};

} // namespace

TFormTextStyle ConventionsOfText(std::string_view text) { return TConventionScan(text).Scan(); }
