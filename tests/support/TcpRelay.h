#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dravik::test {

// A TCP relay on 127.0.0.1 in front of the test server, so that a test can
// cut every connection through it as a server restart would, while the
// server itself and the other tests' sessions carry on.
class TcpRelay {
public:
    // Listens on a free port and forwards each connection to `targetPort`.
    explicit TcpRelay(int targetPort = 3050);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    int port() const noexcept { return port_; }
    // "127.0.0.1/port:path": a database name whose connection runs through the relay.
    std::string remoteName(const std::string& path) const;

    // Closes every connection relayed so far; new ones are relayed again.
    void cutAll();

private:
    void run();
    void relay(int client);

    int targetPort_;
    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = { -1, -1 };
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::vector<std::pair<int, int>> pairs_; // client and server socket of each relayed connection
    std::thread thread_;
};

} // namespace dravik::test
