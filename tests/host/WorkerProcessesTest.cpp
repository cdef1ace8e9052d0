// check's worker processes: each piece's result comes back whole and in the pieces' order,
// whichever ends first; a worker that is killed, or whose work raises, is that piece's end and
// not the run's; and nothing is forked from a process that runs more than one thread.
#include "host/commands/WorkerProcesses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct TTaken {
    std::size_t Piece;
    TWorkerEnd End;
};

std::vector<TTaken> RunPieces(std::size_t count, unsigned workers,
                              const std::function<std::string(std::size_t)>& work) {
    std::vector<TTaken> taken;
    RunInWorkers(count, workers, work, [&](std::size_t piece, TWorkerEnd end) { taken.push_back({piece, end}); });
    return taken;
}

} // namespace

TEST(WorkerProcesses, HandsBackEachResultWholeInThePiecesOrder) {
    // The first pieces take longest, so that the later ones end first; one result is larger
    // than a pipe holds.
    const std::vector<TTaken> taken = RunPieces(12, 4, [](std::size_t piece) {
        usleep(static_cast<useconds_t>((12 - piece) * 3000));
        return piece == 5 ? std::string(1 << 20, 'x')
                          : "piece " + std::to_string(piece) + " in " + std::to_string(getpid());
    });
    ASSERT_EQ(taken.size(), 12u);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].Piece, i);
        ASSERT_TRUE(taken[i].End.Completed) << taken[i].End.Failure;
        if (i == 5)
            EXPECT_EQ(taken[i].End.Result, std::string(1 << 20, 'x'));
        else
            EXPECT_EQ(taken[i].End.Result.rfind("piece " + std::to_string(i) + " in ", 0), 0u);
        EXPECT_EQ(taken[i].End.Result.find(" in " + std::to_string(getpid())), std::string::npos)
            << "done in a child, not here";
    }
}

TEST(WorkerProcesses, AWorkerThatIsKilledOrRaisesEndsItsPieceOnly) {
    const std::vector<TTaken> taken = RunPieces(4, 2, [](std::size_t piece) -> std::string {
        if (piece == 1)
            kill(getpid(), SIGKILL);
        if (piece == 2)
            throw std::runtime_error("no such table: items");
        if (piece == 3)
            _exit(0);
        return "fine";
    });
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_TRUE(taken[0].End.Completed);
    EXPECT_FALSE(taken[1].End.Completed);
    EXPECT_EQ(taken[1].End.Failure, "its worker process ended by signal 9 (Killed)");
    EXPECT_FALSE(taken[2].End.Completed);
    EXPECT_EQ(taken[2].End.Failure, "no such table: items");
    EXPECT_FALSE(taken[3].End.Completed);
    EXPECT_EQ(taken[3].End.Failure, "its worker process ended with status 0 before it handed back its result");
}

// A worker that is killed ends the pieces it was given, and another one does the rest.
TEST(WorkerProcesses, AWorkerThatIsKilledIsReplaced) {
    const std::vector<TTaken> taken = RunPieces(8, 1, [](std::size_t piece) -> std::string {
        if (piece == 3) {
            kill(getppid(), SIGKILL);
            pause();
        }
        return "piece " + std::to_string(piece);
    });
    ASSERT_EQ(taken.size(), 8u);
    std::size_t failed = 0;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].Piece, i);
        if (taken[i].End.Completed) {
            EXPECT_EQ(taken[i].End.Result, "piece " + std::to_string(i));
            continue;
        }
        ++failed;
        EXPECT_GE(i, 3u) << "the pieces before were done";
        EXPECT_EQ(taken[i].End.Failure, "its worker process ended by signal 9 (Killed)");
    }
    EXPECT_GE(failed, 1u);
    EXPECT_LE(failed, 2u) << "the piece it worked on, and the one it was given ahead";
    EXPECT_TRUE(taken[7].End.Completed) << "the new worker did the rest";
}

TEST(WorkerProcesses, ForksNothingFromAProcessOfSeveralThreads) {
    std::atomic<bool> stop{false};
    std::thread other([&] {
        while (!stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    bool worked = false;
    try {
        RunPieces(1, 1, [&](std::size_t) {
            worked = true;
            return std::string();
        });
        ADD_FAILURE() << "forked with two threads running";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("the program runs 2 threads"), std::string::npos) << e.what();
    }
    stop = true;
    other.join();
    EXPECT_EQ(RunningThreads(), 1u);
    EXPECT_GE(UsableProcessors(), 1u);
}
