// Where the sound server's socket is, whether it takes connections, and an inotify descriptor that
// becomes readable when something appears on the way to it. While the server is away the output
// waits on that descriptor and costs nothing; the server's new socket wakes it at once. The
// socket is the one PULSE_SERVER names, else the runtime folder's "pulse/native", where libpulse
// looks first. A server named otherwise (a TCP address, the client configuration's
// default-server) cannot be watched: Fd() is then -1 and the output tries again on a timer.
#pragma once

#include <string>

class ServerWatch {
public:
    enum class Socket {
        Unknown, // nothing to look at
        Absent,  // no socket file
        Refuses, // a socket file nobody listens on: a server that ended without cleaning up
        Accepts, // someone listens, whether or not it answers
    };

    ServerWatch();
    ~ServerWatch();
    ServerWatch(const ServerWatch&) = delete;
    ServerWatch& operator=(const ServerWatch&) = delete;

    // Readable when the socket's folder, or the nearest folder on the way to it, changes; -1 when
    // there is nothing to watch.
    int Fd() const { return inotify_ >= 0 && watch_ >= 0 ? inotify_ : -1; }
    const std::string& SocketPath() const { return socket_; }

    // Takes what woke Fd() and moves the watch as deep towards the socket as the folders now go.
    // True when the change may concern the socket.
    bool Rearm();
    // Tries the socket without waiting and without saying anything to the server.
    Socket Look() const;

private:
    void Watch();

    std::string socket_;
    int inotify_ = -1;
    int watch_ = -1;
    std::string watched_;
};
