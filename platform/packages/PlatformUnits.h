#pragma once
// The platform's own units, in dependency order. A package's unit table starts with the ones
// its units use; the host initializes all of them at start-up. Each initialization registers
// its unit's classes (and whatever else the unit sets up) on its first call only.
#include "platform/packages/UnitTable.h"

#include <span>

void ClassesInitialization();
void ClassesFinalization();
void GraphicsInitialization();
void GraphicsFinalization();
void ControlsInitialization();
void ControlsFinalization();
void StdCtrlsInitialization();
void StdCtrlsFinalization();
void FormsInitialization();
void FormsFinalization();
void DBInitialization();
void DBFinalization();
void DesignIntfInitialization();
void DesignIntfFinalization();

// SysInit first, then System, SysUtils, Classes, Graphics, Controls, StdCtrls, Forms, Dialogs,
// DB, DesignIntf, DesignEditors, ToolsAPI.
std::span<const TUnitEntry> PlatformUnits();

// The host's start-up and shut-down: every platform unit, in order and in reverse.
void InitPlatform();
void DonePlatform();
