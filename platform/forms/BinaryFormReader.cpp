/*
 * Turns the bytes of a binary form into a TFormTree by recursive descent: one cursor moves forward
 * through the stream, and the type byte at each value decides how the bytes after it are read. A
 * first step finds the stream's bounds, from a resource header if there is one; then objects,
 * properties, values and collection items read one another recursively. Finished siblings wait on
 * shared stacks until their parent takes them as a range. Names and ASCII strings stay views of
 * the file's bytes, while decoded text goes to the tree's arena, so both must live as long as the
 * tree. When the origin is unknown, the entry function may read the stream twice, once for each
 * environment.
 */
#include "platform/forms/BinaryFormReader.h"

#include "platform/forms/FormLexer.h"
#include "platform/forms/FormParser.h"
#include "platform/forms/FormStrings.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>

namespace {

// Two digits, so the value must fit in a byte: 248 gives $F8.
std::string Hex(unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string("$") + digits[(value >> 4) & 15] + digits[value & 15];
}

// A reader serves one pass: the cursor starts at zero and is not rewound, so a second attempt
// needs a new reader. The bounds checks rest on FPos <= FEnd <= FData.size(), which holds once
// ReadStart has set FEnd.
class TBinaryFormReader {
public:
    TBinaryFormReader(std::string_view data, const std::string& fileName, TBinaryFormOrigin origin, TFormArena& arena)
        : FData(data), FFileName(fileName), FOrigin(origin), FArena(arena) {}

    // Set when the stream held a type whose meaning depends on its origin.
    bool SawOriginType = false;

    // ReadStart must come first, as it sets the bounds that the rest is checked against. The root
    // is depth 1, which the depth limit and the check of the root's class name count from.
    void Read(TFormObject& root, TBinaryFormLayout& layout) {
        ReadStart(layout);
        ReadObject(root, 1);
        layout.StreamEnd = FPos;
        if (FPos != FEnd)
            Fail(FPos, std::to_string(FEnd - FPos) + " bytes after the root object");
        // Zero bytes after the size that the resource header gives are accepted as padding.
        // Without a resource header FEnd is the end of the data, so this loop has nothing to look
        // at.
        for (std::size_t i = FEnd; i < FData.size(); ++i)
            if (FData[i] != 0)
                Fail(i, std::to_string(FData.size() - FEnd) +
                            " bytes after the stream's end that the resource header gives");
    }

    // The root's name, from the stream's start and the root's header alone.
    std::string_view RootName() {
        // Must be set before ReadStart, which would otherwise reject a head that is shorter than
        // the size its resource header gives.
        FHeadOnly = true;
        TBinaryFormLayout layout;
        ReadStart(layout);
        TFormObject root;
        ReadObjectHeader(root, 1);
        // The name is a view of FData, not of the local root, so it stays valid after the return
        // for as long as the caller's bytes do.
        return root.Name;
    }

private:
    // The resource header, when the stream is wrapped in one, and the signature.
    void ReadStart(TBinaryFormLayout& layout) {
        // A layout may come here filled in by an earlier failed reading, so its old values are
        // cleared first.
        layout = TBinaryFormLayout{};
        layout.Origin = FOrigin;
        FEnd = FData.size();
        if (FData.substr(0, 3) == BinaryResourceStart)
            ReadResourceHeader(layout);
        layout.StreamBegin = FPos;
        // The piece compared is cut at FEnd, so a stream of fewer than four bytes fails the
        // comparison instead of borrowing bytes from beyond its end.
        if (FData.substr(FPos, std::min<std::size_t>(4, FEnd - FPos)) != BinaryFormSignature)
            Fail(FPos, "expected the signature TPF0 of a form stream");
        FPos += 4;
    }

    // The attribute lets functions that end in a call to Fail have no return there, and it means
    // that code after a check can rely on what was checked.
    [[noreturn]] void Fail(std::size_t offset, const std::string& reason) const {
        throw EParserError(FFileName, offset, reason);
    }

    std::uint32_t Here() const { return static_cast<std::uint32_t>(FPos); }

