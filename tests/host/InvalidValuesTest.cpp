// Values that are not of their properties' types (Visible = Maybe on a Boolean): the module
// opens and saves as it was, but the environment would not open it, so that check reports each
// as an error where its name stands, with or without a mapping, alone or in a project, and
// inspect says the same. A value that cannot be read at all stays an error of the load.
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

const char* const BadForm = "object Form1: TForm1\n"
                            "  Caption = 'Orders'\n"
                            "  object Label1: TLabel\n"
                            "    Left = 8\n"
                            "    Width = 'wide'\n"
                            "    Visible = Maybe\n"
                            "    Alignment = taBogus\n"
                            "    Caption = (\n"
                            "      'a list'\n"
                            "      'of lines')\n"
                            "  end\n"
                            "  object Button1: TButton\n"
                            "    OnClick = 'Button1Click'\n"
                            "  end\n"
                            "end\n";

// Listed in file order, each starting with the colon that follows a path, so a module's path can
// be put directly in front. The three-line Caption list is expected joined by blanks into one
// line, placed where its name stands. A line added to BadForm moves every entry below it.
const std::vector<std::string> BadFormErrors = {
    ":5:5: error: Width = 'wide': not a value of Integer",
    ":6:5: error: Visible = Maybe: not a value of Boolean",
    ":7:5: error: Alignment = taBogus: not a value of TAlignment",
    ":8:5: error: Caption = ( 'a list' 'of lines'): not a string",
    ":13:5: error: OnClick = 'Button1Click': not a method name",
};

// Builds the heading line and then one line per error with the module's path before it, such as
// the path followed by ":5:5: error: Width = 'wide': not a value of Integer".
std::string Expected(const std::string& module, const std::string& heading) {
    std::string text = heading + "\n";
    for (const std::string& error : BadFormErrors)
        text += module + error + "\n";
    return text;
}

TEST(InvalidValues, CheckOfAModuleWithoutAMappingListsThemAndFails) {
    TTempFolder folder;
    folder.Write("Form1.dfm", BadForm);
    const std::string module = folder.File("Form1.dfm");
    const THostRun check = RunHost({"check", module});
    EXPECT_EQ(check.ExitCode, 1) << check.Err;
    // The whole output is compared, so the notice about the absent mapping must come first and
    // nothing may follow the fifth error.
    EXPECT_EQ(check.Out, module +
                             ": no mapping to check: no component has a property that a dialog edits "
                             "(TWebDavStorageDB.FieldMapping)\n" +
                             Expected(module, "values not of their types: 5 problem(s)"));
    EXPECT_EQ(folder.Read("Form1.dfm"), BadForm);

    const THostRun asJson = RunHost({"--json", "check", module});
    EXPECT_EQ(asJson.ExitCode, 1);
    const json values = json::parse(asJson.Out)["values"];
    // Has to stop the test on failure: values is const, and indexing a const array past its end is
    // undefined. A missing "values" key would give null, whose size is 0, and would end here too.
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[1], json({{"severity", "error"},
                               {"rule", "invalid-value"},
                               {"property", "Label1.Visible"},
                               {"file", module},
                               {"line", 6},
                               {"column", 5},
                               {"text", "Visible = Maybe: not a value of Boolean"}}));

    const json sarif = json::parse(RunHost({"--format", "sarif", "check", module}).Out);
    const json& result = sarif["runs"][0]["results"][0];
    EXPECT_EQ(result["ruleId"], "invalid-value");
    EXPECT_EQ(result["level"], "error");
    bool described = false;
    // Looks through the whole list, so the rule may stand at any index among the others the tool
    // declares.
    for (const json& rule : sarif["runs"][0]["tool"]["driver"]["rules"])
        described = described || rule["id"] == "invalid-value";
    EXPECT_TRUE(described) << "the log lists the rule among its tool's";
}

TEST(InvalidValues, ABinaryModuleIsPlacedWhereItsTextConversionWritesThem) {
    TTempFolder folder;
    folder.Write("Text.dfm", BadForm);
    // A binary module has no text lines of its own, so the expected place is the one in the text
    // it was converted from. The conversion must also succeed in spite of the five bad values.
    const THostRun convert =
        RunHost({"convert", folder.File("Text.dfm"), "--to", "binary", "--output", folder.File("Form1.dfm")});
    ASSERT_EQ(convert.ExitCode, 0) << convert.Err;
    const std::string module = folder.File("Form1.dfm");
    const THostRun check = RunHost({"check", module});
    EXPECT_EQ(check.ExitCode, 1) << check.Err;
    // The line break at the end of the searched text makes sure the message stops there.
    EXPECT_NE(check.Out.find(module + ":6:5: error: Visible = Maybe: not a value of Boolean\n"), std::string::npos)
        << check.Out;
}

