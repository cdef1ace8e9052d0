#pragma once
// An error in a form description, with the place it was found (PlacedError.h). Message reads
// "FILE(LINE:COLUMN): REASON" so that a person can go straight to it; for a binary form file,
// which has no lines, "FILE(byte OFFSET): REASON" with Line and Column 0.
#include "platform/forms/FormTree.h"
#include "platform/rtl/PlacedError.h"

#include <cstddef>

class EParserError : public EPlacedError {
public:
    EParserError(std::string fileName, int line, int column, std::string reason)
        : EPlacedError(fileName + "(" + std::to_string(line) + ":" + std::to_string(column) + "): " + reason, fileName,
                       line, column, reason) {}
    EParserError(std::string fileName, std::size_t offset, std::string reason)
        : EPlacedError(fileName + "(byte " + std::to_string(offset) + "): " + reason, fileName, offset, reason) {}
};

// The error at a place of a tree: a text's line and column, or the byte of a binary file that
// a binary reader's places (line 0) name.
inline EParserError ParserErrorAt(const std::string& fileName, const TSourcePos& pos, std::string reason) {
    if (pos.Line == 0)
        return EParserError(fileName, pos.Offset, std::move(reason));
    return EParserError(fileName, pos.Line, pos.Column, std::move(reason));
}
