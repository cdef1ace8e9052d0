/*
 * Runs SQL through the isql-fb command line and hands tests loopback ports, either closed again or
 * fronted by a counting TCP relay. Both kinds of port come from one helper that binds a listening
 * socket. The relay's own thread accepts a client, connects to the test server and copies bytes
 * between the two until either side ends, then takes the next client. The test's thread and the
 * relay's share only the atomic counter and flags while it runs.
 */
#include "tests/live/FbTestSupport.h"

#include "tests/live/LiveTestSupport.h"
#include "tests/support/HostProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int Listener(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the kernel choose a free port, which getsockname reads back below.
    sockaddr_in address = Loopback(0);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

std::string FbScalar(const std::string& query) {
    const TFbServer& server = TFbServer::Get();
    const std::string command = "printf 'SET LIST ON;\\n%s;\\n' \"$Q\" | isql-fb -q -user SHOP -password " +
                                server.ShopPassword + " 127.0.0.1/" + server.Port + ":shop 2>&1";
    // The shell expands "$Q" without parsing its content again, so quotes in the query need no
    // escaping. The child gets its copy of the environment in popen, so Q can be unset right
    // after.
    setenv("Q", query.c_str(), 1);
    FILE* pipe = popen(command.c_str(), "r");
    unsetenv("Q");
    if (pipe == nullptr)
        throw std::runtime_error("cannot run isql-fb");
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    pclose(pipe);
    // SET LIST ON prints NAME value.
    for (const std::string& line : Lines(output)) {
        const std::size_t space = line.find_first_of(" \t");
        if (space == std::string::npos)
            continue;
        const std::size_t value = line.find_first_not_of(" \t", space);
        // For "COUNT  12 " the name ends at 5, the value starts at 7 and its last character is at
        // 8: 8 + 1 - 7 gives the two characters "12".
        if (value != std::string::npos)
            return line.substr(value, line.find_last_not_of(" \t\r") + 1 - value);
    }
    return output;
}

int FreePort() {
    int port = 0;
    close(Listener(port));
    return port;
}

TCountingRelay::TCountingRelay() : FListener(Listener(FPort)), FThread([this] { Serve(); }) {}

TCountingRelay::~TCountingRelay() {
    // The flag is set before the join, or Serve would loop on; the listener is closed only once
    // the thread no longer uses it.
    FStop = true;
    shutdown(FListener, SHUT_RDWR);
    FThread.join();
    close(FListener);
}

void TCountingRelay::Serve() {
    while (!FStop) {
        pollfd fd{FListener, POLLIN, 0};
        if (poll(&fd, 1, 100) <= 0)
            continue;
        const int client = accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // Counted on accept, so a client counts even if the server cannot be reached.
        ++FConnections;
        const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(std::stoi(TFbServer::Get().Port));
        if (server >= 0 && connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            Relay(client, server);
        if (server >= 0)
            close(server);
        close(client);
    }
}

// Copies what comes from either side to the other until one closes or the relay ends; stalled,
// only what the client sends.
void TCountingRelay::Relay(int client, int server) {
    char buffer[8192];
    while (!FStop) {
        // The flag is read anew each round, so Stall() also takes hold on an open connection, from
        // the next poll on.
        std::array<pollfd, 2> fds{{{client, POLLIN, 0}, {server, static_cast<short>(FStalled ? 0 : POLLIN), 0}}};
        if (poll(fds.data(), fds.size(), 100) < 0)
            return;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            // End of stream (0), a read error (-1) and a short write all end the relay.
            if (n <= 0 || write(fds[1 - i].fd, buffer, static_cast<std::size_t>(n)) != n)
                return;
        }
    }
}
