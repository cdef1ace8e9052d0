#pragma once
// The named connection definitions that a data-access library keeps outside the module, in an
// ini-style file of its own format:
//
//   ; comment
//   [Shop_SQLite]
//   DriverID=SQLite
//   Database=shop.db
//
// Section and setting names compare without regard to the case of A to Z; blanks around names
// and values are dropped. A database file named relatively counts from the file's folder.
// The file is read as a module is (RegularFile.h): only a regular file of a bounded size, an
// EInOutError naming it and the cause for anything else. Parse raises an Exception naming the
// file, the line and the cause for a line that is neither a comment, a [section] nor
// NAME=VALUE, for a setting before any section and for a section given twice.
//
// The section [brelt-designer.PathMap] is no definition: each of its lines FROM=TO is a path
// map (PathMap.h) for databases named as another machine names them, its relative TO counting
// from the file's folder too:
//
//   [brelt-designer.PathMap]
//   C:\Data\=data/
#include "platform/db/live/PathMap.h"

#include <string>
#include <utility>
#include <vector>

using TConnectionSetting = std::pair<std::string, std::string>;

struct TConnectionDef {
    std::string Name;
    std::vector<TConnectionSetting> Settings; // in the file's order
};

class TConnectionDefs {
public:
    static TConnectionDefs Read(const std::string& fileName);
    // The file read only when Find first looks a definition up, raising then what Read raises:
    // a run whose connections name no definition never opens it.
    static TConnectionDefs WhenNeeded(const std::string& fileName);
    static TConnectionDefs Parse(const std::string& text, const std::string& fileName);

    const std::string& FileName() const { return FFileName; }
    // The definition of that name, or null.
    const TConnectionDef* Find(const std::string& name) const;
    // The maps of the [brelt-designer.PathMap] section, in the file's order: read, as Find
    // reads the definitions, when a database file is first looked for.
    const std::vector<TPathMap>& PathMaps() const;

private:
    // Reads the file of WhenNeeded's, the first time.
    void ReadWhenNeeded() const;

    std::string FFileName;
    mutable std::vector<TConnectionDef> FDefs;
    mutable std::vector<TPathMap> FPathMaps;
    mutable bool FUnread = false; // WhenNeeded's, until the first Find or PathMaps
};
