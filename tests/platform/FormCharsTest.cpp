// The runs the lexer skips: read 16 bytes at a time or a byte at a time, each run ends at the
// first byte its class does not hold, and never past the end it is given.
#include "platform/forms/FormChars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

using TSkip = const char* (*)(const char*, const char*);

struct TRunCase {
    const char* Name;
    TSkip Skip;
    char Filler;                  // a byte of the run
    bool (*InRun)(unsigned char); // the bytes the run holds
    const char* Lead = "";        // the bytes it starts with (of its class too)
};

bool WhiteByte(unsigned char c) { return FormChars::IsWhite(static_cast<char>(c)); }
bool IdByte(unsigned char c) { return FormChars::IsIdChar(static_cast<char>(c)); }
bool NoQuoteOrLf(unsigned char c) { return c != '\'' && c != '\n' && c != 0; }

const TRunCase RunCases[] = {
    {"white space", FormChars::SkipWhite, ' ', WhiteByte},
    {"white space of tabs", FormChars::SkipWhite, '\t', WhiteByte},
    {"a line break and an indent", FormChars::SkipWhite, ' ', WhiteByte, "\n"},
    {"a CR LF and an indent", FormChars::SkipWhite, ' ', WhiteByte, "\r\n"},
    {"a line's end and an indent", FormChars::SkipWhiteAtLineEnd, ' ', WhiteByte, "\n"},
    {"a line's CR LF and an indent", FormChars::SkipWhiteAtLineEnd, ' ', WhiteByte, "\r\n"},
    {"identifier", FormChars::SkipIdChars, 'a', IdByte},
    {"identifier of high bytes", FormChars::SkipIdChars, '\xC3', IdByte},
    {"quoted piece", FormChars::FindQuoteOrLf, 'x', NoQuoteOrLf},
};

} // namespace

TEST(FormChars, ClassesAreTheLexersBytes) {
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        const bool digit = c >= '0' && c <= '9';
        const bool white = c == ' ' || (c >= '\t' && c <= '\r');
        EXPECT_EQ(WhiteByte(static_cast<unsigned char>(c)), white) << c;
        EXPECT_EQ(IdByte(static_cast<unsigned char>(c)), letter || digit) << c;
        EXPECT_EQ(FormChars::IsIdStart(static_cast<char>(c)), letter) << c;
        EXPECT_EQ(FormChars::IsDigit(static_cast<char>(c)), digit) << c;
    }
}

// Every byte, at every place of a run long enough for several 16-byte steps and a tail.
TEST(FormChars, RunEndsAtTheFirstByteOutsideItsClass) {
    for (const TRunCase& run : RunCases) {
        for (int c = 0; c < 256; ++c) {
            for (std::size_t at = std::strlen(run.Lead); at < 40; ++at) {
                std::vector<char> bytes(40, run.Filler);
                std::copy(run.Lead, run.Lead + std::strlen(run.Lead), bytes.begin());
                bytes[at] = static_cast<char>(c);
                const char* begin = bytes.data();
                const char* end = run.Skip(begin, begin + bytes.size());
                const std::size_t expected = run.InRun(static_cast<unsigned char>(c)) ? bytes.size() : at;
                EXPECT_EQ(static_cast<std::size_t>(end - begin), expected)
                    << run.Name << ", byte " << c << " at " << at;
            }
        }
    }
}

// A run that fills its bytes ends at their end: the bytes are exactly that many, so that a
// read past them is a fault the sanitizers report.
TEST(FormChars, RunStopsAtTheEnd) {
    for (const TRunCase& run : RunCases) {
        for (std::size_t size = std::strlen(run.Lead); size < 50; ++size) {
            std::vector<char> bytes(size, run.Filler);
            std::copy(run.Lead, run.Lead + std::strlen(run.Lead), bytes.begin());
            const char* begin = bytes.data();
            EXPECT_EQ(run.Skip(begin, begin + size), begin + size) << run.Name << ", " << size << " bytes";
            if (size > 3) {
                EXPECT_EQ(run.Skip(begin + 3, begin + size - 1), begin + size - 1) << run.Name << ", " << size;
            }
        }
    }
}
