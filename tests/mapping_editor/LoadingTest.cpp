/*
 * Exercises how the mapping dialog fills itself: ReloadItems gathers data source names from the
 * designer, lists the field names of both sides, validates the stored texts and only then suggests
 * names for empty roles. A test arranges the mapping through the fixture, creates and loads the
 * dialog, and compares boxes, dialog state and the mapping, which loading must leave untouched.
 * Modal tests queue their actions in the in-memory widget set before ShowModal, since that call
 * returns only once the dialog is closed. Tests that need failures install their own designer
 * before they create the dialog.
 */
#include "tests/support/MappingFixture.h"

#include "platform/db/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/vcl/memory/MemoryDriver.h"
#include "platform/vcl/memory/MemoryWidgetSet.h"

namespace {

// A designer over the module that can be told to fail, and that notes whether the dialog
// collects names while it reports them.
class TFaultyDesigner : public TComponentDesigner {
public:
    TFaultyDesigner(TComponent& root, TSFieldMappingEdit*& dialog) : TComponentDesigner(root), FDialog(dialog) {}

    // Samples the dialog's collecting flag on entry, before a name is reported, then lets the base
    // class enumerate through a wrapped callback. The wrapper passes the name on before it throws,
    // so the dialog already holds one name when the exception unwinds through it.
    void GetComponentNames(const TTypeInfo* typeData, const TGetStrProc& proc) override {
        CollectingWhileReporting = FDialog != nullptr && FDialog->IsCollectingDataSources();
        TComponentDesigner::GetComponentNames(typeData, [&](const std::string& name) {
            proc(name);
            if (FailAfterFirstName)
                throw Exception("the designer lost its module");
        });
    }
    // Throws before the base class is asked, so this failure is separate from the one in
    // GetComponentNames and the two can be switched on independently.
    std::string GetComponentName(TComponent* component) override {
        if (FailNaming)
            throw Exception("the designer cannot name " + component->Name());
        return TComponentDesigner::GetComponentName(component);
    }

    bool FailAfterFirstName = false;
    bool FailNaming = false;
    bool CollectingWhileReporting = false;

private:
    // A reference to the test's own pointer variable, not a copy of it: the designer is built
    // while that variable is still null, and sees the dialog as soon as the test assigns it. The
    // variable must outlive the designer's last call.
    TSFieldMappingEdit*& FDialog;
};

// Comparing the result with an expected vector checks the order of the list as well as its
// content.
std::vector<std::string> ItemsOf(const TComboBox& box) { return box.Items()->Values(); }

const std::vector<std::string> CategoryNames{"ID",      "CatData",    "ListType",  "Short31",  "Sizeless",
                                             "Service", "Service254", "SyncToken", "UserName", "CatOnly"};
// Twin and TWIN differ only in case and both must be listed, so loading may not merge names that
// compare equal without case. The escape \x84 ends before the r, which is no hexadecimal digit.
const std::vector<std::string> ItemNames{"ID",   "CategoryID",   "Data",         "ContentType",  "ItemState", "ETag",
                                         "Path", "ModifiedDate", "CreationDate", "\xC3\x84rger", "Twin",      "TWIN"};
// Orphan is listed although choosing it leaves a side disabled: the list follows the names the
// designer reports, not whether a source is usable.
const std::vector<std::string> DataSourceNames{"CategorySource", "ItemSource", "MixedSource", "EmptySource", "Orphan"};

const char* const CategoryRoles[] = {"CDataField", "CListType", "CService", "CSyncToken", "CUsername"};
// IForeignKey2 is in neither table, because it is enabled with the item side but lists category
// fields; tests check it on its own.
const char* const ItemRoles[] = {"IDataField", "IContentType",      "IItemState",         "IETagField",
                                 "IPathField", "IModifiedDateTime", "ICreationDateField", "IForeignKey1"};

} // namespace

class LoadingTest : public MappingTest {
protected:
    void SetUp() override {
        MappingTest::SetUp();
        MemoryWidgetSet().Reset();
    }
    // Undoes SetUp in reverse. The widget set is reached through a free function and is not held
    // by the fixture, so it is reset on both sides of a test to keep one test's state out of the
    // next.
    void TearDown() override {
        MemoryWidgetSet().Reset();
        MappingTest::TearDown();
    }

