#pragma once
// Unit Buttons: its initialization registers its classes on the first call,
// and its finalization drops them again on the last.
void ButtonsInitialization();
void ButtonsFinalization();
