/*
 * Runs the mapping dialog through scripted user actions and checks what OK, Validate, Cancel and
 * the close box do to the mapping. The fixture maps the roles, loads the dialog from that mapping
 * and keeps a snapshot, against which the tests compare the state afterwards. Actions and answers
 * to message boxes are queued in the in-memory widget set before the modal loop starts, since that
 * loop blocks until the dialog closes. The recorded messages and the designer's count of
 * modifications show what the user and the designer were told.
 */
#include "tests/support/MappingFixture.h"

#include "platform/vcl/memory/MemoryDriver.h"
#include "platform/vcl/memory/MemoryWidgetSet.h"

class CommitTest : public MappingTest {
protected:
    // The order matters: the roles must be mapped before the dialog loads its boxes from them, and
    // the snapshot comes last so that it holds the mapped state.
    void SetUp() override {
        MappingTest::SetUp();
        MemoryWidgetSet().Reset();
        MapEveryRole();
        CreateDialog().ReloadItems(false);
        Before = StateOf(Mapping());
    }
    // The widget set is reached through a global accessor and outlives a single test, so it is
    // reset at both ends.
    void TearDown() override {
        MemoryWidgetSet().Reset();
        MappingTest::TearDown();
    }

    // Runs the actions in the modal loop; the last one must close the dialog.
    int Run(std::initializer_list<TMemoryAction> actions) {
        for (const TMemoryAction& action : actions)
            MemoryWidgetSet().Queue(action);
        // Blocks until an action closes the dialog. The tests here ignore the modal result and
        // check the effects instead.
        return Dialog->ShowModal();
    }

    const std::vector<TMessageDialogRecord>& Messages() const { return MemoryWidgetSet().Dialogs(); }

    TMappingState Before;
};

TEST_F(CommitTest, OkOnACleanMappingWritesEverythingAndCloses) {
    // IETagField is emptied twice because switching DSI reloads the boxes from the mapping and
    // loses the first edit. CUsername is changed and then typed back, so the empty ETag text is
    // the one difference left at OK.
    Run({[](TMemoryDriver& d) { d.Pick("CUsername", "ListType"); },
         [](TMemoryDriver& d) { d.Type("CUsername", "UserName"); }, [](TMemoryDriver& d) { d.Type("IETagField", ""); },
         [](TMemoryDriver& d) { d.Pick("DSI", "MixedSource"); }, [](TMemoryDriver& d) { d.Type("IPathField", "Path"); },
         [&](TMemoryDriver& d) {
             // Checked within the action because the error exists just while DSI shows
             // MixedSource; the next line selects the right source again.
             ASSERT_EQ(Dialog->ErrorText, "Field Item Path not found in DataSet Mixed \n");
             d.Pick("DSI", "ItemSource");
         },
         [](TMemoryDriver& d) { d.Type("IETagField", ""); }, [](TMemoryDriver& d) { d.Click("OK"); }});
    EXPECT_TRUE(Messages().empty()) << "a clean mapping asks nothing";
    TMappingState after = StateOf(Mapping());
    TMappingState expected = Before;
    expected.Texts[10] = ""; // ETagField written empty
    EXPECT_EQ(after, expected);
    EXPECT_EQ(Designer->ModifiedCount(), 1) << "the designer is told once that the module changed";
}

TEST_F(CommitTest, OkWithProblemsAnsweredNoChangesNothing) {
    // The answer must be queued before Run, as the question appears while OK is being handled
    // inside the modal loop.
    MemoryWidgetSet().QueueAnswer(mbNo);
    Run({[](TMemoryDriver& d) { d.Type("IPathField", "Nowhere"); }, [](TMemoryDriver& d) { d.Type("CListType", ""); },
         [](TMemoryDriver& d) { d.Click("OK"); },
         [&](TMemoryDriver& d) {
             // That this action runs at all after the click on OK shows the dialog is still open;
             // CloseWindow then ends the loop.
             EXPECT_EQ(StateOf(Mapping()), Before) << "No writes nothing";
             EXPECT_EQ(Box("IPathField").Text(), "Nowhere") << "the dialog stays open with its texts";
             EXPECT_EQ(Box("IPathField").Color(), clRed);
             EXPECT_EQ(Box("CListType").Color(), clRed);
             d.CloseWindow();
         }});
    ASSERT_EQ(Messages().size(), 1u);
    const TMessageDialogRecord& message = Messages()[0];
    // Category problems come before item problems, although IPathField was edited first.
    EXPECT_EQ(message.Text, "Category List Type is a required field \n"
                            "Field Item Path not found in DataSet Items \n"
                            "Continue anyways?");
    EXPECT_EQ(message.Type, mtError);
    EXPECT_EQ(message.Buttons, (TMsgDlgButtons{mbYes, mbNo}));
    EXPECT_EQ(message.HelpCtx, 0);
    EXPECT_EQ(StateOf(Mapping()), Before) << "the close box writes nothing either";
    EXPECT_EQ(Designer->ModifiedCount(), 0);
}

