// Loading: fills the dialog from the designer (the module's data sources), the datasets behind
// the chosen data sources (the field names each role box offers) and the mapping (the names it
// holds). Every change of a data source reloads the whole dialog. Texts and lists set here
// fire no change event, so loading never re-enters itself or validates on the way.
#include "mapping_editor/BreltStorageFieldMappingEdit.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Strings.h"

#include <memory>

namespace {

bool IsPresent(const TDataSource* dataSource) { return dataSource != nullptr && dataSource->DataSet() != nullptr; }

// The names of what the dataset offers a field picker (TDataSet::FieldDescriptions), in their
// order, nothing filtered.
void AppendFieldNames(TDataSet& dataSet, TStringList& list) {
    const std::vector<TFieldDescription> fields = dataSet.FieldDescriptions();
    list.SetCapacity(list.Count() + static_cast<int>(fields.size()));
    for (const TFieldDescription& field : fields)
        list.Add(field.Name);
}

void RequireDesigner(const IDesignerRef& designer) {
    if (!designer)
        throw EInvalidOperation("The mapping dialog has no designer");
}

} // namespace

void TSFieldMappingEdit::ReloadItems(bool DontLoadComponents) {
    {
        auto itemFields = std::make_unique<TStringList>();
        auto categoryFields = std::make_unique<TStringList>();
        auto dataSourceNames = std::make_unique<TStringList>();
        // DsList refers to no list once this block is left, an exception included.
        struct TForget {
            TStringList*& List;
            ~TForget() { List = nullptr; }
        } forget{DsList};

        TComboBox* const categoryBoxes[] = {CDataField, CListType, CService, CSyncToken, CUsername};
        const bool categoryPresent = IsPresent(CategoryDS);
        if (categoryPresent)
            AppendFieldNames(*CategoryDS->DataSet(), *categoryFields);
        for (TComboBox* box : categoryBoxes)
            box->SetEnabled(categoryPresent);

        TComboBox* const itemBoxes[] = {IDataField,        IContentType,       IItemState,   IETagField,  IPathField,
                                        IModifiedDateTime, ICreationDateField, IForeignKey1, IForeignKey2};
        const bool itemPresent = IsPresent(ItemDS);
        if (itemPresent)
            AppendFieldNames(*ItemDS->DataSet(), *itemFields);
        for (TComboBox* box : itemBoxes)
            box->SetEnabled(itemPresent);

        if (!DontLoadComponents) {
            RequireDesigner(Designer);
            DsList = dataSourceNames.get();
            Designer->GetComponentNames(&TDataSource::StaticClass()->TypeInfo,
                                        [this](const std::string& S) { AddToList(S); });
            DsList = nullptr;
            DSC->Items()->Assign(*dataSourceNames);
            DSI->Items()->Assign(*dataSourceNames);
        }

        if (CategoryDS != nullptr)
            RequireDesigner(Designer);
        DSC->SetText(CategoryDS != nullptr ? Designer->GetComponentName(CategoryDS) : std::string());
        if (ItemDS != nullptr)
            RequireDesigner(Designer);
        DSI->SetText(ItemDS != nullptr ? Designer->GetComponentName(ItemDS) : std::string());

        for (TComboBox* box : categoryBoxes)
            box->Items()->Assign(*categoryFields);
        for (TComboBox* box : {IDataField, IContentType, IItemState, IETagField, IPathField, IModifiedDateTime,
                               ICreationDateField, IForeignKey1})
            box->Items()->Assign(*itemFields);
        IForeignKey2->Items()->Assign(*categoryFields);

        const TWebDavSynceCategoryFMapping& category = *Mapping->CategoryMapping();
        const TWebDavSyncItemFMapping& item = *Mapping->ItemMapping();
        CDataField->SetText(category.DataField);
        CListType->SetText(category.ListTypeField);
        CService->SetText(category.ServiceField);
        CSyncToken->SetText(category.SyncTokenField);
        CUsername->SetText(category.UsernameField);
        IDataField->SetText(item.DataField);
        IContentType->SetText(item.ContentTypeField);
        IItemState->SetText(item.ItemStateField);
        IETagField->SetText(item.ETagField);
        IPathField->SetText(item.PathField);
        IModifiedDateTime->SetText(item.ModifiedDateField);
        ICreationDateField->SetText(item.CreationDateField);

        // The item side stands before the first "=", the category side after it, whole: OK
        // writes back what the boxes show, so a side cut here would be lost from the mapping.
        const std::string& alias = item.ForeignKeyAlias;
        const int p = Pos("=", alias);
        IForeignKey1->SetText(Copy(alias, 1, p - 1));
        IForeignKey2->SetText(Copy(alias, p + 1, Length(alias)));

        Validate();
    }
    LoadValues();
}

void TSFieldMappingEdit::AddToList(const std::string& S) {
    // Outside a load there is no list to collect into.
    if (DsList != nullptr)
        DsList->Add(S);
}

void TSFieldMappingEdit::DSCChange(TObject*) {
    RequireDesigner(Designer);
    CategoryDS = dynamic_cast<TDataSource*>(Designer->GetComponent(DSC->Text()));
    ReloadItems(true);
}

void TSFieldMappingEdit::DSIChange(TObject*) {
    RequireDesigner(Designer);
    ItemDS = dynamic_cast<TDataSource*>(Designer->GetComponent(DSI->Text()));
    ReloadItems(true);
}
