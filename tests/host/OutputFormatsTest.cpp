// The formats for tools: a SARIF 2.1.0 log valid against the standard's schema, GitHub Actions
// annotation lines escaped as the workflow commands ask, JSON with each problem's place, and a
// run's error in the same form on standard output; every problem's text kept byte for byte.
#include "host/output/GithubAnnotations.h"
#include "tests/support/HostProcess.h"
#include "tests/support/SarifSchema.h"
#include "tests/support/StorageModule.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <unistd.h>

namespace {

using json = nlohmann::json;

// The items' path is the too short Notes; the item roles left empty are required, and the
// dialog suggests fields for three of them.
std::string ModuleText() {
    return "object Module: TDataModule\n" + StorageTables() +
           "  object Storage: TWebDavStorageDB\n"
           "    FieldMapping.CategoryMapping.DataSource = CategorySource\n"
           "    FieldMapping.ItemMapping.DataSource = ItemSource\n"
           "    FieldMapping.ItemMapping.PathField = 'Notes'\n"
           "  end\n"
           "end\n";
}

// Runs the host from the folder, so that the files it names are relative to it.
THostRun RunIn(const TTempFolder& folder, const std::vector<std::string>& args, const std::string& input = "") {
    // getcwd with a null buffer allocates the result itself, which is why it is freed below. The
    // working folder belongs to the whole process, so it has to be put back before the next test,
    // and no other thread may depend on it during the run.
    char* const before = getcwd(nullptr, 0);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a THostRun. A failed chdir is therefore reported, but the host still
    // runs.
    EXPECT_EQ(chdir(folder.Path().c_str()), 0);
    THostRun run = RunHost(args, input);
    EXPECT_EQ(chdir(before), 0);
    free(before);
    return run;
}

// GoogleTest builds a new fixture for each test, so files that one test writes into Folder are not
// seen by another.
class OutputFormatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateDatabase(Folder.File("storage.db"), StorageSchema);
        Folder.Write("Module.dfm", ModuleText());
    }

    TTempFolder Folder;
};

} // namespace

TEST_F(OutputFormatsTest, CheckAsSarifIsOneValidRunWithRulesResultsAndNotes) {
    // --format stands after the command here and before it in the next test: both orders have to
    // be accepted.
    const THostRun run = RunIn(Folder, {"check", "Module.dfm", "--format", "sarif"});
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    EXPECT_EQ(SchemaErrors(Folder, run.Out), "");
    const json log = json::parse(run.Out);
    EXPECT_EQ(log["version"], "2.1.0");
    // ASSERT, since the lines below index runs[0] on a const value, where a missing element is
    // undefined behaviour and not an empty result.
    ASSERT_EQ(log["runs"].size(), 1u);
    const json& run0 = log["runs"][0];
    const json& driver = run0["tool"]["driver"];
    EXPECT_EQ(driver["name"], "brelt-designer");
    EXPECT_FALSE(driver["version"].get<std::string>().empty());
    // The ids are kept in the order of the driver's rules, so that a result's ruleIndex can be
    // looked up in them below.
    std::vector<std::string> ids;
    for (const json& rule : driver["rules"]) {
        ids.push_back(rule["id"]);
        EXPECT_FALSE(rule["shortDescription"]["text"].get<std::string>().empty()) << rule["id"];
    }
    EXPECT_NE(std::find(ids.begin(), ids.end(), "dialog-problem"), ids.end());
    // The base URI ends with a slash because a relative URI such as Module.dfm is resolved against
    // it; without the slash the last folder would be dropped. The folder's path is compared
    // unescaped, so the temporary folder's name must hold only bytes that a URI takes as they are.
    EXPECT_EQ(run0["originalUriBaseIds"]["%SRCROOT%"]["uri"], "file://" + Folder.Path().string() + "/");

    const json& results = run0["results"];
    // Notes are not results of their own: the same check gives 19 annotation lines in the GitHub
    // test, which are these 11 problems and 8 notes. The notes are found under relatedLocations.
    ASSERT_EQ(results.size(), 11u) << run.Out;
    const json& first = results[0];
    EXPECT_EQ(first["ruleId"], "dialog-problem");
    // ruleIndex and ruleId must name the same rule. at() throws for an index past the list, which
    // fails the test rather than reading outside it.
    EXPECT_EQ(ids.at(first["ruleIndex"].get<std::size_t>()), "dialog-problem");
    EXPECT_EQ(first["level"], "error");
    EXPECT_EQ(first["message"]["text"], "Category Data is a required field ") << "the trailing blank kept";
    const json& location = first["locations"][0]["physicalLocation"];
    // The whole object is compared, so an additional key fails too. The parentheses around the
    // braces keep the preprocessor from taking their commas as further macro arguments.
    EXPECT_EQ(location["artifactLocation"], (json{{"uri", "Module.dfm"}, {"uriBaseId", "%SRCROOT%"}}));
    EXPECT_EQ(location["region"], (json{{"startLine", 16}, {"startColumn", 3}}));
    ASSERT_EQ(first["relatedLocations"].size(), 1u);
    EXPECT_EQ(first["relatedLocations"][0]["message"]["text"], "the dialog suggests 'Data'");
    EXPECT_EQ(first["relatedLocations"][0]["physicalLocation"], location) << "the note at the problem's place";
    const json& path = results[8];
    EXPECT_EQ(path["message"]["text"], "Current size for field Item Path is 10 bytes but minimum size is 255 Bytes");
    // This problem has a property to point at: the PathField line, 19, indented by four blanks,
    // hence column 5.
    EXPECT_EQ(path["locations"][0]["physicalLocation"]["region"], (json{{"startLine", 19}, {"startColumn", 5}}));
    EXPECT_FALSE(path.contains("relatedLocations"));
}

