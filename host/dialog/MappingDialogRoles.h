#pragma once
// What each box of the "Database Storage Mapping" dialog shows of the mapping, in the order in
// which the dialog's validation lists its problems: the two data sources, then the fourteen
// roles. Validation paints each box it finds fault with red as it writes the box's one line,
// so the red boxes, in this order, say which line belongs to which stored value.
#include <span>

struct TDialogRole {
    const char* Box;        // the combo box's name
    const char* StoredPath; // the value under the mapping property it shows: ItemMapping.PathField
};

std::span<const TDialogRole> MappingDialogRoles();
