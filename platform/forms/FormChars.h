#pragma once
// The classes of the bytes of a text form description, and the runs of them that the lexer
// skips most: white space, the characters of an identifier, a quoted piece's bytes. A run is
// read 16 bytes at a time where the processor compares that many at once (SSE2, which every
// x86-64 has), and a byte at a time elsewhere and within 16 bytes of the text's end, so that
// no byte past the end is ever read. Both ways give the same run: the classes below are what
// the vector comparisons compute.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace FormChars {

enum : std::uint8_t { White = 1, IdStart = 2, IdChar = 4, Digit = 8, Hex = 16, Symbol = 32 };

// White space: ' ', tab, LF, VT, FF, CR. Identifier characters: letters, digits, '_' and every
// byte from $80 up; an identifier starts with one that is no digit. Symbols: the bytes that are
// a token each, = : [ ] ( ) < > , and '+' (which joins strings where one comes before it).
constexpr std::array<std::uint8_t, 256> MakeClasses() {
    std::array<std::uint8_t, 256> t{};
    for (int c : {' ', '\t', '\r', '\n', '\v', '\f'})
        t[static_cast<std::size_t>(c)] |= White;
    for (int c = 'A'; c <= 'Z'; ++c)
        t[static_cast<std::size_t>(c)] |= IdStart | IdChar;
    for (int c = 'a'; c <= 'z'; ++c)
        t[static_cast<std::size_t>(c)] |= IdStart | IdChar;
    t['_'] |= IdStart | IdChar;
    for (int c = 0x80; c <= 0xFF; ++c)
        t[static_cast<std::size_t>(c)] |= IdStart | IdChar;
    for (int c = '0'; c <= '9'; ++c)
        t[static_cast<std::size_t>(c)] |= Digit | IdChar | Hex;
    for (int c = 'A'; c <= 'F'; ++c)
        t[static_cast<std::size_t>(c)] |= Hex;
    for (int c = 'a'; c <= 'f'; ++c)
        t[static_cast<std::size_t>(c)] |= Hex;
    for (int c : {'=', ':', '[', ']', '(', ')', '<', '>', ',', '+'})
        t[static_cast<std::size_t>(c)] |= Symbol;
    return t;
}

inline constexpr std::array<std::uint8_t, 256> Classes = MakeClasses();

inline std::uint8_t ClassOf(char c) { return Classes[static_cast<unsigned char>(c)]; }
inline bool IsWhite(char c) { return (ClassOf(c) & White) != 0; }
inline bool IsIdStart(char c) { return (ClassOf(c) & IdStart) != 0; }
inline bool IsIdChar(char c) { return (ClassOf(c) & IdChar) != 0; }
inline bool IsDigit(char c) { return (ClassOf(c) & Digit) != 0; }
inline bool IsHex(char c) { return (ClassOf(c) & Hex) != 0; }
inline bool IsSymbol(char c) { return (ClassOf(c) & Symbol) != 0; }

#if defined(__SSE2__)
namespace Detail {

// The bytes of c from lo up to lo + count - 1: an unsigned comparison, made of a signed one
// by moving the range to the bottom of the signed bytes.
inline __m128i InRange(__m128i c, unsigned char lo, unsigned char count) {
    const __m128i shifted = _mm_add_epi8(c, _mm_set1_epi8(static_cast<char>(0x80 - lo)));
    return _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(count - 0x80)));
}

inline __m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// The bits of the bytes of mask, the first byte's lowest.
inline unsigned Bits(__m128i mask) { return static_cast<unsigned>(_mm_movemask_epi8(mask)); }

} // namespace Detail
#endif

