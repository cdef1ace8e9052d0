#pragma once
// The floating-point number of a form value, held as a binary form file stores it: an x87
// extended, a 64-bit mantissa with its integer bit, a 15-bit exponent biased by 16383 and a
// sign. The environment reads a text's floats into this type and writes them from it, so that a
// value keeps the sixteen digits its text gave it (a double keeps fifteen to seventeen) through
// a binary file and back. The conversions are exact where the compiler's long double is this
// type (x86) and round to it elsewhere.
//
// And the texts of a float in the layouts a description is written in (FloatText):
//   Shortest  the shortest decimal that reads back to the value (as a double, where a double
//             holds it exactly, so that a double keeps its own shortest form), with a '.' or an
//             exponent so that it reads back as a float: 0.1, 1.5E-10, 100.0.
//   Fixed     the environment's (Delphi's): sixteen significant digits and eighteen decimals,
//             100.000000000000000000, 1899.708333333333000000, 0.100000000000000000; a value
//             of more than sixteen digits before the point, or one below 1E-11 (whose eighteen
//             decimals would keep fewer than eight of its digits), with an exponent: 1E20.
//   General   Lazarus's: the shortest digits, an exponent below 1E-4 and from 1E15 on, a value
//             without a fraction as an integer: 0.1, 1E30, -1E-5, 100.
// An exponent is written E, then a '-' when it is negative, then its digits: 1E30, 1.5E-10.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TFormFloat {
    std::uint64_t Mantissa = 0;
    std::uint16_t SignExponent = 0; // the sign in bit 15

    static TFormFloat OfDouble(double value);
    static TFormFloat OfLongDouble(long double value);
    double ToDouble() const;
    long double ToLongDouble() const;
    bool Negative() const { return (SignExponent & 0x8000) != 0; }
    // Whether a double holds the value exactly.
    bool IsDouble() const;

    friend bool operator==(const TFormFloat&, const TFormFloat&) = default;
};

// The value of a decimal number (digits, an optional '.', an optional exponent, no suffix), or
// none when it is no such number.
std::optional<TFormFloat> ParseFormFloat(std::string_view decimal);

enum class TFloatStyle { Shortest, Fixed, General };

// The value's text in the style; suffix (s, c, d or 0) is appended.
std::string FloatText(const TFormFloat& value, TFloatStyle style, char suffix = 0);
