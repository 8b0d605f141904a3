/*
 * Carries links to the app's main thread. A second start calls SendToRunning, which writes the url
 * to a Unix socket and closes it; the Listener's thread reads until that close and passes the text
 * to Deliver, which posts it so that Activated fires on the main thread. The stream has no
 * framing, so one connection carries one link. The launch url is stored separately and raises no
 * event.
 */
#include "engine/os/DeepLinkSource.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {
std::string& Launch() {
    static std::string url;
    return url;
}

bool Address(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    // The path needs room for the final zero left by the memset: with Linux's 108-byte sun_path,
    // 107 characters fit and 108 are refused.
    if (path.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

int Connect(const std::string& path) {
    sockaddr_un address;
    if (!Address(path, address)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
}  // namespace

Event<std::string>& DeepLinkSource::Activated() {
    static Event<std::string> event;
    return event;
}

const std::string& DeepLinkSource::LaunchUrl() { return Launch(); }
void DeepLinkSource::SetLaunchUrl(std::string url) { Launch() = std::move(url); }

void DeepLinkSource::Deliver(std::string url) {
    MainThread::Post([url = std::move(url)] { Activated().Invoke(url); });
}

bool DeepLinkSource::SendToRunning(const std::string& socketPath, const std::string& url) {
    if (url.empty() || url.size() > MAX_LINK_BYTES) return false;
    const int fd = Connect(socketPath);
    if (fd < 0) return false;
    std::size_t sent = 0;
    while (sent < url.size()) {
        // send may take only part of the url, hence the loop. MSG_NOSIGNAL turns a vanished peer
        // into an error instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, url.data() + sent, url.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return sent == url.size();
}

std::unique_ptr<DeepLinkSource::Listener> DeepLinkSource::Listener::Start(const std::string& socketPath, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::unique_ptr<Listener> {
        if (error) *error = why;
        return nullptr;
    };
    sockaddr_un address;
    if (!Address(socketPath, address)) return fail("the socket path is too long");
    // An accepted connection means the socket is in use, so its file must stay. Only after this
    // check may the path be unlinked, which bind needs because it fails on an existing file.
    if (const int other = Connect(socketPath); other >= 0) {
        ::close(other);
        return fail("another copy of the app listens there");
    }
    ::unlink(socketPath.c_str());  // left by a copy that did not end cleanly
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return fail(std::strerror(errno));
    // bind creates the socket file under this mask: 0777 without 0177 leaves 0600, owner only. The
    // mask belongs to the whole process, so it is put back right after.
    const mode_t previous = ::umask(0177);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::umask(previous);
    if (!bound || ::listen(fd, 4) != 0) {
        // Saved before close, which may overwrite errno.
        const std::string why = std::strerror(errno);
        ::close(fd);
        return fail(why);
    }
    std::unique_ptr<Listener> listener(new Listener(fd, socketPath));
    // The thread uses a raw pointer, which stays valid because the destructor joins before the
    // members go.
    listener->thread = std::thread([raw = listener.get()] { raw->Run(); });
    return listener;
}

DeepLinkSource::Listener::Listener(int fd_, std::string path_) : fd(fd_), path(std::move(path_)) {}

DeepLinkSource::Listener::~Listener() {
    // The flag must be set before the join, or Run would never return. The descriptor is closed
    // only once the thread has stopped using it.
    stopping = true;
    if (thread.joinable()) thread.join();
    ::close(fd);
    ::unlink(path.c_str());
}

void DeepLinkSource::Listener::Run() {
    while (!stopping) {
        pollfd waiting{fd, POLLIN, 0};
        // The 50 ms limit lets the loop notice stopping even when nobody connects.
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const int peer = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) continue;
        // Only this user's own processes may hand links over.
        ucred credentials{};
        socklen_t length = sizeof(credentials);
        if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || credentials.uid != ::getuid()) {
            ::close(peer);
            MainThread::Post([] { Log::Warning("A link from another user was refused"); });
            continue;
        }
        std::string url;
        char buffer[512];
        bool tooLong = false;
        // Data does not reset idle, so a peer gets 20 silent waits of 50 ms, about one second in
        // total, before reading ends.
        for (int idle = 0; idle < 20 && !stopping;) {
            pollfd readable{peer, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0) {
                ++idle;
                continue;
            }
            const ssize_t n = ::recv(peer, buffer, sizeof(buffer), 0);
            // Zero means the sender closed its end, which marks the end of the link.
            if (n <= 0) break;
            url.append(buffer, static_cast<std::size_t>(n));
            // Checked after each append, so url never grows beyond 4096 + 512 = 4608 bytes.
            if (url.size() > MAX_LINK_BYTES) {
                tooLong = true;
                break;
            }
        }
        ::close(peer);
        if (tooLong) {
            MainThread::Post([] { Log::Warning("A link longer than the limit was refused"); });
        } else if (!url.empty()) {
            Deliver(std::move(url));
        }
    }
}

}  // namespace engine
