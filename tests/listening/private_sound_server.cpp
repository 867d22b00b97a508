// The programs are started as ChildProcess, without Qt, and the recording read on a thread of its
// own, so that reading it keeps its own timing, whatever the test's event loop does meanwhile.
#include "tests/listening/private_sound_server.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

// A single connect to the socket is the whole test: nothing is sent or read, so a server that
// listens counts as answering even before it handles a request. A failed socket() leaves -1, on
// which connect() fails too, and the caller tries again with a new descriptor.
bool Answers(const std::string& socketPath) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was zeroed and the last byte is never written, so the path stays terminated.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    const bool connected =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return connected;
}

} // namespace

PrivateSoundServer::PrivateSoundServer(int sinkRate, int sinkChannels)
    : sinkRate_(sinkRate), sinkChannels_(sinkChannels) {
    // mkdtemp() replaces the X's in place, hence an array that can be written and not a pointer to
    // the literal.
    char folder[] = "/tmp/rondara-sound-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        problem_ = "no temporary folder";
        return;
    }
    folder_ = folder;
    // Start() hands both folders to the server as its runtime and home folders, so they are made
    // first.
    std::filesystem::create_directories(folder_ + "/run");
    std::filesystem::create_directories(folder_ + "/home");
    // The sound bench measures other servers too (PipeWire's pulse server): they are started by
    // the bench, with a sink of the same name, and only listened to here.
    const char* other = std::getenv("RONDARA_OTHER_SOUND_SERVER");
    // The 5 is the length of "unix:", which Start() cuts off again. A value of another form is
    // ignored, and a server of the test's own is started.
    otherServer_ = other != nullptr && std::strncmp(other, "unix:", 5) == 0;
    address_ = otherServer_ ? std::string(other) : "unix:" + folder_ + "/native";
    setenv("PULSE_SERVER", address_.c_str(), 1);
    Start();
}