TEST_F(CommitTest, OkWithProblemsAnsweredYesWritesWhatIsShown) {
    MemoryWidgetSet().QueueAnswer(mbYes);
    // The data source first: changing it reloads every box from the mapping.
    Run({[](TMemoryDriver& d) { d.Type("DSC", "Orphan"); },
         [](TMemoryDriver& d) { d.Type("IPathField", " Typed by hand "); },
         [](TMemoryDriver& d) { d.Type("IForeignKey1", ""); }, [](TMemoryDriver& d) { d.Type("IForeignKey2", ""); },
         [](TMemoryDriver& d) { d.Click("OK"); }});
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Mapping().ItemMapping()->PathField, " Typed by hand ") << "not trimmed, not looked up";
    EXPECT_EQ(Mapping().ItemMapping()->ForeignKeyAlias, "=") << "both halves empty still write the equals";
    // The typed name was resolved to the component, unlike the path text above, which is stored as
    // typed.
    EXPECT_EQ(Mapping().CategoryMapping()->GetDataSource(), Source("Orphan"));
    EXPECT_EQ(Mapping().CategoryMapping()->UsernameField, "UserName")
        << "the boxes of an absent side write back what they show";
    EXPECT_EQ(Designer->ModifiedCount(), 1);
}

TEST_F(CommitTest, OkKeepsAnAliasWhoseCategoryPartIsLongerThan255Characters) {
    // The part after the equals sign has 302 characters, 300 times x and "ID".
    const std::string alias = "CategoryID=" + std::string(300, 'x') + "ID";
    Mapping().ItemMapping()->ForeignKeyAlias = alias;
    // SetUp filled the boxes before this alias was set, so they must be loaded again.
    Dialog->ReloadItems(false);
    // Lets OK go through even if the made-up field name is reported as a problem.
    MemoryWidgetSet().QueueAnswer(mbYes);
    Run({[](TMemoryDriver& d) { d.Click("OK"); }});
    EXPECT_EQ(Mapping().ItemMapping()->ForeignKeyAlias, alias) << "the untouched alias comes back whole";
}

TEST_F(CommitTest, CancelAndTheCloseBoxWriteNothing) {
    for (const char* way : {"Cancel", "close box"}) {
        const std::string w = way;
        Run({[](TMemoryDriver& d) { d.Pick("DSC", "MixedSource"); },
             [](TMemoryDriver& d) { d.Pick("DSI", "EmptySource"); },
             [](TMemoryDriver& d) { d.Type("IPathField", "Changed"); },
             [w](TMemoryDriver& d) {
                 if (w == "Cancel")
                     d.Click("Cancel");
                 else
                     d.CloseWindow();
             }});
        EXPECT_EQ(StateOf(Mapping()), Before) << way;
        EXPECT_EQ(Designer->ModifiedCount(), 0) << way;
        // The same dialog serves both passes and still holds the sources picked in this one, so
        // they are put back before the second way is tried.
        Dialog->CategoryDS = Mapping().CategoryMapping()->GetDataSource();
        Dialog->ItemDS = Mapping().ItemMapping()->GetDataSource();
        Dialog->ReloadItems(false);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CommitTest, ValidateShowsTheProblemsWithOneButtonOrNothing) {
    // One answer is enough: the first Validate finds a clean mapping and asks nothing, and the
    // second reports the wrong field type.
    MemoryWidgetSet().QueueAnswer(mbOK);
    Run({[](TMemoryDriver& d) { d.Click("Validate"); }, [](TMemoryDriver& d) { d.Type("IItemState", "ModifiedDate"); },
         [](TMemoryDriver& d) { d.Click("Validate"); }, [](TMemoryDriver& d) { d.CloseWindow(); }});
    ASSERT_EQ(Messages().size(), 1u) << "a clean mapping shows nothing";
    EXPECT_EQ(Messages()[0].Text, "Invalid field type for field Item State\n") << "the list alone, no question";
    EXPECT_EQ(Messages()[0].Type, mtError);
    EXPECT_EQ(Messages()[0].Buttons, (TMsgDlgButtons{mbOK}));
    EXPECT_EQ(StateOf(Mapping()), Before) << "Validate writes nothing";
    EXPECT_EQ(Designer->ModifiedCount(), 0);
}
