#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "app/platform/nub_gameware.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "foundation/FWDebugUtil.h"

namespace kw::nub_gameware {
namespace {

// Not the engine's clock, which in a stepped run stands still while the caller waits.
using Clock = std::chrono::steady_clock;

int MillisecondsSince(Clock::time_point start) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

struct Address {
    sockaddr_storage storage{};
    socklen_t size = 0;

    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&storage); }

    std::string Text() const {
        char text[NI_MAXHOST] = "";
        getnameinfo(Get(), size, text, sizeof text, nullptr, 0, NI_NUMERICHOST);
        return text;
    }
};

std::vector<Address> LookUp(const std::string& name, std::uint16_t port) {
    const addrinfo hints{.ai_flags = AI_NUMERICSERV, .ai_socktype = SOCK_DGRAM};
    addrinfo* first = nullptr;
    if (getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &first) != 0) return {};
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(first, freeaddrinfo);

    std::vector<Address> addresses;
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
        Address& address = addresses.emplace_back(Address{.size = entry->ai_addrlen});
        std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
    }
    return addresses;
}

// Any one of the host's addresses. A lookup cannot be cancelled, so one that takes too long is left to its thread.
std::optional<Address> GetAddressFromHost(const std::string& name, std::uint16_t port) {
    constexpr std::chrono::milliseconds kLongestLookup(4000);
    const Clock::time_point start = Clock::now();
    std::packaged_task<std::vector<Address>()> lookup([name, port] { return LookUp(name, port); });
    std::future<std::vector<Address>> result = lookup.get_future();
    std::thread(std::move(lookup)).detach();

    std::optional<Address> address;
    if (result.wait_for(kLongestLookup) == std::future_status::ready) {
        const std::vector<Address> all = result.get();
        if (!all.empty()) address = all[Random::Global().Range(0, static_cast<int>(all.size()))];
    }
    FWDebugUtil::Log("dns rst diff: {0},{1}", MillisecondsSince(start), address ? address->Text() : "");
    return address;
}

// A socket that hears only from the host that it probes.
class Probe {
public:
    explicit Probe(const Address& host)
        : mSocket(socket(host.storage.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
        if (mSocket >= 0 && connect(mSocket, host.Get(), host.size) == 0) return;
        const int error = errno;
        if (mSocket >= 0) close(mSocket);
        throw std::system_error(error, std::generic_category(), "cannot ping " + host.Text());
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    ~Probe() { close(mSocket); }

    // A request that cannot be sent counts as one that got lost.
    void Send() const {
        constexpr std::string_view kRequest = "req";
        constexpr int kCopies = 5;
        for (int copy = 0; copy < kCopies; ++copy) send(mSocket, kRequest.data(), kRequest.size(), MSG_NOSIGNAL);
    }

    // False at once when the host refuses.
    bool WaitForReply(Clock::time_point start, int timeoutMs) const {
        pollfd watch{.fd = mSocket, .events = POLLIN};
        while (poll(&watch, 1, std::max(timeoutMs - MillisecondsSince(start), 0)) < 0 && errno == EINTR) continue;
        return (watch.revents & POLLIN) != 0;
    }

private:
    int mSocket;
};

}  // namespace

int MyPingByUDP(const std::string& host, int timeoutMs) {
    constexpr int kNoAnswer = -1;
    const std::size_t colon = host.find(':');
    if (colon == std::string::npos) return kNoAnswer;
    const auto port = ParseNumber<std::uint16_t>(std::string_view(host).substr(colon + 1));
    const std::optional<Address> address = port ? GetAddressFromHost(host.substr(0, colon), *port) : std::nullopt;
    if (!address) return kNoAnswer;

    try {
        const Probe probe(*address);
        const Clock::time_point start = Clock::now();
        probe.Send();
        return probe.WaitForReply(start, std::max(timeoutMs, 0)) ? std::max(MillisecondsSince(start), 1) : kNoAnswer;
    } catch (const std::system_error& error) {
        FWDebugUtil::Exception(error);
        return kNoAnswer;
    }
}

}  // namespace kw::nub_gameware
