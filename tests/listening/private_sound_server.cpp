// Both programs are started with posix_spawn and their output read without Qt, so that reading the
// recording keeps its own timing, whatever the test's event loop does meanwhile.
#include "tests/listening/private_sound_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            int output) {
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
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

void Stop(pid_t& pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

bool Answers(const std::string& socketPath) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    const bool connected =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return connected;
}

} // namespace

PrivateSoundServer::PrivateSoundServer(int sinkRate, int sinkChannels)
    : sinkRate_(sinkRate), sinkChannels_(sinkChannels) {
    char folder[] = "/tmp/rondara-sound-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        problem_ = "no temporary folder";
        return;
    }
    folder_ = folder;
    std::filesystem::create_directories(folder_ + "/run");
    std::filesystem::create_directories(folder_ + "/home");
    // The sound bench measures other servers too (PipeWire's pulse server): they are started by
    // the bench, with a sink of the same name, and only listened to here.
    const char* other = std::getenv("RONDARA_OTHER_SOUND_SERVER");
    otherServer_ = other != nullptr && std::strncmp(other, "unix:", 5) == 0;
    address_ = otherServer_ ? std::string(other) : "unix:" + folder_ + "/native";
    setenv("PULSE_SERVER", address_.c_str(), 1);
    Start();
}

void PrivateSoundServer::Start() {
    ready_ = false;
    const std::string socketPath = address_.substr(5);
    const char* path = std::getenv("PATH");
    server_ =
        otherServer_
            ? 0
            : Spawn({"pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1",
                     "--use-pid-file=no", "--disable-shm=yes",
                     std::string("--load=module-null-sink sink_name=") + SinkName +
                         " rate=" + std::to_string(sinkRate_) +
                         " channels=" + std::to_string(sinkChannels_) + " norewinds=1",
                     "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socketPath,
                     "--load=module-suspend-on-idle timeout=1"},
                    {"HOME=" + folder_ + "/home", "XDG_RUNTIME_DIR=" + folder_ + "/run",
                     "XDG_CONFIG_HOME=" + folder_ + "/home",
                     std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin")},
                    -1);
    if (server_ < 0) {
        problem_ = "pulseaudio could not be started; ./test.sh installs it";
        return;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!Answers(socketPath)) {
        if (Clock::now() > deadline ||
            (server_ > 0 && waitpid(server_, nullptr, WNOHANG) == server_)) {
            problem_ = "pulseaudio did not answer";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    answered_ = Clock::now();
    KeepSinkAwake(true);
    if (!pacer_->Started()) {
        problem_ = "parec could not be started; ./test.sh installs it";
        return;
    }
    // Until the two seconds the sink rendered while idle have passed.
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    ready_ = true;
}

void PrivateSoundServer::StopServer() {
    ready_ = false;
    pacer_.reset();
    Pause(false);
    Stop(server_);
}

void PrivateSoundServer::Pause(bool paused) {
    if (server_ > 0) {
        kill(server_, paused ? SIGSTOP : SIGCONT);
    }
}

void PrivateSoundServer::KeepSinkAwake(bool awake) {
    if (!awake) {
        pacer_.reset();
    } else if (pacer_ == nullptr) {
        pacer_ = std::make_unique<MonitorRecorder>(*this);
    }
}

std::string PrivateSoundServer::SinkState() const {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return {};
    }
    const pid_t pactl = Spawn({"pactl", "--server=" + address_, "list", "sinks", "short"},
                              {"LC_ALL=C", "PATH=/usr/bin:/bin"}, pipeEnds[1]);
    close(pipeEnds[1]);
    std::string output;
    char buffer[512];
    for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, std::size_t(count));
    }
    close(pipeEnds[0]);
    if (pactl > 0) {
        waitpid(pactl, nullptr, 0);
    }
    // "<index>\t<name>\t<driver>\t<format>\t<state>"
    const std::size_t state = output.rfind('\t');
    if (state == std::string::npos) {
        return {};
    }
    std::string word = output.substr(state + 1);
    word.erase(word.find_last_not_of(" \n") + 1);
    return word;
}

PrivateSoundServer::~PrivateSoundServer() {
    StopServer();
    unsetenv("PULSE_SERVER");
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

MonitorRecorder::MonitorRecorder(const PrivateSoundServer& server) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return;
    }
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    recorder_ = Spawn({"parec", "--server=" + server.Address(),
                       std::string("--device=") + PrivateSoundServer::SinkName + ".monitor",
                       "--raw", "--format=s16le", "--channels=1",
                       "--rate=" + std::to_string(PrivateSoundServer::Rate), "--latency-msec=5"},
                      environment, pipeEnds[1]);
    close(pipeEnds[1]);
    if (recorder_ < 0) {
        close(pipeEnds[0]);
        return;
    }
    reader_ = std::thread([this, end = pipeEnds[0]] { Read(end); });
}

MonitorRecorder::~MonitorRecorder() {
    Stop();
}

void MonitorRecorder::Read(int pipe) {
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(pipe, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        const auto now = Clock::now();
        bytes_.insert(bytes_.end(), buffer, buffer + count);
        const auto played = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(double(bytes_.size() / 2) / PrivateSoundServer::Rate));
        origin_ = std::min(origin_, now - played);
    }
    close(pipe);
}

Recording MonitorRecorder::Stop() {
    if (recorder_ > 0) {
        kill(recorder_, SIGTERM);
        waitpid(recorder_, nullptr, 0);
        recorder_ = -1;
    }
    if (reader_.joinable()) {
        reader_.join();
    }
    Recording recording;
    recording.origin = origin_;
    recording.samples.reserve(bytes_.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes_.size(); i += 2) {
        const auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes_[i]) |
                                                 (static_cast<uint8_t>(bytes_[i + 1]) << 8));
        recording.samples.push_back(float(sample) / 32768.0f);
    }
    return recording;
}
