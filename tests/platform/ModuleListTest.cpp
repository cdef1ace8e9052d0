// The module list's unload procedures: what holds parts of a module hears when it goes.
#include "platform/rtl/ModuleList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Unload procedures write what they are told into this shared list, and the tests compare it
// whole, so both the calls and their order count. The fixture empties it before each test and
// unregisters the procedures afterwards.
std::vector<std::string> Heard;

void First(HINSTANCE instance) { Heard.push_back("first " + std::to_string(instance)); }
void Second(HINSTANCE instance) { Heard.push_back("second " + std::to_string(instance)); }
void RemovesItself(HINSTANCE) {
    Heard.push_back("removes itself");
    RemoveModuleUnloadProc(RemovesItself);
}

class ModuleListTest : public ::testing::Test {
protected:
    void SetUp() override { Heard.clear(); }
    // Removes all three whichever the test added, since one left registered would be heard in the
    // next test.
    void TearDown() override {
        for (TModuleUnloadProc proc : {First, Second, RemovesItself})
            RemoveModuleUnloadProc(proc);
    }
};

TEST_F(ModuleListTest, EveryUnloadProcedureHearsTheModuleTheLatestAddedFirst) {
    AddModuleUnloadProc(First);
    AddModuleUnloadProc(Second);
    // The repeat must not move First to the latest place, or it would be heard before Second.
    AddModuleUnloadProc(First); // added already
    NotifyModuleUnload(42);
    EXPECT_EQ(Heard, (std::vector<std::string>{"second 42", "first 42"})) << "each once, the latest first";
}

TEST_F(ModuleListTest, ARemovedProcedureHearsNothingMoreAndOneMayRemoveItselfWhileTold) {
    AddModuleUnloadProc(First);
    AddModuleUnloadProc(RemovesItself);
    AddModuleUnloadProc(Second);
    RemoveModuleUnloadProc(Second);
    // RemovesItself runs before First and leaves the list during the call; First must still hear
    // 7.
    NotifyModuleUnload(7);
    NotifyModuleUnload(8);
    EXPECT_EQ(Heard, (std::vector<std::string>{"removes itself", "first 7", "first 8"}));
}

} // namespace
