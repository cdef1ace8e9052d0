#include "tests/support/HostProcess.h"

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Writes what the program reads on its standard input. A program that ends before it has read
// all of it closes the pipe; the write then fails instead of raising the SIGPIPE that would end
// the test's own process, and the program's exit tells the rest.
void WriteInput(int fd, const std::string& input) {
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    std::size_t written = 0;
    while (written < input.size()) {
        const ssize_t n = write(fd, input.data() + written, input.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    // The signal the failed write raised waits, blocked, for this thread: it is taken here, so
    // that it does not arrive once the mask is as it was.
    if (written < input.size()) {
        const timespec now{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void ReadAll(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("poll failed");
        }
        for (auto& p : fds) {
            if (p.fd < 0 || (p.revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            ssize_t n = read(p.fd, buffer, sizeof buffer);
            if (n > 0) {
                (p.fd == outFd ? out : err).append(buffer, static_cast<size_t>(n));
            } else {
                close(p.fd);
                p.fd = -1;
                --open;
            }
        }
    }
}

} // namespace

TDesignerArgv::TDesignerArgv(const std::vector<std::string>& args, std::string program)
    : FProgram(program.empty() ? std::string(BRELT_DESIGNER_PATH) : std::move(program)), FArgs(args) {
    FArgv.push_back(FProgram.data());
    for (std::string& arg : FArgs)
        FArgv.push_back(arg.data());
    FArgv.push_back(nullptr);
}

int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

THostRun RunHost(const std::vector<std::string>& args, const std::string& input,
                 const std::vector<std::string>& environment, const std::function<void()>& beforeInput) {
    return RunHostProgram({}, args, input, environment, beforeInput);
}

THostRun RunHostProgram(std::string program, const std::vector<std::string>& args, const std::string& input,
                        const std::vector<std::string>& environment, const std::function<void()>& beforeInput) {
    return RunHostWith(std::move(program), args, input, environment, beforeInput, false, false);
}

THostRun RunHostOnTerminal(const std::vector<std::string>& args, bool outOnTerminal, bool errOnTerminal,
                           const std::vector<std::string>& environment) {
    return RunHostWith({}, args, "", environment, {}, outOnTerminal, errOnTerminal);
}

THostRun RunHostWith(std::string program, const std::vector<std::string>& args, const std::string& input,
                     const std::vector<std::string>& environment, const std::function<void()>& beforeInput,
                     bool outOnTerminal, bool errOnTerminal) {
    // Everything the child needs is made before the fork (TDesignerArgv).
    const TDesignerArgv command(args, std::move(program));
    // No display: every run uses the memory peer unless it asks otherwise.
    std::vector<std::string> variables;
    for (char** e = environ; *e != nullptr; ++e)
        variables.push_back(*e);
    const auto remove = [&](const std::string& name) {
        std::erase_if(variables, [&](const std::string& v) { return v.rfind(name + "=", 0) == 0; });
    };
    remove("DISPLAY");
    remove("WAYLAND_DISPLAY");
    for (const std::string& entry : environment) {
        const std::size_t equals = entry.find('=');
        remove(entry.substr(0, equals));
        if (equals != std::string::npos)
            variables.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // A stream on a terminal has a pseudo-terminal of its own, raw, so that its bytes come as
    // the program wrote them (no CR before each LF).
    const auto open = [](int ends[2], bool terminal) {
        if (!terminal)
            return pipe2(ends, O_CLOEXEC) == 0;
        if (openpty(&ends[0], &ends[1], nullptr, nullptr, nullptr) != 0)
            return false;
        termios mode{};
        tcgetattr(ends[1], &mode);
        cfmakeraw(&mode);
        tcsetattr(ends[1], TCSANOW, &mode);
        return fcntl(ends[0], F_SETFD, FD_CLOEXEC) == 0 && fcntl(ends[1], F_SETFD, FD_CLOEXEC) == 0;
    };
    if (!open(out, outOnTerminal) || !open(err, errOnTerminal))
        throw std::runtime_error("pipe or terminal failed");
    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        execve(command.Program(), command.Argv(), envp.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (beforeInput)
        beforeInput();
    WriteInput(in[1], input);
    close(in[1]);
    THostRun run;
    ReadAll(out[0], err[0], run.Out, run.Err);
    int status = 0;
    waitpid(pid, &status, 0);
    run.ExitCode = ExitCodeOf(status);
    return run;
}

std::string BinFolder() { return std::filesystem::path(BRELT_DESIGNER_PATH).parent_path().string(); }

void CreateDatabase(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + path);
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    std::string reason = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("cannot fill " + path + ": " + reason);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}