// After a line break at p and the next line's indent of up to 7 spaces, the first byte that is
// no white space, told by one word of the bytes after the break; null where that word does not
// tell (no line break at p, fewer than 8 bytes after it, a longer indent, a tab). Inlined
// always: it runs between most tokens, and a call would cost the parser 3% of its instructions.
[[gnu::always_inline]] inline const char* AfterLineBreakAndIndent(const char* p, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        const char* const line = end - p < 2                  ? nullptr
                                 : *p == '\n'                 ? p + 1
                                 : *p == '\r' && p[1] == '\n' ? p + 2
                                                              : nullptr;
        if (line == nullptr || end - line < 8)
            return nullptr;
        std::uint64_t word;
        std::memcpy(&word, line, sizeof word);
        word ^= 0x2020202020202020ull; // a space is zero
        if (word == 0)
            return nullptr;
        const char* const q = line + std::countr_zero(word) / 8;
        return IsWhite(*q) ? nullptr : q;
    } else {
        return nullptr;
    }
}

// The end of the run of white space from p (p itself when it is none), at most end.
inline const char* SkipWhite(const char* p, const char* end) {
    // Most runs between tokens are none or one space: those are told by a byte or two.
    if (p < end && !IsWhite(*p))
        return p;
    if (end - p >= 2 && *p == ' ' && !IsWhite(p[1]))
        return p + 1;
    // The next most are a line break and the next line's indent.
    if (const char* const q = AfterLineBreakAndIndent(p, end))
        return q;
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i c = Detail::Load(p);
        const __m128i white = _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8(' ')), Detail::InRange(c, '\t', 5));
        const unsigned bits = Detail::Bits(white);
        if (bits != 0xFFFF)
            return p + std::countr_one(bits);
        p += 16;
    }
#endif
    while (p < end && IsWhite(*p))
        ++p;
    return p;
}

// The same as SkipWhite, for where a line most likely ends (after a property's value): a line
// break and the next line's indent are told first.
inline const char* SkipWhiteAtLineEnd(const char* p, const char* end) {
    if (const char* const q = AfterLineBreakAndIndent(p, end))
        return q;
    return SkipWhite(p, end);
}

// The end of the run of identifier characters from p, at most end.
inline const char* SkipIdChars(const char* p, const char* end) {
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i c = Detail::Load(p);
        const __m128i high = _mm_cmplt_epi8(c, _mm_setzero_si128());
        const __m128i letter = Detail::InRange(_mm_or_si128(c, _mm_set1_epi8(0x20)), 'a', 26);
        const __m128i digit = Detail::InRange(c, '0', 10);
        const __m128i underscore = _mm_cmpeq_epi8(c, _mm_set1_epi8('_'));
        const unsigned bits = Detail::Bits(_mm_or_si128(_mm_or_si128(high, letter), _mm_or_si128(digit, underscore)));
        if (bits != 0xFFFF)
            return p + std::countr_one(bits);
        p += 16;
    }
#endif
    while (p < end && IsIdChar(*p))
        ++p;
    return p;
}

// The first quote, LF or zero byte from p, or end: the bytes a quoted piece may hold are the
// others (a zero byte, which the parser lets through only in a piece, tells a binary file).
inline const char* FindQuoteOrLf(const char* p, const char* end) {
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i c = Detail::Load(p);
        const __m128i stop =
            _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('\'')), _mm_cmpeq_epi8(c, _mm_set1_epi8('\n')));
        const unsigned bits = Detail::Bits(_mm_or_si128(stop, _mm_cmpeq_epi8(c, _mm_setzero_si128())));
        if (bits != 0)
            return p + std::countr_zero(bits);
        p += 16;
    }
#endif
    while (p < end && *p != '\'' && *p != '\n' && *p != '\0')
        ++p;
    return p;
}

// The first CR or LF from p, or end: where a line ends.
inline const char* FindLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i c = Detail::Load(p);
        const unsigned bits =
            Detail::Bits(_mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(c, _mm_set1_epi8('\n'))));
        if (bits != 0)
            return p + std::countr_zero(bits);
        p += 16;
    }
#endif
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

} // namespace FormChars
