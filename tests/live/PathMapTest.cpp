// Database paths written on another machine, rewritten by path maps before they are resolved:
// backslashes and slashes alike, a drive's path without regard to case, whole folder names,
// the longest From first, a relative To from its base; from the command line and from the
// connections file.
#include "platform/db/live/PathMap.h"
#include "platform/db/live/ConnectionDefs.h"
#include "platform/db/live/LiveConnection.h"
#include "tests/live/LiveTestSupport.h"
#include "tests/support/HostProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// One call of MapPath: the maps in the order they are given, the path as written, and the path
// expected.
struct TMapCase {
    const char* Name;
    // Each is From, To and the base folder from which a relative To counts. An empty base leaves
    // that to the folder the caller passes.
    std::vector<TPathMap> Maps;
    const char* Path;
    const char* Mapped; // null: no map matches
};

void PrintTo(const TMapCase& c, std::ostream* out) { *out << c.Name; }

// In LongestFromWins all three maps fit, and C:\Data\Shop wins from the middle of the list:
// /srv/shop plus the remaining shop.db. C:\Data does not fit C:\Database, because a match must end
// at a folder's end. FirstOfEquallyLong shows that a closing slash adds no length: c:/data/ ties
// with C:\Data, and the earlier map is used.
const TMapCase MapCases[] = {
    {"BackslashFromSlashedPath", {{"C:\\Data\\", "/srv/data", ""}}, "C:/Data/shop.db", "/srv/data/shop.db"},
    {"SlashFromBackslashedPath", {{"C:/Data", "/srv/data", ""}}, "C:\\Data\\sub\\shop.db", "/srv/data/sub/shop.db"},
    {"DriveWithoutCase", {{"c:\\data", "/srv/data", ""}}, "C:\\DATA\\shop.db", "/srv/data/shop.db"},
    {"ShareWithoutCase", {{"\\\\Server\\Share", "/mnt/share", ""}}, "\\\\SERVER\\share\\shop.db", "/mnt/share/shop.db"},
    {"OtherPathsWithCase", {{"/home/Ann", "/home/bob", ""}}, "/home/ann/shop.db", nullptr},
    {"WholeFolderNamesOnly", {{"C:\\Data", "/srv/data", ""}}, "C:\\Database\\shop.db", nullptr},
    {"TheFolderItself", {{"C:\\Data\\shop.db", "/srv/shop.db", ""}}, "C:\\Data\\shop.db", "/srv/shop.db"},
    {"TheDriveItself", {{"D:\\", "/mnt/d", ""}}, "d:\\x\\shop.db", "/mnt/d/x/shop.db"},
    {"LongestFromWins",
     {{"C:\\", "/mnt/c", ""}, {"C:\\Data\\Shop", "/srv/shop", ""}, {"C:\\Data", "/srv/data", ""}},
     "C:\\Data\\Shop\\shop.db",
     "/srv/shop/shop.db"},
    {"FirstOfEquallyLong", {{"C:\\Data", "/first", ""}, {"c:/data/", "/second", ""}}, "C:\\Data\\a.db", "/first/a.db"},
    {"RelativeToFromItsBase",
     {{"C:\\Data\\", "data/", "/modules/shop"}},
     "C:\\Data\\shop.db",
     "/modules/shop/data/shop.db"},
    {"RelativeToFromTheCallersBase", {{"C:\\Data\\", "../data", ""}}, "C:\\Data\\shop.db", "/modules/data/shop.db"},
};

// The instantiated tests run under the name Maps/PathMapTest, so they do not collide with the
// plain tests below that use the same suite name.
class PathMapTest : public ::testing::TestWithParam<TMapCase> {};

TEST_P(PathMapTest, RewritesAPathThatStartsWithFrom) {
    const TMapCase& c = GetParam();
    // The last argument is the caller's base, used by a map whose own base is empty: "../data"
    // from /modules/shop gives /modules/data.
    const std::optional<std::string> mapped = MapPath(c.Path, c.Maps, "/modules/shop");
    // The message reads *mapped only when the expectation fails, which is just when there is a
    // value to read.
    if (c.Mapped == nullptr)
        EXPECT_FALSE(mapped.has_value()) << *mapped;
    else
        EXPECT_EQ(mapped.value_or("(none)"), c.Mapped);
}

