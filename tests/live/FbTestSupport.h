#pragma once
// What the Firebird tests share beside the server's settings (LiveTestSupport.h): a value read
// with the server's own isql, a port nothing listens on, and a relay that counts the
// connections made through it.
#include <atomic>
#include <string>
#include <thread>

// The one value that the query gives, read on the test server's database as its owner.
std::string FbScalar(const std::string& query);

// A port of 127.0.0.1 on which nothing listened a moment ago.
int FreePort();

// Listens on a port of 127.0.0.1 and relays each connection to the test server, counting them:
// a login tried through it is one connection. Stalled, it passes on what the client sends and
// holds back whatever the server answers: a server that stopped answering.
class TCountingRelay {
public:
    TCountingRelay();
    ~TCountingRelay();
    TCountingRelay(const TCountingRelay&) = delete;
    TCountingRelay& operator=(const TCountingRelay&) = delete;

    int Port() const { return FPort; }
    int Connections() const { return FConnections.load(); }
    void Stall() { FStalled = true; }

private:
    void Serve();
    void Relay(int client, int server);

    int FPort = 0; // before FListener, which the constructor makes and sets it with
    int FListener = -1;
    std::atomic<int> FConnections{0};
    std::atomic<bool> FStop{false};
    std::atomic<bool> FStalled{false};
    std::thread FThread;
};
