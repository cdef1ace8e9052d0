#pragma once
// An error at a place in a file. The file's name, the place and the reason are kept apart, so
// that a program writes the place in its own way (the host as compilers do); Message holds
// them in one text for a caller that only prints it.
//
// The place is a line and a column, counted as TextPosition.h counts them (Line from 1); or,
// in a file that has no lines (a binary form file), the byte at Offset (Line 0, AtByte); or
// the file as a whole (Line 0).
#include "platform/rtl/Exception.h"

#include <cstddef>
#include <string>

class EPlacedError : public Exception {
public:
    EPlacedError(std::string message, std::string fileName, int line, int column, std::string reason)
        : Exception(std::move(message)), FileName(std::move(fileName)), Line(line), Column(column),
          Reason(std::move(reason)) {}
    EPlacedError(std::string message, std::string fileName, std::size_t offset, std::string reason)
        : Exception(std::move(message)), FileName(std::move(fileName)), Line(0), Column(0), Offset(offset),
          AtByte(true), Reason(std::move(reason)) {}

    std::string FileName;
    int Line;
    int Column;
    std::size_t Offset = 0; // AtByte: the byte's offset in the file
    bool AtByte = false;
    std::string Reason;
};