    // What the bytes of a short or long string are: Free Pascal writes a string's UTF-8 there,
    // the environment the ANSI code page (a byte that is no UTF-8 is that code page's either way).
    std::string (*ByteStrings() const)(std::string_view) {
        // Chosen by origin and handed on as a function, so that Decoded can skip the call for
        // ASCII bytes.
        return FOrigin == TBinaryFormOrigin::FreePascal ? ValidUtf8 : Windows1252ToUtf8;
    }

    // Text that is UTF-8 as it stands is a view of the file; any other is decoded into the tree.
    std::string_view Decoded(std::string_view bytes, std::string (*decode)(std::string_view)) {
        // ASCII bytes mean the same in each of these encodings, so no copy is needed. Other text
        // comes back from decode as a temporary string, which the arena must keep before a view of
        // it can go into the tree.
        if (IsAsciiText(bytes))
            return bytes;
        return FArena.Keep(decode(bytes));
    }

    // The next n bytes are there, or the error says in what the stream ends.
    void Need(std::size_t n, const char* what) const {
        // Subtracting from FEnd instead of adding to FPos keeps a huge n from wrapping round and
        // passing the check.
        if (FEnd - FPos >= n)
            return;
        std::string reason = std::string("the stream ends inside ") + what;
        // The bytes may be in the file but outside the stream, so the message gives both sizes to
        // show that the header's size is what cuts the value off.
        if (FEnd < FData.size())
            reason += " (the resource header gives the stream " + std::to_string(FEnd - FStreamBegin) +
                      " bytes, the file holds " + std::to_string(FData.size() - FStreamBegin) + ")";
        Fail(FPos, reason);
    }

    std::uint8_t PeekByte(const char* what) const {
        Need(1, what);
        return static_cast<std::uint8_t>(FData[FPos]);
    }
    std::uint8_t ReadByte(const char* what) {
        const std::uint8_t b = PeekByte(what);
        ++FPos;
        return b;
    }
    std::uint64_t ReadUnsigned(std::size_t bytes, const char* what) {
        Need(bytes, what);
        std::uint64_t value = 0;
        // Lowest byte first: 34 12 gives $1234. The cast through unsigned char keeps a byte of $80
        // or more from spreading its sign over the higher bits.
        for (std::size_t i = 0; i < bytes; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(FData[FPos + i])) << (8 * i);
        FPos += bytes;
        return value;
    }
    std::string_view ReadBytes(std::size_t n, const char* what) {
        Need(n, what);
        const std::string_view bytes = FData.substr(FPos, n);
        FPos += n;
        return bytes;
    }
    std::string_view ReadShortString(const char* what) {
        // One length byte, so at most 255 bytes follow; a zero length gives an empty view, which
        // several callers treat as an end or an error.
        const std::size_t length = ReadByte(what);
        return ReadBytes(length, what);
    }
    // A 4-byte length of units of unitSize bytes, bounded by the stream and by 64 MiB.
    std::size_t ReadLength(std::size_t unitSize, const char* what) {
        const std::size_t at = FPos;
        // The count is kept in 64 bits so that the product below cannot overflow: $FFFFFFFF units
        // of 2 bytes are nearly 8 GiB and are refused. Checking size and presence here means that
        // nothing is allocated for a length that the stream merely claims. The result counts
        // units, not bytes.
        const std::uint64_t count = ReadUnsigned(4, what);
        if (count * unitSize > MaxFormValueBytes)
            Fail(at, std::string(what) + " longer than 64 MiB");
        Need(static_cast<std::size_t>(count * unitSize), what);
        return static_cast<std::size_t>(count);
    }

    // Objects, lists and collections recurse, so this limit is what bounds the call stack on
    // hostile nesting. It is called before a level's contents are read.
    void CheckDepth(int depth, std::size_t at) const {
        if (depth > MaxFormNestingDepth)
            Fail(at, "nesting deeper than 256 levels");
    }

