// edit --format text on the example: each state of the mapping dialog as a person reads it (a
// group box's caption, its data source, a row per box with its label, text, entries and red
// mark, the dialog's list of problems), each message box with its buttons and the answer
// given, and at the end what the save did. JSON Lines stay the transcript's default.
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every test here starts the host's edit on its own copy of the example, so a save in one test
// can't reach another's files. The texts compared are exact, down to blanks and line ends, which
// means any change in how the text format lays out a column, a red mark or a closing line has to
// be made in the expected strings too.
class TextTranscript : public ::testing::Test {
protected:
    // The four files lie side by side in the folder under their own names. The form copied is the
    // one Edit opens, and copy_file throws if a source is missing, which fails the test before its
    // body runs.
    void SetUp() override {
        for (const char* file : {"Storage.dfm", "Storage.pas", "storage.db", "edit-example.script"})
            std::filesystem::copy_file(std::string(BRELT_EXAMPLE_DIR) + "/" + file, Folder.File(file));
    }

    // The form and the edited property are the same for each run, and the options follow them as
    // given. A test either names a script file among the options and leaves the second argument
    // empty, or passes "--script", "-" and hands the script's text here.
    THostRun Edit(const std::vector<std::string>& options, const std::string& script = "") {
        std::vector<std::string> args{"edit", Folder.File("Storage.dfm"), "Storage.FieldMapping"};
        args.insert(args.end(), options.begin(), options.end());
        return RunHost(args, script);
    }

    // Googletest builds a new fixture object for each test, so this folder is new each time as
    // well. Tests may therefore save over Storage.dfm without putting it back.
    TTempFolder Folder;
};

// The example's script: the dialog as it opens (suggestions in the empty roles, the path box
// red), Validate's message box, the path typed, OK.
const std::string ExampleTranscript = "the dialog 'Database Storage Mapping', the focus in DSC\n"
                                      "  Categories\n"
                                      "    data source: CategorySource\n"
                                      "    DSC                 DataSource           'CategorySource'  2 entries\n"
                                      "    CDataField          Data Field           'Data'            6 entries\n"
                                      "    CListType           List Type Field      'ListType'        6 entries   red\n"
                                      "    CService            Service Field        'ServiceName'     6 entries   red\n"
                                      "    CSyncToken          SyncTokenField       'SyncToken'       6 entries   red\n"
                                      "    CUsername           Username Field       'UserName'        6 entries\n"
                                      "  Items \n"
                                      "    data source: ItemSource\n"
                                      "    DSI                 DataSource           'ItemSource'      2 entries\n"
                                      "    IDataField          Data Field           'Data'            9 entries\n"
                                      "    IContentType        Content Type Field   'ContentType'     9 entries   red\n"
                                      "    IItemState          Item State Field     'ItemState'       9 entries   red\n"
                                      "    IPathField          PathField            'FilePath'        9 entries   red\n"
                                      "    IModifiedDateTime   Modified Date Field  'ModifiedDate'    9 entries\n"
                                      "    ICreationDateField  Creation Date Field  'CreationDate'    9 entries\n"
                                      "    IETagField          ETag Field           'ETag'            9 entries\n"
                                      "    IForeignKey1        Foreign Key Alias    'CategoryID'      9 entries\n"
                                      "    IForeignKey2        =                    'ID'              6 entries\n"
                                      "  ErrorText:\n"
                                      "    Category List Type is a required field \n"
                                      "    Category Service is a required field \n"
                                      "    Category SyncToken is a required field \n"
                                      "    Item Content Type is a required field \n"
                                      "    Item State is a required field \n"
                                      "    Field Item Path not found in DataSet Items \n"
                                      "a message box (error), buttons OK, answered OK\n"
                                      "    Field Item Path not found in DataSet Items \n"
                                      "the dialog 'Database Storage Mapping', the focus in IPathField\n"
                                      "  Categories\n"
                                      "    data source: CategorySource\n"
                                      "    DSC                 DataSource           'CategorySource'  2 entries\n"
                                      "    CDataField          Data Field           'Data'            6 entries\n"
                                      "    CListType           List Type Field      'ListType'        6 entries\n"
                                      "    CService            Service Field        'ServiceName'     6 entries\n"
                                      "    CSyncToken          SyncTokenField       'SyncToken'       6 entries\n"
                                      "    CUsername           Username Field       'UserName'        6 entries\n"
                                      "  Items \n"
                                      "    data source: ItemSource\n"
                                      "    DSI                 DataSource           'ItemSource'      2 entries\n"
                                      "    IDataField          Data Field           'Data'            9 entries\n"
                                      "    IContentType        Content Type Field   'ContentType'     9 entries\n"
                                      "    IItemState          Item State Field     'ItemState'       9 entries\n"
                                      "    IPathField          PathField            'Path'            9 entries\n"
                                      "    IModifiedDateTime   Modified Date Field  'ModifiedDate'    9 entries\n"
                                      "    ICreationDateField  Creation Date Field  'CreationDate'    9 entries\n"
                                      "    IETagField          ETag Field           'ETag'            9 entries\n"
                                      "    IForeignKey1        Foreign Key Alias    'CategoryID'      9 entries\n"
                                      "    IForeignKey2        =                    'ID'              6 entries\n"
                                      "  ErrorText: empty\n"
                                      "saved 9 changes to ";

