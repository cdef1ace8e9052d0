/*
 * Chooses the function that opens a session by the settings' driver, and keeps one entry for each
 * distinct settings in TLiveSessions. An entry holds either the open session or the text of its
 * failure, so a database that refused is not asked again.
 */
#include "platform/db/live/DescribingSession.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/live/FbSession.h"
#include "platform/db/live/MySession.h"
#include "platform/db/live/PgSession.h"
#include "platform/db/live/SQLiteSession.h"

#include <utility>

bool OpenedOnlyWithConnect(const TConnectionSettings& settings) { return settings.Driver != TLiveDriver::SQLite; }

std::unique_ptr<TDescribingSession> OpenDescribingSession(const TConnectionSettings& settings) {
    switch (settings.Driver) {
    case TLiveDriver::SQLite:
        return OpenSQLiteDescribingSession(settings);
    case TLiveDriver::PostgreSQL:
        return OpenPgDescribingSession(settings);
    case TLiveDriver::MySQL:
        return OpenMyDescribingSession(settings);
    case TLiveDriver::Firebird:
        return OpenFbDescribingSession(settings);
    case TLiveDriver::Unknown:
        break;
    }
    throw EDatabaseError("the host reads no " + std::string(DriverText(settings.Driver)) + " database");
}

TLiveSessions::TLiveSessions(TOpener opener) : FOpener(std::move(opener)) {}

TLiveSessions::~TLiveSessions() = default;

TDescribingSession& TLiveSessions::Session(const TConnectionSettings& settings) {
    // Only new settings reach the opener; known ones go straight to the check of the session
    // below.
    auto [it, added] = FEntries.try_emplace(settings);
    TEntry& entry = it->second;
    if (added) {
        try {
            entry.Session = FOpener(settings);
        } catch (const EDatabaseError& e) {
            entry.Failure = e.Message;
        } catch (...) {
            // Not the database's answer (memory ran out, say): the next ask tries again.
            FEntries.erase(it);
            throw;
        }
        // An opener that returned null, or raised an empty message, still gets a cause to report.
        if (entry.Session == nullptr && entry.Failure.empty())
            entry.Failure = "the session did not open";
    }
    if (entry.Session == nullptr)
        throw EDatabaseError(entry.Failure);
    return *entry.Session;
}

// Null means either that the session is open or that these settings were not asked for yet;
// nothing is opened here.
const std::string* TLiveSessions::Failure(const TConnectionSettings& settings) const {
    const auto found = FEntries.find(settings);
    return found == FEntries.end() || found->second.Session != nullptr ? nullptr : &found->second.Failure;
}
