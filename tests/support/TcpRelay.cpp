/*
 * Relays TCP connections from a loopback port the system picks to a target loopback port, on one
 * background thread. Tests can drop every open connection at once with cutAll. The list of
 * client/server pairs is shared between that thread and callers under the mutex.
 */
#include "TcpRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace dravik::test {

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Moves what one side has to the other; false when either side is done.
bool forward(int from, int to)
{
    char buffer[65536];
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got <= 0)
        return false;
    for (ssize_t sent = 0; sent < got;) {
        // MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE in the test
        // process. The loop handles partial sends.
        const ssize_t n = ::send(to, buffer + sent, static_cast<std::size_t>(got - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

} // namespace

TcpRelay::TcpRelay(int targetPort)
    : targetPort_(targetPort)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the kernel pick a free port; getsockname then reads the chosen one back into
    // address.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener_, 8) != 0
        || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || ::pipe(wake_) != 0)
        throw std::runtime_error("relay cannot listen");
    port_ = ntohs(address.sin_port);
    // The thread starts last, once every descriptor run uses is open.
    thread_ = std::thread([this] { run(); });
}

TcpRelay::~TcpRelay()
{
    // stop_ is set before the wake-up, so the woken loop exits. The join comes before the closes,
    // so the thread never polls a closed descriptor.
    stop_ = true;
    cutAll();
    thread_.join();
    for (int fd : { listener_, wake_[0], wake_[1] })
        ::close(fd);
}

std::string TcpRelay::remoteName(const std::string& path) const
{
    return "127.0.0.1/" + std::to_string(port_) + ":" + path;
}

void TcpRelay::cutAll()
{
    {
        std::lock_guard lock(mutex_);
        // Shutdown instead of close, because the thread may be polling these descriptors. Each
        // side then reads as ended, and run closes the pair.
        for (auto [client, server] : pairs_) {
            ::shutdown(client, SHUT_RDWR);
            ::shutdown(server, SHUT_RDWR);
        }
    }
    const char wake = 0;
    // The byte on the wake pipe breaks the thread out of poll at once, instead of after up to a
    // second.
    [[maybe_unused]] const ssize_t written = ::write(wake_[1], &wake, 1);
}

void TcpRelay::relay(int client)
{
    if (client < 0)
        return;
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in target = loopback(targetPort_);
    // When the target cannot be reached, the client is closed at once and sees its connection
    // drop.
    if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        ::close(client);
        if (server >= 0)
            ::close(server);
        return;
    }
    std::lock_guard lock(mutex_);
    pairs_.emplace_back(client, server);
}

// One thread polls the listener and every relayed pair; a cut pair is closed.
void TcpRelay::run()
{
    while (!stop_) {
        // The listener and wake pipe are slots 0 and 1; pair i uses slots 2+2i and 3+2i.
        std::vector<pollfd> polled { { listener_, POLLIN, 0 }, { wake_[0], POLLIN, 0 } };
        std::vector<std::pair<int, int>> pairs;
        {
            std::lock_guard lock(mutex_);
            // The pairs are copied so the lock is not held during poll, and relay can add pairs
            // meanwhile.
            pairs = pairs_;
        }
        for (auto [client, server] : pairs) {
            polled.push_back({ client, POLLIN, 0 });
            polled.push_back({ server, POLLIN, 0 });
        }
        // The one-second timeout bounds how long stop_ goes unchecked.
        if (::poll(polled.data(), polled.size(), 1000) <= 0)
            continue;
        if (polled[0].revents & POLLIN)
            relay(::accept(listener_, nullptr, nullptr));
        if (polled[1].revents & POLLIN) {
            char drained[64];
            [[maybe_unused]] const ssize_t read = ::read(wake_[0], drained, sizeof drained);
        }
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto [client, server] = pairs[i];
            const short fromClient = polled[2 + 2 * i].revents;
            const short fromServer = polled[3 + 2 * i].revents;
            // Any event on a side, including a hangup or error, leads to a read. A read of zero or
            // less ends the pair. If the client side fails, the server side is not forwarded.
            const bool open
                = (!fromClient || forward(client, server)) && (!fromServer || forward(server, client));
            if (open)
                continue;
            ::close(client);
            ::close(server);
            std::lock_guard lock(mutex_);
            // Indices come from the local copy, so erasing from the shared list keeps them valid.
            std::erase(pairs_, pairs[i]);
        }
    }
    // Pairs still open when the loop stops are closed here.
    std::lock_guard lock(mutex_);
    for (auto [client, server] : pairs_) {
        ::close(client);
        ::close(server);
    }
}

} // namespace dravik::test