// A file outside the working folder is an absolute file URI; bytes a URI may not hold are
// escaped.
TEST_F(OutputFormatsTest, SarifNamesAFileOutsideTheWorkingFolderByAnAbsoluteUri) {
    Folder.Write("My Shop%.dfm", ModuleText());
    // Run without changing into the folder, so the module lies outside the host's working folder
    // and no relative URI can name it.
    const THostRun run = RunHost({"--format", "sarif", "check", Folder.File("My Shop%.dfm")});
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    EXPECT_EQ(SchemaErrors(Folder, run.Out), "");
    // A copy and not a reference: the parsed document is a temporary that is gone at the end of
    // this statement.
    const json artifact =
        json::parse(run.Out)["runs"][0]["results"][0]["locations"][0]["physicalLocation"]["artifactLocation"];
    // The blank becomes %20 and the percent sign %25. Comparing the whole object also shows that
    // there is no uriBaseId beside an absolute URI.
    EXPECT_EQ(artifact, (json{{"uri", "file://" + Folder.Path().string() + "/My%20Shop%25.dfm"}}));
}

TEST_F(OutputFormatsTest, CheckAsGithubAnnotationsIsALineForEachProblemAndNote) {
    const THostRun run = RunIn(Folder, {"--format", "github", "check", "Module.dfm"});
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    const std::vector<std::string> lines = Lines(run.Out);
    // Each of the 11 problems and each of their 8 notes has its own line. A note follows its
    // problem, as the first two lines show.
    ASSERT_EQ(lines.size(), 19u) << run.Out;
    EXPECT_EQ(lines[0], "::error file=Module.dfm,line=16,col=3::Category Data is a required field ");
    EXPECT_EQ(lines[1], "::notice file=Module.dfm,line=16,col=3::the dialog suggests 'Data'");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "::error file=Module.dfm,line=19,col=5::Current size for field Item Path is 10 bytes but "
                        "minimum size is 255 Bytes"),
              lines.end())
        << run.Out;
}

TEST(GithubAnnotations, EscapeWhatTheWorkflowCommandsAsk) {
    // With false the text is escaped as a message: only the percent sign, CR and LF change, while
    // the colon and comma stay. The percent signs that the escapes bring in must not be escaped
    // again, or the LF would become %250A.
    EXPECT_EQ(GithubEscaped("100% a\r\nb: c, d", false), "100%25 a%0D%0Ab: c, d");
    // With true the text is escaped as a property's value, where a comma would end the value and a
    // colon could end the properties, so both are escaped as well.
    EXPECT_EQ(GithubEscaped("dir/a,b:c%.dfm", true), "dir/a%2Cb%3Ac%25.dfm");
    std::ostringstream out;
    TTextOutput text(out);
    // Three kinds of place. One with a line and column fills all the properties; one with a byte
    // offset keeps only the file and moves the byte into the message; standard input is no file to
    // annotate, so its whole place goes into the message.
    WriteGithubAnnotations(text, {{TSeverity::Warning, "no-fields", {"x, y.dfm", 3, 4, {}}, "50%\nmore ", {}, {}},
                                  {TSeverity::Error, "not-read", {"Cut.dfm", 0, 0, std::size_t{7}}, "cut", {}, {}},
                                  {TSeverity::Error, "not-read", {"<stdin>", 2, 1, {}}, "bad", {}, {}}});
    text.Finish();
    EXPECT_EQ(out.str(), "::warning file=x%2C y.dfm,line=3,col=4::50%25%0Amore \n"
                         "::error file=Cut.dfm::at byte 7: cut\n"
                         "::error::<stdin>:2:1: bad\n");
}

