// The cues through the desktop's sound server, PulseAudio or PipeWire's pulse server, on one
// playback stream of libpulse's threaded main loop. A cue is written into the server's buffer
// whole, at once: nothing of ours has to keep up while it plays, so a busy machine cannot starve
// it. A cue that cuts off one still in the server's buffer is written a few milliseconds ahead of
// what the server has read, with the old cue fading out beneath its start, so the cut-off makes
// no click. After a quiet time the stream is corked, so that the server can let the sound card
// sleep; the next cue uncorks it.
//
// Nothing here waits for the server on the game's thread: connecting, every reconnect and the
// fallback happen on the main loop's thread, and cues that come while there is no server are
// dropped. The game never starts a server (PA_CONTEXT_NOAUTOSPAWN). While the server is away the
// output watches for its socket (ServerWatch) and connects again as soon as it is back, whether
// it went away or was never there. Where no server was found since the start, the cues go to
// ALSA's default device (AlsaOutput) until one appears; ALSA is never opened while a server's
// socket takes connections, since ALSA's default device then leads to that server. A cue is written
// only once the server has answered a question asked after its click, since a stopped server
// plays what reached its socket when it goes on, before any flush behind it. A server that does
// not answer within 100 ms of a click counts as stalled: that cue is dropped, the server's buffer
// flushed, and new cues are dropped until it answers again.
#pragma once

#include <pulse/pulseaudio.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "sound/alsa_output.h"
#include "sound/cue_output.h"
#include "sound/server_watch.h"

class PulseOutput final : public CueOutput {
public:
    // Starts the main loop's thread, which looks for the server; returns at once. Null only when
    // the thread cannot be started. `cues` must outlive the output. The desktop's mixer
    // shows the stream as `streamName` (UTF-8).
    static std::unique_ptr<PulseOutput> Start(const CueList& cues, std::string streamName);
    ~PulseOutput() override;
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    void Play(int index) override;
    const char* Backend() const override;
    void SetQuietTime(std::chrono::milliseconds quiet) override { quietMs_ = quiet.count(); }

private:
    PulseOutput(const CueList& cues, std::string streamName);

    // All below run on the main loop's thread, or with its lock held before it runs.
    void Open();
    void Close();
    void AfterLoss();
    void RetryIn(std::chrono::milliseconds pause);
    void MakeStream();
    void Take(const CueMailbox::Letter& letter);
    void WriteAtOnce(const CueMailbox::Letter& letter);
    void Splice(const CueMailbox::Letter& letter);
    void Ask(pa_stream_success_cb_t callback, std::int64_t clicked);
    void ArmLateTimer();
    void ArmQuietTimer();
    bool StreamReady() const;
    bool MaySound() const;
    static void OnContextState(pa_context* context, void* self);
    static void OnStreamState(pa_stream* stream, void* self);
    static void OnMailbox(pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* self);
    static void OnWatch(pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* self);
    static void OnQuiet(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);
    static void OnRetry(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);
    static void OnLate(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);
    static void OnAnswer(pa_stream* stream, int success, void* self);
    static void OnPosition(pa_stream* stream, int success, void* self);

    const CueList& cues_;
    const std::string streamName_;
    CueMailbox mailbox_;
    ServerWatch watch_;
    std::atomic<long long> quietMs_{30000};
    std::atomic<bool> serverReady_{false};
    std::atomic<bool> alsaOpen_{false};
    pa_threaded_mainloop* mainloop_ = nullptr;
    pa_mainloop_api* api_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_io_event* mailboxEvent_ = nullptr;
    pa_io_event* watchEvent_ = nullptr;
    pa_time_event* quietTimer_ = nullptr;
    pa_time_event* retryTimer_ = nullptr;
    pa_time_event* lateTimer_ = nullptr;
    std::chrono::milliseconds retryPause_{100};
    bool corked_ = false;
    // Once a server was reached, ALSA is not used again: its default device would lead there.
    bool everConnected_ = false;
    std::unique_ptr<AlsaOutput> alsa_;
    // A cue that came while the stream was not ready yet; played if the stream gets ready in time.
    CueMailbox::Letter waiting_;
    // What was written last, exactly as written: the stream's write index is its end.
    const CueSamples* written_ = nullptr;
    CueSamples mixed_;
    std::int64_t writtenAt_ = 0;
    // The cue waiting for the server's answer to the question asked after its click.
    CueMailbox::Letter pending_;
    // The clicks of the cues whose questions the server has not answered yet, oldest first (it
    // answers in order); 0 for a cue already flushed as stalled. Each question is watched on its
    // own: an answer to an older one says nothing of a cue written after it.
    std::deque<std::int64_t> unanswered_;
    bool lookedAgain_ = false;
    bool stalled_ = false;
};
