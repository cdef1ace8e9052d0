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