    // Builds a new dialog from the mapping as it stands, so the mapping has to be arranged first.
    // Box and Dialog refer to the new dialog afterwards, which lets table-driven tests call this
    // once per case.
    TSFieldMappingEdit& Load() {
        TSFieldMappingEdit& dialog = CreateDialog();
        dialog.ReloadItems(false);
        return dialog;
    }

    // Shows the dialog modally, runs the actions and closes it with the close box.
    void RunModal(std::initializer_list<TMemoryAction> actions) {
        for (const TMemoryAction& action : actions)
            MemoryWidgetSet().Queue(action);
        // Queued last, after the caller's actions; without it nothing would end the modal loop and
        // ShowModal would not return.
        MemoryWidgetSet().Queue([](TMemoryDriver& d) { d.CloseWindow(); });
        Dialog->ShowModal();
    }
};

// One alias string feeds two boxes: the part before the first equals sign is the item field, and
// everything after it, further equals signs included, is the category field. A=B=C therefore gives
// A and B=C. Without an equals sign the whole text goes to the category box and the item box stays
// empty.
TEST_F(LoadingTest, TheForeignKeyAliasSplitsAtItsFirstEquals) {
    // 300 characters is more than a single length byte can count (255), so a cut at that limit
    // would show up in the comparison.
    const std::string longTail(300, 'x');
    struct Case {
        const char* Name;
        std::string Alias, Item, Category;
    };
    const Case cases[] = {
        {"two names", "CategoryID=ID", "CategoryID", "ID"},
        {"no equals", "CategoryID", "", "CategoryID"},
        {"begins with equals", "=ID", "", "ID"},
        {"ends with its only equals", "CategoryID=", "CategoryID", ""},
        {"two equals", "A=B=C", "A", "B=C"},
        {"more than 255 after the equals, kept whole", "A=" + longTail, "A", longTail},
        {"more than 255 without equals, kept whole", longTail, "", longTail},
        {"empty", "", "", ""},
        {"blanks kept", " A = B ", " A ", " B "},
    };
    for (const Case& c : cases) {
        // Runs before the alias is assigned, so that the case's alias is the one the dialog reads.
        MapEveryRole();
        Mapping().ItemMapping()->ForeignKeyAlias = c.Alias;
        Load();
        EXPECT_EQ(Box("IForeignKey1").Text(), c.Item) << c.Name;
        EXPECT_EQ(Box("IForeignKey2").Text(), c.Category) << c.Name;
        EXPECT_EQ(Mapping().ItemMapping()->ForeignKeyAlias, c.Alias) << "loading never writes the mapping";
    }
}

TEST_F(LoadingTest, SidesDecideWhatIsEnabledAndListed) {
    struct Case {
        const char* Name;
        const char* CategorySource;
        const char* ItemSource;
        bool CategoryEnabled, ItemEnabled;
        std::vector<std::string> CategoryList, ItemList;
    };
    const std::vector<std::string> none;
    // The seven names MixedSource offers: once a dataset has fields, its definitions are left out
    // of the list. Path is not among them, which the reload test relies on.
    const std::vector<std::string> mixedFields{"Data",         "ContentType",  "ItemState", "ETag",
                                               "ModifiedDate", "CreationDate", "CategoryID"};
    // A side is absent either with no data source or with Orphan, which exists but does not enable
    // its boxes. EmptySource is present with nothing to list, so being enabled and having names
    // are separate results.
    const Case cases[] = {
        {"both present", "CategorySource", "ItemSource", true, true, CategoryNames, ItemNames},
        {"category absent", "Orphan", "ItemSource", false, true, none, ItemNames},
        {"item absent", "CategorySource", "", true, false, CategoryNames, none},
        {"both absent", "", "Orphan", false, false, none, none},
        {"fields hide definitions", "CategorySource", "MixedSource", true, true, CategoryNames, mixedFields},
        {"a dataset with neither", "EmptySource", "EmptySource", true, true, none, none},
    };
    for (const Case& c : cases) {
        MapEveryRole();
        // An empty name stands for no data source: its first character is the terminating zero, so
        // the condition is false and Source is not called.
        Mapping().CategoryMapping()->SetDataSource(*c.CategorySource ? Source(c.CategorySource) : nullptr);
        Mapping().ItemMapping()->SetDataSource(*c.ItemSource ? Source(c.ItemSource) : nullptr);
        Load();
        for (const char* name : CategoryRoles) {
            EXPECT_EQ(Box(name).Enabled(), c.CategoryEnabled) << c.Name << ": " << name;
            EXPECT_EQ(ItemsOf(Box(name)), c.CategoryList) << c.Name << ": " << name;
        }
        for (const char* name : ItemRoles) {
            EXPECT_EQ(Box(name).Enabled(), c.ItemEnabled) << c.Name << ": " << name;
            EXPECT_EQ(ItemsOf(Box(name)), c.ItemList) << c.Name << ": " << name;
        }
        EXPECT_EQ(Box("IForeignKey2").Enabled(), c.ItemEnabled) << c.Name << ": the pair follows the item side";
        EXPECT_EQ(ItemsOf(Box("IForeignKey2")), c.CategoryList) << c.Name << ": but lists category fields";
        EXPECT_TRUE(Box("DSC").Enabled() && Box("DSI").Enabled()) << c.Name;
        EXPECT_EQ(ItemsOf(Box("DSC")), DataSourceNames) << c.Name;
        EXPECT_EQ(ItemsOf(Box("DSI")), DataSourceNames) << c.Name;
        EXPECT_EQ(Box("DSC").Text(), c.CategorySource) << c.Name;
        EXPECT_EQ(Box("DSI").Text(), c.ItemSource) << c.Name;
        // Absent or not, the boxes show what the mapping holds, so that OK writes it back.
        EXPECT_EQ(Box("CUsername").Text(), "UserName") << c.Name;
        EXPECT_EQ(Box("IPathField").Text(), "Path") << c.Name;
    }
}

