// Default suggestions: a role the mapping leaves empty is offered the first listed field whose
// name contains the role's default name. Only the box's text changes; the mapping changes when
// the developer confirms with OK.
#include "mapping_editor/BreltStorageFieldMappingEdit.h"

#include "platform/rtl/Strings.h"

void TSFieldMappingEdit::LoadValues() {
    const TWebDavSynceCategoryFMapping& category = *Mapping->CategoryMapping();
    const TWebDavSyncItemFMapping& item = *Mapping->ItemMapping();
    // The stored text is read from the mapping now, not from the box.
    SetNearest(category.DataField, "data", CDataField);
    SetNearest(category.ListTypeField, "listtype", CListType);
    SetNearest(category.ServiceField, "service", CService);
    SetNearest(category.SyncTokenField, "synctoken", CSyncToken);
    SetNearest(category.UsernameField, "username", CUsername);
    SetNearest(item.DataField, "data", IDataField);
    SetNearest(item.ContentTypeField, "contenttype", IContentType);
    SetNearest(item.ItemStateField, "itemstate", IItemState);
    SetNearest(item.ETagField, "etag", IETagField);
    SetNearest(item.PathField, "path", IPathField);
    SetNearest(item.ModifiedDateField, "modifieddate", IModifiedDateTime);
    SetNearest(item.CreationDateField, "creationdate", ICreationDateField);
}

void TSFieldMappingEdit::SetNearest(const std::string& OldText, const std::string& Text, TComboBox* ComboBox) {
    if (!OldText.empty()) {
        ComboBox->SetText(OldText);
        return;
    }
    const std::string wanted = LowerCase(Text);
    const TStrings& items = *ComboBox->Items();
    for (int i = 0; i < items.Count(); ++i)
        if (LowerCase(items[i]).find(wanted) != std::string::npos) {
            ComboBox->SetText(items[i]);
            return;
        }
}