TEST_F(TextTranscript, TheExampleScriptReadsAsTheDialogShowsIt) {
    // With --output the result goes to a file of its own, which leaves Storage.dfm as it was for
    // the comparison at the end.
    const THostRun run = Edit(
        {"--format", "text", "--script", Folder.File("edit-example.script"), "--output", Folder.File("saved.dfm")});
    // The assertion stops the test here with the host's error text, since comparing a long
    // transcript after a failed run would only hide the cause.
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // ExampleTranscript breaks off after "saved 9 changes to " because the folder's path differs
    // from run to run; the path and the last line end are added here.
    EXPECT_EQ(run.Out, ExampleTranscript + Folder.File("saved.dfm") + "\n");
    // The transcript only claims a save. That the saved form differs from the one opened shows the
    // changes reached the file.
    EXPECT_NE(Folder.Read("saved.dfm"), Folder.Read("Storage.dfm"));
}

TEST_F(TextTranscript, AQuestionShowsItsButtonsAndTheAnswerAndCancelSavesNothing) {
    // Read before the run, because without --output a save would go into this same file and there
    // would be nothing left to compare with.
    const std::string original = Folder.Read("Storage.dfm");
    // The answer comes ahead of the click that raises the question, so it is ready when the
    // message box opens. No leaves the dialog open, and click Cancel then closes it. Unlike the
    // example's transcript, the output expected here holds no block with the dialog's boxes, only
    // the message box and the outcome.
    const THostRun run = Edit({"--format", "text", "--script", "-"}, "answer No\nclick OK\nclick Cancel\n");
    // Leaving by Cancel is a normal end: the exit code is 0 although nothing was saved.
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The package's own text, its trailing blank kept.
    EXPECT_EQ(run.Out, "a message box (error), buttons Yes No, answered No\n"
                       "    Field Item Path not found in DataSet Items \n"
                       "    Continue anyways?\n"
                       "not saved\n");
    // The whole text is compared, so even a rewrite with equal values but another layout would
    // fail.
    EXPECT_EQ(Folder.Read("Storage.dfm"), original);
}

TEST_F(TextTranscript, OkThatChangesNothingIsNotSaved) {
    // This run has no --output, so it saves into Storage.dfm itself, and the next run opens a form
    // whose mapping is already valid. Without it, OK would raise the question about the item path,
    // as in the test before, instead of closing the dialog.
    const THostRun first = Edit({"--script", Folder.File("edit-example.script")});
    // If the first save failed, the second run would open the unchanged example and its output
    // would say nothing about this case.
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    const THostRun run = Edit({"--format", "text", "--script", "-"}, "click OK\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The closing line differs from the bare "not saved" after Cancel: here the dialog did write
    // its values, but each equalled the stored one, so there was nothing to save.
    EXPECT_EQ(run.Out, "not saved: the dialog wrote every value as it was\n");
}

TEST_F(TextTranscript, JsonLinesStayTheDefault) {
    // No --format is given, which is the point of the test. Cancel as the only step keeps the
    // output to a single event.
    const THostRun run = Edit({"--script", "-"}, "click Cancel\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The same outcome reads "not saved" in the text format; here modified is false in the closing
    // event.
    EXPECT_EQ(run.Out, "{\"event\":\"closed\",\"modified\":false}\n");
}

} // namespace
