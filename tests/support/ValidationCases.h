/*
 * Holds the expected outcomes of validation as plain data, so that tests at different levels can
 * check the same rules. To use a row, start from ValidTexts, lay the row's Texts over it, choose
 * the two data sources, validate, and compare the problem list with ErrorText and the painted
 * boxes with Red. A row names only the boxes it changes, so whatever it reports comes from those
 * or from its data sources. The field and source names must exist, or be absent, in the module
 * just as the row supposes.
 */
#pragma once
// The cases of the mapping dialog's validation over the module of MappingModule.h, a box's text
// each over the texts with which every role passes: the problem text the dialog lists, a line a
// problem in the order it validates, and the boxes it paints red. The package's tests validate
// them in the dialog itself; the host's tests check modules that store them, and place each line.
#include <map>
#include <ostream>
#include <set>
#include <string>

// Texts with which every role passes against Categories and Items.
inline const std::map<std::string, std::string> ValidTexts = {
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

// Rows fill the members by position, so a member added or moved here means going through the whole
// table.
struct ValidationCase {
    const char* Name;
    const char* CategorySource; // "" for none
    // Follows the same rule as CategorySource: an empty name leaves the item side without a data
    // source.
    const char* ItemSource;
    // Keys are box names as in ValidTexts. An empty text is an override too: {"CListType", ""}
    // blanks the box, while leaving the key out keeps "ListType".
    std::map<std::string, std::string> Texts; // over ValidTexts
    // Spacing counts: the "is a required field" and "not found in DataSet" lines end in a blank
    // before the newline, the others do not. The last line has its newline too, and a case without
    // problems has "".
    std::string ErrorText;
    // Box names again, with DSC and DSI for the category and item data source boxes. Each row has
    // as many names here as lines in ErrorText, but a set keeps no order.
    std::set<std::string> Red;
};

// Some rows pin what is not reported. With Orphan, NoSuchField in IForeignKey2 adds no line,
// because that half is looked up on the category side, which has no dataset; an empty required
// role is reported even then, as CListType shows in the row before. Blanks alone count as empty,
// yet " Path" is not trimmed to Path. A wrong type yields one line and no size line. Sizes fail
// just under the minimum: 31 against 32, 254 against 255. Data source lines come first, then
// category roles, then item roles.
inline const ValidationCase ValidationCases[] = {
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

// A case by its name, in a test's messages.
inline void PrintTo(const ValidationCase& c, std::ostream* out) { *out << c.Name; }
