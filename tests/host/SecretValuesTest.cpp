// A password kept in a module never reaches what the host shows, in any shape a module holds
// one; everything else of the value is shown as written.
#include "host/output/SecretValues.h"
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>

namespace {

struct TShownCase {
    const char* Property;
    const char* Text;
    const char* Shown;
};

const TShownCase ShownCases[] = {
    // A property named for a secret, of any class.
    {"Password", "'pw'", "***"},
    {"LoginPassword", "'pw'", "***"},
    {"Connection.Pwd", "'pw'", "***"},
    // A line of a parameter list, among others left as they are.
    {"Params.Strings", "(\n  'Database=shop'\n  'User_Name=ann'\n  'password = s3cret')",
     "(\n  'Database=shop'\n  'User_Name=ann'\n  'password =***')"},
    // An ADO connection string: only the secrets' values, wherever they stand.
    {"ConnectionString", "'Provider=SQLOLEDB.1;Password=s3cret;User ID=sa;Jet OLEDB:Database Password=x'",
     "'Provider=SQLOLEDB.1;Password=***;User ID=sa;Jet OLEDB:Database Password=***'"},
    {"ConnectionString", "'Pwd=\"a;b\";Data Source=srv'", "'Pwd=***;Data Source=srv'"},
    // A quote in the rest of the string stays doubled, as the module writes it.
    {"ConnectionString", "'Data Source=O''Brien;PWD=x'", "'Data Source=O''Brien;PWD=***'"},
    // Nothing secret: the text as written, however it is written.
    {"SQL.Strings", "(\n  'select * from t'\n  'where a = 1')", "(\n  'select * from t'\n  'where a = 1')"},
    {"Caption", "'Password=' + #13 + 'x'", "'Password=***' + #13 + 'x'"},
    {"PasswordChar", "'*'", "'*'"},
    {"Hint", "'unterminated", "'unterminated"},
    {"OnCalcFields", "OrdersCalcFields", "OrdersCalcFields"},
    {"Params[0].DataType", "ftInteger", "ftInteger"},
    {"DesignInfo", "3670048", "3670048"},
};

TEST(SecretValues, ShowsEveryShapeOfAPasswordMaskedAndTheRestAsWritten) {
    for (const TShownCase& c : ShownCases) {
        EXPECT_EQ(ShownKeptValue(c.Property, c.Text), c.Shown) << c.Property << " = " << c.Text;
        std::string storage;
        EXPECT_EQ(ShownKeptValue(c.Property, c.Text, storage), c.Shown) << "without a copy: " << c.Property;
    }
}

// The host's own output, for connections of libraries it does not model.
TEST(SecretValues, InspectNeverShowsAPasswordOfAConnectionTheHostDoesNotModel) {
    TTempFolder folder;
    folder.Write("DmLegacy.dfm", "object DmLegacy: TDataModule\n"
                                 "  object AdoConnection: TADOConnection\n"
                                 "    ConnectionString = 'Provider=SQLOLEDB.1;Password=Tr0ub4dor;User ID=sa'\n"
                                 "    LoginPrompt = False\n"
                                 "  end\n"
                                 "  object IbDatabase: TIBDatabase\n"
                                 "    Params.Strings = (\n"
                                 "      'user_name=SYSDBA'\n"
                                 "      'password=Tr0ub4dor')\n"
                                 "  end\n"
                                 "end\n");
    // Text output names kept values; JSON gives them, and the window shows them, masked alike.
    const THostRun text = RunHost({"inspect", folder.File("DmLegacy.dfm")});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    EXPECT_EQ(text.Out.find("Tr0ub4dor"), std::string::npos) << text.Out;
    const THostRun json = RunHost({"--json", "inspect", folder.File("DmLegacy.dfm")});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    EXPECT_EQ(json.Out.find("Tr0ub4dor"), std::string::npos) << json.Out;
    EXPECT_NE(json.Out.find("Password=***;User ID=sa"), std::string::npos) << json.Out;
    EXPECT_NE(json.Out.find("user_name=SYSDBA"), std::string::npos) << json.Out;
}

} // namespace
