/*
 * Keeps one fixed table of the platform's units and serves it whole, as a view, or as a copied
 * selection. Start-up and shut-down pass the same whole table to the unit runner, so its order
 * decides both sequences. A selection keeps that order too.
 */
#include "platform/packages/PlatformUnits.h"

#include "platform/rtl/Exception.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Keep a unit below those it depends on. The size must match the rows: a spare element would have
// a null Name, which the name comparisons below can't take.
const std::array<TUnitEntry, 20> Units = {{
    {"SysInit", nullptr, nullptr},
    {"System", nullptr, nullptr},
    {"SysUtils", nullptr, nullptr},
    {"Classes", ClassesInitialization, ClassesFinalization},
    {"Graphics", GraphicsInitialization, GraphicsFinalization},
    {"Controls", ControlsInitialization, ControlsFinalization},
    {"ImgList", ImgListInitialization, ImgListFinalization},
    {"Menus", MenusInitialization, MenusFinalization},
    {"StdCtrls", StdCtrlsInitialization, StdCtrlsFinalization},
    {"ExtCtrls", ExtCtrlsInitialization, ExtCtrlsFinalization},
    {"ComCtrls", ComCtrlsInitialization, ComCtrlsFinalization},
    {"Grids", GridsInitialization, GridsFinalization},
    {"Buttons", ButtonsInitialization, ButtonsFinalization},
    {"Forms", FormsInitialization, FormsFinalization},
    {"ActnList", ActnListInitialization, ActnListFinalization},
    {"Dialogs", nullptr, nullptr},
    {"DB", DBInitialization, DBFinalization},
    {"DesignIntf", DesignIntfInitialization, DesignIntfFinalization},
    {"DesignEditors", nullptr, nullptr},
    {"ToolsAPI", nullptr, nullptr},
}};

} // namespace

std::span<const TUnitEntry> PlatformUnits() { return Units; }

std::vector<TUnitEntry> PlatformUnitsNamed(std::initializer_list<std::string_view> names) {
    // Names match exactly, case included, so "classes" raises.
    for (std::string_view name : names)
        if (std::none_of(Units.begin(), Units.end(), [&](const TUnitEntry& u) { return u.Name == name; }))
            throw EListError("No platform unit is named " + std::string(name));
    std::vector<TUnitEntry> chosen;
    // Walking the table, not the names, sorts and removes duplicates: {"Forms", "Classes",
    // "Forms"} gives Classes, Forms. Dependencies aren't added: "Forms" alone gives just Forms.
    for (const TUnitEntry& unit : Units)
        if (std::find(names.begin(), names.end(), std::string_view(unit.Name)) != names.end())
            chosen.push_back(unit);
    return chosen;
}

void InitPlatform() { InitializeUnits(PlatformUnits()); }

void DonePlatform() { FinalizeUnits(PlatformUnits()); }
