#pragma once
// Reads a binary form file (see BinaryFormat.h) into the same tree that ParseFormText makes of
// the text of the same form, so that everything done with a text module works on a binary one.
//
// Values become what their text would read as: integers of every width Integer; an extended
// or a double Float, a single Float 's' (the shortest decimal that reads back to the single,
// so that 1.1s gives 1.1), a currency Float 'c', a date Float 'd'; True, False, nil and Null
// the identifiers of those names; ANSI strings (types 6 and 12) read as Windows-1252 (of a Free
// Pascal stream as the UTF-8 it writes there), wide and UTF-8 strings as they are, all as UTF-8. An object with both
// the inherited and the inline flag reads as inherited, as the text shows it. Spans hold byte offsets in the file (the
// tree's positions have Line and Column 0): a value's span covers its type byte and payload, a property's its name
// and value, an object's header its flags byte, position, class name and name.
//
// Origin: what types 21 and 22 mean. Unknown tells it from the stream: a file named .lfm is
// taken to be Free Pascal's, any other Delphi's; a stream that holds type 21 or 22 and reads
// only the other way is read the other way.
//
// Every error raises EParserError(fileName, offset, reason) at the byte where the stream goes
// wrong: a signature, a type or a flag unknown, an empty class name or a root class that no
// resource can be named after, a field cut off by the end of the stream (or by the size the
// resource header gives it), a number no text could hold, bytes after the root object.
// Bounds as for text: nesting 256 levels, a string or binary value 64 MiB. No byte sequence
// can crash, hang or read out of bounds.
#include "platform/forms/BinaryFormat.h"
#include "platform/forms/FormTree.h"
#include "platform/forms/ParserError.h"

#include <memory>
#include <string>
#include <string_view>

// The tree holds the file's bytes: a string given is moved into it, a shared one is shared.
TFormTree ReadBinaryForm(std::string data, const std::string& fileName, TBinaryFormLayout* layout = nullptr,
                         TBinaryFormOrigin origin = TBinaryFormOrigin::Unknown);
TFormTree ReadBinaryForm(std::shared_ptr<const std::string> data, const std::string& fileName,
                         TBinaryFormLayout* layout = nullptr, TBinaryFormOrigin origin = TBinaryFormOrigin::Unknown);

// The root's name from the first bytes of a binary form file (the resource header, when there
// is one, the signature and the root's header), read as ReadBinaryForm reads them; empty when
// they do not hold it.
std::string BinaryFormRootName(std::string_view head);

// Either format, told apart by the first bytes: a binary form file, or a text description.
TFormTree ReadFormData(std::string data, const std::string& fileName);
