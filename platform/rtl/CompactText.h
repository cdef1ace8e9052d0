#pragma once
// A string that takes two words: up to fifteen bytes in place, a longer one on the heap. For
// the names that a module's thousands of fields and field definitions each hold, nearly all of
// them short, where a std::string would take four words.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

class TCompactText {
public:
    TCompactText() { Clear(); }
    explicit TCompactText(std::string_view text) { Assign(text); }
    TCompactText(const TCompactText& other) { Assign(other.View()); }
    TCompactText& operator=(const TCompactText& other) {
        if (this != &other)
            *this = other.View();
        return *this;
    }
    TCompactText(TCompactText&& other) noexcept {
        std::memcpy(FBytes, other.FBytes, sizeof FBytes);
        other.Clear();
    }
    TCompactText& operator=(TCompactText&& other) noexcept {
        if (this != &other) {
            Free();
            std::memcpy(FBytes, other.FBytes, sizeof FBytes);
            other.Clear();
        }
        return *this;
    }
    TCompactText& operator=(std::string_view text) {
        // The new text is made before the old one goes: text may be a view of it.
        TCompactText made(text);
        return *this = std::move(made);
    }
    ~TCompactText() { Free(); }

    std::string_view View() const {
        if (!OnHeap())
            return {FBytes, static_cast<std::size_t>(Tag())};
        return {HeapData(), HeapSize()};
    }
    std::string Str() const { return std::string(View()); }
    bool empty() const { return View().empty(); }
    std::size_t size() const { return View().size(); }

private:
    // The last byte says which: the size of a text in place (0 to 15), or OnHeapTag, when the
    // first word points to the bytes and the second word's first four bytes hold their count.
    static constexpr std::size_t InPlace = 15;
    static constexpr unsigned char OnHeapTag = 0xFF;

    unsigned char Tag() const { return static_cast<unsigned char>(FBytes[InPlace]); }
    bool OnHeap() const { return Tag() == OnHeapTag; }
    char* HeapData() const {
        char* data = nullptr;
        std::memcpy(&data, FBytes, sizeof data);
        return data;
    }
    std::size_t HeapSize() const {
        std::uint32_t size = 0;
        std::memcpy(&size, FBytes + sizeof(char*), sizeof size);
        return size;
    }

    void Clear() { std::memset(FBytes, 0, sizeof FBytes); }
    void Free() {
        if (OnHeap())
            delete[] HeapData();
    }
    void Assign(std::string_view text) {
        std::memset(FBytes, 0, sizeof FBytes);
        if (text.size() <= InPlace) {
            if (!text.empty())
                std::memcpy(FBytes, text.data(), text.size());
            FBytes[InPlace] = static_cast<char>(text.size());
            return;
        }
        // A name of four gigabytes is no name: the count takes the word's lower half.
        if (text.size() > UINT32_MAX)
            throw std::length_error("a compact text holds at most 4 GiB");
        const auto size = static_cast<std::uint32_t>(text.size());
        char* data = new char[size];
        std::memcpy(data, text.data(), size);
        std::memcpy(FBytes, &data, sizeof data);
        std::memcpy(FBytes + sizeof(char*), &size, sizeof size);
        FBytes[InPlace] = static_cast<char>(OnHeapTag);
    }

    alignas(char*) char FBytes[16];
};
