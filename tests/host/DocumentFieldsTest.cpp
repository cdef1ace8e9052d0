// A module's datasets given their fields as part of the opened module: nothing is read when it
// opens, the first read of a dataset's structure by anyone (a field list as the dialog reads
// it, the document's report) gives it, once, with where it came from or why there is none.
#include "host/document/ModuleSet.h"
#include "platform/db/DataSet.h"
#include "platform/packages/PlatformUnits.h"
#include "tests/support/HostProcess.h"
#include "tests/support/StorageModule.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three queries stand for three outcomes: qryItems reads two columns that exist, qryRenamed asks
// for a column the table does not have, and qryLost goes through a connection whose file is
// missing. No dataset here stores field definitions, so whatever fields one has must come from a
// database. The doubled backslashes are single ones in the module.
const char* const ShopModule = "object DmShop: TDmShop\n"
                               "  object Conn: TFDConnection\n"
                               "    Params.Strings = (\n"
                               "      'Database=storage.db'\n"
                               "      'DriverID=SQLite')\n"
                               "  end\n"
                               "  object Lost: TFDConnection\n"
                               "    Params.Strings = (\n"
                               "      'Database=C:\\Data\\lost.db'\n"
                               "      'DriverID=SQLite')\n"
                               "  end\n"
                               "  object qryItems: TFDQuery\n"
                               "    Connection = Conn\n"
                               "    SQL.Strings = (\n"
                               "      'select ID, Path from items')\n"
                               "  end\n"
                               "  object qryRenamed: TFDQuery\n"
                               "    Connection = Conn\n"
                               "    SQL.Strings = (\n"
                               "      'select ID, etag2 from items')\n"
                               "  end\n"
                               "  object qryLost: TFDQuery\n"
                               "    Connection = Lost\n"
                               "    SQL.Strings = (\n"
                               "      'select * from items')\n"
                               "  end\n"
                               "end\n";

// The platform is up before a test body runs and goes down after it, so a TModuleSet local to a
// test is destroyed while the platform still stands.
class DocumentFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitPlatform();
        // The database lies beside the module because Conn names it by a relative path,
        // 'storage.db'. Lost gets no file here; the test of path maps makes one for it.
        CreateDatabase(Folder.File("storage.db"), StorageSchema);
        Folder.Write("DmShop.dfm", ShopModule);
    }
    void TearDown() override { DonePlatform(); }

    // The name must be that of a dataset in the module, as the result is dereferenced. The failed
    // cast is reported with the name.
    TDataSet& DataSet(const TModuleDocument& document, const std::string& name) {
        auto* dataSet = dynamic_cast<TDataSet*>(document.FindComponent(name));
        EXPECT_NE(dataSet, nullptr) << name;
        return *dataSet;
    }

    TTempFolder Folder;
};

// Reading FieldDescriptions is itself what brings the fields in, although the dataset is const
// here: the tests see HasFieldDefsSource turn from true to false across this call.
std::vector<std::string> Names(const TDataSet& dataSet) {
    std::vector<std::string> names;
    for (const TFieldDescription& f : dataSet.FieldDescriptions())
        names.push_back(f.Name);
    return names;
}

} // namespace

TEST_F(DocumentFieldsTest, TheFirstReadOfADataSetsFieldsGivesThemOnce) {
    TModuleSet modules(Folder.File("DmShop.dfm"), {});
    TModuleDocument& document = modules.Edited();
    TDataSet& items = DataSet(document, "qryItems");
    // A source that is still there means the structure has yet to be read; the first read uses it
    // up, which the check after Names confirms.
    EXPECT_TRUE(items.HasFieldDefsSource()) << "nothing is read when the module opens";

    // As the dialog reads them: no step of the caller's own.
    EXPECT_EQ(Names(items), (std::vector<std::string>{"ID", "Path"}));
    EXPECT_FALSE(items.HasFieldDefsSource());
    const TDataSetFields* fields = document.Fields().Of(&items);
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->Origin, TFieldOrigin::Database);
    // The source is worded with the path as the module writes it. A mapped path adds the file it
    // leads to, as the last test shows.
    EXPECT_EQ(fields->Source, "SQLite 'storage.db'");
    // A second reading that added to the list would give ID, Path, ID, Path.
    EXPECT_EQ(Names(items), (std::vector<std::string>{"ID", "Path"})) << "given once, not twice";
    EXPECT_EQ(document.Fields().Of(document.FindComponent("Conn")), nullptr) << "no dataset";
}

TEST_F(DocumentFieldsTest, ADataSetWithoutFieldsSaysWhyInOneLine) {
    TModuleSet modules(Folder.File("DmShop.dfm"), {});
    TDocumentFields& fields = modules.Edited().Fields();
    // Here the report is asked first, with no field list read before it, so Of() has to trigger
    // the reading itself.
    const TDataSetFields* renamed = fields.Of(modules.Edited().FindComponent("qryRenamed"));
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->Origin, TFieldOrigin::None);
    // The words after the colon are the database's own message, which names the column that the
    // query asks for in vain.
    EXPECT_EQ(renamed->Reason, "the query does not prepare: no such column: etag2");
    EXPECT_TRUE(Names(DataSet(modules.Edited(), "qryRenamed")).empty());

    const TDataSetFields* lost = fields.Of(modules.Edited().FindComponent("qryLost"));
    ASSERT_NE(lost, nullptr);
    // Reason gives the cause in full, while Why shortens it to the connection's name for a report
    // where the connection has its own entry. The same cause is therefore expected again as that
    // connection's Failure below.
    EXPECT_EQ(lost->Reason, "the database file C:\\Data\\lost.db is not found");
    // The report of the whole module names the connection, whose own entry says why.
    EXPECT_EQ(fields.Why(*lost), "its connection Lost did not connect");
    const TConnectionOrigin* connection = fields.ConnectionOf(modules.Edited().FindComponent("Lost"));
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->Failure, "the database file C:\\Data\\lost.db is not found");
}

TEST_F(DocumentFieldsTest, APathMapLeadsAWindowsPathToAFileHere) {
    // The directory has to exist first, since SQLite creates a database file but not the
    // directories above it.
    std::filesystem::create_directory(Folder.File("data"));
    CreateDatabase(Folder.File("data/lost.db"), StorageSchema);
    TLiveSettings live;
    // The prefix matches in spite of its lower case. 'C:\Data\lost.db' loses "c:\data\", and the
    // remaining "lost.db" is looked for under "data" next to the module, which is where the
    // database was just created.
    live.PathMaps.push_back({"c:\\data\\", "data", ""});
    // The settings go in with the construction, before the first read: a dataset's fields are
    // given once, so the map has to be known by then.
    TModuleSet modules(Folder.File("DmShop.dfm"), {}, live);
    const TDataSetFields* lost = modules.Edited().Fields().Of(modules.Edited().FindComponent("qryLost"));
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->Origin, TFieldOrigin::Database) << lost->Reason;
    EXPECT_EQ(lost->Source, "SQLite 'C:\\Data\\lost.db' as '" + Folder.File("data/lost.db") + "'");
}
