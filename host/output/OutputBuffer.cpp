#include "host/output/OutputBuffer.h"

#include <charconv>

namespace {

// Large enough that the stream sees a few hundred writes for a module of millions of bytes,
// small enough to stay in the cache while it fills.
constexpr std::size_t BufferBytes = 1 << 16;

} // namespace

TOutputBuffer::TOutputBuffer(std::ostream& out)
    : FOut(out), FCapacity(BufferBytes), FData(new char[BufferBytes]), FAt(FData.get()), FEnd(FAt + BufferBytes) {}

void TOutputBuffer::Append(std::int64_t number) {
    constexpr std::size_t MaxDigits = 20; // and a sign
    char* at = Reserve(MaxDigits);
    Commit(std::to_chars(at, at + MaxDigits, number).ptr);
}

void TOutputBuffer::Flush() {
    if (FAt == FData.get())
        return;
    FOut.write(FData.get(), static_cast<std::streamsize>(FAt - FData.get()));
    FAt = FData.get();
}

void TOutputBuffer::AppendLong(std::string_view text) {
    Flush();
    // A piece larger than the buffer (a long value kept as written) goes to the stream as it is.
    if (text.size() >= FCapacity) {
        FOut.write(text.data(), static_cast<std::streamsize>(text.size()));
        return;
    }
    std::memcpy(FAt, text.data(), text.size());
    FAt += text.size();
}

void TOutputBuffer::MakeRoom(std::size_t size) {
    Flush();
    if (size <= FCapacity)
        return;
    FCapacity = size;
    FData.reset(new char[size]);
    FAt = FData.get();
    FEnd = FAt + size;
}
