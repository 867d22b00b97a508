// The cues through the desktop's sound server, PulseAudio or PipeWire's pulse server, on one
// playback stream of libpulse's threaded main loop. A cue is written into the server's buffer
// whole, at once, right after the stream is flushed: nothing of ours has to keep up while it
// plays, so a busy machine cannot starve it. After a quiet time the stream is corked, so that the
// server can let the sound card sleep; the next cue uncorks it.
//
// The game never starts a server (PA_CONTEXT_NOAUTOSPAWN). When the server goes away, the output
// connects again in the background, waiting 1 s, then twice as long each time up to 30 s; cues
// that come meanwhile are dropped, never played late.
#pragma once

#include <pulse/pulseaudio.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "platform/sound/cue_output.h"

class PulseOutput final : public CueOutput {
public:
    // Connects to the server PULSE_SERVER or the client configuration names; null when none
    // answers with a working stream. `cues` must outlive the output. The desktop's mixer shows
    // the stream as `streamName` (UTF-8).
    static std::unique_ptr<PulseOutput> Connect(const CueList& cues, std::string streamName);
    ~PulseOutput() override;
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    void Play(int index) override;
    const char* Backend() const override { return "PulseAudio"; }
    void SetQuietTime(std::chrono::milliseconds quiet) override { quietMs_ = quiet.count(); }

private:
    enum class Start { Waiting, Ready, Failed };

    PulseOutput(const CueList& cues, std::string streamName);

    // All below run on the main loop's thread, or with its lock held before it runs.
    void Open();
    void Close();
    void RetryLater();
    void MakeStream();
    void StartCue(int index);
    void ArmQuietTimer();
    static void OnContextState(pa_context* context, void* self);
    static void OnStreamState(pa_stream* stream, void* self);
    static void OnMailbox(pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* self);
    static void OnQuiet(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);
    static void OnRetry(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);
    static void OnStartTimeout(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);

    const CueList& cues_;
    const std::string streamName_;
    CueMailbox mailbox_;
    std::atomic<long long> quietMs_{30000};
    pa_threaded_mainloop* mainloop_ = nullptr;
    pa_mainloop_api* api_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_io_event* mailboxEvent_ = nullptr;
    pa_time_event* quietTimer_ = nullptr;
    pa_time_event* retryTimer_ = nullptr;
    pa_time_event* startTimer_ = nullptr;
    std::chrono::seconds retryPause_{1};
    bool corked_ = false;
    Start start_ = Start::Waiting;
};
