/*
 * Turns a tree of form objects into the bytes of a binary form. One writer appends to a single
 * growing buffer: an object writes its header, its properties and then its children through
 * itself, a property writes a name and a value, and a value goes through itself for list items.
 * Written bytes are not gone back to: lists end with a zero byte instead of starting with a count.
 * Limits are checked during the walk, so a failure throws with the buffer half filled, and the
 * buffer goes away with the local writer. The string kind must be set before the first value is
 * written.
 */
#include "platform/forms/BinaryFormWriter.h"

#include "platform/forms/BinaryFormat.h"
#include "platform/forms/FormStrings.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Strings.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The text's characters in Windows-1252, when it holds every one of them.
std::optional<std::string> InCodePage(std::string_view text) {
    std::string out;
    // Enough room from the start: each character takes at least one byte of UTF-8 and gives
    // exactly one here.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = WellFormedUtf8Length(text.substr(i));
        // Malformed UTF-8 also gives no result, and the caller then falls back to a wide string.
        if (length == 0)
            return std::nullopt;
        const int byte = Windows1252Byte(Utf8CodePoint(text.substr(i, length)));
        if (byte < 0)
            return std::nullopt;
        out.push_back(static_cast<char>(byte));
        i += length;
    }
    return out;
}

// Keeps an error message short: at most the first 40 bytes of the string, then dots.
std::string Shown(std::string_view s) { return s.size() <= 40 ? std::string(s) : std::string(s.substr(0, 40)) + "..."; }

class TBinaryFormWriter {
public:
    std::string Out;

    void Byte(std::uint8_t b) { Out.push_back(static_cast<char>(b)); }
    void Type(TBinaryValueType type) { Byte(static_cast<std::uint8_t>(type)); }
    // Appends the low bytes of value, lowest first, whatever the byte order of the machine: 300 in
    // 2 bytes gives 2C 01. Higher bytes are dropped silently, so the caller picks a width that
    // holds the value, and at most 8, as a wider shift is undefined.
    void Unsigned(std::uint64_t value, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i)
            Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    // Writes a 4-byte count. Without the check, Unsigned would drop the high bits and a reader
    // would take the payload's tail for further values. What is counted is up to the caller:
    // bytes, or UTF-16 code units for a wide string.
    void Length(std::size_t length, const char* what) {
        if (length > std::numeric_limits<std::uint32_t>::max())
            throw EConvertError(std::string(what) + " longer than 4 GiB");
        Unsigned(length, 4);
    }

    // A short string that must not be empty, as an empty one ends the list it stands in.
    void Name(std::string_view s, const char* what) {
        if (s.empty())
            throw EConvertError(std::string("an empty ") + what);
        ShortString(s, what);
    }
    // Unlike Name, it accepts an empty string, as an object's name may be. The size is checked
    // before anything is appended: 256 cut to one byte would be written as length 0.
    void ShortString(std::string_view s, const char* what) {
        if (s.size() > 255)
            throw EConvertError(std::string(what) + " longer than 255 bytes: '" + Shown(s) + "'");
        Byte(static_cast<std::uint8_t>(s.size()));
        Out.append(s);
    }

    // Tries the ranges from the narrowest up: 127 gives 02 7F, while 200 does not fit a signed
    // byte and gives 03 C8 00. The cast to unsigned keeps the two's complement bits, so the low
    // bytes of a negative number are right at each width: -2 gives 02 FE.
    void Integer(std::int64_t value) {
        if (value >= std::numeric_limits<std::int8_t>::min() && value <= std::numeric_limits<std::int8_t>::max()) {
            Type(TBinaryValueType::Int8);
            Unsigned(static_cast<std::uint64_t>(value), 1);
        } else if (value >= std::numeric_limits<std::int16_t>::min() &&
                   value <= std::numeric_limits<std::int16_t>::max()) {
            Type(TBinaryValueType::Int16);
            Unsigned(static_cast<std::uint64_t>(value), 2);
        } else if (value >= std::numeric_limits<std::int32_t>::min() &&
                   value <= std::numeric_limits<std::int32_t>::max()) {
            Type(TBinaryValueType::Int32);
            Unsigned(static_cast<std::uint64_t>(value), 4);
        } else {
            Type(TBinaryValueType::Int64);
            Unsigned(static_cast<std::uint64_t>(value), 8);
        }
    }

    // Copies the two stored parts without going through a floating type, so no digit is lost. The
    // mantissa comes first, as in x87 memory: 1.0 is seven zero bytes, 80, then FF 3F.
    void Extended(const TFormFloat& value) {
        Unsigned(value.Mantissa, 8);
        Unsigned(value.SignExponent, 2);
    }