    void ReadResourceHeader(TBinaryFormLayout& layout) {
        layout.Wrapped = true;
        FPos = 3;
        // A name that starts with $FF is a two-byte number, kept as text with a # before it: FF 0A
        // 00 gives #10. Any other name runs to its zero byte.
        if (PeekByte("the resource name") == 0xFF) {
            ++FPos;
            layout.ResourceName = "#" + std::to_string(ReadUnsigned(2, "the resource number"));
        } else {
            const std::size_t begin = FPos;
            const std::size_t zero = FData.find('\0', begin);
            if (zero == std::string_view::npos)
                Fail(begin, "the resource name has no end");
            layout.ResourceName = std::string(FData.substr(begin, zero - begin));
            FPos = zero + 1;
        }
        // The flags are not kept, but the cursor has to pass them to reach the size field.
        ReadUnsigned(2, "the resource's memory flags");
        // Taken before the size is read, so that it points at the field itself and not behind it.
        layout.SizeOffset = FPos;
        const std::uint64_t size = ReadUnsigned(4, "the resource's size");
        FStreamBegin = FPos;
        // The first bytes of a file stand for the whole when only the root's header is read.
        if (FHeadOnly) {
            FEnd = FData.size();
            return;
        }
        // Compared while still 64 bits wide and before FEnd is set, so FEnd cannot lie beyond the
        // data.
        if (size > FData.size() - FPos)
            Fail(layout.SizeOffset, "the resource header gives the stream " + std::to_string(size) +
                                        " bytes, but only " + std::to_string(FData.size() - FPos) + " follow");
        FEnd = FPos + static_cast<std::size_t>(size);
    }

    // An integer value (a type byte and its payload), for a child position or an item's order.
    std::int64_t ReadIntegerValue(const char* what) {
        // Kept so that a wrong type is reported at its type byte, though the cursor has moved past
        // it by then.
        const std::size_t at = FPos;
        const std::uint8_t type = ReadByte(what);
        switch (static_cast<TBinaryValueType>(type)) {
        case TBinaryValueType::Int8:
            // The narrow signed cast comes before the widening to 64 bits, which restores the
            // sign: a byte of FF is -1, not 255. The wider cases do the same.
            return static_cast<std::int8_t>(ReadUnsigned(1, what));
        case TBinaryValueType::Int16:
            return static_cast<std::int16_t>(ReadUnsigned(2, what));
        case TBinaryValueType::Int32:
            return static_cast<std::int32_t>(ReadUnsigned(4, what));
        case TBinaryValueType::Int64:
            return static_cast<std::int64_t>(ReadUnsigned(8, what));
        default:
            Fail(at, std::string("expected an integer value for ") + what + " but found value type " +
                         std::to_string(type));
        }
    }

    // An object's flags, child position, class and name.
    void ReadObjectHeader(TFormObject& obj, int depth) {
        const std::size_t begin = FPos;
        CheckDepth(depth, begin);
        const std::uint8_t first = PeekByte("an object");
        // A first byte of $F0 or more is a flags byte; a lower one is already the length of the
        // class name and is left unread. A class name of 240 bytes or more can therefore be read
        // only after a flags byte.
        if ((first & 0xF0) == 0xF0) {
            ++FPos;
            const std::uint8_t flags = first & 0x0F;
            if ((flags & ~(BinaryFlagInherited | BinaryFlagChildPos | BinaryFlagInline)) != 0)
                Fail(begin, "unknown object flags " + Hex(first));
            obj.Kind = (flags & BinaryFlagInherited) != 0 ? TFormObjectKind::Inherited
                       : (flags & BinaryFlagInline) != 0  ? TFormObjectKind::Inline
                                                          : TFormObjectKind::Object;
            // The position stands between the flags and the class name, so it must be read here or
            // the name would start at the wrong byte.
            if ((flags & BinaryFlagChildPos) != 0)
                obj.Position = ReadIntegerValue("a child position");
        }
        const std::size_t classAt = FPos;
        obj.ClassName = ReadShortString("a class name");
        if (obj.ClassName.empty())
            Fail(classAt, "an object without a class name");
        // The root's class names the resource that holds the stream, whose name ends at a zero
        // byte and cannot start with $FF (that starts a resource number).
        if (depth == 1 && (obj.ClassName.find('\0') != std::string_view::npos || obj.ClassName[0] == '\xFF'))
            Fail(classAt, "a class name that no resource can be named after");
        obj.Name = ReadShortString("an object name");
        obj.HeaderSpan = TFormSpan{static_cast<std::uint32_t>(begin), Here()};
    }

