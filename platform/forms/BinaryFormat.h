#pragma once
// The binary form file, as the environment writes it, and what its readers and writers share.
//
// On disk the stream is mostly wrapped in a 16-bit resource entry: FF 0A 00 (type 10, RCDATA),
// the resource name in upper case ending with a zero byte (TFORM1), the memory flags 30 10,
// the stream's size as 4 bytes little-endian, then the stream. A bare stream occurs too.
//
// The stream: "TPF0", then the root object. An object: an optional byte $F0 | flags
// (1 inherited, 2 a child position follows as an integer value, 4 inline), the class name and
// the object name as short strings (a length byte, then the bytes), its properties, a zero
// byte, its children, a zero byte. A property: its name as a short string, then one value: a
// type byte (TBinaryValueType) and its payload, every number little-endian. A collection's
// item is an optional order (an integer value), a list start (type 1), its properties and a
// zero byte; the collection ends with a zero byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class TBinaryValueType : std::uint8_t {
    Null = 0, // also ends a list
    List = 1, // values up to a Null
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5, // 10 bytes, the x87 extended format
    String = 6,   // a length byte, ANSI bytes
    Ident = 7,    // a short string
    False = 8,
    True = 9,
    Binary = 10,  // a 4-byte length, the bytes
    Set = 11,     // short strings up to an empty one
    LString = 12, // a 4-byte length, ANSI bytes
    Nil = 13,
    Collection = 14, // items up to a zero byte
    Single = 15,     // 4 bytes
    Currency = 16,   // an int64 of ten-thousandths
    Date = 17,       // a double
    WString = 18,    // a 4-byte count of UTF-16LE code units
    Int64 = 19,
    Utf8String = 20, // a 4-byte length, UTF-8 bytes
    Double = 21,     // the environment's double; another environment's UTF-16 string
    QWord = 22,      // another environment's unsigned int64
};

enum : std::uint8_t { BinaryFlagInherited = 1, BinaryFlagChildPos = 2, BinaryFlagInline = 4 };

inline constexpr std::string_view BinaryFormSignature = "TPF0";
inline constexpr std::string_view BinaryResourceStart = std::string_view("\xFF\x0A\x00", 3);

// Which environment wrote a stream decides what types 21 and 22 mean: the environment's
// streams (Delphi) have 21 a double and no 22; Free Pascal's have 21 a UTF-16 string (a 4-byte
// count of code units) and 22 an unsigned int64.
enum class TBinaryFormOrigin { Unknown, Delphi, FreePascal };

// Where the parts of a binary form file lie, as its reader found them.
struct TBinaryFormLayout {
    bool Wrapped = false;        // in a resource entry
    std::string ResourceName;    // as the header holds it
    std::size_t SizeOffset = 0;  // of the header's 4-byte stream size, when wrapped
    std::size_t StreamBegin = 0; // of "TPF0"
    std::size_t StreamEnd = 0;   // after the root object's last byte
    TBinaryFormOrigin Origin = TBinaryFormOrigin::Delphi;
};

// Whether data starts as a binary form file does (a resource entry or a bare stream), whatever
// the file is called.
inline bool IsBinaryFormData(std::string_view data) {
    return data.substr(0, 3) == BinaryResourceStart || data.substr(0, 4) == BinaryFormSignature;
}
