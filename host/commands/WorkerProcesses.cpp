#include "host/commands/WorkerProcesses.h"

#include "platform/rtl/Exception.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <map>
#include <new>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A worker is forked once and lives for the run: it takes the numbers of pieces from its own
// pipe, forks a child for each, reads back what the child hands it, waits for the child and
// passes a frame on to this process: the piece's number, whether it completed, and the bytes.
// Forking a process costs this one far more than passing a frame, so that the forks happen in
// the workers, side by side, and the run is not held to the pace of one process forking. A
// child that dies before it handed back everything is told by the worker, which saw how it
// ended; the frame that says so is whole, whatever the child wrote.
namespace {

using TPiece = std::uint64_t;

// The first byte a child writes says what follows: what the work returned, or what it raised.
constexpr char ResultMark = 'R';
constexpr char FailureMark = 'E';
// Pieces handed to a worker ahead of the one it works on, so that it never waits for the next.
constexpr std::size_t AheadPerWorker = 2;

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, at, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reads size bytes; false at the end of the pipe (or an error) before them.
bool ReadAll(int fd, void* data, std::size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, at, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

std::string ReadToEnd(int fd) {
    std::string bytes;
    char buffer[64 * 1024];
    while (true) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

pid_t Reap(pid_t pid, int& status) {
    pid_t reaped;
    while ((reaped = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    return reaped;
}

// A worker, and a piece's child, is killed when the process that forked it ends: none goes on
// with a run that nobody waits for (a child waiting for a database that never answers).
void EndWithParent(pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
}

std::string HowItEnded(int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* name = strsignal(signal);
        return "ended by signal " + std::to_string(signal) + (name != nullptr ? " (" + std::string(name) + ")" : "");
    }
    if (WIFEXITED(status))
        return "ended with status " + std::to_string(WEXITSTATUS(status)) + " before it handed back its result";
    return "ended in an unknown way";
}

// In the piece's child: the work, handed back to the worker, and the end of the process without
// running anything of its exit (no stream of the parent's is flushed twice, no destructor of
// what the parent holds runs).
[[noreturn]] void RunPiece(int fd, TPiece piece, const std::function<std::string(std::size_t)>& work) {
    std::string out;
    try {
        out = std::string(1, ResultMark) + work(static_cast<std::size_t>(piece));
    } catch (const std::bad_alloc&) {
        out = std::string(1, FailureMark) + "out of memory";
    } catch (const std::exception& e) {
        out = std::string(1, FailureMark) + e.what();
    } catch (...) {
        out = std::string(1, FailureMark) + "an unknown error";
    }
    _exit(WriteAll(fd, out.data(), out.size()) ? 0 : 1);
}

// What the worker makes of one piece: the child's bytes when it ended well, else how it ended.
std::string PieceOutcome(TPiece piece, int commands, int results, const std::function<std::string(std::size_t)>& work) {
    int fds[2];
    if (pipe(fds) != 0)
        return std::string(1, FailureMark) + "cannot start its process: " + std::strerror(errno);
    const pid_t pid = fork();
    if (pid < 0) {
        const int error = errno;
        close(fds[0]);
        close(fds[1]);
        return std::string(1, FailureMark) + "cannot start its process: " + std::strerror(error);
    }
    if (pid == 0) {
        EndWithParent(getppid());
        close(fds[0]);
        close(commands);
        close(results);
        RunPiece(fds[1], piece, work);
    }
    close(fds[1]);
    std::string bytes = ReadToEnd(fds[0]);
    close(fds[0]);
    int status = 0;
    Reap(pid, status);
    const bool exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (exited && !bytes.empty() && (bytes.front() == ResultMark || bytes.front() == FailureMark))
        return bytes;
    return std::string(1, FailureMark) + "its worker process " + HowItEnded(status);
}

// The worker's life: a piece's number in, a frame out, until its pipe of pieces ends.
[[noreturn]] void RunWorker(int commands, int results, const std::function<std::string(std::size_t)>& work) {
    TPiece piece = 0;
    while (ReadAll(commands, &piece, sizeof piece)) {
        const std::string outcome = PieceOutcome(piece, commands, results, work);
        const std::uint64_t size = outcome.size();
        if (!WriteAll(results, &piece, sizeof piece) || !WriteAll(results, &size, sizeof size) ||
            !WriteAll(results, outcome.data(), outcome.size()))
            _exit(1);
    }
    _exit(0);
}

struct TWorker {
    pid_t Pid = -1;
    int Commands = -1; // the pieces go in here
    int Results = -1;  // the frames come out here
    std::deque<TPiece> Given;
    std::string Received;
};

TWorker StartWorker(const std::vector<TWorker>& others, const std::function<std::string(std::size_t)>& work) {
    const pid_t parent = getpid();
    // The pieces go through a socket, which a write to a worker that has gone fails with EPIPE
    // (MSG_NOSIGNAL) rather than ending this process with SIGPIPE.
    int commands[2];
    int results[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, commands) != 0)
        throw Exception(std::string("cannot start a worker process: ") + std::strerror(errno));
    if (pipe2(results, O_CLOEXEC) != 0) {
        const int error = errno;
        close(commands[0]);
        close(commands[1]);
        throw Exception(std::string("cannot start a worker process: ") + std::strerror(error));
    }
    const pid_t pid = fork();
    if (pid < 0) {
        const int error = errno;
        for (int fd : {commands[0], commands[1], results[0], results[1]})
            close(fd);
        throw Exception(std::string("cannot start a worker process: ") + std::strerror(error));
    }
    if (pid == 0) {
        EndWithParent(parent);
        // The other workers' pipes stay theirs: a worker that held another's would keep it from
        // seeing the end of its pieces.
        for (const TWorker& other : others) {
            close(other.Commands);
            close(other.Results);
        }
        close(commands[1]);
        close(results[0]);
        RunWorker(commands[0], results[1], work);
    }
    close(commands[0]);
    close(results[1]);
    return {pid, commands[1], results[0], {}, {}};
}

// The frames that came in whole, taken off the front of what was received.
void TakeFrames(TWorker& worker, std::map<std::size_t, TWorkerEnd>& ahead) {
    constexpr std::size_t Header = sizeof(TPiece) + sizeof(std::uint64_t);
    std::size_t at = 0;
    while (worker.Received.size() - at >= Header) {
        TPiece piece = 0;
        std::uint64_t size = 0;
        std::memcpy(&piece, worker.Received.data() + at, sizeof piece);
        std::memcpy(&size, worker.Received.data() + at + sizeof piece, sizeof size);
        if (worker.Received.size() - at - Header < size)
            break;
        const char* bytes = worker.Received.data() + at + Header;
        TWorkerEnd end;
        end.Completed = size > 0 && bytes[0] == ResultMark;
        (end.Completed ? end.Result : end.Failure).assign(bytes + 1, size > 0 ? size - 1 : 0);
        ahead.emplace(static_cast<std::size_t>(piece), std::move(end));
        std::erase(worker.Given, piece);
        at += Header + size;
    }
    worker.Received.erase(0, at);
}

} // namespace

unsigned UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? static_cast<unsigned>(count) : 1;
}

unsigned RunningThreads() {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return 1;
    unsigned count = 0;
    while (const dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(tasks);
    return count;
}

void RunInWorkers(std::size_t count, unsigned workers, const std::function<std::string(std::size_t)>& work,
                  const std::function<void(std::size_t, TWorkerEnd)>& done) {
    if (count == 0)
        return;
    if (const unsigned threads = RunningThreads(); threads > 1)
        throw Exception("cannot start worker processes: the program runs " + std::to_string(threads) +
                        " threads, and a process forked from it would have only one of them");
    // No more workers than pieces, as each works on one at a time.
    if (workers == 0)
        workers = 1;
    if (workers > count)
        workers = static_cast<unsigned>(count);
    std::vector<TWorker> running;
    // Every worker is ended and waited for on every way out, also when done raises (standard
    // output closed): none is left behind, and none of the pieces' children outlives the run.
    struct TReaper {
        std::vector<TWorker>& Running;
        ~TReaper() {
            for (TWorker& w : Running) {
                close(w.Commands);
                close(w.Results);
                if (!w.Given.empty())
                    kill(w.Pid, SIGKILL);
                int status = 0;
                Reap(w.Pid, status);
            }
        }
    } reaper{running};
    // What came back ahead of its turn.
    std::map<std::size_t, TWorkerEnd> ahead;
    std::size_t next = 0;
    std::size_t handed = 0;
    std::vector<pollfd> polled;
    char buffer[64 * 1024];
    const auto give = [&](TWorker& w) {
        while (w.Given.size() < AheadPerWorker && next < count) {
            // A piece counts as handed out only once the worker has it: one sent to a worker
            // that has just gone stays next, for the worker that takes over, and is not lost
            // with nobody to report it.
            const TPiece piece = next;
            if (send(w.Commands, &piece, sizeof piece, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof piece))
                break; // the worker has gone: its end is read from its frames' pipe
            ++next;
            w.Given.push_back(piece);
        }
    };
    while (running.size() < workers)
        running.push_back(StartWorker(running, work));
    for (TWorker& w : running)
        give(w);
    while (handed < count) {
        polled.clear();
        for (const TWorker& w : running)
            polled.push_back({w.Results, POLLIN, 0});
        if (poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            throw Exception(std::string("cannot wait for the worker processes: ") + std::strerror(errno));
        }
        // Back to front, so that taking a worker out leaves the places of those still to look at.
        for (std::size_t i = polled.size(); i-- > 0;) {
            if (polled[i].revents == 0)
                continue;
            TWorker& w = running[i];
            const ssize_t got = read(w.Results, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got > 0) {
                w.Received.append(buffer, static_cast<std::size_t>(got));
                TakeFrames(w, ahead);
                give(w);
                continue;
            }
            // The worker itself has gone: the pieces it had end with it, and a new worker takes
            // over the rest.
            close(w.Commands);
            close(w.Results);
            int status = 0;
            Reap(w.Pid, status);
            for (const TPiece piece : w.Given)
                ahead.emplace(static_cast<std::size_t>(piece),
                              TWorkerEnd{false, {}, "its worker process " + HowItEnded(status)});
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            if (next < count) {
                running.push_back(StartWorker(running, work));
                give(running.back());
            }
        }
        for (auto it = ahead.find(handed); it != ahead.end(); it = ahead.find(handed)) {
            TWorkerEnd end = std::move(it->second);
            ahead.erase(it);
            done(handed++, std::move(end));
        }
    }
}