    // The value in ten-thousandths, rounded from its decimal form as the text shows it. Near
    // the ends of the range an extended is coarser than a ten-thousandth: the ends themselves
    // stand for the largest currency values.
    static std::int64_t CurrencyUnits(const TFormFloat& number) {
        const long double value = number.ToLongDouble();
        constexpr long double Limit = 922337203685477.5807L;
        // Written as a negated comparison so that a NaN, which compares false with everything, is
        // refused too.
        if (!(std::fabs(value) <= Limit))
            throw EConvertError("currency value out of range");
        char buffer[64];
        // Four fixed decimals make the digits without the point the count of ten-thousandths: 1.5
        // becomes "1.5000" and then 15000. The range check above keeps the text to about 21
        // characters, well inside the buffer.
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
        std::uint64_t units = 0;
        bool negative = false;
        for (const char* c = buffer; c != written.ptr; ++c) {
            if (*c == '-')
                negative = true;
            else if (*c != '.')
                units = units * 10 + static_cast<std::uint64_t>(*c - '0');
        }
        // The digits are gathered unsigned, so a count just above the int64 maximum is still held
        // exactly and can be clamped here before the cast to a signed type.
        constexpr auto Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        if (negative)
            return units > Max ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(units);
        return units > Max ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(units);
    }

    // The suffix picks the type, and 0 means none was given. Finiteness is tested on the double
    // for every suffix, so the double's range bounds an extended as well, though its bytes come
    // from the unrounded number.
    void Float(const TFormFloat& number, char suffix) {
        const double value = number.ToDouble();
        if (!std::isfinite(value))
            throw EConvertError("cannot write a float that is not finite");
        switch (suffix) {
        case 0:
            Type(TBinaryValueType::Extended);
            Extended(number);
            return;
        case 's': {
            // Rounds to single straight from the long double: going through the double would round
            // twice and could end on a neighbouring value.
            const long double exact = number.ToLongDouble();
            if (std::fabs(exact) > std::numeric_limits<float>::max())
                throw EConvertError("single value out of range");
            Type(TBinaryValueType::Single);
            Unsigned(std::bit_cast<std::uint32_t>(static_cast<float>(exact)), 4);
            return;
        }
        case 'c':
            Type(TBinaryValueType::Currency);
            Unsigned(static_cast<std::uint64_t>(CurrencyUnits(number)), 8);
            return;
        case 'd':
            Type(TBinaryValueType::Date);
            Unsigned(std::bit_cast<std::uint64_t>(value), 8);
            return;
        default:
            throw EConvertError(std::string("invalid float suffix '") + suffix + "'");
        }
    }

    // Affects only strings with more than ASCII. WriteBinaryFormProperty leaves it at this
    // default.
    TBinaryStringKind Strings = TBinaryStringKind::Wide;

    // A string of single bytes, short or long by its length.
    void ByteString(std::string_view bytes) {
        if (bytes.size() <= 255) {
            Type(TBinaryValueType::String);
            Byte(static_cast<std::uint8_t>(bytes.size()));
        } else {
            Type(TBinaryValueType::LString);
            Length(bytes.size(), "a string");
        }
        Out.append(bytes);
    }

    // The first form that can hold the text wins, and a kind that cannot falls through to the wide
    // string at the end. For "é" the kinds give: Wide 12 01 00 00 00 E9 00, Utf8 14 02 00 00 00 C3
    // A9, Utf8Bytes 06 02 C3 A9, Ansi 06 01 E9.
    void String(std::string_view text) {
        if (IsAsciiText(text))
            return ByteString(text);
        if (Strings == TBinaryStringKind::Utf8Bytes && IsValidUtf8(text))
            return ByteString(text);
        if (Strings == TBinaryStringKind::Utf8 && IsValidUtf8(text)) {
            Type(TBinaryValueType::Utf8String);
            Length(text.size(), "a string");
            Out.append(text);
            return;
        }
        if (Strings == TBinaryStringKind::Ansi)
            if (std::optional<std::string> ansi = InCodePage(text))
                return ByteString(*ansi);
        const std::vector<std::uint16_t> units = Utf8ToUtf16(text);
        Type(TBinaryValueType::WString);
        // Counts code units, not bytes: the payload is twice this long, and a character outside
        // the basic plane counts as two.
        Length(units.size(), "a string");
        for (const std::uint16_t u : units)
            Unsigned(u, 2);
    }

    // The lower-case copy serves the comparison only; an identifier that is none of these words is
    // written with its letters as they stand.
    void Identifier(std::string_view text, bool inList) {
        const std::string lower = LowerCase(std::string(text));
        if (lower == "true")
            Type(TBinaryValueType::True);
        else if (lower == "false")
            Type(TBinaryValueType::False);
        else if (lower == "nil")
            Type(TBinaryValueType::Nil);
        else if (lower == "null" && !inList)
            Type(TBinaryValueType::Null);
        else {
            Type(TBinaryValueType::Ident);
            Name(text, "identifier");
        }
    }

