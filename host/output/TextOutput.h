#pragma once
// Text output gathered in large pieces: a module of thousands of components prints a line for
// each of its fields and values.
#include "host/output/OutputBuffer.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

class TTextOutput {
public:
    explicit TTextOutput(std::ostream& out) : FText(out) {}
    TTextOutput& operator<<(std::string_view text) {
        FText.Append(text);
        return *this;
    }
    TTextOutput& operator<<(char c) {
        FText.Append(c);
        return *this;
    }
    TTextOutput& operator<<(std::int64_t number) {
        FText.Append(number);
        return *this;
    }
    TTextOutput& operator<<(int number) { return *this << static_cast<std::int64_t>(number); }
    TTextOutput& operator<<(std::size_t number) { return *this << static_cast<std::int64_t>(number); }
    void EndLine() { FText.Append('\n'); }
    void Finish() { FText.Flush(); }

private:
    TOutputBuffer FText;
};