    // Reads the header, the properties up to a zero byte, then the children up to another. An
    // object with neither properties nor children thus ends in two zero bytes, and both are
    // needed.
    void ReadObject(TFormObject& obj, int depth) {
        const std::size_t begin = FPos;
        ReadObjectHeader(obj, depth);
        obj.Properties = ReadProperties(depth, "the properties of an object");
        // All levels push onto the same stack, so the mark tells where this object's children
        // begin. A child's own children are taken before the child itself is pushed, which keeps
        // the siblings next to each other.
        const std::size_t childrenMark = FStacks.Objects.size();
        while (PeekByte("the children of an object") != 0) {
            // Read into a local and pushed when complete, since the recursive call pushes onto the
            // same stack meanwhile.
            TFormObject child;
            ReadObject(child, depth + 1);
            FStacks.Objects.push_back(child);
        }
        // The loop only peeked at the closing zero; it is passed here so that the span includes
        // it.
        ++FPos;
        obj.Children = FStacks.Take(FStacks.Objects, childrenMark);
        obj.Span = TFormSpan{static_cast<std::uint32_t>(begin), Here()};
    }

    // The properties up to their end's zero byte.
    TFormRange<TFormProperty> ReadProperties(int depth, const char* what) {
        const std::size_t mark = FStacks.Properties.size();
        // The byte peeked at is the length of the next property's name, so a zero length ends the
        // list and no property can have an empty name.
        while (PeekByte(what) != 0) {
            TFormProperty prop;
            ReadProperty(prop, depth);
            FStacks.Properties.push_back(prop);
        }
        ++FPos;
        return FStacks.Take(FStacks.Properties, mark);
    }

    void ReadProperty(TFormProperty& prop, int depth) {
        // Its name's span is its length byte and bytes (TFormTree::NameSpan).
        prop.Name = ReadShortString("a property name");
        ReadValue(prop.Value, depth);
    }

    // Within a double's range, as for a text: a float beyond it is no value a property holds,
    // and one too small for a double is zero.
    void SetFloat(TFormValue& value, const TFormFloat& number, char suffix, std::size_t at) {
        // The double serves to test the range; a number that passes is stored with its own digits,
        // so an extended keeps the precision that a double would lose.
        const double near = number.ToDouble();
        if (!std::isfinite(near))
            Fail(at, "a float that is not a finite number");
        value = TFormValue::OfFloat(near == 0.0 ? TFormFloat::OfDouble(near) : number, suffix);
    }
    void SetFloat(TFormValue& value, double number, char suffix, std::size_t at) {
        SetFloat(value, TFormFloat::OfDouble(number), suffix, at);
    }

    // Its bits as they are, the digits a double cannot hold included.
    TFormFloat ReadExtended() {
        // Ten bytes in a fixed order, the mantissa's eight before the two of sign and exponent.
        TFormFloat number;
        number.Mantissa = ReadUnsigned(8, "an extended value");
        number.SignExponent = static_cast<std::uint16_t>(ReadUnsigned(2, "an extended value"));
        return number;
    }

