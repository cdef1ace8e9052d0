/*
 * A constant table that pairs combo box names with the stored values they show, handed out as a
 * view. Two rows may share a stored path, so a lookup by path can give more than one box, while
 * each box name occurs once.
 */
#include "host/dialog/MappingDialogRoles.h"

namespace {

// Both halves of the foreign-key alias are one stored value.
const TDialogRole Roles[] = {
    {"DSC", "CategoryMapping.DataSource"},
    {"DSI", "ItemMapping.DataSource"},
    {"CDataField", "CategoryMapping.DataField"},
    {"CListType", "CategoryMapping.ListTypeField"},
    {"CService", "CategoryMapping.ServiceField"},
    {"CSyncToken", "CategoryMapping.SyncTokenField"},
    {"CUsername", "CategoryMapping.UsernameField"},
    {"IDataField", "ItemMapping.DataField"},
    {"IContentType", "ItemMapping.ContentTypeField"},
    {"IItemState", "ItemMapping.ItemStateField"},
    {"IETagField", "ItemMapping.ETagField"},
    {"IPathField", "ItemMapping.PathField"},
    {"IModifiedDateTime", "ItemMapping.ModifiedDateField"},
    {"ICreationDateField", "ItemMapping.CreationDateField"},
    {"IForeignKey1", "ItemMapping.ForeignKeyAlias"},
    {"IForeignKey2", "ItemMapping.ForeignKeyAlias"},
};

} // namespace

// The span views an array of static storage, so it stays valid after the call.
std::span<const TDialogRole> MappingDialogRoles() { return Roles; }