// Clearing ready_ first means that each early return below leaves the object not ready, with the
// reason in problem_. The folder and the address stay as the constructor set them, which is what
// keeps the socket the same over a restart.
void PrivateSoundServer::Start() {
    ready_ = false;
    const std::string socketPath = address_.substr(5);
    const char* path = std::getenv("PATH");
    if (!otherServer_ &&
        !server_.Start({"pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1",
                        "--use-pid-file=no", "--disable-shm=yes",
                        std::string("--load=module-null-sink sink_name=") + SinkName +
                            " rate=" + std::to_string(sinkRate_) +
                            " channels=" + std::to_string(sinkChannels_) + " norewinds=1",
                        "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socketPath,
                        "--load=module-suspend-on-idle timeout=1"},
                       {"HOME=" + folder_ + "/home", "XDG_RUNTIME_DIR=" + folder_ + "/run",
                        "XDG_CONFIG_HOME=" + folder_ + "/home",
                        std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin")},
                       ChildProcess::Output::Inherit)) {
        problem_ = "pulseaudio could not be started; ./test.sh installs it";
        return;
    }
    const auto answers = [&socketPath] { return Answers(socketPath); };
    const auto bound = std::chrono::seconds(10);
    // There is no child process to wait on for the bench's server, so that one is polled by the
    // free function, with the same ten seconds.
    if (!(otherServer_ ? AwaitWithin(answers, bound, ChildProcess::PauseBriefly)
                       : server_.Await(answers, bound))) {
        problem_ = "pulseaudio did not answer";
        return;
    }
    // Taken before the recorder starts and the sink settles, so those 2.2 seconds don't count as
    // time the server was away.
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

// The recorder goes first, as it is a client of this server. SIGCONT comes before the stop because
// a process held by SIGSTOP acts on no signal but SIGKILL until it is continued.
void PrivateSoundServer::StopServer() {
    ready_ = false;
    pacer_.reset();
    Pause(false);
    server_.Stop();
}

// The kernel completes connections to a listening socket by itself, so Answers() can still be true
// while the server is paused.
void PrivateSoundServer::Pause(bool paused) {
    server_.Signal(paused ? SIGSTOP : SIGCONT);
}

// A second call with true keeps the running recorder. StopServer() therefore has to drop it, or a
// restart would keep one tied to the old server.
void PrivateSoundServer::KeepSinkAwake(bool awake) {
    if (!awake) {
        pacer_.reset();
    } else if (pacer_ == nullptr) {
        pacer_ = std::make_unique<MonitorRecorder>(*this);
    }
}

std::string PrivateSoundServer::SinkState() const {
    ChildProcess pactl({"pactl", "--server=" + address_, "list", "sinks", "short"},
                       {"LC_ALL=C", "PATH=/usr/bin:/bin"}, ChildProcess::Output::Pipe);
    const std::string output = pactl.ReadAll(std::chrono::seconds(10)).value_or(std::string());
    // "<index>\t<name>\t<driver>\t<format>\t<state>"
    const std::size_t state = output.rfind('\t');
    // No output within the ten seconds ends here as well, since an empty string has no tab.
    if (state == std::string::npos) {
        return {};
    }
    // "0\tcues\t...\tIDLE\n" gives "IDLE\n" here and "IDLE" after the trimming. If the word is all
    // blanks, the search gives npos, and npos + 1 is 0, so everything is erased.
    std::string word = output.substr(state + 1);
    word.erase(word.find_last_not_of(" \n") + 1);
    return word;
}

// The server is ended before its folder is removed, as its socket lies in there. The error code
// keeps remove_all() from throwing out of the destructor.
PrivateSoundServer::~PrivateSoundServer() {
    StopServer();
    unsetenv("PULSE_SERVER");
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

MonitorRecorder::MonitorRecorder(const PrivateSoundServer& server) {
    if (!recorder_.Start({"parec", "--server=" + server.Address(),
                          std::string("--device=") + PrivateSoundServer::SinkName + ".monitor",
                          "--raw", "--format=s16le", "--channels=1",
                          "--rate=" + std::to_string(PrivateSoundServer::Rate), "--latency-msec=5"},
                         ChildProcess::ThisEnvironment(), ChildProcess::Output::Pipe)) {
        return;
    }
    // The thread uses bytes_ and origin_, which are declared after it but are already initialised
    // when the constructor's body runs. It holds this object's address, one reason the class can't
    // be copied.
    reader_ = std::thread([this, end = *recorder_.OutputDescriptor()] { Read(end); });
}

MonitorRecorder::~MonitorRecorder() {
    Stop();
}

// Runs on the reader thread and fills bytes_ and origin_ without a lock, so others may read them
// only after the join in Stop().
void MonitorRecorder::Read(int pipe) {
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(pipe, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        // The time is taken before the bytes are stored, so that growing the vector doesn't count
        // as delay. With 4410 bytes read in all, 2205 samples or 100 ms have played, so the first
        // sample left the sink no later than 100 ms before now.
        const auto now = Clock::now();
        bytes_.insert(bytes_.end(), buffer, buffer + count);
        const auto played = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(double(bytes_.size() / 2) / PrivateSoundServer::Rate));
        // A read that comes late gives a later bound, so the minimum keeps the closest one.
        origin_ = std::min(origin_, now - played);
    }
}

Recording MonitorRecorder::Stop() {
    // The reader stops at the end of the output, which comes with the end of parec.
    recorder_.Stop();
    // A second call, such as the destructor's after a test's own, finds nothing to join and builds
    // the same recording from the bytes kept.
    if (reader_.joinable()) {
        reader_.join();
    }
    Recording recording;
    recording.origin = origin_;
    recording.samples.reserve(bytes_.size() / 2);
    // A single byte left over at the end is half a sample and is dropped.
    for (std::size_t i = 0; i + 1 < bytes_.size(); i += 2) {
        // The low byte comes first. The casts to uint8_t keep a negative char from filling the
        // high bits: bytes 0x00 and 0x80 give 0x8000, which is -32768 and becomes -1.0.
        const auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes_[i]) |
                                                 (static_cast<uint8_t>(bytes_[i + 1]) << 8));
        recording.samples.push_back(float(sample) / 32768.0f);
    }
    return recording;
}
