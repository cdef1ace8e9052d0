#pragma once
// Unit Classes: its initialization registers the component classes that descriptions may name directly on the
// first call, and its finalization drops them again on the last.
void ClassesInitialization();
void ClassesFinalization();
