/*
 * Checks the order in which a table of units is initialized and finalized, and what happens when
 * one of them raises. The small functions below append to one shared log or throw; the tests put
 * them into tables, run those through InitializeUnits and FinalizeUnits and compare the log with
 * the expected sequence. The last test covers the counter that tells the first entry and the last
 * exit from those in between.
 */
#include "platform/rtl/UnitTable.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Log;

void InitA() { Log.push_back("init A"); }
void DoneA() { Log.push_back("done A"); }
void InitB() { Log.push_back("init B"); }
void DoneB() { Log.push_back("done B"); }
void Raise() { throw Exception("raised"); }
void DoneRaises() {
    Log.push_back("done raises");
    throw Exception("done raised");
}

class UnitTableTest : public ::testing::Test {
protected:
    void SetUp() override { Log.clear(); }
    // The observer a test sets captures its local variables by reference, so it must not stay
    // installed once the test body has returned.
    void TearDown() override { SetUnitObserver({}); }
};

} // namespace

TEST_F(UnitTableTest, InitializesInOrderAndFinalizesInReverse) {
    const TUnitEntry units[] = {{"A", InitA, DoneA}, {"None", nullptr, nullptr}, {"B", InitB, DoneB}};
    InitializeUnits(units);
    FinalizeUnits(units);
    EXPECT_EQ(Log, (std::vector<std::string>{"init A", "init B", "done B", "done A"}));
}

TEST_F(UnitTableTest, AFailedInitializationFinalizesTheUnitsBeforeItOnly) {
    // Broken carries DoneB so that the log would show it if a unit were finalized although its own
    // initialization raised.
    const TUnitEntry units[] = {{"A", InitA, DoneA}, {"Broken", Raise, DoneB}, {"B", InitB, DoneB}};
    EXPECT_THROW(InitializeUnits(units), Exception);
    EXPECT_EQ(Log, (std::vector<std::string>{"init A", "done A"}));
}

TEST_F(UnitTableTest, ARaisingFinalizationDuringTheRollbackDoesNotHideTheCause) {
    const TUnitEntry units[] = {{"A", InitA, DoneA}, {"Sour", nullptr, DoneRaises}, {"Broken", Raise, nullptr}};
    try {
        InitializeUnits(units);
        FAIL() << "Broken raises";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "raised");
    }
    EXPECT_EQ(Log, (std::vector<std::string>{"init A", "done raises", "done A"}));
}

TEST_F(UnitTableTest, FinalizationGoesOnPastARaisingUnitAndThenRaises) {
    const TUnitEntry units[] = {{"A", InitA, DoneA}, {"Sour", nullptr, DoneRaises}, {"B", InitB, DoneB}};
    InitializeUnits(units);
    EXPECT_THROW(FinalizeUnits(units), Exception);
    // Sour raises between B and A in the reverse order, so "done A" after it shows that the
    // remaining units still had their turn.
    EXPECT_EQ(Log, (std::vector<std::string>{"init A", "init B", "done B", "done raises", "done A"}));
}

TEST_F(UnitTableTest, TheObserverHearsOfEveryUnitBeforeItRuns) {
    std::vector<std::string> heard;
    SetUnitObserver([&](const char* name, bool initialization) {
        heard.push_back(std::string(initialization ? "+" : "-") + name + " after " + std::to_string(Log.size()));
    });
    const TUnitEntry units[] = {{"A", InitA, DoneA}, {"None", nullptr, nullptr}};
    InitializeUnits(units);
    FinalizeUnits(units);
    // The number is the size of the log at the moment of the call: A is heard at 0, before InitA
    // writes, and None adds nothing, so the count stays at 1 until DoneA runs.
    EXPECT_EQ(heard, (std::vector<std::string>{"+A after 0", "+None after 1", "-None after 1", "-A after 1"}));
}

TEST(UnitCounter, OnlyTheFirstEnterAndTheLastLeaveDoTheWork) {
    TUnitCounter counter;
    EXPECT_TRUE(counter.Enter());
    EXPECT_FALSE(counter.Enter());
    EXPECT_FALSE(counter.Leave());
    EXPECT_TRUE(counter.Leave());
    EXPECT_FALSE(counter.Leave()) << "a finalization without initialization does nothing";
    EXPECT_EQ(counter.Count(), 0);
}
