#include "tests/support/MappingFixture.h"

#include "platform/db/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"

#include <set>

namespace {

// Texts with which every role passes against Categories and Items.
const std::map<std::string, std::string> ValidTexts = {
    {"CDataField", "CatData"},
    {"CListType", "ListType"},
    {"CService", "Service"},
    {"CSyncToken", "SyncToken"},
    {"CUsername", "UserName"},
    {"IDataField", "Data"},
    {"IContentType", "ContentType"},
    {"IItemState", "ItemState"},
    {"IETagField", "ETag"},
    {"IPathField", "Path"},
    {"IModifiedDateTime", "ModifiedDate"},
    {"ICreationDateField", "CreationDate"},
    {"IForeignKey1", "CategoryID"},
    {"IForeignKey2", "ID"},
};

struct ValidationCase {
    const char* Name;
    const char* CategorySource; // "" for none
    const char* ItemSource;
    std::map<std::string, std::string> Texts; // over ValidTexts
    std::string ErrorText;
    std::set<std::string> Red;
};

const ValidationCase Cases[] = {
    {"clean", "CategorySource", "ItemSource", {}, "", {}},
    {"no data source on either side",
     "",
     "",
     {{"CListType", ""}, {"IETagField", ""}},
     "Category DataSet is not allocated\nItem DataSet is not allocated\n"
     "Category List Type is a required field \n",
     {"DSC", "DSI", "CListType"}},
    {"a data source without dataset is not looked up",
     "Orphan",
     "ItemSource",
     {{"CDataField", "NoSuchField"}, {"IForeignKey2", "NoSuchField"}},
     "Category DataSet is not allocated\n",
     {"DSC"}},
    {"fields hide field definitions",
     "CategorySource",
     "MixedSource",
     {},
     "Field Item Path not found in DataSet Mixed \n",
     {"IPathField"}},
    {"optional roles left blank",
     "CategorySource",
     "ItemSource",
     {{"IETagField", "   "}, {"IModifiedDateTime", ""}, {"ICreationDateField", "\t"}},
     "",
     {}},
    {"a required role holding only blanks",
     "CategorySource",
     "ItemSource",
     {{"IPathField", "  "}},
     "Item Path is a required field \n",
     {"IPathField"}},
    {"blanks around a name match no field",
     "CategorySource",
     "ItemSource",
     {{"IPathField", " Path"}, {"CService", "Service "}},
     "Field Category Service not found in DataSet Categories \nField Item Path not found in DataSet Items \n",
     {"CService", "IPathField"}},
    {"case of A to Z does not matter", "CategorySource", "ItemSource", {{"IPathField", "pATH"}}, "", {}},
    {"case of other letters does",
     "CategorySource",
     "ItemSource",
     {{"IPathField", "\xC3\xA4rger"}},
     "Field Item Path not found in DataSet Items \n",
     {"IPathField"}},
    {"of two case twins the first decides",
     "CategorySource",
     "ItemSource",
     {{"IPathField", "twin"}},
     "Invalid field type for field Item Path\n",
     {"IPathField"}},
    {"a text role on a date field is not size-tested",
     "CategorySource",
     "ItemSource",
     {{"IItemState", "ModifiedDate"}},
     "Invalid field type for field Item State\n",
     {"IItemState"}},
    {"a date role on a text or integer field",
     "CategorySource",
     "ItemSource",
     {{"IModifiedDateTime", "Path"}, {"ICreationDateField", "ID"}},
     "Invalid field type for field Item Modified Date\nInvalid field type for field Item Creation Date\n",
     {"IModifiedDateTime", "ICreationDateField"}},
    {"every text type fits every text role",
     "CategorySource",
     "ItemSource",
     {{"CDataField", "SyncToken"}, {"IDataField", "Path"}, {"CSyncToken", "Service"}},
     "",
     {}},
    {"a size one below the minimum",
     "CategorySource",
     "ItemSource",
     {{"CListType", "Short31"}, {"CService", "Service254"}},
     "Current size for field Category List Type is 31 bytes but minimum size is 32 Bytes\n"
     "Current size for field Category Service is 254 bytes but minimum size is 255 Bytes\n",
     {"CListType", "CService"}},
    {"a field of size 0 in a role with a minimum",
     "CategorySource",
     "ItemSource",
     {{"CUsername", "Sizeless"}},
     "Current size for field Category Username Field is 0 bytes but minimum size is 128 Bytes\n",
     {"CUsername"}},
    {"the foreign-key halves look in their own datasets",
     "CategorySource",
     "ItemSource",
     {{"IForeignKey1", "CatOnly"}, {"IForeignKey2", "CategoryID"}},
     "Field Item Foreign Key not found in DataSet Items \nField Item Parent Key not found in DataSet Categories \n",
     {"IForeignKey1", "IForeignKey2"}},
    {"the foreign-key halves take any type",
     "CategorySource",
     "ItemSource",
     {{"IForeignKey1", "ModifiedDate"}, {"IForeignKey2", "CatData"}},
     "",
     {}},
    {"every required role empty on present sides",
     "CategorySource",
     "ItemSource",
     {{"CDataField", ""},
      {"CListType", ""},
      {"CService", ""},
      {"CSyncToken", ""},
      {"CUsername", ""},
      {"IDataField", ""},
      {"IContentType", ""},
      {"IItemState", ""},
      {"IPathField", ""},
      {"IForeignKey1", ""},
      {"IForeignKey2", ""}},
     "Category Data is a required field \nCategory List Type is a required field \n"
     "Category Service is a required field \nCategory SyncToken is a required field \n"
     "Category Username Field is a required field \nItem Data is a required field \n"
     "Item Content Type is a required field \nItem State is a required field \n"
     "Item Path is a required field \nItem Foreign Key is a required field \nItem Parent Key is a required field \n",
     {"CDataField", "CListType", "CService", "CSyncToken", "CUsername", "IDataField", "IContentType", "IItemState",
      "IPathField", "IForeignKey1", "IForeignKey2"}},
};

// A field whose type the data-access layer cannot tell.
class TFailingField : public TField {
public:
    explicit TFailingField(TComponent* owner) : TField(owner) {}
    TFieldType DataType() const override { throw EDatabaseError("the field's type cannot be read"); }
};

} // namespace

