// One session per connection in a run: the datasets of one connection component share it, and
// a session that does not open (a wrong password) is tried once, whatever the count of its
// datasets, and reported on the connection.
#include "platform/db/DatabaseError.h"
#include "platform/db/live/LiveDataSet.h"
#include "platform/forms/FormParser.h"
#include "tests/live/LiveTestSupport.h"
#include "tests/support/HostProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A session that describes every query as one column named after its text's length.
class TCountedSession : public TDescribingSession {
public:
    // The name's length hardly matters to the test below, which checks just that a dataset gets
    // one column from an opened session.
    TLiveDescription DescribeQuery(const std::string& statement) override {
        return {{{std::to_string(statement.size()), TFieldType::ftInteger, 0, 0}}, {}};
    }
    // The forms in this file hold queries with SQL text and no table components, so an empty
    // answer is enough here.
    std::vector<TLiveColumn> DescribeTable(const std::string&) override { return {}; }
};

// Builds the objects qry1 to qry6 as form text, indented to stand inside a root object. They refer
// to a connection called Conn, which the surrounding text must declare. The id in the statement
// differs from 1 to 6, so a single session cannot be explained by one statement being described
// once.
std::string SixQueries(const std::string& queryClass, const std::string& connectionProperty) {
    std::string text;
    for (int i = 1; i <= 6; ++i)
        text += "  object qry" + std::to_string(i) + ": " + queryClass + "\n    " + connectionProperty +
                " = Conn\n    SQL.Strings = ('SELECT id FROM items WHERE id = " + std::to_string(i) + "')\n  end\n";
    return text;
}

// With Opens false the session factory throws in place of returning a session.
struct TSessionCase {
    const char* Name;
    bool Opens;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const TSessionCase& c, std::ostream* out) { *out << c.Name; }

class LiveSessionsTest : public ::testing::TestWithParam<TSessionCase> {};

TEST_P(LiveSessionsTest, SixDataSetsOfOneConnectionOpenOneSession) {
    // Declared before the sessions object because the factory holds a reference to it. The factory
    // counts before it can throw, so a failed attempt counts just like a successful one.
    int opens = 0;
    TLiveSessions sessions([&](const TConnectionSettings&) -> std::unique_ptr<TDescribingSession> {
        ++opens;
        if (!GetParam().Opens)
            throw EDatabaseError("cannot connect to PostgreSQL: password authentication failed for user \"ann\"");
        return std::make_unique<TCountedSession>();
    });
    // Two connections of different classes, so the last query must resolve to Other through its
    // Database property, while the six use Connection.
    const TFormTree tree = ParseFormText(
        "object M: TDataModule\n  object Conn: TFDConnection\n    Params.Strings = ('DriverID=PG' 'Database=shop' "
        "'User_Name=ann' 'Password=wrong')\n  end\n  object Other: TPQConnection\n    DatabaseName = 'other'\n  end\n" +
            SixQueries("TFDQuery", "Connection") +
            "  object qryOther: TSQLQuery\n    Database = Other\n    SQL.Strings = ('SELECT 1')\n  end\nend\n",
        "M.dfm");
    TLiveOptions options;
    options.Connect = true;
    // Sharing depends on the same sessions object being passed for every dataset.
    options.Sessions = &sessions;
    const TConnectionFinder finder = ConnectionFinderOf(tree.Root());
    // The children: Conn, Other, the six queries, qryOther.
    for (std::size_t i = 2; i < 8; ++i) {
        // A throwing factory must not throw out of this call: the failure comes back as text in
        // the returned fields.
        const TLiveFields fields = DescribeLiveDataSet(tree->Children[i].Properties, finder, "/m", options);
        // Checked inside the loop, so a second attempt is caught at the dataset that made it:
        // child 2 raises the count to 1, and children 3 to 7 must leave it there.
        EXPECT_EQ(opens, 1) << "dataset " << i;
        if (GetParam().Opens) {
            EXPECT_EQ(fields.Reason, "");
            EXPECT_EQ(fields.Columns.size(), 1u);
        } else {
            EXPECT_EQ(fields.Reason, "cannot connect to PostgreSQL: password authentication failed for user \"ann\"");
            EXPECT_EQ(fields.FailedConnection, "Conn");
        }
    }
    // Another connection is another session.
    DescribeLiveDataSet(tree->Children[8].Properties, finder, "/m", options);
    // The fields of qryOther are ignored, as just the count matters. It goes from 1 to 2 in the
    // failing case too, so the remembered failure of Conn does not block Other.
    EXPECT_EQ(opens, 2);
}

const TSessionCase SessionCases[] = {{"Opens", true}, {"LoginFails", false}};

INSTANTIATE_TEST_SUITE_P(Sessions, LiveSessionsTest, ::testing::ValuesIn(SessionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Counts matching lines, not occurrences: a line holding the text twice adds 1. A file that cannot
// be opened gives 0.
int CountInFile(const std::string& file, const std::string& text) {
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

// The server's own log counts the logins tried: one for six queries, and the run says why once,
// on the connection.
TEST(HostSessionTest, WrongPasswordIsOneLoginForSixQueries) {
    TTempFolder folder;
    folder.Write("Counted.dfm",
                 "object DmCounted: TDataModule\n  object Conn: TFDConnection\n    Params.Strings = (\n"
                 "      'DriverID=PG'\n      'Database=shop'\n      'User_Name=counted'\n      'Password=wrong'\n"
                 "      'Server=" +
                     TPgCluster::Get().Folder + "')\n  end\n" + SixQueries("TFDQuery", "Connection") + "end\n");
    const std::string log = TPgCluster::Get().Folder + "/server.log";
    const std::string failed = "password authentication failed for user \"counted\"";
    // The cluster's log may already hold such lines, so the test compares the counts before and
    // after the run.
    const int before = CountInFile(log, failed);
    const THostRun run = RunHost({"--connect", "inspect", folder.File("Counted.dfm")});
    // A connection that fails to open does not make the run itself fail.
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(CountInFile(log, failed), before + 1) << "one login tried for the connection";
    std::istringstream lines(run.Out);
    int onConnection = 0;
    int naming = 0;
    for (std::string line; std::getline(lines, line);) {
        onConnection += line.starts_with("    did not connect: cannot connect to PostgreSQL: ") &&
                                line.find(failed) != std::string::npos
                            ? 1
                            : 0;
        naming += line.starts_with("    no fields: its connection Conn did not connect (") ? 1 : 0;
    }
    // The cause is printed once under the connection, and the six queries point to Conn by name.
    EXPECT_EQ(onConnection, 1) << run.Out;
    EXPECT_EQ(naming, 6) << run.Out;
}

} // namespace
