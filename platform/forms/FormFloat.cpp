#include "platform/forms/FormFloat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int ExponentBias = 16383;

// A value's decimal digits: the number is 0.Digits... scaled so that its first digit stands
// for 10^Exponent (d.ddd x 10^Exponent); Digits has no trailing zeros, and is "0" for zero.
struct TDigits {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};

// The digits of to_chars' scientific text (-d.ddde+XX).
TDigits DigitsOfScientific(std::string_view text) {
    TDigits out;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        out.Negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] != '.')
            out.Digits.push_back(text[i]);
    if (i < text.size()) {
        std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(), out.Exponent);
    }
    while (out.Digits.size() > 1 && out.Digits.back() == '0')
        out.Digits.pop_back();
    if (out.Digits == "0")
        out.Exponent = 0;
    return out;
}

template <class T> std::string Chars(T value) {
    char buffer[128];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

template <class T> std::string Chars(T value, std::chars_format format, int precision) {
    char buffer[128];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, written.ptr);
}

template <class T> std::string Chars(T value, std::chars_format format) {
    char buffer[128];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, written.ptr);
}

// Whether text reads back, as a reader reads a float, to the double.
bool ReadsBackAs(const std::string& text, double value) {
    const std::optional<TFormFloat> read = ParseFormFloat(text);
    if (!read)
        return false;
    const double again = read->ToDouble();
    return again == value && std::signbit(again) == std::signbit(value);
}

// The text of a double that reads back to it: its shortest form, unless reading it into an
// extended and rounding that to a double lands on the next double (the shortest form can lie
// that near the midpoint between two), then one with more digits.
std::string DoubleText(double value, bool scientific) {
    std::string text = scientific ? Chars(value, std::chars_format::scientific) : Chars(value);
    for (const int precision : {16, 19})
        if (!ReadsBackAs(text, value))
            text = Chars(value, std::chars_format::scientific, precision);
    return text;
}

// Of scientific: in to_chars' scientific form, else in whichever of its forms is shorter.
std::string ShortestText(const TFormFloat& value, bool scientific) {
    if (value.IsDouble())
        return DoubleText(value.ToDouble(), scientific);
    return scientific ? Chars(value.ToLongDouble(), std::chars_format::scientific) : Chars(value.ToLongDouble());
}

TDigits ShortestDigits(const TFormFloat& value) { return DigitsOfScientific(ShortestText(value, true)); }

TDigits RoundedDigits(const TFormFloat& value, int count) {
    return DigitsOfScientific(Chars(value.ToLongDouble(), std::chars_format::scientific, count - 1));
}

std::string Scientific(const TDigits& d) {
    std::string out = d.Negative ? "-" : "";
    out.push_back(d.Digits[0]);
    if (d.Digits.size() > 1) {
        out.push_back('.');
        out.append(d.Digits, 1);
    }
    out.push_back('E');
    out += std::to_string(d.Exponent);
    return out;
}

// The digits in fixed notation with decimals decimals, rounded half up at the last one;
// decimals < 0: as many as the digits need.
std::string Fixed(const TDigits& d, int decimals) {
    std::string whole;
    std::string fraction;
    if (d.Exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(d.Exponent) + 1;
        whole = d.Digits.substr(0, wholeDigits);
        whole.resize(wholeDigits, '0');
        if (d.Digits.size() > wholeDigits)
            fraction = d.Digits.substr(wholeDigits);
    } else {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-d.Exponent - 1), '0') + d.Digits;
    }
    if (decimals >= 0) {
        const auto wanted = static_cast<std::size_t>(decimals);
        const bool roundUp = fraction.size() > wanted && fraction[wanted] >= '5';
        fraction.resize(wanted, '0');
        if (roundUp) {
            std::string digits = whole + fraction;
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0)
                digits.insert(digits.begin(), '1');
            else
                ++digits[i - 1];
            whole = digits.substr(0, digits.size() - wanted);
            fraction = digits.substr(digits.size() - wanted);
        }
    }
    std::string out = d.Negative ? "-" : "";
    out += whole;
    if (!fraction.empty()) {
        out.push_back('.');
        out += fraction;
    }
    return out;
}

} // namespace

