// A program a test starts and owns for the test's life: a daemon (an X server, a window manager,
// a compositor, a session bus, a sound server) or a tool whose answer the test reads. Every wait
// has a bound, so a child that never answers fails the test instead of hanging it, and whatever
// was started is ended when its owner goes: asked to end (SIGTERM), and killed when it stays past
// a bound. Qt-free, with POSIX spawn and pipes, so that a test reading a child's output keeps its
// own timing whatever an event loop does meanwhile. Header-only.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

// Calls `condition` until it holds, with `pause` between the tries; false when `bound` passes
// first.
inline bool AwaitWithin(const std::function<bool()>& condition, std::chrono::milliseconds bound,
                        const std::function<void()>& pause) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        pause();
    }
    return true;
}

class ChildProcess {
public:
    // Where the child's standard output goes. Its standard input is empty and its standard error
    // goes nowhere: a pipe nobody reads would stop it once full.
    enum class Output { Pipe, Discard, Inherit };

    // How long Stop() gives the child to end before it is killed, and the kill to take.
    static constexpr std::chrono::milliseconds StopBound{5000};

    ChildProcess() = default;
    ChildProcess(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, Output output) {
        Start(arguments, environment, output);
    }
    ~ChildProcess() {
        Stop();
        CloseOutput();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // This process's environment, "NAME=value" each, for a child that inherits it.
    static std::vector<std::string> ThisEnvironment() {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            environment.emplace_back(*variable);
        }
        return environment;
    }

    // `environment` with `name` set to `value`, in place of any value it had.
    static std::vector<std::string> WithVariable(std::vector<std::string> environment,
                                                 const std::string& name,
                                                 const std::string& value) {
        std::erase_if(environment, [&name](const std::string& variable) {
            return variable.starts_with(name + '=');
        });
        environment.push_back(name + '=' + value);
        return environment;
    }

    // Starts arguments[0], looked up in this process's PATH, with `environment` as its whole
    // environment; false when it cannot be started. A child started before is stopped first.
    bool Start(const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, Output output) {
        Stop();
        CloseOutput();
        if (arguments.empty()) {
            return false;
        }
        int pipeEnds[2];
        if (output == Output::Pipe && pipe2(pipeEnds, O_CLOEXEC) != 0) {
            return false;
        }
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& variable : environment) {
            envp.push_back(const_cast<char*>(variable.c_str()));
        }
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (output == Output::Pipe) {
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        } else if (output == Output::Discard) {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        }
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // A daemon starts with every signal at its default and none blocked, whatever this
        // test program ignores or blocks.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t mask;
        sigfillset(&mask);
        posix_spawnattr_setsigdefault(&attributes, &mask);
        sigemptyset(&mask);
        posix_spawnattr_setsigmask(&attributes, &mask);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

        pid_t pid = 0;
        const int failed =
            posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (output == Output::Pipe) {
            close(pipeEnds[1]);
            if (failed != 0) {
                close(pipeEnds[0]);
            } else {
                output_ = pipeEnds[0];
            }
        }
        if (failed != 0) {
            return false;
        }
        pid_ = pid;
        return true;
    }

    // Whether Start() succeeded and Stop() has not been called since, even if the child ended.
    bool Started() const { return pid_.has_value(); }

    // Whether the child still runs; one that ended is waited for here.
    bool Running() {
        if (!pid_.has_value() || reaped_) {
            return false;
        }
        const pid_t done = waitpid(*pid_, nullptr, WNOHANG);
        reaped_ = done == *pid_ || (done < 0 && errno == ECHILD);
        return !reaped_;
    }

    // Sends `signal` to the child while it runs.
    void Signal(int signal) {
        if (Running()) {
            kill(*pid_, signal);
        }
    }

    // The read end of the child's standard output (Output::Pipe), owned here: it stays open after
    // Stop(), so that what the child wrote can still be read, until the next Start() or the end
    // of this object.
    std::optional<int> OutputDescriptor() const { return output_; }

    // The first line the child writes (Output::Pipe), without its end; nothing when its output
    // ends or `bound` passes first. What came after the line is kept for ReadAll().
    std::optional<std::string> AwaitLine(std::chrono::milliseconds bound) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        for (;;) {
            const std::size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return line;
            }
            if (ReadSome(deadline) != Read::More) {
                return std::nullopt;
            }
        }
    }

    // Everything the child writes until its output ends (Output::Pipe); nothing when `bound`
    // passes first.
    std::optional<std::string> ReadAll(std::chrono::milliseconds bound) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        for (;;) {
            switch (ReadSome(deadline)) {
            case Read::More:
                break;
            case Read::Ended:
                return std::exchange(pending_, std::string());
            case Read::TimedOut:
                return std::nullopt;
            }
        }
    }

    // Calls `condition` until it holds, with `pause` between the tries; false when `bound`
    // passes or the child ends first.
    bool Await(const std::function<bool()>& condition, std::chrono::milliseconds bound,
               const std::function<void()>& pause = PauseBriefly) {
        bool held = false;
        AwaitWithin(
            [&] {
                held = condition();
                return held || !Running();
            },
            bound, pause);
        return held;
    }

    // Asks the child to end (SIGTERM) and waits up to `bound`; kills it when it stays, and waits
    // up to `bound` again. A child that outlasts even that is left behind rather than the test.
    void Stop(std::chrono::milliseconds bound = StopBound) {
        if (Running()) {
            kill(*pid_, SIGTERM);
            if (!Reap(bound)) {
                kill(*pid_, SIGKILL);
                Reap(bound);
            }
        }
        pid_.reset();
        reaped_ = false;
    }

    static void PauseBriefly() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

private:
    enum class Read { More, Ended, TimedOut };

    Read ReadSome(std::chrono::steady_clock::time_point deadline) {
        if (!output_.has_value()) {
            return Read::Ended;
        }
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return Read::TimedOut;
            }
            pollfd ready{*output_, POLLIN, 0};
            const int polled = poll(&ready, 1, int(left.count()));
            if (polled < 0 && errno == EINTR) {
                continue;
            }
            if (polled <= 0) {
                return polled == 0 ? Read::TimedOut : Read::Ended;
            }
            char buffer[4096];
            const ssize_t count = read(*output_, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                return Read::Ended;
            }
            pending_.append(buffer, std::size_t(count));
            return Read::More;
        }
    }

    // Waits up to `bound` for the child to end; true once it has.
    bool Reap(std::chrono::milliseconds bound) {
        return AwaitWithin([this] { return !Running(); }, bound,
                           [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
    }

    void CloseOutput() {
        if (output_.has_value()) {
            close(*output_);
            output_.reset();
        }
        pending_.clear();
    }

    // The child, from its start until Stop().
    std::optional<pid_t> pid_;
    // The child ended and was waited for: its id may already belong to another process.
    bool reaped_ = false;
    std::optional<int> output_;
    // Read from the output and not yet handed out.
    std::string pending_;
};
