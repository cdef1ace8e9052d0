#pragma once
// A describing session (DescribingSession.h) on an SQLite database file: one read-only
// connection (TSQLiteSchemaReader) for every dataset of the connection, a statement prepared
// and never stepped, the columns typed as TSQLiteTable types them.
#include "platform/db/live/DescribingSession.h"

#include <memory>

std::unique_ptr<TDescribingSession> OpenSQLiteDescribingSession(const TConnectionSettings& settings);
