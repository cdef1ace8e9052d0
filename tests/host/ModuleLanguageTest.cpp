// Messages speak the module's language: its class names, never the host's stand-ins' (a
// TFDQuery is a TFDQuery, a TDmMain a TDmMain), its connections' settings as they are written,
// whatever their case (DriverID=iB, DriverName = 'firebird'), and sentences that say what a
// connection does which the host cannot follow, of the connection and of its datasets alike.
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const DataModule = "object DmMain: TDmMain\n"
                               "  object ibConnection: TFDConnection\n"
                               "    Params.Strings = (\n"
                               "      'Database=shop.fdb'\n"
                               "      'DriverID=iB')\n"
                               "  end\n"
                               "  object oraConnection: TFDConnection\n"
                               "    Params.Strings = (\n"
                               "      'Database=shop'\n"
                               "      'DriverID=Ora')\n"
                               "  end\n"
                               "  object bareConnection: TFDConnection\n"
                               "    Params.Strings = (\n"
                               "      'Database=shop.db')\n"
                               "  end\n"
                               "  object fbConnection: TSQLConnection\n"
                               "    DriverName = 'firebird'\n"
                               "    Params.Strings = (\n"
                               "      'Database=x.fdb')\n"
                               "  end\n"
                               "  object sqlControl: TFDQuery\n"
                               "    Connection = oraConnection\n"
                               "    SQL.Strings = (\n"
                               "      'select * from items')\n"
                               "  end\n"
                               "end\n";

// A control placed on a component of an unknown class that is no control.
const char* const LabelOnAQuery = "object FrmMain: TFrmMain\n"
                                  "  Caption = 'Main'\n"
                                  "  object qryItems: TFDQuery\n"
                                  "    SQL.Strings = (\n"
                                  "      'select * from items')\n"
                                  "    object Label1: TLabel\n"
                                  "    end\n"
                                  "  end\n"
                                  "end\n";

struct TLanguageCase {
    const char* Name;
    const char* Module;
    std::vector<std::string> Args; // the module's path follows the first
    int ExitCode;
    const char* Said; // a line of standard output, or of standard error after "PATH"
};

void PrintTo(const TLanguageCase& c, std::ostream* out) { *out << c.Name; }

class ModuleLanguage : public ::testing::TestWithParam<TLanguageCase> {};

TEST_P(ModuleLanguage, SaysItInTheModulesWords) {
    const TLanguageCase& c = GetParam();
    TTempFolder folder;
    folder.Write("Module.dfm", c.Module);
    const std::string module = folder.File("Module.dfm");
    std::vector<std::string> args{c.Args.front(), module};
    args.insert(args.end(), c.Args.begin() + 1, c.Args.end());
    const THostRun run = RunHost(args);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Out << run.Err;
    const std::string said = c.Said;
    // An error at a place begins with it; one that names the file alone, with the program's name.
    if (c.ExitCode == 2)
        EXPECT_EQ(run.Err, (said.starts_with(": ") ? "brelt-designer: " : "") + module + said + "\n");
    else
        EXPECT_NE(("\n" + run.Out).find("\n" + said + "\n"), std::string::npos) << run.Out;
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ModuleLanguage,
    ::testing::Values(
        TLanguageCase{
            "AStandInsClass", DataModule, {"check", "sqlControl.SQL"}, 2, ": TFDQuery sqlControl has no property SQL"},
        TLanguageCase{"TheRootsOwnClass",
                      DataModule,
                      {"check", "DmMain.Tag2"},
                      2,
                      ": TDmMain DmMain has no property Tag2; did you mean Tag?"},
        TLanguageCase{"AControlOnAQuery",
                      LabelOnAQuery,
                      {"inspect"},
                      2,
                      ":6:5: error: Control Label1 (TLabel) cannot be a child of qryItems (TFDQuery): a parent must "
                      "be a TWinControl"},
        TLanguageCase{"ADriverIdInAnyCase", DataModule, {"inspect"}, 0, "    connection Firebird database 'shop.fdb'"},
        TLanguageCase{"ADriverNameInAnyCase", DataModule, {"inspect"}, 0, "    connection Firebird database 'x.fdb'"},
        TLanguageCase{"AConnectionOfADriverTheHostDoesNotRead",
                      DataModule,
                      {"inspect"},
                      0,
                      "    connection not followed: it names the driver 'Ora', which the host does not read (it reads "
                      "SQLite, PostgreSQL, Firebird, MySQL)"},
        TLanguageCase{
            "AConnectionWithoutADriver", DataModule, {"inspect"}, 0, "    connection not followed: it names no driver"},
        TLanguageCase{"TheDataSetOfSuchAConnection",
                      DataModule,
                      {"inspect"},
                      0,
                      "    no fields: its connection names the driver 'Ora', which the host does not read (it reads "
                      "SQLite, PostgreSQL, Firebird, MySQL)"}),
    [](const ::testing::TestParamInfo<TLanguageCase>& info) { return std::string(info.param.Name); });

} // namespace
