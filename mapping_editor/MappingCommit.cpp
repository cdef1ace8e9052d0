// The three buttons and the one operation that writes into the mapping. Nothing else in the
// dialog changes the mapping or its data sources, so closing without OK leaves both as they
// were.
#include "mapping_editor/BreltStorageFieldMappingEdit.h"

#include "platform/vcl/MessageDialog.h"

void TSFieldMappingEdit::SetFields() {
    TWebDavSynceCategoryFMapping& category = *Mapping->CategoryMapping();
    category.SetDataSource(CategoryDS);
    category.ListTypeField = CListType->Text();
    category.DataField = CDataField->Text();
    category.SyncTokenField = CSyncToken->Text();
    category.UsernameField = CUsername->Text();
    category.ServiceField = CService->Text();

    TWebDavSyncItemFMapping& item = *Mapping->ItemMapping();
    item.SetDataSource(ItemDS);
    item.ItemStateField = IItemState->Text();
    item.DataField = IDataField->Text();
    item.ForeignKeyAlias = IForeignKey1->Text() + "=" + IForeignKey2->Text();
    item.ContentTypeField = IContentType->Text();
    item.PathField = IPathField->Text();
    item.ETagField = IETagField->Text();
    item.CreationDateField = ICreationDateField->Text();
    item.ModifiedDateField = IModifiedDateTime->Text();
}

void TSFieldMappingEdit::Button1Click(TObject*) {
    if (!Validate()) {
        if (MessageDlg(ErrorText + "Continue anyways?", mtError, TMsgDlgButtons{mbYes, mbNo}, 0) == mrNo)
            return;
    }
    SetFields();
    // The module now holds another mapping: the designer must know, or the change would never
    // be saved.
    if (Designer)
        Designer->Modified();
    Close();
}

void TSFieldMappingEdit::Button2Click(TObject*) { Close(); }

void TSFieldMappingEdit::Button3Click(TObject*) {
    if (!Validate())
        MessageDlg(ErrorText, mtError, TMsgDlgButtons{mbOK}, 0);
}
