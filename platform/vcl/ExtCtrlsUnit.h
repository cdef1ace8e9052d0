#pragma once
// Unit ExtCtrls: its initialization registers its classes on the first call,
// and its finalization drops them again on the last.
void ExtCtrlsInitialization();
void ExtCtrlsFinalization();