INSTANTIATE_TEST_SUITE_P(Maps, PathMapTest, ::testing::ValuesIn(MapCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PathMapTest, ParseSplitsAtTheFirstEquals) {
    // The first '=' ends From, so From is C:\A and everything after it, further equals signs
    // included, belongs to To. A From that itself holds '=' can therefore not be written this way.
    const std::optional<TPathMap> map = ParsePathMap("C:\\A=B\\=data/x=y", "/base");
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->From, "C:\\A");
    EXPECT_EQ(map->To, "B\\=data/x=y");
    EXPECT_EQ(map->BaseDirectory, "/base");
    // A map needs an '=' and something in front of it; only the side after it may be empty.
    EXPECT_FALSE(ParsePathMap("C:\\Data", "").has_value()) << "no '='";
    EXPECT_FALSE(ParsePathMap("=data", "").has_value()) << "no FROM";
    ASSERT_TRUE(ParsePathMap("C:\\Data=", "").has_value()) << "an empty TO is the base itself";
}

TEST(PathMapTest, AWindowsPathIsNoFileOfThisMachineWithoutAMap) {
    EXPECT_TRUE(IsWindowsAbsolutePath("C:\\Data\\shop.db"));
    EXPECT_TRUE(IsWindowsAbsolutePath("c:/data/shop.db"));
    EXPECT_TRUE(IsWindowsAbsolutePath("\\\\server\\share\\shop.db"));
    // A backslash alone does not make a path absolute. It takes a drive with a separator after the
    // colon, or the two backslashes of a share; C:shop.db has a drive but counts from that drive's
    // current folder.
    EXPECT_FALSE(IsWindowsAbsolutePath("data\\shop.db"));
    EXPECT_FALSE(IsWindowsAbsolutePath("/srv/shop.db"));
    EXPECT_FALSE(IsWindowsAbsolutePath("C:shop.db"));

    const TFormTree module = WrittenComponent(
        "object C: TFDConnection\n  Params.Strings = ('DriverID=SQLite' 'Database=C:\\Data\\shop.db')\nend\n");
    // The null stands for no connections file, and no maps are passed, so the path has to come
    // through as it was written.
    const TConnectionResolution r = ResolveConnection(std::string(module->Children.at(0).ClassName),
                                                      module->Children.at(0).Properties, "/modules", nullptr);
    ASSERT_TRUE(r.Settings) << r.Reason;
    EXPECT_EQ(r.Settings->DatabasePath(), "C:\\Data\\shop.db") << "never the module's folder/C:\\Data\\shop.db";
    EXPECT_EQ(r.Settings->Text(), "SQLite 'C:\\Data\\shop.db'");
}

TEST(PathMapTest, ConnectionsFileMapsJoinTheCommandLinesAndCountFromTheFilesFolder) {
    TTempFolder folder;
    // The first map has spaces around its '=', which must not end up in From or To. The second
    // maps a share that this test's database does not use.
    folder.Write("defs.ini", "[Shop]\nDriverID=SQLite\nDatabase=C:\\Data\\Shop\\shop.db\n"
                             "[brelt-designer.PathMap]\nC:\\Data\\ = files/\n\\\\nas\\db=/mnt/nas\n");
    const TConnectionDefs defs = TConnectionDefs::Read(folder.File("defs.ini"));
    // The maps stand in a section of the same file as the definitions, so a reader that took every
    // section for a connection would offer this one as well.
    EXPECT_EQ(defs.Find("brelt-designer.PathMap"), nullptr) << "the maps are no connection definition";
    ASSERT_EQ(defs.PathMaps().size(), 2u);
    EXPECT_EQ(defs.PathMaps()[0].From, "C:\\Data\\");
    EXPECT_EQ(defs.PathMaps()[0].To, "files/");

    const TFormTree module = WrittenComponent("object C: TFDConnection\n  ConnectionDefName = 'Shop'\nend\n");
    const TFormObject& component = module->Children.at(0);
    const TConnectionResolution fromFile =
        ResolveConnection(std::string(component.ClassName), component.Properties, "/modules", &defs);
    ASSERT_TRUE(fromFile.Settings) << fromFile.Reason;
    EXPECT_EQ(fromFile.Settings->DatabasePath(), folder.File("files/Shop/shop.db"));
    // Shows both paths, the one written and the one used, so that a user can see that a map was
    // applied.
    EXPECT_EQ(fromFile.Settings->Text(),
              "SQLite 'C:\\Data\\Shop\\shop.db' as '" + folder.File("files/Shop/shop.db") + "'");

    // A longer From of the command line wins over the file's; a relative To counts from the
    // module's folder.
    const std::vector<TPathMap> commandLine{{"C:\\Data\\Shop", "shop", ""}};
    // Both maps fit C:\Data\Shop\shop.db. The command line's From is the longer and leaves only
    // shop.db; its To is relative and its base empty, so it counts from /modules and gives
    // /modules/shop/shop.db.
    const TConnectionResolution both =
        ResolveConnection(std::string(component.ClassName), component.Properties, "/modules", &defs, commandLine);
    ASSERT_TRUE(both.Settings) << both.Reason;
    EXPECT_EQ(both.Settings->DatabasePath(), "/modules/shop/shop.db");
}

