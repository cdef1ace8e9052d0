#pragma once
// Unit DB: its initialization registers the datasets, data sources and field classes on the
// first call, so that descriptions can name them; its finalization drops them on the last.
void DBInitialization();
void DBFinalization();
