/*
 * Joins unit lists into one ordered table and derives the exported registration name from a unit's
 * name.
 */
#include "platform/packages/PackageModule.h"

#include <utility>

std::vector<TUnitEntry> PackageUnitTable(std::vector<TUnitEntry> used, std::initializer_list<TUnitEntry> own,
                                         const char* package) {
    std::vector<TUnitEntry> table = std::move(used);
    table.insert(table.end(), own.begin(), own.end());
    table.push_back({package, nullptr, nullptr});
    return table;
}

std::string RegisterProcName(std::string_view unitName) {
    std::string name;
    // c is a copy, so unitName stays as it is; an empty name marks the first character. For
    // example, web.DAV2 gives Web_dav2_Register.
    for (char c : unitName) {
        if (c == '.')
            c = '_';
        else if (name.empty() && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (!name.empty() && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        name += c;
    }
    return name + "_Register";
}
