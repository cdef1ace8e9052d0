#include "host/output/JsonWriter.h"

#include "platform/rtl/MessageText.h"

#include <bit>

namespace {

std::uint64_t Load(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

std::uint32_t Load4(const char* at) {
    std::uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

constexpr std::uint64_t Ones = 0x0101010101010101u;
constexpr std::uint64_t Highs = 0x8080808080808080u;

// The high bit of each byte of the word that needs an escape (a control character, a quote, a
// backslash) set, and of no byte before the first that does; later ones may be set wrongly.
// A byte below n borrows into its high bit when n is taken from it while its own high bit is
// clear, and a borrow goes on only from such a byte; a byte equal to c is a zero of word ^ c.
std::uint64_t EscapedBytes(std::uint64_t word) {
    const auto below = [](std::uint64_t w, std::uint64_t n) { return (w - Ones * n) & ~w; };
    return (below(word, 0x20) | below(word ^ (Ones * '"'), 1) | below(word ^ (Ones * '\\'), 1)) & Highs;
}

// Whether a byte of the word needs an escape or a decoding (one beyond ASCII, which may not be
// UTF-8).
bool HasSpecialByte(std::uint64_t word) { return ((word & Highs) | EscapedBytes(word)) != 0; }

// Where the first byte from `from` on that needs an escape stands, or the text's size.
std::size_t NextEscaped(std::string_view text, std::size_t from) {
    for (; from + 8 <= text.size(); from += 8)
        if (const std::uint64_t escaped = EscapedBytes(Load(text.data() + from)); escaped != 0) {
            // The first byte in memory is the lowest of the word where it is loaded so.
            if constexpr (std::endian::native == std::endian::little)
                return from + static_cast<std::size_t>(std::countr_zero(escaped)) / 8;
            break;
        }
    for (; from < text.size(); ++from)
        if (const auto c = static_cast<unsigned char>(text[from]); c < 0x20 || c == '"' || c == '\\')
            return from;
    return text.size();
}

} // namespace

TJsonWriter::TJsonWriter(std::ostream& out) : FOut(out) {
    constexpr std::size_t UsualDepth = 16;
    FOuterHasItems.reserve(UsualDepth);
}

void TJsonWriter::Close(char bracket) {
    --FDepth;
    if (FHasItems) {
        const std::size_t blanks = FDepth * IndentBlanks;
        char* at = FOut.Reserve(blanks + 2 + sizeof(std::uint64_t));
        *at++ = '\n';
        at = Blanks(at, blanks);
        *at++ = bracket;
        FOut.Commit(at);
    } else {
        FOut.Append(bracket);
    }
    FHasItems = FOuterHasItems.back() != 0;
    FOuterHasItems.pop_back();
}

void TJsonWriter::PlainKey(std::string_view name) {
    char* at = FOut.Reserve(name.size() + 4);
    *at++ = '"';
    TOutputBuffer::Copy(at, name.data(), name.size());
    at += name.size();
    *at++ = '"';
    *at++ = ':';
    *at++ = ' ';
    FOut.Commit(at);
}

bool TJsonWriter::QuotedPlain(std::string_view text, bool key) {
    // Copied eight bytes at a time as they are looked at; the room is taken, and the copy kept,
    // only when no byte was special. A short text is read as two words that overlap, or as its
    // first, middle and last byte, so that no byte beyond it is touched.
    const std::size_t size = text.size();
    const char* from = text.data();
    char* at = FOut.Reserve(size + 4);
    *at++ = '"';
    if (size >= 8) {
        for (std::size_t done = 0; done + 8 < size; done += 8) {
            const std::uint64_t word = Load(from + done);
            if (HasSpecialByte(word))
                return false;
            std::memcpy(at + done, &word, sizeof word);
        }
        const std::uint64_t last = Load(from + size - 8);
        if (HasSpecialByte(last))
            return false;
        std::memcpy(at + size - 8, &last, sizeof last);
    } else if (size >= 4) {
        const std::uint32_t first = Load4(from);
        const std::uint32_t last = Load4(from + size - 4);
        if (HasSpecialByte(first | std::uint64_t{last} << 32))
            return false;
        std::memcpy(at, &first, sizeof first);
        std::memcpy(at + size - 4, &last, sizeof last);
    } else if (size > 0) {
        const char first = from[0];
        const char middle = from[size / 2];
        const char last = from[size - 1];
        constexpr std::uint64_t Letters = 0x6161616161000000u; // 'a', which is plain
        if (HasSpecialByte(Letters | std::uint64_t{static_cast<unsigned char>(first)} |
                           std::uint64_t{static_cast<unsigned char>(middle)} << 8 |
                           std::uint64_t{static_cast<unsigned char>(last)} << 16))
            return false;
        at[0] = first;
        at[size / 2] = middle;
        at[size - 1] = last;
    }
    at += size;
    *at++ = '"';
    if (key) {
        *at++ = ':';
        *at++ = ' ';
    }
    FOut.Commit(at);
    return true;
}

void TJsonWriter::QuotedSlowly(std::string_view text, bool key) {
    // Long values (a picture's data, a list of SQL lines) are mostly plain ASCII with a line
    // break now and then: they are looked at eight bytes at a time, and copied between escapes.
    std::string decoded;
    if (!IsValidUtf8(text)) {
        decoded = ValidUtf8(text);
        text = decoded;
    }
    static const char Hex[] = "0123456789abcdef";
    FOut.Append('"');
    std::size_t plain = 0; // the start of the bytes not yet copied, which need no escape
    for (std::size_t i = NextEscaped(text, 0); i < text.size(); i = NextEscaped(text, i + 1)) {
        const auto c = static_cast<unsigned char>(text[i]);
        FOut.Append(text.substr(plain, i - plain));
        plain = i + 1;
        switch (c) {
        case '"':
            FOut.Append("\\\"");
            break;
        case '\\':
            FOut.Append("\\\\");
            break;
        case '\b':
            FOut.Append("\\b");
            break;
        case '\f':
            FOut.Append("\\f");
            break;
        case '\n':
            FOut.Append("\\n");
            break;
        case '\r':
            FOut.Append("\\r");
            break;
        case '\t':
            FOut.Append("\\t");
            break;
        default: {
            const char escape[] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 0xF]};
            FOut.Append(std::string_view(escape, sizeof escape));
            break;
        }
        }
    }
    FOut.Append(text.substr(plain));
    FOut.Append(key ? std::string_view("\": ") : std::string_view("\""));
}
