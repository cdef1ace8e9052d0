#pragma once
// Pieces of work done in child processes, a few at a time, each handed back whole through a
// pipe and taken in the order of the pieces, each as soon as it and every one before it are in.
// Worker processes forked from this one, as many as asked, fork a child for each piece, so that
// each piece starts from what this process holds when the run starts (the packages loaded,
// their classes and editors registered) and ends without freeing anything; a piece never sees
// what another one did.
//
//   RunInWorkers(modules.size(), 8,
//                [&](std::size_t i) { return CheckedText(modules[i]); },    // in the child
//                [&](std::size_t i, TWorkerEnd end) { Write(i, end); });    // here, 0, 1, 2, ...
//
// A child that crashes, is killed, or ends without handing back its piece is the piece's end
// too, with how it ended: the run goes on with the others. A worker that is killed ends the
// pieces it had so, and another takes its place. When this process ends, the workers and their
// children end with it. A fork needs a process that runs one
// thread, since the child would have only the forking one and any lock another thread held
// would stay held in it: RunInWorkers raises an Exception, and forks nothing, when this process
// runs more.
#include <cstddef>
#include <functional>
#include <string>

struct TWorkerEnd {
    bool Completed = false; // the work returned, and Result is what it returned
    std::string Result;
    std::string Failure; // else how it ended: "ended by signal 11 (Segmentation fault)", or what it raised
};

// work runs in a child, and what it returns goes back; what it raises ends the child with its
// message as the failure. done runs here, once per piece, in order.
void RunInWorkers(std::size_t count, unsigned workers, const std::function<std::string(std::size_t)>& work,
                  const std::function<void(std::size_t, TWorkerEnd)>& done);

// The processors this process may run on, as its affinity mask gives them; at least 1.
unsigned UsableProcessors();
// The workers of -j N: N, or for 0 as many as the usable processors.
inline unsigned WorkersOf(int jobs) { return jobs > 0 ? static_cast<unsigned>(jobs) : UsableProcessors(); }

// The threads this process runs now.
unsigned RunningThreads();