TFormFloat TFormFloat::OfDouble(double value) { return OfLongDouble(static_cast<long double>(value)); }

TFormFloat TFormFloat::OfLongDouble(long double value) {
    TFormFloat out;
    const std::uint16_t sign = std::signbit(value) ? 0x8000 : 0;
    if (std::isnan(value)) {
        out.Mantissa = 0xC000000000000000u;
        out.SignExponent = 0x7FFF;
        return out;
    }
    if (std::isinf(value)) {
        out.Mantissa = 0x8000000000000000u;
        out.SignExponent = static_cast<std::uint16_t>(sign | 0x7FFF);
        return out;
    }
    if (value == 0.0L) {
        out.SignExponent = sign;
        return out;
    }
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent); // in [0.5, 1)
    int biased = exponent - 1 + ExponentBias;
    if (biased >= 1) {
        out.Mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    } else {
        // Below the smallest normal extended: the mantissa of the denormal, which scales as 1.
        out.Mantissa = static_cast<std::uint64_t>(std::ldexp(std::fabs(value), ExponentBias - 1 + 63));
        biased = 0;
    }
    out.SignExponent = static_cast<std::uint16_t>(sign | static_cast<std::uint16_t>(biased));
    return out;
}

long double TFormFloat::ToLongDouble() const {
    const int exponent = SignExponent & 0x7FFF;
    long double value = 0.0L;
    if (exponent == 0x7FFF)
        value = (Mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                     : std::numeric_limits<long double>::quiet_NaN();
    else if (Mantissa != 0)
        value = std::ldexp(static_cast<long double>(Mantissa), (exponent == 0 ? 1 : exponent) - ExponentBias - 63);
    return Negative() ? -value : value;
}

double TFormFloat::ToDouble() const { return static_cast<double>(ToLongDouble()); }

// By value: a binary file's extended may hold a double's value in bits of another form (an
// integer bit left clear), which reads back from its text in the usual form.
bool TFormFloat::IsDouble() const {
    const double value = ToDouble();
    return std::isfinite(value) && static_cast<long double>(value) == ToLongDouble();
}

std::optional<TFormFloat> ParseFormFloat(std::string_view decimal) {
    long double value = 0.0L;
    const char* const end = decimal.data() + decimal.size();
    const auto result = std::from_chars(decimal.data(), end, value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return TFormFloat::OfLongDouble(value);
}

std::string FloatText(const TFormFloat& value, TFloatStyle style, char suffix) {
    std::string out;
    switch (style) {
    case TFloatStyle::Shortest: {
        out = ShortestText(value, false);
        bool isFloatText = false;
        for (char& c : out) {
            if (c == 'e') {
                c = 'E';
                isFloatText = true;
            } else if (c == '.') {
                isFloatText = true;
            }
        }
        if (!isFloatText)
            out += ".0";
        break;
    }
    case TFloatStyle::Fixed: {
        // FloatToStrF's fixed format: sixteen digits of precision, eighteen decimals.
        const TDigits digits = RoundedDigits(value, 16);
        if (digits.Exponent >= 16 || digits.Exponent < -11)
            out = Scientific(digits);
        else
            out = Fixed(digits, 18);
        break;
    }
    case TFloatStyle::General: {
        TDigits digits = ShortestDigits(value);
        // A zero is the integer 0, which has no sign.
        if (digits.Digits == "0")
            digits.Negative = false;
        out = digits.Exponent < -4 || digits.Exponent >= 15 ? Scientific(digits) : Fixed(digits, -1);
        break;
    }
    }
    if (suffix != 0)
        out.push_back(suffix);
    return out;
}
