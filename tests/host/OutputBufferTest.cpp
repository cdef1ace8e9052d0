// The buffer a command's output goes through hands the stream every byte, in order, whatever
// the sizes of its pieces, and nothing of what was not flushed.
#include "host/output/OutputBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

TEST(OutputBuffer, HandsEveryPieceToTheStreamInOrder) {
    std::ostringstream out;
    std::string expected;
    {
        TOutputBuffer buffer(out);
        // Pieces of every size around the buffer's: small ones, ones that fill it exactly and
        // ones larger than it, which pass by it.
        for (const std::size_t size : {1u, 7u, 65535u, 65536u, 65537u, 3u, 200000u, 0u, 12u}) {
            const std::string piece(size, static_cast<char>('a' + size % 26));
            buffer.Append(piece);
            expected += piece;
            buffer.Append('|');
            expected += '|';
        }
        for (const std::int64_t number : {std::int64_t{0}, std::int64_t{-7}, INT64_MIN, INT64_MAX}) {
            buffer.Append(number);
            expected += std::to_string(number);
        }
        // Room asked for beyond the buffer's size is made.
        char* at = buffer.Reserve(100000);
        for (int i = 0; i < 100000; ++i)
            *at++ = static_cast<char>('0' + i % 10);
        buffer.Commit(at);
        for (int i = 0; i < 100000; ++i)
            expected += static_cast<char>('0' + i % 10);
        buffer.Append("end");
        expected += "end";
        buffer.Flush();
    }
    EXPECT_EQ(out.str(), expected);
}

TEST(OutputBuffer, DropsWhatWasNotFlushed) {
    std::ostringstream out;
    {
        TOutputBuffer buffer(out);
        buffer.Append("a short output, then an error");
    }
    EXPECT_EQ(out.str(), "") << "a short output is not written at all";
}

// Short pieces are copied in overlapping words: every length up to past the largest such copy,
// each byte where it belongs.
TEST(OutputBuffer, CopiesPiecesOfEveryShortLengthWhole) {
    const std::string source = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (std::size_t size = 0; size <= 24; ++size) {
        std::string target(size + 2, '.');
        TOutputBuffer::Copy(target.data() + 1, source.data(), size);
        EXPECT_EQ(target, "." + source.substr(0, size) + ".") << size << " bytes";
    }
}
