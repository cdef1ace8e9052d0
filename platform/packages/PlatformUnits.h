#pragma once
// The platform's own units, in dependency order. A package's unit table starts with the ones
// its units use; the host initializes all of them at start-up. Each initialization registers
// its unit's classes (and whatever else the unit sets up) on its first call only; each unit
// declares its own in its header.
#include "platform/classes/ClassesUnit.h"
#include "platform/db/DBUnit.h"
#include "platform/designide/DesignIntfUnit.h"
#include "platform/rtl/UnitTable.h"
#include "platform/vcl/ActnListUnit.h"
#include "platform/vcl/ButtonsUnit.h"
#include "platform/vcl/ComCtrlsUnit.h"
#include "platform/vcl/ControlsUnit.h"
#include "platform/vcl/ExtCtrlsUnit.h"
#include "platform/vcl/FormsUnit.h"
#include "platform/vcl/GraphicsUnit.h"
#include "platform/vcl/GridsUnit.h"
#include "platform/vcl/ImgListUnit.h"
#include "platform/vcl/MenusUnit.h"
#include "platform/vcl/StdCtrlsUnit.h"

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

// SysInit first, then System, SysUtils, Classes, Graphics, Controls, ImgList, Menus, StdCtrls,
// ExtCtrls, ComCtrls, Grids, Buttons, Forms, ActnList, Dialogs, DB, DesignIntf, DesignEditors,
// ToolsAPI.
std::span<const TUnitEntry> PlatformUnits();
// The platform units of those names, in the order above, for a package whose units use only
// some of them; raises EListError for a name that is not a platform unit.
std::vector<TUnitEntry> PlatformUnitsNamed(std::initializer_list<std::string_view> names);

// The host's start-up and shut-down: every platform unit, in order and in reverse.
void InitPlatform();
void DonePlatform();
