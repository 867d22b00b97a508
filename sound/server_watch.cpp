// The socket is tried with a non-blocking connect() that is closed at once: it tells a server
// that is there from a file left behind, even when the server is stopped and answers nothing.
#include "sound/server_watch.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The first address of PULSE_SERVER's list, or the runtime folder's socket; empty when the server
// is not named by a socket path.
std::string SocketPathFromEnvironment() {
    if (const char* servers = std::getenv("PULSE_SERVER"); servers != nullptr && *servers != 0) {
        std::string first(servers);
        first = first.substr(0, first.find_first_of(" \t"));
        if (!first.empty() && first.front() == '{') {
            // "{machine id}address": the address holds only on that machine; ours is as good.
            const std::size_t close = first.find('}');
            first = close == std::string::npos ? std::string() : first.substr(close + 1);
        }
        if (first.rfind("unix:", 0) == 0) {
            first = first.substr(5);
        }
        return !first.empty() && first.front() == '/' ? first : std::string();
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && *runtime == '/' ? std::string(runtime) + "/pulse/native"
                                                 : std::string();
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

ServerWatch::ServerWatch() : socket_(SocketPathFromEnvironment()) {
    if (socket_.empty() || socket_.size() >= sizeof(sockaddr_un::sun_path)) {
        socket_.clear();
        return;
    }
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    Watch();
}

ServerWatch::~ServerWatch() {
    if (inotify_ >= 0) {
        close(inotify_);
    }
}

void ServerWatch::Watch() {
    if (inotify_ < 0) {
        return;
    }
    // The socket's folder, or the nearest one above it that exists.
    std::string folder = socket_;
    do {
        folder.resize(folder.rfind('/'));
    } while (!folder.empty() && !IsFolder(folder));
    if (folder.empty()) {
        folder.push_back('/');
    }
    if (folder == watched_ && watch_ >= 0) {
        return;
    }
    if (watch_ >= 0) {
        inotify_rm_watch(inotify_, watch_);
    }
    watched_ = folder;
    watch_ = inotify_add_watch(inotify_, folder.c_str(),
                               IN_CREATE | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF |
                                   IN_ONLYDIR);
}

bool ServerWatch::Rearm() {
    if (inotify_ < 0) {
        return false;
    }
    // Only names on the way to the socket matter: a folder such as /tmp changes all the time.
    const std::string ahead = socket_.substr(watched_ == "/" ? 1 : watched_.size() + 1);
    const std::string next = ahead.substr(0, ahead.find('/'));
    bool concerns = false;
    alignas(inotify_event) char events[4096];
    for (;;) {
        const ssize_t count = read(inotify_, events, sizeof events);
        if (count <= 0) {
            break;
        }
        for (ssize_t at = 0; at < count;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            concerns = concerns || event->len == 0 || next == event->name ||
                       (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    if (concerns) {
        if ((access(watched_.c_str(), F_OK) != 0)) {
            watch_ = -1; // the kernel dropped the watch with its folder
        }
        Watch();
    }
    return concerns;
}

ServerWatch::Socket ServerWatch::Look() const {
    if (socket_.empty()) {
        return Socket::Unknown;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return Socket::Unknown;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socket_.c_str(), socket_.size());
    const int result = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int error = errno;
    close(fd);
    if (result == 0 || error == EAGAIN || error == EINPROGRESS) {
        return Socket::Accepts; // EAGAIN: its queue is full, so it is there but busy
    }
    return error == ENOENT || error == ENOTDIR ? Socket::Absent : Socket::Refuses;
}
