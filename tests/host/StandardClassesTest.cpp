// Modules of the standard classes, written as the environment writes them (its layout, its
// defaults left out, its hidden data), open as the host opens a user's module: every class is
// known and no value of them is kept, and the values the model would write are the module's
// own, each written as the module writes it, so that a save after any edit leaves the others
// as they were. The package's own dialog is not among them: it loads strictly, elsewhere.
#include "host/document/ModuleDocument.h"
#include "host/document/PropertySnapshot.h"
#include "platform/forms/FormTreeEquality.h"
#include "platform/packages/PlatformUnits.h"
#include "tests/support/HostProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFixture(const std::string& name) {
    std::ifstream file(std::string(BRELT_SOURCE_DIR) + "/tests/host/fixtures/standard/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What the environment writes of a control without publishing it (the size a container had
// when its anchored children were placed, the bounds an aligned control had before): kept as
// the module holds it, as the environment's design data.
bool IsDesignData(const std::string& name) { return name == "DesignSize" || name.rfind("Explicit", 0) == 0; }

const TFormObject* FindObject(const TFormObject& object, std::string_view name) {
    if (SameText(object.Name, name))
        return &object;
    for (const TFormObject& child : object.Children)
        if (const TFormObject* found = FindObject(child, name))
            return found;
    return nullptr;
}

struct TFixture {
    const char* Module;
    std::vector<const char*> Others; // units and modules beside it
};

void PrintTo(const TFixture& f, std::ostream* out) { *out << f.Module; }

class StandardClasses : public ::testing::TestWithParam<TFixture> {
protected:
    void SetUp() override {
        InitPlatform();
        Folder.Write(GetParam().Module, ReadFixture(GetParam().Module));
        for (const char* other : GetParam().Others)
            Folder.Write(other, ReadFixture(other));
    }
    void TearDown() override { DonePlatform(); }

    TTempFolder Folder;
};

TEST_P(StandardClasses, EveryClassIsKnownAndNothingButEventsAndHiddenDataIsKept) {
    TModuleDocument document(Folder.File(GetParam().Module));
    for (const TLoadedObject& object : document.Objects()) {
        SCOPED_TRACE(object.Component->Name());
        EXPECT_TRUE(object.Known) << object.ClassName() << " is a class the host knows";
        for (const TKeptValue& kept : document.KeptOf(object))
            EXPECT_TRUE(kept.Reason == TKeptReason::Event ||
                        (kept.Reason == TKeptReason::DesignData && IsDesignData(kept.Name)))
                << kept.Name << " (line " << kept.Line << ") is kept";
    }
}

// The model writes what the module has, no more (a value the environment would write where the
// module has none is a default the model does not know) and no less, and each as it is written.
TEST_P(StandardClasses, WhatTheModelWritesIsWhatTheModuleHolds) {
    TModuleDocument document(Folder.File(GetParam().Module));
    for (const TLoadedObject& object : document.Objects()) {
        TComponent& component = *object.Component;
        SCOPED_TRACE(component.Name());
        const TFormObject* node = FindObject(document.Tree(), component.Name());
        ASSERT_NE(node, nullptr);
        std::set<std::string> held;
        for (const TFormProperty& property : node->Properties)
            held.insert(std::string(property.Name));
        for (const TKeptValue& kept : document.KeptOf(object))
            held.erase(kept.Name);
        std::set<std::string> written;
        for (const TLeafValue& leaf : SnapshotComponent(component)) {
            // Where the environment's versions differ on the default, only the module says.
            const bool known = leaf.Prop->DefaultRule != TDefaultRule::Unknown || held.count(leaf.Path) != 0;
            if (!leaf.Written || !known)
                continue;
            written.insert(leaf.Path);
            const auto property = std::find_if(node->Properties.begin(), node->Properties.end(),
                                               [&](const TFormProperty& p) { return p.Name == leaf.Path; });
            if (property == node->Properties.end() || !leaf.Stored)
                continue;
            EXPECT_TRUE(SameFormValue(leaf.Stored->Value(), property->Value))
                << leaf.Path << " is written as the module writes it";
        }
        EXPECT_EQ(written, held) << "what the model writes (first) and what the module holds (second)";
    }
}

// inspect, as a person runs it, says the same: every class known, only events and the
// environment's design data kept.
TEST_P(StandardClasses, InspectKnowsEveryClass) {
    const THostRun inspect = RunHost({"--json", "inspect", Folder.File(GetParam().Module)});
    ASSERT_EQ(inspect.ExitCode, 0) << inspect.Err;
    const nlohmann::json result = nlohmann::json::parse(inspect.Out);
    EXPECT_EQ(result["summary"]["unknownClasses"], 0) << inspect.Out;
    for (const auto& [reason, count] : result["summary"]["keptByReason"].items())
        if (reason != "event" && reason != "designData") {
            EXPECT_EQ(count, 0) << reason;
        }
}

INSTANTIATE_TEST_SUITE_P(Modules, StandardClasses,
                         ::testing::Values(TFixture{"FrmOrders.dfm", {"FrmOrders.pas"}},
                                           TFixture{"FrmCustomer.dfm", {"FrmCustomer.pas"}},
                                           TFixture{"FrmBrowser.dfm", {"FrmBrowser.pas"}},
                                           TFixture{"FrameAddress.dfm", {"FrameAddress.pas"}}),
                         [](const ::testing::TestParamInfo<TFixture>& info) {
                             std::string name = info.param.Module;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
