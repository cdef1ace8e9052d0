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
        std::memcpy(FAt, text.data(), text.size());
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

private:
    void AppendLong(std::string_view text);
    void MakeRoom(std::size_t size);

    std::ostream& FOut;
    std::size_t FCapacity;
    std::unique_ptr<char[]> FData;
    char* FAt;
    char* FEnd;
};