TEST(InvalidValues, CheckWithAMappingListsThemBeforeTheMappings) {
    TTempFolder folder;
    for (const char* file : {"storage.db", "Storage.pas"})
        std::filesystem::copy_file(std::string(BRELT_EXAMPLE_DIR) + "/" + file, folder.File(file));
    // Read as binary so that line breaks arrive unchanged and everything but the inserted line is
    // written back as it was.
    std::ifstream example(std::string(BRELT_EXAMPLE_DIR) + "/Storage.dfm", std::ios::binary);
    // The example, with one value of a known class that is not of its type.
    std::string text((std::istreambuf_iterator<char>(example)), std::istreambuf_iterator<char>());
    const std::string source = "  object ItemSource: TDataSource\n";
    const std::size_t at = text.find(source);
    ASSERT_NE(at, std::string::npos);
    // The insertion point is just past the header's line break, so the new line becomes
    // ItemSource's first property.
    text.insert(at + source.size(), "    AutoEdit = Maybe\n");
    folder.Write("Storage.dfm", text);
    const THostRun check = RunHost({"check", folder.File("Storage.dfm")});
    EXPECT_EQ(check.ExitCode, 1) << check.Err;
    const std::vector<std::string> lines = Lines(check.Out);
    // Guards the three indexes read below.
    ASSERT_GE(lines.size(), 3u) << check.Out;
    EXPECT_EQ(lines[0], "values not of their types: 1 problem(s)");
    // The search begins after the place, because the line number depends on the example's own
    // text.
    EXPECT_NE(lines[1].find(": error: AutoEdit = Maybe: not a value of Boolean"), std::string::npos) << lines[1];
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(lines[2].rfind("Storage.FieldMapping: ", 0), 0u) << lines[2];
}

TEST(InvalidValues, ACheckOfAProjectListsAModuleThatHasThemAndNoMapping) {
    TTempFolder folder;
    std::filesystem::create_directory(folder.File("shop"));
    folder.Write("shop/Form1.dfm", BadForm);
    // A form with valid values and no mapping, beside the bad one.
    folder.Write("shop/Form2.dfm", "object Form2: TForm2\n  Caption = 'Fine'\nend\n");
    const THostRun check = RunHost({"check", folder.File("shop")});
    EXPECT_EQ(check.ExitCode, 1) << check.Err;
    std::string expected;
    // Unlike Expected, this has no heading: in a project the errors are expected from the very
    // first line.
    for (const std::string& error : BadFormErrors)
        expected += folder.File("shop/Form1.dfm") + error + "\n";
    // Only the beginning is compared; whatever the check prints after Form1's errors is left open.
    EXPECT_EQ(check.Out.substr(0, expected.size()), expected) << check.Out;
}

TEST(InvalidValues, InspectSaysTheSame) {
    TTempFolder folder;
    folder.Write("Form1.dfm", BadForm);
    const std::string module = folder.File("Form1.dfm");
    const THostRun text = RunHost({"inspect", module});
    // Inspect reports the same errors but exits with 0, where check exits with 1.
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    // The text form gives the line at the end and no column. Both errors must follow the
    // component's heading directly, so the valid Left = 8 may not appear between them.
    EXPECT_NE(text.Out.find("  Label1: TLabel\n    error: Width = 'wide': not a value of Integer (line 5)\n"
                            "    error: Visible = Maybe: not a value of Boolean (line 6)\n"),
              std::string::npos)
        << text.Out;

    const THostRun asJson = RunHost({"--json", "inspect", module});
    ASSERT_EQ(asJson.ExitCode, 0) << asJson.Err;
    const json report = json::parse(asJson.Out);
    std::vector<std::string> problems;
    for (const json& problem : report["problems"])
        problems.push_back(":" + std::to_string(problem["line"].get<int>()) + ":" +
                           std::to_string(problem["column"].get<int>()) + ": " +
                           problem["severity"].get<std::string>() + ": " + problem["text"].get<std::string>());
    EXPECT_EQ(problems, BadFormErrors);
    EXPECT_EQ(report["summary"]["keptByReason"]["invalid"], 5);
    for (const json& component : report["components"]) {
        if (component["name"] == "Label1") {
            // Visible is expected second among Label1's kept values, after Width; the reason is
            // the error's text without the property and its value.
            EXPECT_EQ(component["kept"][1]["reason"], "not a value of Boolean");
        }
    }
}

// A number its type cannot hold cannot be kept in the component at all: the load fails.
TEST(InvalidValues, ANumberOutsideItsTypeStaysAnErrorOfTheLoad) {
    TTempFolder folder;
    // 4294967296 is 2 to the power of 32, beyond the Integer maximum of 2147483647.
    folder.Write("Form1.dfm", "object Form1: TForm1\n  object Label1: TLabel\n    Left = 4294967296\n  end\nend\n");
    const THostRun check = RunHost({"check", folder.File("Form1.dfm")});
    // Exit code 2 marks a failed load, as opposed to 1 for a module that loads and has problems.
    // The message goes to the error stream and points at the value, not the name: four blanks and
    // "Left = " put it at column 12.
    EXPECT_EQ(check.ExitCode, 2);
    EXPECT_EQ(check.Err, folder.File("Form1.dfm") +
                             ":3:12: error: value 4294967296 is out of range for Left (Integer: -2147483648 to "
                             "2147483647)\n");
}

} // namespace
