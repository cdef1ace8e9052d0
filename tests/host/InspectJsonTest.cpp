// inspect --json for programs: each component with its owner path and parent, a connection as
// its settings (never its password), and the module's problems with their severity, property,
// file, line and column; the same problems as SARIF and annotations.
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// The returned pointer points into the caller's array, so that array must outlive it. A component
// without a path counts as having an empty one, the first match wins, and nullptr means no
// component has this path.
const json* Named(const json& components, const std::string& path) {
    for (const json& c : components)
        if (c.value("path", "") == path)
            return &c;
    return nullptr;
}

} // namespace

// Three placed frames of one frame module hold three components of each name: their owner
// paths tell them apart, and each names its parent.
TEST(InspectJson, ComponentsOfPlacedFramesAreToldApartByTheirOwnerPaths) {
    TTempFolder folder;
    folder.Write("FrameOrders.pas", "unit FrameOrders;\ninterface\ntype\n  TFrameOrders = class(TFrame)\n  end;\n"
                                    "implementation\nend.\n");
    folder.Write("FrameOrders.dfm", "object FrameOrders: TFrameOrders\n  object Panel1: TPanel\n"
                                    "    object lblQry: TLabel\n    end\n  end\nend\n");
    folder.Write("FormPharmacy.pas", "unit FormPharmacy;\ninterface\ntype\n  TFormPharmacy = class(TForm)\n  end;\n"
                                     "implementation\nend.\n");
    // The three placements differ on purpose: Frame1 and Frame3 list no children, so their Panel1
    // and lblQry can come only from FrameOrders.dfm, while Frame2 repeats both as inherited and
    // changes the caption.
    folder.Write("FormPharmacy.dfm", "object FormPharmacy: TFormPharmacy\n"
                                     "  inline Frame1: TFrameOrders\n  end\n"
                                     "  inline Frame2: TFrameOrders\n    inherited Panel1: TPanel\n"
                                     "      inherited lblQry: TLabel\n        Caption = 'Two'\n      end\n    end\n"
                                     "  end\n"
                                     "  inline Frame3: TFrameOrders\n  end\n"
                                     "  object Edit1: TEdit\n  end\nend\n");
    const THostRun run = RunHost({"inspect", folder.File("FormPharmacy.dfm"), "--json"});
    // Stops the test before parsing, since json::parse throws on output that is not JSON.
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // Copies the array out of the temporary document, so the pointers Named returns stay valid to
    // the end of the test.
    const json components = json::parse(run.Out)["components"];
    // Each name is made a std::string so that it can be joined to the literals around it.
    for (const std::string frame : {"Frame1", "Frame2", "Frame3"}) {
        // The path follows ownership, not visual nesting: lblQry sits on Panel1 but is owned by
        // the frame, so Frame1.Panel1.lblQry must not exist and Frame1.lblQry must. The panel
        // appears only in the parent field.
        const json* label = Named(components, "FormPharmacy." + frame + ".Panel1.lblQry");
        EXPECT_EQ(label, nullptr) << "a frame's components are owned by the frame";
        label = Named(components, "FormPharmacy." + frame + ".lblQry");
        ASSERT_NE(label, nullptr) << frame << ": " << components;
        EXPECT_EQ((*label)["name"], "lblQry");
        EXPECT_EQ((*label)["parent"], "FormPharmacy." + frame + ".Panel1");
        const json* panel = Named(components, "FormPharmacy." + frame + ".Panel1");
        ASSERT_NE(panel, nullptr) << frame;
        EXPECT_EQ((*panel)["parent"], "FormPharmacy." + frame);
    }
    EXPECT_EQ((*Named(components, "FormPharmacy.Frame2.lblQry"))["line"], 6) << "where the form names it";
    EXPECT_EQ((*Named(components, "FormPharmacy.Edit1"))["parent"], "FormPharmacy");
}

