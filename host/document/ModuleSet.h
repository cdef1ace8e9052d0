#pragma once
// The modules opened together: the one a command edits, those given beside it (--module FILE),
// and those that references name. A reference `DataSet = DmMain.qryOrders` names a component
// of the module whose root is DmMain: one given beside it, or else the module file of the
// referring module's folder whose first line names that root (`object DmMain: TDmMain`), which
// is then opened on its own. Modules opened together resolve each other's references both
// ways; none is opened twice, and a module that refers back to one still loading finds it as
// it stands then (its components all made, its own references being resolved). Only the
// edited module is ever written; the others are read.
//
//   TModuleSet modules("DmOrders.dfm", {"../shared/DmMain.dfm"});
//   modules.Edited().Designer();   // offers DmMain.ItemSource beside the module's own
//   for (const TOtherModule& m : modules.Others())  m.Path, m.Why, m.Failure
#include "host/document/ModuleDocument.h"

#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <vector>

struct TOtherModule {
    std::string Path;
    std::string Why;                           // "given with --module", or the reference that named it and where
    std::string Failure;                       // why it could not be opened, its references left unresolved; else empty
    std::exception_ptr Error;                  // what its opening raised, with its place; null when it opened
    std::unique_ptr<TModuleDocument> Document; // null when it could not be opened
};

class TModuleSet {
public:
    // Raises as TModuleDocument does, for the edited module and for each of those given; a
    // module found through a reference that cannot be opened is reported in Others() instead.
    // live: what the run may do to learn the datasets' fields, for every module of the set, with
    // one session per connection; a connections file that is not well formed raises first.
    TModuleSet(const std::string& path, const std::vector<std::string>& given, const TLiveSettings& live = {});
    ~TModuleSet();
    TModuleSet(const TModuleSet&) = delete;
    TModuleSet& operator=(const TModuleSet&) = delete;

    TModuleDocument& Edited() const { return *FEdited; }
    // The modules opened beside the edited one, in the order they were opened.
    const std::deque<TOtherModule>& Others() const { return FOthers; }

private:
    struct TCandidate;
    TComponent* FindExternal(const std::string& reference);
    TOtherModule* Open(const std::string& path, std::string why);
    TCandidate* CandidateNamed(const std::string& rootName);

    std::shared_ptr<TLiveRun> FLive;
    TModuleNeighbours FNeighbours;
    std::unique_ptr<TModuleDocument> FEdited;
    std::deque<TOtherModule> FOthers;
    // Every module file known by its root's name: the edited one, those given, and those of
    // the folders searched so far, with whether it was opened (or is being opened).
    std::vector<std::unique_ptr<TCandidate>> FCandidates;
    std::vector<std::string> FFoldersRead;
    // The roots made so far, the edited module's first, found by their names.
    std::vector<TComponent*> FRoots;
    std::vector<std::string> FOpening; // the modules loading now, innermost last
    std::exception_ptr FGivenFailure;
};

// The name of a module file's root as its first line (or a binary file's first bytes) gives it,
// or empty: what finds a module by its name without reading it.
std::string ModuleRootName(const std::string& path);

// Whether the file's name is a module file's: .dfm or .lfm, in any case. Text or binary is told
// by its first bytes when it is opened.
bool IsModuleFileName(const std::string& path);
