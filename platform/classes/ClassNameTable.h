#pragma once
// A table of classes that the host knows by name only (another library's datasets and
// connections, whose code it does not have): the row of a class name, compared without regard
// to the case of A to Z, as the environment compares class names.
#include "platform/rtl/Strings.h"

#include <span>
#include <string_view>

// The row whose ClassName is className, or null. Asked of every object of a module: a row
// whose name differs in length is passed over without a comparison.
template <class TRow> const TRow* FindClassRow(std::span<const TRow> rows, std::string_view className) {
    for (const TRow& row : rows)
        if (row.ClassName.size() == className.size() && SameText(row.ClassName, className))
            return &row;
    return nullptr;
}
