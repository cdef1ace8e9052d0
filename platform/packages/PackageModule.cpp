/*
 * Builds the exported Register name byte by byte, leaving digits, underscores and non-ASCII bytes
 * alone; Vcl.DBCtrls gives Vcl_dbctrls_Register.
 */
#include "platform/packages/PackageModule.h"

std::string RegisterProcName(std::string_view unitName) {
    std::string name;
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
