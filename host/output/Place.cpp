/*
 * Turns a place, a severity and a text into the one-line message that compilers print.
 * PlacedMessage puts the line together from PlaceText, SeverityName and TextAt, while ErrorText
 * joins the same place and text without a severity. An EPlacedError enters through PlaceOf. No
 * state is kept: the caller asks UseColour about its output and passes the answer on as a flag.
 */
#include "host/output/Place.h"

#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace {

// Select Graphic Rendition sequences, as GCC and Clang colour their diagnostics.
constexpr std::string_view Bold = "\x1b[1m";
constexpr std::string_view Reset = "\x1b[0m";

std::string_view SeverityColour(TSeverity severity) {
    switch (severity) {
    case TSeverity::Error:
        return "\x1b[1;31m";
    case TSeverity::Warning:
        return "\x1b[1;35m";
    case TSeverity::Note:
        return "\x1b[1;36m";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return Bold;
}

} // namespace

const char* SeverityName(TSeverity severity) {
    switch (severity) {
    case TSeverity::Error:
        return "error";
    case TSeverity::Warning:
        return "warning";
    case TSeverity::Note:
        return "note";
    }
    return "error";
}

TPlace PlaceOf(const EPlacedError& error) {
    TPlace place{error.FileName, error.Line, error.Column, std::nullopt};
    // Byte stays empty unless the error says it is at a byte. TextAt tests for presence and not
    // for zero, so offset 0 is still written as "at byte 0: ".
    if (error.AtByte)
        place.Byte = error.Offset;
    return place;
}

std::string PlaceText(const TPlace& place) {
    if (place.Line <= 0)
        return place.File;
    return place.File + ":" + std::to_string(place.Line) + ":" + std::to_string(place.Column > 0 ? place.Column : 1);
}

std::string TextAt(const TPlace& place, std::string_view text) {
    if (!place.Byte)
        return std::string(text);
    return "at byte " + std::to_string(*place.Byte) + ": " + std::string(text);
}

std::string PlacedMessage(const TPlace& place, TSeverity severity, std::string_view text, bool colour) {
    std::string line;
    if (colour)
        line.append(Bold);
    line.append(PlaceText(place)).append(":");
    if (colour)
        line.append(Reset);
    line.append(" ");
    if (colour)
        line.append(SeverityColour(severity));
    line.append(SeverityName(severity)).append(":");
    if (colour)
        line.append(Reset);
    line.append(" ");
    return line.append(TextAt(place, text));
}

std::string ErrorText(const std::exception& error) {
    const auto* placed = dynamic_cast<const EPlacedError*>(&error);
    if (placed == nullptr)
        return error.what();
    const TPlace place = PlaceOf(*placed);
    return PlaceText(place) + ": " + TextAt(place, placed->Reason);
}

std::string ErrorText(const std::exception_ptr& error) {
    if (!error)
        return {};
    try {
        // The exception behind an exception_ptr can be reached only by throwing it, so it is
        // thrown here and caught at once by type.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return ErrorText(e);
    } catch (...) {
        return "an unknown error";
    }
}

bool UseColour(int fd) {
    const char* noColour = std::getenv("NO_COLOR");
    return isatty(fd) == 1 && (noColour == nullptr || *noColour == '\0');
}

bool UseColour(const std::ostream& out) {
    // Streams are told apart by address: another stream that shares std::cout's buffer gets no
    // colour.
    if (&out == &std::cout)
        return UseColour(STDOUT_FILENO);
    if (&out == &std::cerr)
        return UseColour(STDERR_FILENO);
    return false;
}