// Picking another item source triggers a second load. The late source is missing from both lists
// afterwards, which shows that the names gathered by the first load are used again.
TEST_F(LoadingTest, TheDesignerIsAskedForNamesOnlyOnTheFirstLoad) {
    TSFieldMappingEdit* dialog = nullptr;
    auto designer = std::make_shared<TFaultyDesigner>(*Module, dialog);
    Designer = designer;
    MapEveryRole();
    // Assigned before ReloadItems, so that the designer can see the dialog when it is asked for
    // names.
    dialog = &CreateDialog();
    dialog->ReloadItems(false);
    EXPECT_TRUE(designer->CollectingWhileReporting) << "DsList refers to the list while names are reported";
    EXPECT_FALSE(dialog->IsCollectingDataSources());

    // A data source added while the dialog is open does not appear.
    auto* late = new TDataSource(Module.get());
    late->SetName("LateSource");
    RunModal({[](TMemoryDriver& d) { d.Pick("DSI", "MixedSource"); }});
    EXPECT_EQ(ItemsOf(Box("DSC")), DataSourceNames);
    EXPECT_EQ(ItemsOf(Box("DSI")), DataSourceNames);
    EXPECT_EQ(dialog->ItemDS, Source("MixedSource"));
}

// The steps run in one modal session and build on each other: each starts from the data sources
// the step before left behind.
TEST_F(LoadingTest, ChangingADataSourceReloadsBothGroupsAndDiscardsEdits) {
    MapEveryRole();
    // Emptied before the load so that the box gets a suggestion; the reload must later bring that
    // back in place of the typed text.
    Mapping().CategoryMapping()->UsernameField = "";
    Load();
    EXPECT_EQ(Box("CUsername").Text(), "UserName") << "a suggestion for the empty role";
    int changes = 0;
    Box("IPathField").SetOnChange(TNotifyEvent{[&](TObject*) { ++changes; }, "Counter"});
    RunModal({
        [](TMemoryDriver& d) { d.Type("CUsername", "Edited"); },
        [](TMemoryDriver& d) { d.Type("IPathField", "Typed"); },
        [&](TMemoryDriver& d) {
            // Typing in the step before may have raised the counter, so it starts again from zero
            // just before the pick.
            changes = 0;
            d.Pick("DSI", "MixedSource");
            EXPECT_EQ(changes, 0) << "the reload sets texts from code only";
            EXPECT_EQ(Box("CUsername").Text(), "UserName") << "the edit is gone, the suggestion is back";
            // The typed text gives way to the stored one even though MixedSource has no field of
            // that name: the text does not depend on the list.
            EXPECT_EQ(Box("IPathField").Text(), "Path") << "the stored name is back";
            EXPECT_EQ(ItemsOf(Box("IPathField")).size(), 7u) << "the lists of the new dataset";
            EXPECT_EQ(Dialog->ItemDS, Source("MixedSource"));
            EXPECT_EQ(Mapping().ItemMapping()->GetDataSource(), Source("ItemSource")) << "not written yet";
        },
        [&](TMemoryDriver& d) {
            // The name finds a component of the wrong class, which ends like no name at all: null
            // data source, cleared box, disabled group.
            d.Type("DSC", "Categories");
            EXPECT_EQ(Dialog->CategoryDS, nullptr) << "a dataset is no data source";
            EXPECT_EQ(Box("DSC").Text(), "");
            EXPECT_FALSE(Box("CUsername").Enabled());
        },
        [&](TMemoryDriver& d) {
            // Starts from the null source of the step before, so it also shows that a disabled
            // side recovers.
            d.Type("DSC", "categorysource");
            EXPECT_EQ(Dialog->CategoryDS, Source("CategorySource")) << "names compare without case";
            EXPECT_EQ(Box("DSC").Text(), "CategorySource") << "shown as the designer names it";
        },
        [&](TMemoryDriver& d) {
            d.Type("DSI", "NoSuchThing");
            EXPECT_EQ(Dialog->ItemDS, nullptr);
            EXPECT_EQ(Box("DSI").Text(), "");
            EXPECT_NE(Dialog->ErrorText.find("Item DataSet is not allocated"), std::string::npos);
        },
    });
}