    // depth is that of the object or collection that holds the value.
    void ReadValue(TFormValue& value, int depth) {
        // Both the errors about the value as a whole and its span start at the type byte.
        const std::size_t begin = FPos;
        const std::uint8_t type = ReadByte("a value");
        switch (static_cast<TBinaryValueType>(type)) {
        case TBinaryValueType::Null:
            value = TFormValue::OfIdentifier("Null");
            break;
        case TBinaryValueType::List: {
            // Lists count towards the same depth as objects and collections, so mixing them does
            // not get round the limit.
            CheckDepth(depth + 1, begin);
            const std::size_t mark = FStacks.Values.size();
            while (PeekByte("a list") != 0) {
                TFormValue item;
                ReadValue(item, depth + 1);
                FStacks.Values.push_back(item);
            }
            ++FPos;
            value = TFormValue::OfList(FStacks.Take(FStacks.Values, mark));
            break;
        }
        case TBinaryValueType::Int8:
            value = TFormValue::OfInteger(static_cast<std::int8_t>(ReadUnsigned(1, "an integer value")));
            break;
        case TBinaryValueType::Int16:
            value = TFormValue::OfInteger(static_cast<std::int16_t>(ReadUnsigned(2, "an integer value")));
            break;
        case TBinaryValueType::Int32:
            value = TFormValue::OfInteger(static_cast<std::int32_t>(ReadUnsigned(4, "an integer value")));
            break;
        case TBinaryValueType::Int64:
            value = TFormValue::OfInteger(static_cast<std::int64_t>(ReadUnsigned(8, "an integer value")));
            break;
        case TBinaryValueType::Extended:
            SetFloat(value, ReadExtended(), 0, begin);
            break;
        case TBinaryValueType::String:
            // The inner call reads the length byte before ReadBytes takes the text behind it. The
            // long string below differs in having a four-byte length.
            value =
                TFormValue::OfString(Decoded(ReadBytes(ReadByte("a string value"), "a string value"), ByteStrings()));
            break;
        case TBinaryValueType::LString:
            value = TFormValue::OfString(
                Decoded(ReadBytes(ReadLength(1, "a string value"), "a string value"), ByteStrings()));
            break;
        case TBinaryValueType::Utf8String:
            // Decoded as UTF-8 whatever the origin, unlike the two kinds of string above.
            value =
                TFormValue::OfString(Decoded(ReadBytes(ReadLength(1, "a string value"), "a string value"), ValidUtf8));
            break;
        case TBinaryValueType::WString:
            ReadWideString(value);
            break;
        case TBinaryValueType::Ident: {
            const std::size_t at = FPos;
            const std::string_view name = ReadShortString("an identifier");
            if (name.empty())
                Fail(at, "an empty identifier");
            value = TFormValue::OfIdentifier(name);
            break;
        }
        case TBinaryValueType::False:
            value = TFormValue::OfIdentifier("False");
            break;
        case TBinaryValueType::True:
            value = TFormValue::OfIdentifier("True");
            break;
        case TBinaryValueType::Nil:
            value = TFormValue::OfIdentifier("nil");
            break;
        case TBinaryValueType::Binary:
            value = TFormValue::OfBinary(ReadBytes(ReadLength(1, "a binary value"), "a binary value"));
            break;
        case TBinaryValueType::Set: {
            const std::size_t mark = FStacks.SetItems.size();
            // A set has no count: its names follow one another until an empty one. The bytes 01 61
            // 01 62 00 give the names a and b, in the order of the stream.
            for (;;) {
                const std::string_view name = ReadShortString("a set");
                if (name.empty())
                    break;
                FStacks.SetItems.push_back(name);
            }
            value = TFormValue::OfSet(FStacks.Take(FStacks.SetItems, mark));
            break;
        }
        case TBinaryValueType::Collection:
            ReadCollection(value, depth + 1, begin);
            break;
        case TBinaryValueType::Single: {
            const float single = std::bit_cast<float>(static_cast<std::uint32_t>(ReadUnsigned(4, "a single value")));
            // Checked before the conversion to text, since an infinity or a NaN has no decimal
            // digits to parse back.
            if (!std::isfinite(single))
                Fail(begin, "a float that is not a finite number");
            // The decimal that the text shows, so that 1.1s reads as it does from the text.
            char buffer[32];
            // Without a precision, to_chars writes the shortest decimal that gives the same
            // single. Widening the single nearest to 1.1 directly would give about 1.10000002
            // instead.
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, single);
            SetFloat(value,
                     ParseFormFloat(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer))).value(),
                     's', begin);
            break;
        }
        case TBinaryValueType::Currency: {
            const auto tenThousandths = static_cast<std::int64_t>(ReadUnsigned(8, "a currency value"));
            char buffer[40];
            auto written = std::to_chars(buffer, buffer + sizeof buffer, tenThousandths);
            // A currency is a whole number of ten-thousandths, so an exponent added to its digits
            // scales it exactly: 12345 becomes 12345e-4, which is 1.2345. The three characters are
            // copied without a closing zero, as the length comes from the pointers. At most 20
            // characters of integer and these 3 fit in the buffer.
            std::memcpy(written.ptr, "e-4", 3);
            SetFloat(
                value,
                ParseFormFloat(std::string_view(buffer, static_cast<std::size_t>(written.ptr + 3 - buffer))).value(),
                'c', begin);
            break;
        }
        case TBinaryValueType::Date:
            SetFloat(value, std::bit_cast<double>(ReadUnsigned(8, "a date value")), 'd', begin);
            break;
        case TBinaryValueType::Double:
            // Set before the payload is read: if the bytes make no sense in this reading, the
            // error must still leave word that the other origin is worth a try.
            SawOriginType = true;
            if (FOrigin == TBinaryFormOrigin::FreePascal)
                ReadWideString(value);
            else
                SetFloat(value, std::bit_cast<double>(ReadUnsigned(8, "a double value")), 0, begin);
            break;
        case TBinaryValueType::QWord: {
            // Set ahead of the check of the origin, whose failure is what leads ReadBinaryForm to
            // the second reading.
            SawOriginType = true;
            if (FOrigin != TBinaryFormOrigin::FreePascal)
                Fail(begin, "unknown value type 22 (an unsigned int64 of Free Pascal's streams)");
            const std::uint64_t number = ReadUnsigned(8, "an integer value");
            // The tree holds signed integers: 9223372036854775807 passes, and one more is refused
            // rather than turning negative.
            if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                Fail(begin, "integer " + std::to_string(number) + " out of the range of int64");
            value = TFormValue::OfInteger(static_cast<std::int64_t>(number));
            break;
        }
        default:
            Fail(begin, "unknown value type " + std::to_string(type));
        }
        // Set last, because each case assigns a whole new value and would wipe out a span set
        // earlier.
        value.Span = TFormSpan{static_cast<std::uint32_t>(begin), Here()};
    }

    void ReadWideString(TFormValue& value) {
        // The count is in UTF-16 units, so 3 units take 6 bytes, and a character written as a
        // surrogate pair counts as two.
        const std::size_t count = ReadLength(2, "a wide string value");
        value = TFormValue::OfString(FArena.Keep(Utf16LeToUtf8(ReadBytes(count * 2, "a wide string value"), count)));
    }

    // The depth passed in is already that of the items, one more than the holder's, and begin is
    // the collection's type byte, where a nesting error is reported.
    void ReadCollection(TFormValue& value, int depth, std::size_t begin) {
        CheckDepth(depth, begin);
        const std::size_t mark = FStacks.Items.size();
        while (PeekByte("a collection") != 0) {
            TFormCollectionItem item;
            item.Span.Begin = Here();
            const std::uint8_t first = PeekByte("a collection item");
            // An item may open with an integer, its order, before its start byte. The type is
            // peeked at so that an item without an order keeps that byte for the check below. An
            // Int64 is not taken as an order and fails there.
            if (first == static_cast<std::uint8_t>(TBinaryValueType::Int8) ||
                first == static_cast<std::uint8_t>(TBinaryValueType::Int16) ||
                first == static_cast<std::uint8_t>(TBinaryValueType::Int32))
                item.Order = ReadIntegerValue("an item's order");
            const std::size_t at = FPos;
            const std::uint8_t start = ReadByte("a collection item");
            if (start != static_cast<std::uint8_t>(TBinaryValueType::List))
                Fail(at, "expected the start of a collection item (value type 1) but found value type " +
                             std::to_string(start));
            // The zero byte that ends the properties also ends the item; the next byte starts
            // another item or closes the collection.
            item.Properties = ReadProperties(depth, "the properties of a collection item");
            item.Span.End = Here();
            FStacks.Items.push_back(item);
        }
        ++FPos;
        value = TFormValue::OfCollection(FStacks.Take(FStacks.Items, mark));
    }

    std::string_view FData;
    // A reference, so the string passed to the constructor must outlive the reader.
    const std::string& FFileName;
    TBinaryFormOrigin FOrigin;
    std::size_t FPos = 0;
    // One past the stream's last byte, which can be less than the file's size when a resource
    // header gives the stream's size.
    std::size_t FEnd = 0;
    std::size_t FStreamBegin = 0;
    TFormArena& FArena;
    // Initialised from FArena, so it must stay declared after it.
    TFormListStacks FStacks{FArena};
    bool FHeadOnly = false;
};

} // namespace