// A connection's settings as fields: the password is used, never shown, in no form.
TEST(InspectJson, AConnectionIsItsSettingsWithoutItsPassword) {
    TTempFolder folder;
    folder.Write("Module.dfm", "object Module: TDataModule\n  object Conn: TFDConnection\n    Params.Strings = (\n"
                               "      'DriverID=PG'\n      'Database=shop'\n      'Server=db1'\n      'Port=5433'\n"
                               "      'User_Name=ann'\n      'Password=s3cret-pw')\n  end\n"
                               "  object Query: TFDQuery\n    Connection = Conn\n    SQL.Strings = (\n"
                               "      'select * from items')\n  end\nend\n");
    // Here --json comes before the command, in the first test after the file; both orders must
    // work.
    const THostRun run = RunHost({"--json", "inspect", folder.File("Module.dfm")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // Searches the raw output before parsing, so a password in any field of any component fails
    // the test, including the text field erased below.
    EXPECT_EQ(run.Out.find("s3cret-pw"), std::string::npos) << run.Out;
    const json components = json::parse(run.Out)["components"];
    const json* conn = Named(components, "Module.Conn");
    ASSERT_NE(conn, nullptr);
    json settings = (*conn)["connection"];
    // The text field is left out of the comparison; settings is a copy, so components keeps it.
    settings.erase("text");
    // The whole object is compared, so an extra field fails as much as a missing one. DriverID=PG
    // is reported as PostgreSQL, and the port stays a string: the number 5433 would not be equal.
    EXPECT_EQ(settings, (json{{"library", "FireDAC"},
                              {"driver", "PostgreSQL"},
                              {"database", "shop"},
                              {"server", "db1"},
                              {"port", "5433"},
                              {"user", "ann"}}));
}

// The problems of a module, each with its severity, rule, property and place: a reference no
// module resolves, a module a reference names that does not read, a dataset without fields.
TEST(InspectJson, ProblemsHaveTheirSeverityPropertyAndPlace) {
    TTempFolder folder;
    folder.Write("Broken.dfm", "object DmMain: TDmMain\n  Height = = 1\nend\n");
    folder.Write("Module.dfm", "object Module: TDataModule\n"
                               "  object Conn: TFDConnection\n    Params.Strings = (\n      'DriverID=SQLite'\n"
                               "      'Database=absent.db')\n  end\n"
                               "  object Items: TFDQuery\n    Connection = Conn\n    SQL.Strings = (\n"
                               "      'select * from items')\n  end\n"
                               "  object Source: TDataSource\n    DataSet = DmMain.Items\n  end\n"
                               "  object Lost: TDataSource\n      DataSet = Nowhere.Items\n  end\nend\n");
    const THostRun run = RunHost({"--json", "inspect", folder.File("Module.dfm")});
    // Problems in the module do not make inspect fail: the exit code is still 0.
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const json problems = json::parse(run.Out)["problems"];
    const std::string module = folder.File("Module.dfm");
    // Returns a copy of the first problem matching both property and rule, or JSON null if there
    // is none. The declared return type is needed because the two returns differ in type.
    const auto find = [&](const std::string& property, const std::string& rule) -> json {
        for (const json& p : problems)
            if (p.value("property", "") == property && p["rule"] == rule)
                return p;
        return nullptr;
    };
    EXPECT_EQ(find("Lost.DataSet", "unresolved-reference"),
              (json{{"severity", "warning"},
                    {"rule", "unresolved-reference"},
                    {"property", "Lost.DataSet"},
                    {"file", module},
                    {"line", 16},
                    {"column", 7},
                    {"text", "Nowhere.Items names no component of the module or of a module opened beside it"}}))
        << problems;
    const json items = find("Items", "no-fields");
    // Indexing a constant null value by key throws, so the test stops here if the problem was not
    // found.
    ASSERT_TRUE(items.is_object()) << problems;
    EXPECT_EQ(items["severity"], "note");
    EXPECT_EQ(items["line"], 7);
    EXPECT_EQ(items["column"], 3);
    // Only the start of the message is fixed; what follows the colon is left open.
    EXPECT_NE(items["text"].get<std::string>().find("Items has no fields: "), std::string::npos) << items;
    // Without this flag the loop would pass when no problem has the rule.
    bool brokenFound = false;
    for (const json& p : problems)
        if (p["rule"] == "module-not-opened") {
            brokenFound = true;
            EXPECT_EQ(p["file"], folder.File("Broken.dfm"));
            EXPECT_EQ(p["line"], 2);
            EXPECT_EQ(p["column"], 12);
        }
    EXPECT_TRUE(brokenFound) << problems;

    // The annotation must carry the same severity, file, line and column as the JSON problem.
    const THostRun github = RunHost({"--format", "github", "inspect", module});
    EXPECT_EQ(github.ExitCode, 0) << github.Err;
    EXPECT_NE(github.Out.find("::warning file=" + module + ",line=16,col=7::Nowhere.Items names no component"),
              std::string::npos)
        << github.Out;
}
