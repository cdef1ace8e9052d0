// The order of a dialog's validation put together from its runs: chains joined through the
// boxes they share, what no run orders left in the form's order, contradictions settled so.
#include "host/dialog/ValidationOrder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

using TNames = std::vector<std::string>;

struct TOrderCase {
    const char* Name;
    std::vector<TNames> Runs;
    TNames Expected;
};

// The form holds its boxes in this order; the dialog validates them otherwise.
const TNames Form = {"F", "E", "D", "C", "B", "A"};

const TOrderCase OrderCases[] = {
    {"no run", {}, {}},
    {"one box alone orders nothing", {{"A"}}, {}},
    {"one run", {{"A", "B", "C"}}, {"A", "B", "C"}},
    {"runs joined through a shared box", {{"B", "C"}, {"A", "B"}, {"C", "D"}}, {"A", "B", "C", "D"}},
    {"runs that share nothing keep the form's order between them", {{"A", "B"}, {"C", "D"}}, {"C", "D", "A", "B"}},
    {"a box each run skips falls in by the form", {{"A", "C"}, {"B", "C"}}, {"B", "A", "C"}},
    {"a contradiction is settled by the form", {{"A", "B"}, {"B", "A"}}, {"B", "A"}},
    {"a box not in the form still joins runs, and is left out", {{"A", "Z"}, {"Z", "B"}}, {"A", "B"}},
};

void PrintTo(const TOrderCase& c, std::ostream* out) { *out << c.Name; }

class ValidationOrderTest : public ::testing::TestWithParam<TOrderCase> {};

TEST_P(ValidationOrderTest, JoinsTheRuns) {
    TValidationOrder order;
    for (const TNames& run : GetParam().Runs)
        order.Add(run);
    EXPECT_EQ(order.Order(Form), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValidationOrderTest, ::testing::ValuesIn(OrderCases), [](const auto& info) {
    std::string name = info.param.Name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

} // namespace

TEST(ValidationOrder, TwoBoxesAreRelatedThroughTheBoxesBetween) {
    TValidationOrder order;
    order.Add({"A", "B"});
    order.Add({"B", "C"});
    order.Add({"D", "E"});
    EXPECT_TRUE(order.Related("A", "C"));
    EXPECT_TRUE(order.Related("C", "A")) << "either way round";
    EXPECT_FALSE(order.Related("A", "D")) << "runs that share no box set nothing in order";
    EXPECT_FALSE(order.Related("A", "Z"));
}
