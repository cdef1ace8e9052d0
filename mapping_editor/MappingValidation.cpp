// Validation: whether the dialog's current choices make a usable mapping. It paints offending
// combo boxes clRed (every other one clWindow), gathers one line per problem into ErrorText and
// shows nothing itself. Painting never fires a change event, so a run never starts another.
#include "mapping_editor/BreltStorageFieldMappingEdit.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Color.h"

#include <memory>

namespace {

using enum TFieldType;

enum class TSide { Category, Item };

struct TRole {
    TComboBox* TSFieldMappingEdit::*Box;
    TSide Side;
    const char* ItemName;
    TFieldType FieldType;
    int FieldMinSize;
    bool Required;
};

// The fourteen roles in the order they are checked; the minimum sizes are what the
// synchronisation writes at most into each field.
const TRole Roles[] = {
    {&TSFieldMappingEdit::CDataField, TSide::Category, "Category Data", ftWideMemo, 0, true},
    {&TSFieldMappingEdit::CListType, TSide::Category, "Category List Type", ftWideString, 32, true},
    {&TSFieldMappingEdit::CService, TSide::Category, "Category Service", ftWideString, 255, true},
    {&TSFieldMappingEdit::CSyncToken, TSide::Category, "Category SyncToken", ftWideString, 255, true},
    {&TSFieldMappingEdit::CUsername, TSide::Category, "Category Username Field", ftWideString, 128, true},
    {&TSFieldMappingEdit::IDataField, TSide::Item, "Item Data", ftMemo, 0, true},
    {&TSFieldMappingEdit::IContentType, TSide::Item, "Item Content Type", ftWideString, 0, true},
    {&TSFieldMappingEdit::IItemState, TSide::Item, "Item State", ftWideString, 32, true},
    {&TSFieldMappingEdit::IETagField, TSide::Item, "Item ETag", ftWideString, 64, false},
    {&TSFieldMappingEdit::IPathField, TSide::Item, "Item Path", ftWideString, 255, true},
    {&TSFieldMappingEdit::IModifiedDateTime, TSide::Item, "Item Modified Date", ftDateTime, 0, false},
    {&TSFieldMappingEdit::ICreationDateField, TSide::Item, "Item Creation Date", ftDateTime, 0, false},
    {&TSFieldMappingEdit::IForeignKey1, TSide::Item, "Item Foreign Key", ftUnknown, 0, true},
    {&TSFieldMappingEdit::IForeignKey2, TSide::Category, "Item Parent Key", ftUnknown, 0, true},
};

bool IsTextType(TFieldType type) {
    return type == ftString || type == ftMemo || type == ftWideString || type == ftWideMemo;
}

// What the lookup found: the type and size of the first field (or, when the dataset has no
// fields, field definition) whose lowered name equals the lowered, untrimmed text.
struct TFieldMatch {
    bool Found = false;
    TFieldType DataType = ftUnknown;
    int Size = 0;
};

TFieldMatch FindField(TComboBox& comboBox, TDataSet& dataSet) {
    // Equal after LowerCase on both sides is what SameText answers, without the lowered copies
    // that would otherwise be made of every name on every walk.
    const std::string key = comboBox.Text();
    TFields& fields = dataSet.Fields();
    if (fields.Count() > 0) {
        for (int i = 0; i < fields.Count(); ++i) {
            TField* field = fields[i];
            if (SameText(field->FieldName(), key))
                return {true, field->DataType(), field->Size()};
        }
        return {};
    }
    TFieldDefs& defs = *dataSet.FieldDefs();
    for (int i = 0; i < defs.Count(); ++i) {
        TFieldDef* def = defs.Items(i);
        if (SameText(def->Name(), key))
            return {true, def->DataType(), def->Size()};
    }
    return {};
}

bool HasDataSet(const TDataSource* dataSource) { return dataSource != nullptr && dataSource->DataSet() != nullptr; }

} // namespace

bool TSFieldMappingEdit::Validate() {
    auto list = std::make_unique<TStringList>();
    ErrorLst = list.get();
    // On every way out, an exception included, the lines gathered so far become ErrorText and
    // the list goes.
    struct TPublish {
        TSFieldMappingEdit& Self;
        std::unique_ptr<TStringList>& List;
        ~TPublish() {
            Self.ErrorText = List->Text();
            Self.ErrorLst = nullptr;
            List.reset();
        }
    } publish{*this, list};

    DSC->SetColor(clWindow);
    DSI->SetColor(clWindow);
    bool result = true;
    if (!HasDataSet(CategoryDS)) {
        ErrorLst->Add("Category DataSet is not allocated");
        result = false;
        DSC->SetColor(clRed);
    }
    if (!HasDataSet(ItemDS)) {
        ErrorLst->Add("Item DataSet is not allocated");
        result = false;
        DSI->SetColor(clRed);
    }
    struct TForget {
        std::vector<TFoundField>& Found;
        ~TForget() { Found.clear(); }
    } forget{FoundFields};
    FindRoleFields();
    for (const TRole& role : Roles) {
        TDataSource* side = role.Side == TSide::Category ? CategoryDS : ItemDS;
        if (!ValidateItem(this->*role.Box, side, role.Required, role.FieldType, role.FieldMinSize, role.ItemName))
            result = false;
    }
    return result;
}

