#pragma once
// The run-time package's unit: its initialization registers the storage component and the
// mapping classes, so that module descriptions can name them.
void BreltWebDavStorageInitialization();
void BreltWebDavStorageFinalization();