// With a given origin there is one reading and its error stands. With an unknown one, the file
// name decides which reading comes first, and a first reading that succeeds is kept without trying
// the other.
TFormTree ReadBinaryForm(std::shared_ptr<const std::string> data, const std::string& fileName,
                         TBinaryFormLayout* layout, TBinaryFormOrigin origin) {
    // A null pointer counts as an empty file, which then fails at offset 0 for want of a
    // signature.
    if (!data)
        data = std::make_shared<const std::string>();
    // Nodes keep 32-bit offsets; no file the host reads comes near.
    if (data->size() >= std::numeric_limits<std::uint32_t>::max())
        throw EParserError(fileName, std::size_t{0}, "the file is larger than 4 GiB");
    TBinaryFormLayout ignored;
    TBinaryFormLayout& found = layout != nullptr ? *layout : ignored;
    // sawOriginType, when given, is set when the stream held a type whose meaning depends on
    // its origin.
    const auto read = [&](TBinaryFormOrigin as, bool* sawOriginType) {
        // Each attempt gets its own tree and arena, so nothing of a failed reading is left in the
        // result. The layout is shared between attempts, and ReadStart resets it.
        TFormTree tree(data, true);
        TBinaryFormReader reader(*data, fileName, as, tree.Arena());
        try {
            reader.Read(tree.Root(), found);
        } catch (const EParserError&) {
            // Passed on just for a failure, since a reading that succeeds is not followed by
            // another.
            if (sawOriginType != nullptr)
                *sawOriginType = reader.SawOriginType;
            throw;
        }
        return tree;
    };
    if (origin != TBinaryFormOrigin::Unknown)
        return read(origin, nullptr);
    const bool lazarus = EndsText(fileName, ".lfm");
    const TBinaryFormOrigin first = lazarus ? TBinaryFormOrigin::FreePascal : TBinaryFormOrigin::Delphi;
    const TBinaryFormOrigin second = lazarus ? TBinaryFormOrigin::Delphi : TBinaryFormOrigin::FreePascal;
    bool sawOriginType = false;
    try {
        return read(first, &sawOriginType);
    } catch (const EParserError&) {
        // If no such type was met before the error, the other origin has no different layout to
        // offer up to that point, so the error goes straight to the caller.
        if (!sawOriginType)
            throw;
        // The stream holds a type that the other environment reads otherwise: when it reads
        // that way, it came from there. Else the first reading's error says what is wrong.
        const std::exception_ptr firstError = std::current_exception();
        try {
            return read(second, nullptr);
        } catch (const EParserError&) {
            // A plain throw here would raise the second reading's error, as that is the one being
            // handled.
            std::rethrow_exception(firstError);
        }
    }
}

TFormTree ReadBinaryForm(std::string data, const std::string& fileName, TBinaryFormLayout* layout,
                         TBinaryFormOrigin origin) {
    return ReadBinaryForm(std::make_shared<const std::string>(std::move(data)), fileName, layout, origin);
}

TFormTree ReadFormData(std::string data, const std::string& fileName) {
    if (IsBinaryFormData(data))
        return ReadBinaryForm(std::move(data), fileName);
    return ParseFormText(std::move(data), fileName);
}

// Neither the header nor the names in it depend on the origin, so the one given below does not
// affect the result. An empty result can also mean a root whose name is empty.
std::string BinaryFormRootName(std::string_view head) {
    TFormArena arena;
    // The reader keeps a reference to the file name, which must outlive it.
    const std::string noFileName;
    TBinaryFormReader reader(head, noFileName, TBinaryFormOrigin::Delphi, arena);
    try {
        // Copied, because the view ends with the caller's bytes.
        return std::string(reader.RootName());
    } catch (const EParserError&) {
        return {};
    }
}
