/*
 * Settles where a dataset's fields come from and what its connection leads to, using what the
 * dataset already holds before asking a database to describe anything. Two predicates tell a
 * caller beforehand whether the written form or a comparison matters; GiveDataSetFields then does
 * the work and may add definitions to the dataset. FollowConnection resolves a connection's
 * settings, and TakeConnectionFailure later reads that connection's failure from the sessions the
 * run shares, so it belongs after the datasets have been described.
 */
#include "host/live/DataSetFields.h"

#include "platform/db/DataSet.h"
#include "platform/db/SQLiteTable.h"
#include "platform/db/StandInDataSet.h"
#include "platform/db/live/LiveConnection.h"

#include <span>

namespace {

bool IsStandIn(const TDataSet& dataSet) { return dataSet.ClassType()->InheritsFrom(TStandInDataSet::StaticClass()); }

// A table whose definitions its database gave when the module loaded (TSQLiteTable::Loaded).
const TSQLiteTable* TableReadFromItsDatabase(const TDataSet& dataSet) {
    const auto* table = dynamic_cast<const TSQLiteTable*>(&dataSet);
    // Names alone are not enough: without definitions the table counts as not read, and
    // GiveDataSetFields goes on to its written form.
    return table != nullptr && !table->DatabaseName().empty() && !table->TableName().empty() &&
                   dataSet.FieldDefs()->Count() > 0
               ? table
               : nullptr;
}

std::vector<TLiveColumn> ColumnsOfDefinitions(const TFieldDefs& defs) {
    std::vector<TLiveColumn> columns;
    for (int i = 0; i < defs.Count(); ++i)
        if (const TFieldDef* def = defs.Items(i))
            columns.push_back({def->Name(), def->DataType(), def->Size(), def->Precision()});
    return columns;
}

std::span<const TPathMap> PathMapsOf(const TLiveOptions& options) {
    return options.PathMaps != nullptr ? std::span<const TPathMap>(*options.PathMaps) : std::span<const TPathMap>();
}

} // namespace

bool NeedsWrittenDataSet(const TDataSet& dataSet) {
    if (dataSet.Fields().Count() > 0)
        return IsStandIn(dataSet);
    return dataSet.FieldDefs()->Count() == 0;
}

bool MayCompareWithDatabase(const TDataSet& dataSet) {
    return dataSet.Fields().Count() > 0 && (IsStandIn(dataSet) || TableReadFromItsDatabase(dataSet) != nullptr);
}

TDataSetFields GiveDataSetFields(TDataSet& dataSet, const TFormObject* written, const TConnectionFinder& finder,
                                 const std::string& folder, const TLiveRun& run) {
    TDataSetFields fields;
    // This branch returns without touching FieldDefs, and the origin stays PersistentFields even
    // when the description fails; Reason then only explains the absent comparison.
    if (dataSet.Fields().Count() > 0) {
        fields.Origin = TFieldOrigin::PersistentFields;
        if (const TSQLiteTable* table = TableReadFromItsDatabase(dataSet)) {
            fields.Source = "SQLite '" + table->DatabaseName() + "'";
            fields.Compared = true;
            fields.Result = ColumnsOfDefinitions(*dataSet.FieldDefs());
        } else if (IsStandIn(dataSet) && written != nullptr && HasLiveRequest(written->Properties)) {
            // Described only to compare: the persistent fields stay the dataset's fields.
            TLiveFields live = DescribeLiveDataSet(written->Properties, finder, folder, run.Options());
            fields.Source = std::move(live.Source);
            if (live.Reason.empty()) {
                fields.Compared = true;
                fields.Result = std::move(live.Columns);
            } else {
                fields.Reason = std::move(live.Reason);
                fields.FailedConnection = std::move(live.FailedConnection);
            }
        }
        return fields;
    }
    // Must come before the count below: a table that read its database holds definitions too, and
    // would otherwise be reported as StoredDefinitions without a Source.
    if (const TSQLiteTable* table = TableReadFromItsDatabase(dataSet)) {
        fields.Origin = TFieldOrigin::Database;
        fields.Source = "SQLite '" + table->DatabaseName() + "'";
    } else if (dataSet.FieldDefs()->Count() > 0) {
        fields.Origin = TFieldOrigin::StoredDefinitions;
    } else if (written != nullptr) {
        TLiveFields live = DescribeLiveDataSet(written->Properties, finder, folder, run.Options());
        fields.Source = std::move(live.Source);
        if (live.Reason.empty()) {
            fields.Origin = TFieldOrigin::Database;
            // Once these are added, a second call would find a count above zero and report
            // StoredDefinitions, so callers should keep the first answer.
            for (const TLiveColumn& column : live.Columns)
                dataSet.FieldDefs()->Add(column.Name, column.DataType, column.Size, column.Precision);
        } else {
            // Origin stays None here, as it does with an empty Reason when there is no written
            // form at all.
            fields.Reason = std::move(live.Reason);
            fields.FailedConnection = std::move(live.FailedConnection);
        }
    }
    return fields;
}

TConnectionOrigin FollowConnection(const TComponent& connection, const TFormObject& written, const std::string& folder,
                                   const TLiveRun& run) {
    TConnectionResolution resolution = ResolveConnection(std::string(written.ClassName), written.Properties, folder,
                                                         run.Options().Definitions, PathMapsOf(run.Options()));
    TConnectionOrigin origin;
    origin.Connection = &connection;
    // Said of the connection itself: "not followed: it names no driver".
    origin.Text = resolution.Settings ? resolution.Settings->Text() : "not followed: it " + resolution.Predicate;
    // Moved last, because Text above is still read from these settings.
    origin.Settings = std::move(resolution.Settings);
    return origin;
}

void TakeConnectionFailure(TConnectionOrigin& origin, const TLiveRun& run) {
    // Without settings or shared sessions there is nothing to look up, and Failure keeps its
    // value.
    if (origin.Settings && run.Options().Sessions != nullptr)
        if (const std::string* failure = run.Options().Sessions->Failure(*origin.Settings))
            origin.Failure = *failure;
}

const char* FieldOriginName(TFieldOrigin origin) {
    switch (origin) {
    case TFieldOrigin::PersistentFields:
        return "persistent fields";
    case TFieldOrigin::StoredDefinitions:
        return "stored definitions";
    case TFieldOrigin::Database:
        return "the database";
    case TFieldOrigin::None:
        break;
    }
    return "none";
}
