// A PulseAudio server of the test's own, with one null sink whose monitor a recorder can listen
// to: what the game plays is recorded sample for sample, on machines without any sound hardware.
// The server lives in a temporary folder (its own runtime and home folders), never meets the
// user's server, and is killed with this object. Programs reach it through PULSE_SERVER, which
// the constructor sets for the test process and its children. The sink is suspended after a
// second without a stream that plays, as a desktop's server suspends a sound card. Where
// RONDARA_OTHER_SOUND_SERVER names a server the sound bench started (PipeWire's pulse server),
// that one is listened to instead, and is neither started, paused nor stopped here.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"

class MonitorRecorder;

class PrivateSoundServer {
public:
    // The sink's format: what the game's sounds are recorded in, so nothing is resampled.
    static constexpr int Rate = 22050;
    static constexpr const char* SinkName = "cues";

    // Starts the server, its sink playing at `sinkRate` with `sinkChannels`, and waits until it
    // answers and plays with little latency; Ready() tells whether it does.
    explicit PrivateSoundServer(int sinkRate = Rate, int sinkChannels = 1);
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    bool Ready() const { return ready_; }
    // What went wrong when not Ready().
    const std::string& Problem() const { return problem_; }
    // "unix:<socket>", as PULSE_SERVER takes it.
    const std::string& Address() const { return address_; }

    // Ends the server, and starts it again on the same socket, as a restart of the desktop's
    // server would. Start() waits as the constructor does and sets Ready().
    void StopServer();
    void Start();
    // Stops the server where it stands (SIGSTOP) and lets it go on again, as a machine that
    // stalls it, or a socket-activated server that is slow to start, would. It keeps its socket
    // and takes connections meanwhile, but answers nothing.
    void Pause(bool paused);
    // When the server's socket took a connection again in the last Start().
    std::chrono::steady_clock::time_point Answered() const { return answered_; }
    // Whether the server's own recorder keeps the sink from being suspended (it does from the
    // start).
    void KeepSinkAwake(bool awake);
    // The sink's state as pactl tells it: "RUNNING", "IDLE", "SUSPENDED", or empty.
    std::string SinkState() const;

private:
    int sinkRate_;
    int sinkChannels_;
    std::string folder_;
    std::string address_;
    // A server the bench started (RONDARA_OTHER_SOUND_SERVER): not started or stopped here.
    bool otherServer_ = false;
    ChildProcess server_;
    bool ready_ = false;
    std::chrono::steady_clock::time_point answered_;
    std::string problem_;
    // A null sink left alone renders two seconds ahead, and a stream that comes later is heard
    // only once those two seconds have passed. A recorder asking for 5 ms from the start keeps
    // the sink rendering in small steps, as a sound card would.
    std::unique_ptr<MonitorRecorder> pacer_;
};

// What the sink played, as mono 16-bit samples at PrivateSoundServer::Rate, and when: sample i left
// the sink at origin + i / Rate on the steady clock.
struct Recording {
    std::vector<float> samples;
    std::chrono::steady_clock::time_point origin;
};

// Records the sink's monitor with parec from construction until Stop().
class MonitorRecorder {
public:
    explicit MonitorRecorder(const PrivateSoundServer& server);
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    bool Started() const { return recorder_.Started(); }
    Recording Stop();

private:
    void Read(int pipe);

    // Stopped before the reader is joined; its output stays open until the reader has read it to
    // the end.
    ChildProcess recorder_;
    std::thread reader_;
    std::vector<char> bytes_;
    // The earliest moment the first sample can have left the sink: each read gives an upper
    // bound, arrival time minus the playing time of everything read so far.
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::time_point::max();
};
