#pragma once
// An error in a form description, with the place it was found. Message reads
// "FILE(LINE:COLUMN): REASON" so that a person can go straight to it.
#include "platform/rtl/Exception.h"

class EParserError : public Exception {
public:
    EParserError(std::string fileName, int line, int column, std::string reason)
        : Exception(fileName + "(" + std::to_string(line) + ":" + std::to_string(column) + "): " + reason),
          FileName(std::move(fileName)), Line(line), Column(column), Reason(std::move(reason)) {}

    std::string FileName;
    int Line;
    int Column;
    std::string Reason;
};
