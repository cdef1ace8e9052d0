// What a module document gives of its tree after a load that never held it whole: the parts
// parsed again hold the same objects, at the same places, as the whole tree that an editor
// parses.
#include "host/document/ModuleDocument.h"

#include "platform/packages/PlatformUnits.h"
#include "platform/rtl/Strings.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Names nested at several depths, one name twice (in an inline frame's own scope, then at the
// top), a connection nested in a container, and a class name written in two cases.
const char* const ModuleText = "object Module: TDataModule\n"
                               "  OldCreateOrder = False\n"
                               "  object Panel1: TVendorPanel\n"
                               "    object Inner1: TVendorBox\n"
                               "      object Conn1: TFDConnection\n"
                               "        ConnectionName = 'Main'\n"
                               "      end\n"
                               "    end\n"
                               "  end\n"
                               "  inline Frame1: TFrameOrders\n"
                               "    object Query1: TVendorQuery\n"
                               "      ConnectionName = 'Main'\n"
                               "    end\n"
                               "  end\n"
                               "  object Query1: TVendorQuery\n"
                               "    Tag = 1\n"
                               "  end\n"
                               "  object conn2: tfdconnection\n"
                               "  end\n"
                               "  object Last: TVendorBox\n"
                               "  end\n"
                               "end\n";

// The first object of that name, the root included, as a reader of the whole tree finds it.
const TFormObject* FirstNamed(const TFormObject& object, std::string_view name) {
    if (SameText(object.Name, name))
        return &object;
    for (const TFormObject& child : object.Children)
        if (const TFormObject* found = FirstNamed(child, name))
            return found;
    return nullptr;
}

void CollectWhere(const TFormObject& object, const std::function<bool(const TFormObject&)>& holds,
                  std::vector<std::uint32_t>& found) {
    for (const TFormObject& child : object.Children) {
        if (holds(child))
            found.push_back(child.HeaderSpan.Begin);
        CollectWhere(child, holds, found);
    }
}

class ModuleDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitPlatform();
        Folder.Write("Module.dfm", ModuleText);
    }
    void TearDown() override { DonePlatform(); }

    TTempFolder Folder;
};

} // namespace

TEST_F(ModuleDocumentTest, PartsOfTheTreeHoldWhatTheWholeTreeHolds) {
    TModuleDocument document(Folder.File("Module.dfm"));
    const std::vector<std::string> names = {"Module", "Panel1", "Inner1", "Conn1", "Frame1",
                                            "query1", "Conn2",  "Last",   "None",  ""};
    // Each name alone, then all at once; the place of each first object, "none" for no object.
    const auto placesIn = [&](const TTreeExtract& part) {
        std::vector<std::string> places;
        for (const std::string& name : names) {
            const TFormObject* found = FirstNamed(part.Root(), name);
            places.push_back(found == nullptr ? "none"
                                              : std::to_string(part.FormTree().Position(found->HeaderSpan.Begin).Line) +
                                                    ":" + std::string(found->ClassName));
        }
        return places;
    };
    std::vector<std::string> alone;
    for (const std::string& name : names)
        alone.push_back(placesIn(document.TreeHolding({name}))[alone.size()]);
    std::vector<std::string_view> all(names.begin(), names.end());
    const std::vector<std::string> together = placesIn(document.TreeHolding(all));
    const auto holdsConnectionName = [](const TFormObject& object) {
        return std::any_of(object.Properties.begin(), object.Properties.end(),
                           [](const TFormProperty& p) { return SameText(p.Name, "ConnectionName"); });
    };
    std::vector<std::uint32_t> where;
    CollectWhere(document.TreeWhere(holdsConnectionName).Root(), holdsConnectionName, where);
    const std::vector<std::string_view> connections = document.ConnectionNames();

    // The whole tree, parsed only now (an editor's).
    const TFormTree& tree = document.FormTree();
    const TTreeExtract whole = document.TreeHolding({});
    EXPECT_EQ(&whole.FormTree(), &tree) << "once the document has the whole tree, a part is it";
    const std::vector<std::string> expected = placesIn(whole);
    EXPECT_EQ(expected, (std::vector<std::string>{"1:TDataModule", "3:TVendorPanel", "4:TVendorBox", "5:TFDConnection",
                                                  "10:TFrameOrders", "11:TVendorQuery", "18:tfdconnection",
                                                  "20:TVendorBox", "none", "none"}))
        << "the first of a name is the frame's own Query1";
    EXPECT_EQ(alone, expected);
    EXPECT_EQ(together, expected);
    std::vector<std::uint32_t> expectedWhere;
    CollectWhere(document.Tree(), holdsConnectionName, expectedWhere);
    EXPECT_EQ(where, expectedWhere);
    EXPECT_EQ(where.size(), 2u);
    EXPECT_EQ(connections, (std::vector<std::string_view>{"Conn1", "conn2"}));
}
