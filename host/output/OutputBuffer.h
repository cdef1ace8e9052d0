#pragma once
// Text for a stream gathered in one buffer and handed over in large pieces: a command's output
// of a module of thousands of components is hundreds of thousands of short pieces, and a
// stream's write, or a string's growth, for each would cost more than making them. What is
// still gathered when the buffer is destroyed without Flush (an error on the way) is dropped,
// so that a short output is not written at all.
//
//   TOutputBuffer text(out);
//   text.Append("components: "); text.Append(std::int64_t{31066}); text.Append('\n');
//   char* at = text.Reserve(4); ... text.Commit(at + written);   // up to 4 bytes in place
//   text.Flush();
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>

class TOutputBuffer {
public:
    explicit TOutputBuffer(std::ostream& out);
    TOutputBuffer(const TOutputBuffer&) = delete;
    TOutputBuffer& operator=(const TOutputBuffer&) = delete;

    void Append(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(FEnd - FAt)) {
            AppendLong(text);
            return;
        }
        Copy(FAt, text.data(), text.size());
        FAt += text.size();
    }
    void Append(char c) {
        if (FAt == FEnd)
            Flush();
        *FAt++ = c;
    }
    // In decimal.
    void Append(std::int64_t number);
    // Where at least size bytes may be written; Commit says where they end.
    char* Reserve(std::size_t size) {
        if (size > static_cast<std::size_t>(FEnd - FAt))
            MakeRoom(size);
        return FAt;
    }
    void Commit(char* end) { FAt = end; }

    // Hands what is gathered to the stream.
    void Flush();

    // Copies size bytes. Most pieces of output are a few bytes long, and a call to copy each
    // would cost more than the copy: up to sixteen are moved as two pieces that may overlap,
    // touching no byte beyond either end.
    static void Copy(char* to, const char* from, std::size_t size) {
        if (size >= 8 && size <= 16) {
            Move<std::uint64_t>(to, from);
            Move<std::uint64_t>(to + size - 8, from + size - 8);
        } else if (size >= 4 && size < 8) {
            Move<std::uint32_t>(to, from);
            Move<std::uint32_t>(to + size - 4, from + size - 4);
        } else if (size > 0 && size < 4) {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        } else if (size > 16) {
            std::memcpy(to, from, size);
        }
    }

private:
    template <class TWord> static void Move(char* to, const char* from) {
        TWord word;
        std::memcpy(&word, from, sizeof word);
        std::memcpy(to, &word, sizeof word);
    }
    void AppendLong(std::string_view text);
    void MakeRoom(std::size_t size);

    std::ostream& FOut;
    std::size_t FCapacity;
    std::unique_ptr<char[]> FData;
    char* FAt;
    char* FEnd;
};