// An error that ends a run is written in the form asked for on standard output too, beside
// its one line on stderr.
TEST_F(OutputFormatsTest, AnErrorIsWrittenInTheFormAskedFor) {
    Folder.Write("Broken.dfm", "object A: TDataModule\n  Tag = =\nend\n");
    const THostRun asJson = RunIn(Folder, {"--format", "json", "check", "Broken.dfm"});
    EXPECT_EQ(asJson.ExitCode, 2);
    // stderr keeps the compiler-like line although JSON was asked for: the format changes standard
    // output only.
    EXPECT_EQ(asJson.Err, "Broken.dfm:2:9: error: expected a value but found '='\n");
    EXPECT_EQ(json::parse(asJson.Out), (json{{"error",
                                              {{"severity", "error"},
                                               {"rule", "not-read"},
                                               {"file", "Broken.dfm"},
                                               {"line", 2},
                                               {"column", 9},
                                               {"text", "expected a value but found '='"}}}}));

    const THostRun asSarif = RunIn(Folder, {"inspect", "Broken.dfm", "--format", "sarif"});
    EXPECT_EQ(asSarif.ExitCode, 2);
    EXPECT_EQ(SchemaErrors(Folder, asSarif.Out), "");
    // In SARIF the error is an ordinary result under the rule not-read, so a tool reads it as it
    // reads a problem.
    const json result = json::parse(asSarif.Out)["runs"][0]["results"][0];
    EXPECT_EQ(result["ruleId"], "not-read");
    EXPECT_EQ(result["locations"][0]["physicalLocation"]["region"], (json{{"startLine", 2}, {"startColumn", 9}}));

    const THostRun asGithub = RunIn(Folder, {"--format", "github", "check", "Broken.dfm"});
    EXPECT_EQ(asGithub.Out, "::error file=Broken.dfm,line=2,col=9::expected a value but found '='\n");

    // The file does not exist, so there is no place to name: the rule is failure instead of
    // not-read, and the stderr line carries the program's name.
    const THostRun missing = RunIn(Folder, {"--format", "json", "inspect", "None.dfm"});
    EXPECT_EQ(missing.ExitCode, 2);
    const json error = json::parse(missing.Out)["error"];
    EXPECT_EQ(error["rule"], "failure");
    EXPECT_FALSE(error.contains("file")) << "an error at no place";
    EXPECT_NE(missing.Err.find("brelt-designer: "), std::string::npos);

    // A binary file that does not read names its byte.
    std::string binary = "TPF0";
    // The signature is followed by a length byte of 6 and the six letters of the name, and then
    // the file ends. The hex escape stops before the M, which is no hex digit.
    Folder.Write("Cut.dfm", binary + "\x06Module");
    const THostRun cut = RunIn(Folder, {"--format", "sarif", "inspect", "Cut.dfm"});
    EXPECT_EQ(cut.ExitCode, 2);
    EXPECT_EQ(SchemaErrors(Folder, cut.Out), "");
    EXPECT_TRUE(json::parse(cut.Out)["runs"][0]["results"][0]["locations"][0]["physicalLocation"]["region"].contains(
        "byteOffset"))
        << cut.Out;

    // edit's transcript is JSON Lines: the error is its last line.
    const THostRun edit =
        RunIn(Folder, {"--format", "json", "edit", "Module.dfm", "Storage.FieldMapping", "--script", "-"},
              "dump\n  wiggle\n");
    EXPECT_EQ(edit.ExitCode, 2);
    const std::vector<std::string> lines = Lines(edit.Out);
    ASSERT_FALSE(lines.empty());
    // Here the error's fields lie flat beside an event key, not nested under error as in check's
    // document, so that a reader taking one line at a time can tell it from the other events. The
    // column is 3 because two blanks precede the action.
    EXPECT_EQ(json::parse(lines.back()), (json{{"event", "error"},
                                               {"severity", "error"},
                                               {"rule", "not-read"},
                                               {"file", "<stdin>"},
                                               {"line", 2},
                                               {"column", 3},
                                               {"text", "unknown action 'wiggle' (type, pick, click, key, answer, "
                                                        "close or dump)"}}));
}

TEST_F(OutputFormatsTest, ACommandWithoutProblemsIsAnEmptyLogAndNoAnnotation) {
    const THostRun sarif = RunHost({"packages", "--format", "sarif"});
    EXPECT_EQ(sarif.ExitCode, 0) << sarif.Err;
    EXPECT_EQ(SchemaErrors(Folder, sarif.Out), "");
    // The list must be present and empty: a missing results key would read as null here, which is
    // not equal to an empty array.
    EXPECT_EQ(json::parse(sarif.Out)["runs"][0]["results"], json::array());
    const THostRun github = RunHost({"packages", "--format", "github"});
    EXPECT_EQ(github.ExitCode, 0) << github.Err;
    EXPECT_EQ(github.Out, "");
}
