// A form with two report components of a reporting library the host does not know, each of
// which owns pages of the same names, as the library's components own their children
// (tests/host/fixtures/Invoices.dfm): it opens, inspect names each page by its owner, and a
// clash of names that no owner explains is refused with both of its lines.
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

std::string Fixture() {
    std::ifstream file(std::string(BRELT_SOURCE_DIR) + "/tests/host/fixtures/Invoices.dfm", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ReportModule, OpensAndNamesEachPageByItsOwner) {
    TTempFolder folder;
    folder.Write("Invoices.dfm", Fixture());
    const THostRun inspect = RunHost({"--json", "inspect", folder.File("Invoices.dfm")});
    ASSERT_EQ(inspect.ExitCode, 0) << inspect.Err;
    std::map<std::string, std::string> parents;
    const json result = json::parse(inspect.Out);
    for (const json& c : result["components"])
        parents[c["path"].get<std::string>()] = c.value("parent", "");
    // The first report's pages were named before any name clashed: they stay the form's.
    EXPECT_EQ(parents["FrmInvoices.Data"], "FrmInvoices.frxInvoices");
    EXPECT_EQ(parents["FrmInvoices.Memo1"], "FrmInvoices.ReportTitle1");
    EXPECT_EQ(parents["FrmInvoices.frxSummary.Data"], "FrmInvoices.frxSummary");
    EXPECT_EQ(parents["FrmInvoices.frxSummary.Page1"], "FrmInvoices.frxSummary");
    EXPECT_EQ(parents["FrmInvoices.frxSummary.Memo1"], "FrmInvoices.frxSummary.ReportTitle1");
    EXPECT_EQ(parents.size(), 14u);

    const THostRun check = RunHost({"check", folder.File("Invoices.dfm")});
    EXPECT_EQ(check.ExitCode, 0) << check.Out << check.Err;
    EXPECT_EQ(folder.Read("Invoices.dfm"), Fixture());
}

// The same form as the environment saves it in binary: each page gets the same owner as in the
// text, and a check leaves the file's bytes as they were.
TEST(ReportModule, ItsBinaryFormOpensWithTheSameOwners) {
    TTempFolder folder;
    folder.Write("Text.dfm", Fixture());
    const THostRun convert =
        RunHost({"convert", folder.File("Text.dfm"), "--to", "binary", "--output", folder.File("Invoices.dfm")});
    ASSERT_EQ(convert.ExitCode, 0) << convert.Err;
    const std::string binary = folder.Read("Invoices.dfm");
    ASSERT_NE(binary.find("TPF0"), std::string::npos) << "a binary description";

    // Every component's owner path and parent, in the order of the description.
    const auto owners = [&](const std::string& file) {
        const THostRun inspect = RunHost({"--json", "inspect", folder.File(file)});
        EXPECT_EQ(inspect.ExitCode, 0) << inspect.Err;
        const json report = json::parse(inspect.Out);
        std::vector<std::string> paths;
        for (const json& c : report["components"])
            paths.push_back(c["path"].get<std::string>() + " in " + c.value("parent", ""));
        return paths;
    };
    const std::vector<std::string> text = owners("Text.dfm");
    EXPECT_EQ(text.size(), 14u);
    EXPECT_EQ(owners("Invoices.dfm"), text);

    const THostRun check = RunHost({"check", folder.File("Invoices.dfm")});
    EXPECT_EQ(check.ExitCode, 0) << check.Out << check.Err;
    EXPECT_EQ(folder.Read("Invoices.dfm"), binary);
}

TEST(ReportModule, AClashNoOwnerExplainsNamesBothLines) {
    TTempFolder folder;
    std::string text = Fixture();
    // A second label of the same name, on the form itself, after the reports.
    text.insert(text.rfind("end\n"), "  object label1: TLabel\n  end\n");
    folder.Write("Invoices.dfm", text);
    const THostRun inspect = RunHost({"inspect", folder.File("Invoices.dfm")});
    EXPECT_EQ(inspect.ExitCode, 2);
    EXPECT_EQ(inspect.Err, folder.File("Invoices.dfm") +
                               ":153:3: error: A component named label1 already exists (first "
                               "at line 16)\n");
}

} // namespace