// MapEveryRole is left out on purpose of the setup, so the roles are empty except for the two set
// here. Both of those count as stored: a name that matches no field, and a text of two blanks.
TEST_F(LoadingTest, SuggestionsFillOnlyEmptyRoles) {
    Mapping().CategoryMapping()->SetDataSource(Source("CategorySource"));
    Mapping().ItemMapping()->SetDataSource(Source("ItemSource"));
    Mapping().ItemMapping()->PathField = "NotAField";
    Mapping().ItemMapping()->ETagField = "  ";
    Load();
    // A suggestion need only contain the wanted word: CDataField gets CatData. Where several names
    // fit, the first listed wins, as Service does over Service254. The foreign key pair gets no
    // suggestion.
    const std::map<std::string, std::string> expected = {
        {"CDataField", "CatData"},
        {"CListType", "ListType"},
        {"CService", "Service"},
        {"CSyncToken", "SyncToken"},
        {"CUsername", "UserName"},
        {"IDataField", "Data"},
        {"IContentType", "ContentType"},
        {"IItemState", "ItemState"},
        {"IETagField", "  "},
        {"IPathField", "NotAField"},
        {"IModifiedDateTime", "ModifiedDate"},
        {"ICreationDateField", "CreationDate"},
        {"IForeignKey1", ""},
        {"IForeignKey2", ""},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(Box(name).Text(), text) << name;
    // The colours and lines are those of the texts before the suggestions.
    EXPECT_EQ(Box("IDataField").Color(), clRed) << "validated while still empty";
    EXPECT_NE(Dialog->ErrorText.find("Item Data is a required field \n"), std::string::npos);
    EXPECT_EQ(Box("IPathField").Color(), clRed);
    EXPECT_EQ(Mapping().ItemMapping()->DataField, "") << "suggestions never reach the mapping";
}

// A non-empty OldText is written to the box as it is. Otherwise the first item that contains
// Default, ignoring case, is taken: for data and the list ID, MetaData, Data that is MetaData,
// although Data would match exactly. With no match the box keeps the text it had.
TEST_F(LoadingTest, SetNearestTakesTheEarliestContainingItem) {
    struct Case {
        const char* Name;
        std::string OldText, Default;
        std::vector<std::string> Items;
        std::string Before, After;
    };
    const Case cases[] = {
        {"a stored text is kept", "Mine", "data", {"Data"}, "", "Mine"},
        {"blanks are a stored text", "  ", "data", {"Data"}, "", "  "},
        {"the earliest containing item", "", "data", {"ID", "MetaData", "Data"}, "", "MetaData"},
        {"spelled as listed", "", "etag", {"OLDETAG"}, "", "OLDETAG"},
        {"etag inside a name", "", "etag", {"x", "etag_value"}, "", "etag_value"},
        {"e_tag does not contain etag", "", "etag", {"e_tag"}, "kept", "kept"},
        {"Modified_Date is not modifieddate", "", "modifieddate", {"Modified_Date"}, "", ""},
        {"ModifiedDate is", "", "modifieddate", {"Modified_Date", "ModifiedDate"}, "", "ModifiedDate"},
        {"an empty list keeps the text", "", "path", {}, "typed", "typed"},
    };
    // Only supplies a live dialog and box; the loop replaces the list and the text for each case.
    Load();
    TComboBox& box = Box("IPathField");
    for (const Case& c : cases) {
        TStringList items;
        for (const auto& item : c.Items)
            items.Add(item);
        box.SetItems(items);
        box.SetText(c.Before);
        Dialog->SetNearest(c.OldText, c.Default, &box);
        EXPECT_EQ(box.Text(), c.After) << c.Name;
        EXPECT_EQ(box.Items()->Values(), c.Items) << c.Name << ": the list stays";
    }
}

// Breaks the load at three points in turn: while names are reported, while a component is named,
// and while field names are read. PathField is empty in the mapping, so a completed load would
// show the suggestion Path; an empty box proves that the load stopped earlier.
TEST_F(LoadingTest, AFailingLoadReleasesItsListsAndSuggestsNothing) {
    TSFieldMappingEdit* dialog = nullptr;
    auto designer = std::make_shared<TFaultyDesigner>(*Module, dialog);
    Designer = designer;
    Mapping().ItemMapping()->SetDataSource(Source("ItemSource"));
    dialog = &CreateDialog();

    designer->FailAfterFirstName = true;
    EXPECT_THROW(dialog->ReloadItems(false), Exception);
    EXPECT_FALSE(dialog->IsCollectingDataSources()) << "DsList refers to no list after a failure";
    EXPECT_EQ(Box("IPathField").Text(), "") << "no suggestion after a failed load";

    // The first failure is switched off before the second is switched on, so each throw has a
    // single cause.
    designer->FailAfterFirstName = false;
    designer->FailNaming = true;
    EXPECT_THROW(dialog->ReloadItems(false), Exception);
    EXPECT_EQ(Box("IPathField").Text(), "");

    // A dataset that raises while its field names are read.
    designer->FailNaming = false;
    class TUnnamedField : public TField {
    public:
        using TField::TField;
        std::string FieldName() const override { throw EDatabaseError("no name"); }
    };
    auto* field = new TUnnamedField(Module.get());
    field->SetDataSet(dynamic_cast<TDataSet*>(Module->FindComponent("Empty")));
    // A reload takes the item side from the dialog's own ItemDS, not from the mapping, so
    // assigning it here is enough to reach the raising field.
    dialog->ItemDS = Source("EmptySource");
    EXPECT_THROW(dialog->ReloadItems(false), EDatabaseError);
    delete field;

    // The dialog is still usable.
    dialog->ItemDS = Source("ItemSource");
    dialog->ReloadItems(false);
    EXPECT_EQ(Box("IPathField").Text(), "Path");
    EXPECT_EQ(ItemsOf(Box("DSI")), DataSourceNames);
}

// The dialog stores the new data source before it reloads. When the reload raises, the exception
// leaves through the pick, and ItemDS is not rolled back.
TEST_F(LoadingTest, ARaisingReloadFromADataSourceChangeKeepsTheNewDataSource) {
    TSFieldMappingEdit* dialog = nullptr;
    auto designer = std::make_shared<TFaultyDesigner>(*Module, dialog);
    Designer = designer;
    MapEveryRole();
    dialog = &CreateDialog();
    dialog->ReloadItems(false);
    // The action captures locals by reference, which holds because ShowModal runs it before the
    // test returns.
    MemoryWidgetSet().Queue([&](TMemoryDriver& d) {
        designer->FailNaming = true;
        // Caught inside the action, so the exception does not end the modal loop and the queued
        // close still runs.
        EXPECT_THROW(d.Pick("DSI", "MixedSource"), Exception);
        EXPECT_EQ(dialog->ItemDS, Source("MixedSource"));
        designer->FailNaming = false;
    });
    MemoryWidgetSet().Queue([](TMemoryDriver& d) { d.CloseWindow(); });
    dialog->ShowModal();
}
