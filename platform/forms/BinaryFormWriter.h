#pragma once
// Writes a form tree as a binary form file (see BinaryFormat.h), the way the environment saves
// one, so that ReadBinaryForm reads back the same tree:
//  - each integer in the smallest type that holds it (int8, int16, int32, int64);
//  - a float as an extended, or with its suffix as a single ('s'), a currency ('c', rounded to
//    ten-thousandths) or a date ('d');
//  - a string of ASCII only as a short string, or a long string past 255 bytes; any other as
//    a wide string (UTF-16), or as the kind given (TBinaryStringKind);
//  - True, False, nil and Null (in any case of letters) as their own types, other identifiers as
//    identifiers; a Null inside a list as an identifier, as the type would end the list.
// A tree that the format cannot hold raises EConvertError: a name, identifier or set element
// that is empty or longer than 255 bytes, a float that is not finite or outside its type's
// range, an item order outside int32.
#include "platform/forms/FormTree.h"

#include <string>

// The type a string of more than ASCII is written as: a wide string (UTF-16), as the
// environment writes one; a UTF-8 string; a short or long string of its UTF-8 bytes, as Free
// Pascal writes one; or a short or long string in the ANSI code page (Windows-1252) when it
// holds the string's every character (else a wide string).
enum class TBinaryStringKind { Wide, Utf8, Utf8Bytes, Ansi };

// The stream alone, from "TPF0".
std::string WriteBinaryFormStream(const TFormObject& root, TBinaryStringKind strings = TBinaryStringKind::Wide);

// The stream in its resource entry, named after the root's class in upper case: the file.
std::string WriteBinaryForm(const TFormObject& root, TBinaryStringKind strings = TBinaryStringKind::Wide);

// One value (type byte and payload), or one property (name and value), for an editor that
// replaces bytes within a stream; strings of more than ASCII as the kind says.
std::string WriteBinaryFormValue(const TFormValue& value, TBinaryStringKind strings = TBinaryStringKind::Wide);
std::string WriteBinaryFormProperty(const TFormProperty& prop);

// The resource header of a stream of that size; EConvertError past 4 GiB.
std::string BinaryResourceHeader(const std::string& resourceName, std::size_t streamSize);
