#pragma once
// The fields of an opened module's datasets, as part of the module: each dataset is given its
// fields the first time anything asks for them (a mapping's dialog, inspect, the window's
// inspector, problems panel or dialog, the comparison of persistent fields), once, and keeps
// them, with where they came from or why there are none (DataSetFields.h). Every dataset that
// its description left without a structure has these fields as its source of field
// definitions (DataSet.h), so that whoever reads its FieldDefs first, the package's dialog
// included, reads them given; no caller has a step of its own to forget.
//
//   document.Fields().Of(qryItems)->Origin;    // TFieldOrigin::Database, and Source, Reason
//   document.Fields().Problems();              // persistent fields against their databases
//
// A dataset whose connection lies in a module opened beside this one (DmMain.FDConnection1)
// is followed into that module, whose folder its relative paths start from.
#include "host/live/DataSetFields.h"
#include "host/live/LiveRun.h"
#include "platform/db/DataSet.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TModuleDocument;

// A persistent field that does not fit its database's result, where the module writes it.
struct TFieldProblem {
    const TDataSet* DataSet = nullptr;
    const TField* Field = nullptr;
    bool Error = false; // else a warning
    std::string Text;
    int Line = 0; // of the field's object
    int Column = 0;
};

class TDocumentFields final : public TFieldDefsSource {
public:
    TDocumentFields(const TModuleDocument& document, std::shared_ptr<TLiveRun> run);
    // Takes itself off the datasets that never asked it.
    ~TDocumentFields();
    TDocumentFields(const TDocumentFields&) = delete;
    TDocumentFields& operator=(const TDocumentFields&) = delete;

    // Takes in the datasets of the root, and becomes the source of field definitions of each
    // that has neither persistent fields nor stored definitions: after the load, once.
    void Attach();

    // The fields of that dataset, given the first time; null for a component that is no
    // dataset of the module's root.
    const TDataSetFields* Of(const TComponent* component);
    // Gives every dataset of the root its fields now, as one read of the module's text: what
    // reports them all asks this first.
    void GiveAll();
    // The database that a connection component of the module names, with why its session did
    // not open when one of its datasets tried; null for a component that is none.
    const TConnectionOrigin* ConnectionOf(const TComponent* component);
    // Why a dataset has no fields, or its persistent fields were not compared, as a report of
    // the whole module says it: a connection of the module's own that did not connect is named
    // ("its connection FDConnection1 did not connect"), since its origin says why, once.
    std::string Why(const TDataSetFields& fields);

    // Every persistent field, of every dataset whose database describes its result, that does
    // not fit that result, in the order of the root's components and their fields. Compared
    // anew on each call, with each result described once, as the fields may be edited.
    std::vector<TFieldProblem> Problems();

    void GiveFieldDefs(TDataSet& dataSet) override;

private:
    static constexpr std::uint32_t NotGiven = ~std::uint32_t{0};
    // A dataset of the root, in the order of its components, and where its fields stand in
    // FGiven once given.
    struct TEntry {
        TDataSet* DataSet;
        std::uint32_t Given;
        // Its description names a connection (ReadConnectionReferences): persistent fields of a
        // dataset that names none have no database to be compared with, and its object in the
        // text is not read again for them.
        bool NamesConnection = false;
    };

    // The entry of that component, or null for one that is no dataset of the root.
    TEntry* EntryOf(const TComponent* component);
    // Gives the datasets of those entries their fields, reading the text once for all of them;
    // with the connections, follows the module's connection components in the same read.
    void Give(const std::vector<TEntry*>& entries, bool withConnections);
    // Marks the entries whose description names a connection, from the values the load kept:
    // once, when a comparison first needs it.
    void ReadConnectionReferences();
    // Whether the entry's dataset needs its object in the text to be given its fields.
    bool NeedsWritten(TEntry& entry);
    void Locate(const TDataSet& dataSet, const std::vector<TFieldMismatch>& mismatches,
                std::vector<TFieldProblem>& problems) const;

    const TModuleDocument& FDocument;
    std::shared_ptr<TLiveRun> FRun;
    // A module has thousands of datasets, most of which nobody asks about: a word or two each
    // until then, and no record.
    std::vector<TEntry> FEntries;
    std::vector<std::pair<const TComponent*, std::uint32_t>> FIndex; // into FEntries, by component
    std::size_t FNextEntry = 0; // where the next Of is likely to look: inspect asks in order
    std::deque<TDataSetFields> FGiven;
    std::unordered_map<const TComponent*, TConnectionOrigin> FConnections;
    bool FConnectionsFollowed = false;
    bool FConnectionReferencesRead = false;
};