    // inList is true only for the direct items of a list, where a type byte of 0 would be read as
    // the list's end. Values of properties, also those within a collection's items, pass false, as
    // a name comes before them.
    void Value(const TFormValue& value, bool inList) {
        switch (value.Kind) {
        case TFormValueKind::Integer:
            Integer(value.Integer());
            break;
        case TFormValueKind::Float:
            Float(value.Extended(), value.FloatSuffix);
            break;
        case TFormValueKind::String:
            String(value.Text());
            break;
        case TFormValueKind::Identifier:
            Identifier(value.Text(), inList);
            break;
        case TFormValueKind::Set:
            Type(TBinaryValueType::Set);
            for (const std::string_view item : value.SetItems())
                Name(item, "set element");
            // An empty short string, which ends the set: [akLeft, akTop] is 0B, 06 "akLeft", 05
            // "akTop", 00. This is why Name refuses an empty element.
            Byte(0);
            break;
        case TFormValueKind::List:
            Type(TBinaryValueType::List);
            for (const TFormValue& item : value.Items())
                Value(item, true);
            Byte(0);
            break;
        case TFormValueKind::Collection:
            Type(TBinaryValueType::Collection);
            for (const TFormCollectionItem& item : value.CollectionItems()) {
                // The order stands before the list start, and a reader tells the two by the type
                // byte. Integer would go on to an int64 for a larger order, hence the check first.
                if (item.Order) {
                    if (*item.Order < std::numeric_limits<std::int32_t>::min() ||
                        *item.Order > std::numeric_limits<std::int32_t>::max())
                        throw EConvertError("item order " + std::to_string(*item.Order) + " out of the range of int32");
                    Integer(*item.Order);
                }
                Type(TBinaryValueType::List);
                for (const TFormProperty& prop : item.Properties)
                    Property(prop);
                Byte(0);
            }
            Byte(0);
            break;
        case TFormValueKind::Binary:
            Type(TBinaryValueType::Binary);
            Length(value.Bytes().size(), "a binary value");
            Out.append(value.Bytes());
            break;
        }
    }

    void Property(const TFormProperty& prop) {
        Name(prop.Name, "property name");
        Value(prop.Value, false);
    }

    // Writes parts in the fixed order a reader expects: flags, position, class name, object name,
    // properties, children. A plain object A of class T with nothing in it is 01 54 01 41 00 00,
    // the last two bytes ending its properties and its children. Children nest by recursion, so
    // the depth of the tree is the depth of the calls.
    void Object(const TFormObject& obj) {
        std::uint8_t flags = 0;
        if (obj.Kind == TFormObjectKind::Inherited)
            flags |= BinaryFlagInherited;
        if (obj.Kind == TFormObjectKind::Inline)
            flags |= BinaryFlagInline;
        if (obj.Position)
            flags |= BinaryFlagChildPos;
        // The reader takes a first byte of $F0 or more for the flags byte: a class name of 240
        // bytes or more, whose length byte would be one, gets a flags byte even without flags.
        if (flags != 0 || obj.ClassName.size() >= 0xF0)
            Byte(0xF0 | flags);
        if (obj.Position)
            Integer(*obj.Position);
        // Must not be empty: without a flags byte its length is the object's first byte, and a
        // zero there would end the parent's children.
        Name(obj.ClassName, "class name");
        ShortString(obj.Name, "object name");
        for (const TFormProperty& prop : obj.Properties)
            Property(prop);
        Byte(0);
        for (const TFormObject& child : obj.Children)
            Object(child);
        Byte(0);
    }
};

} // namespace

std::string WriteBinaryFormStream(const TFormObject& root, TBinaryStringKind strings) {
    TBinaryFormWriter writer;
    writer.Strings = strings;
    writer.Out.reserve(4096);
    writer.Out.append(BinaryFormSignature);
    writer.Object(root);
    // A member is not moved from on return by itself; without the move the whole buffer would be
    // copied.
    return std::move(writer.Out);
}

// The stream is built first because the header in front of it holds its size.
std::string WriteBinaryForm(const TFormObject& root, TBinaryStringKind strings) {
    const std::string stream = WriteBinaryFormStream(root, strings);
    return BinaryResourceHeader(UpperCase(std::string(root.ClassName)), stream.size()) + stream;
}

// The value is written as a property's, not as a list's item: a Null comes out as the single byte
// 00, which would end a list it was put into.
std::string WriteBinaryFormValue(const TFormValue& value, TBinaryStringKind strings) {
    TBinaryFormWriter writer;
    writer.Strings = strings;
    writer.Value(value, false);
    return std::move(writer.Out);
}

std::string WriteBinaryFormProperty(const TFormProperty& prop) {
    TBinaryFormWriter writer;
    writer.Property(prop);
    return std::move(writer.Out);
}

// Takes the name as given; WriteBinaryForm does the upper-casing. For TFORM1 and a stream of 300
// bytes the result is FF 0A 00, "TFORM1", 00, 30 10, 2C 01 00 00: the name's length plus 10 bytes.
std::string BinaryResourceHeader(const std::string& resourceName, std::size_t streamSize) {
    // The name has no length byte and runs up to its zero byte, so one inside it would end it
    // early and shift the fields after it.
    if (resourceName.find('\0') != std::string::npos)
        throw EConvertError("a resource name with a zero byte");
    TBinaryFormWriter writer;
    writer.Out.append(BinaryResourceStart);
    writer.Out.append(resourceName);
    writer.Byte(0);
    writer.Byte(0x30);
    writer.Byte(0x10);
    writer.Length(streamSize, "a form stream");
    return std::move(writer.Out);
}