class ValidationTest : public MappingTest {
protected:
    void Prepare(const char* categorySource, const char* itemSource,
                 const std::map<std::string, std::string>& overrides) {
        TSFieldMappingEdit& dialog = CreateDialog();
        dialog.ReloadItems(false);
        dialog.CategoryDS = *categorySource ? Source(categorySource) : nullptr;
        dialog.ItemDS = *itemSource ? Source(itemSource) : nullptr;
        for (const auto& [name, text] : ValidTexts)
            Box(name).SetText(text);
        for (const auto& [name, text] : overrides)
            Box(name).SetText(text);
    }
};

TEST_F(ValidationTest, LinesOrderAndColours) {
    for (const ValidationCase& c : Cases) {
        Prepare(c.CategorySource, c.ItemSource, c.Texts);
        // A run before must not leak into this one: paint everything red first.
        for (const char* name : ComboNames)
            Box(name).SetColor(clRed);
        const bool passed = Dialog->Validate();
        EXPECT_EQ(passed, c.ErrorText.empty()) << c.Name;
        EXPECT_EQ(Dialog->ErrorText, c.ErrorText) << c.Name;
        EXPECT_EQ(Dialog->ErrorLst, nullptr) << c.Name;
        for (const char* name : ComboNames)
            EXPECT_EQ(Box(name).Color(), c.Red.count(name) ? clRed : clWindow) << c.Name << ": " << name;
    }
}

TEST_F(ValidationTest, ValidationChangesNoTextAndFiresNoEvent) {
    Prepare("", "ItemSource", {{"IPathField", " Path "}});
    int changes = 0;
    for (const char* name : ComboNames)
        Box(name).SetOnChange(TNotifyEvent{[&](TObject*) { ++changes; }, "Counter"});
    EXPECT_FALSE(Dialog->Validate());
    EXPECT_EQ(changes, 0) << "painting a box must not fire its change event";
    EXPECT_EQ(Box("IPathField").Text(), " Path ");
    EXPECT_EQ(Dialog->CategoryDS, nullptr);
}

TEST_F(ValidationTest, ARaisingDatasetLeavesTheLinesGatheredSoFar) {
    auto* failing = new TFailingField(Module.get());
    failing->SetFieldName("Data");
    failing->SetDataSet(dynamic_cast<TDataSet*>(Module->FindComponent("Empty")));
    Prepare("CategorySource", "EmptySource", {{"CListType", ""}});
    EXPECT_THROW(Dialog->Validate(), EDatabaseError);
    EXPECT_EQ(Dialog->ErrorText, "Category List Type is a required field \n");
    EXPECT_EQ(Dialog->ErrorLst, nullptr) << "the list is released on the way out";
}