void TSFieldMappingEdit::FindRoleFields() {
    FoundFields.clear();
    for (const TRole& role : Roles) {
        TDataSource* side = role.Side == TSide::Category ? CategoryDS : ItemDS;
        if (HasDataSet(side))
            FoundFields.push_back({this->*role.Box, side->DataSet(), (this->*role.Box)->Text()});
    }
    // One walk for each dataset, both sides' roles at once when they share one; each role keeps
    // the first field whose name fits its text, as a walk of its own would find. A name that
    // raises ends the walk: the roles it did not answer walk on their own when asked, and
    // raise there, in their turn.
    for (std::size_t first = 0; first < FoundFields.size(); ++first) {
        TDataSet* dataSet = const_cast<TDataSet*>(FoundFields[first].DataSet);
        bool walked = false;
        for (std::size_t i = 0; i < first; ++i)
            walked = walked || FoundFields[i].DataSet == dataSet;
        if (walked)
            continue;
        std::vector<TFoundField*> open;
        for (std::size_t i = first; i < FoundFields.size(); ++i)
            if (FoundFields[i].DataSet == dataSet)
                open.push_back(&FoundFields[i]);
        // Settles every open role that name fits; true when none is left open.
        auto settle = [&](const std::string& name, TField* field, TFieldDef* def) {
            for (std::size_t i = 0; i < open.size();) {
                TFoundField& found = *open[i];
                if (name.size() == found.Key.size() && SameText(name, found.Key)) {
                    found.Walked = true;
                    found.Field = field;
                    found.Def = def;
                    open[i] = open.back();
                    open.pop_back();
                } else {
                    ++i;
                }
            }
            return open.empty();
        };
        try {
            TFields& fields = dataSet->Fields();
            if (fields.Count() > 0) {
                for (int i = 0; i < fields.Count() && !settle(fields[i]->FieldName(), fields[i], nullptr); ++i) {
                }
            } else {
                TFieldDefs& defs = *dataSet->FieldDefs();
                for (int i = 0; i < defs.Count() && !settle(defs.Items(i)->Name(), nullptr, defs.Items(i)); ++i) {
                }
            }
        } catch (...) {
            continue;
        }
        for (TFoundField* found : open)
            found->Walked = true;
    }
}

bool TSFieldMappingEdit::ValidateItem(TComboBox* ComboBox, TDataSource* DataSource, bool Required, TFieldType FieldType,
                                      int FieldMinSize, const std::string& ItemName) {
    auto record = [&](const std::string& message) {
        ErrorLst->Add(message);
        ComboBox->SetColor(clRed);
        return false;
    };

    ComboBox->SetColor(clWindow);
    const std::string T = Trim(ComboBox->Text());
    if (T.empty() && Required)
        return record(Format("%s is a required field ", {ItemName}));
    if (!HasDataSet(DataSource))
        return true;
    TDataSet& dataSet = *DataSource->DataSet();

    // The three questions are asked one by one, as the lookup of each reads the text anew; in a
    // validation the walk that FindRoleFields made answers them while the text is the same.
    auto lookup = [&]() -> TFieldMatch {
        for (const TFoundField& found : FoundFields) {
            if (found.Box != ComboBox || found.DataSet != &dataSet || !found.Walked || found.Key != ComboBox->Text())
                continue;
            if (found.Field != nullptr)
                return {true, found.Field->DataType(), found.Field->Size()};
            if (found.Def != nullptr)
                return {true, found.Def->DataType(), found.Def->Size()};
            return {};
        }
        return FindField(*ComboBox, dataSet);
    };
    auto FieldExists = [&] { return lookup().Found; };
    auto FieldDataType = [&] { return lookup().DataType; };
    auto FieldSize = [&] { return lookup().Size; };

    if (!FieldExists()) {
        if (!T.empty())
            return record(Format("Field %s not found in DataSet %s ", {ItemName, dataSet.Name()}));
        return true;
    }
    if (IsTextType(FieldType)) {
        if (!IsTextType(FieldDataType()))
            return record(Format("Invalid field type for field %s", {ItemName}));
    } else if (FieldType != ftUnknown) {
        if (FieldDataType() != FieldType)
            return record(Format("Invalid field type for field %s", {ItemName}));
    }
    if (FieldMinSize != 0) {
        const int size = FieldSize();
        if (size < FieldMinSize)
            return record(Format("Current size for field %s is %d bytes but minimum size is %d Bytes",
                                 {ItemName, size, FieldMinSize}));
    }
    return true;
}

void TSFieldMappingEdit::CListTypeChange(TObject*) { Validate(); }
