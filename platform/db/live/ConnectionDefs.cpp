/*
 * Parses an ini-style text into named connection definitions and a separate list of path maps,
 * going line by line with one flag telling which of the two the current section feeds. Read parses
 * the file at once, while WhenNeeded only notes its name and leaves the reading to the first Find
 * or PathMaps. Both of these call ReadWhenNeeded before they touch the lists, as any new accessor
 * to them must. A bad line ends the parse with an error, so no half-read result is returned.
 */
#include "platform/db/live/ConnectionDefs.h"

#include "platform/classes/TypeInfo.h"
#include "platform/rtl/PlacedError.h"
#include "platform/rtl/RegularFile.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TextPosition.h"

#include <filesystem>

namespace {

constexpr const char* PathMapSection = "brelt-designer.PathMap";

} // namespace

TConnectionDefs TConnectionDefs::Read(const std::string& fileName) {
    return Parse(ReadRegularFile(fileName), fileName);
}

TConnectionDefs TConnectionDefs::WhenNeeded(const std::string& fileName) {
    TConnectionDefs defs;
    defs.FFileName = fileName;
    defs.FUnread = true;
    return defs;
}

TConnectionDefs TConnectionDefs::Parse(const std::string& text, const std::string& fileName) {
    TConnectionDefs defs;
    defs.FFileName = fileName;
    // Made absolute now, so that a later change of the current folder does not move the relative
    // targets of the path maps.
    const std::string folder = std::filesystem::absolute(fileName).parent_path().lexically_normal().string();
    bool inPathMaps = false;
    // A UTF-8 byte order mark is skipped, or it would become part of the first line and hide its
    // "[" or ";".
    std::size_t begin = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    int lineNumber = 0;
    while (begin <= text.size()) {
        // CR, LF and CR LF each end a line, as they do in a module.
        const std::size_t end = LineEndFrom(text, begin);
        ++lineNumber;
        const std::string line = Trim(text.substr(begin, end - begin));
        // The line's first character that is no blank, where an error points.
        std::size_t first = begin;
        while (first < end && static_cast<unsigned char>(text[first]) <= ' ')
            ++first;
        const int column = static_cast<int>(CharactersBetween(text, begin, first)) + 1;
        // Moved on before the checks, so that each continue below goes to the next line.
        begin = AfterLineEnd(text, end);
        const auto fail = [&](const std::string& cause) {
            throw EPlacedError(fileName + ":" + std::to_string(lineNumber) + ": " + cause, fileName, lineNumber, column,
                               cause);
        };
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // "[]" fails by its length; "[ ]" has three characters, passes here and is caught once
            // its name is trimmed to nothing.
            if (line.back() != ']' || line.size() < 3)
                fail("a section's name must stand in [brackets]");
            const std::string name = Trim(line.substr(1, line.size() - 2));
            if (name.empty())
                fail("a section's name must stand in [brackets]");
            // Set at each section line, so a definition after the path maps ends them. The path
            // map section may return, its lines adding to the same list.
            inPathMaps = SameText(name, PathMapSection);
            if (inPathMaps)
                continue;
            // Find does not open the file here, since FUnread is false in a fresh object.
            if (defs.Find(name) != nullptr)
                fail("the connection definition [" + name + "] is given twice");
            defs.FDefs.push_back({name, {}});
            continue;
        }
        // The first equals sign divides the line, so "Password=a=b" gives the value "a=b", and
        // "Port=" an empty one.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || Trim(line.substr(0, equals)).empty())
            fail("not a [section], a NAME=VALUE line or a comment");
        if (inPathMaps) {
            defs.FPathMaps.push_back({Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), folder});
            continue;
        }
        if (defs.FDefs.empty())
            fail("a setting before the first [section]");
        defs.FDefs.back().Settings.emplace_back(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
    return defs;
}

void TConnectionDefs::ReadWhenNeeded() const {
    if (!FUnread)
        return;
    // Read into a local first: if that throws, FUnread stays true, the lists are unchanged and the
    // next call tries again.
    TConnectionDefs read = Read(FFileName);
    FDefs = std::move(read.FDefs);
    FPathMaps = std::move(read.FPathMaps);
    FUnread = false;
}

const std::vector<TPathMap>& TConnectionDefs::PathMaps() const {
    ReadWhenNeeded();
    return FPathMaps;
}

// The pointer leads into FDefs, so it must not be used after this object is gone.
const TConnectionDef* TConnectionDefs::Find(const std::string& name) const {
    ReadWhenNeeded();
    for (const TConnectionDef& def : FDefs)
        if (SameText(def.Name, name))
            return &def;
    return nullptr;
}