TEST(PathMapTest, AServersDatabaseIsNeverMapped) {
    const TFormTree module = WrittenComponent(
        "object C: TFDConnection\n  Params.Strings = ('DriverID=PG' 'Database=C:\\Data' 'Server=db')\nend\n");
    // From equals the database's text exactly, so only the driver can keep the map from applying:
    // for a server the database is a name there and not a file here.
    const std::vector<TPathMap> maps{{"C:\\Data", "/srv", ""}};
    const TConnectionResolution r = ResolveConnection(std::string(module->Children.at(0).ClassName),
                                                      module->Children.at(0).Properties, "/modules", nullptr, maps);
    ASSERT_TRUE(r.Settings) << r.Reason;
    EXPECT_EQ(r.Settings->MappedDatabase, "");
}

// A module saved on a Windows machine, as a user checks it here: without a map its database is
// not found, with one on the command line or in the connections file it is read, and inspect
// shows the path as written and as used.
TEST(PathMapTest, AModuleWithAWindowsPathIsReadThroughAMap) {
    TTempFolder folder;
    std::filesystem::create_directory(folder.File("data"));
    // The file is shop.db in small letters while the module says Shop.db. The checks on Conn below
    // rest on a file system that tells the two apart.
    CreateDatabase(folder.File("data/shop.db"), "CREATE TABLE items (ID INTEGER PRIMARY KEY, Path VARCHAR(255));");
    const std::string module = folder.File("DmShop.dfm");
    // Two ways to a database in one module: Conn writes its path itself, Defined takes it from the
    // definition Shop. The second works only when the connections file is given.
    folder.Write("DmShop.dfm", "object DmShop: TDmShop\n"
                               "  object Conn: TFDConnection\n"
                               "    Params.Strings = ('DriverID=SQLite' 'Database=C:\\Data\\Shop.db')\n"
                               "  end\n"
                               "  object Defined: TFDConnection\n"
                               "    ConnectionDefName = 'Shop'\n"
                               "  end\n"
                               "  object qryItems: TFDQuery\n"
                               "    Connection = Conn\n"
                               "    SQL.Strings = ('select * from items')\n"
                               "  end\n"
                               "  object qryDefined: TFDQuery\n"
                               "    Connection = Defined\n"
                               "    TableName = 'items'\n"
                               "  end\n"
                               "end\n");
    // The definition writes \\nas\db and the map \\NAS\DB, which fit because shares are compared
    // without case. "data" is relative and counts from the folder of this file.
    folder.Write("defs.ini", "[Shop]\nDriverID=SQLite\nDatabase=\\\\nas\\db\\shop.db\n"
                             "[brelt-designer.PathMap]\n\\\\NAS\\DB=data\n");

    // The run without any map. The written path must be reported as it stands, not joined to the
    // module's folder.
    const THostRun without = RunHost({"inspect", module});
    EXPECT_NE(without.Out.find("  qryItems: TFDQuery (unknown class, a dataset)\n"
                               "    no fields: its connection Conn did not connect (SQLite 'C:\\Data\\Shop.db')\n"),
              std::string::npos)
        << without.Out;
    EXPECT_NE(without.Out.find("    did not connect: the database file C:\\Data\\Shop.db is not found\n"),
              std::string::npos)
        << without.Out;

    // The drive's path is compared without case; the file's name keeps its own.
    const THostRun with =
        RunHost({"--path-map", "c:\\data\\=data/", "--connections", folder.File("defs.ini"), "inspect", module});
    EXPECT_NE(with.Out.find("    connection SQLite 'C:\\Data\\Shop.db' as '" + folder.File("data/Shop.db") + "'\n"),
              std::string::npos)
        << with.Out;
    // The map worked and the file is still not found, so the message gives both the path as
    // written and the place that was searched.
    EXPECT_NE(with.Out.find("    did not connect: the database file C:\\Data\\Shop.db is not found (looked for at " +
                            folder.File("data/Shop.db") + ")\n"),
              std::string::npos)
        << "the map gives the path, not the file's case: " << with.Out;
    // The one query here that gets its fields: its definition's path already ends in shop.db as
    // the file does. It goes through the connections file's map while Conn, in the same run, goes
    // through the command line's.
    EXPECT_NE(with.Out.find("  qryDefined: TFDQuery (unknown class, a dataset)\n"
                            "    fields from the database (SQLite '\\\\nas\\db\\shop.db' as '" +
                            folder.File("data/shop.db") + "')\n"),
              std::string::npos)
        << "the connections file's own map, from its folder: " << with.Out;
}

} // namespace
