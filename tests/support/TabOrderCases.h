#pragma once
// Where Tab and Shift+Tab move the focus in the test dialog (VclTestForm.h), one table that
// each peer's tests run: which control comes next is the model's rule, so both peers must
// agree on every row.
#include "tests/support/VclTestForm.h"

#include <functional>
#include <string>
#include <vector>

struct TTabCase {
    std::string Name;
    std::function<void(TTestDialog&)> Arrange; // before the form is shown
    std::string From;                          // focused by code once it is shown
    bool Forward;
    std::string To;
};

// The control of that name in the dialog.
inline TWinControl& Named(TTestDialog& dialog, const std::string& name) {
    return *dynamic_cast<TWinControl*>(dialog.Form->FindComponent(name));
}

inline void PrintTo(const TTabCase& c, std::ostream* out) { *out << c.Name; }

inline const std::vector<TTabCase>& TabCases() {
    static const std::vector<TTabCase> cases = [] {
        auto none = [](TTestDialog&) {};
        return std::vector<TTabCase>{
            {"NextInTheGroup", none, "Combo1", true, "Combo2"},
            {"IntoTheNextGroup", none, "Combo2", true, "Combo3"},
            {"LastWrapsToFirst", none, "Cancel", true, "Combo1"},
            {"FirstBackWrapsToLast", none, "Combo1", false, "Cancel"},
            {"FocusedNoTabStopGoesOnFromItsPlace", [](TTestDialog& d) { d.Combo2->SetTabStop(false); }, "Combo2", true,
             "Combo3"},
            {"FocusedNoTabStopGoesBackFromItsPlace", [](TTestDialog& d) { d.Combo2->SetTabStop(false); }, "Combo2",
             false, "Combo1"},
            {"NoTabStopIsPassed", [](TTestDialog& d) { d.Combo2->SetTabStop(false); }, "Combo1", true, "Combo3"},
            {"DisabledIsPassed", [](TTestDialog& d) { d.Combo3->SetEnabled(false); }, "Combo2", true, "Apply"},
            {"InvisibleIsPassed", [](TTestDialog& d) { d.OK->SetVisible(false); }, "Apply", true, "Cancel"},
            {"ADisabledGroupTakesItsChildrenOut", [](TTestDialog& d) { d.Box2->SetEnabled(false); }, "Combo2", true,
             "OK"},
            {"TheOnlyOneStays",
             [](TTestDialog& d) {
                 for (TWinControl* c : std::vector<TWinControl*>{d.Combo1, d.Combo2, d.Combo3, d.Apply, d.OK})
                     c->SetEnabled(false);
             },
             "Cancel", true, "Cancel"},
        };
    }();
    return cases;
}
