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
// dropped (the last one plays if the stream gets ready within its 100 ms). The game never starts a
// server (PA_CONTEXT_NOAUTOSPAWN). While the server is away the output watches for its socket
// (ServerWatch) and connects again as soon as it is back, whether it went away or was never there.
// Where no server was found since the start, the cues go to ALSA's default device (AlsaOutput)
// until one appears; ALSA is never opened while a server's socket takes connections, since ALSA's
// default device then leads to that server. A cue is written only once the server has answered a
// question asked after its click, since a stopped server plays what reached its socket when it goes
// on, before any flush behind it. A server that has not answered 100 ms after a click, nor within
// 20 ms more given to read an answer that came meanwhile, counts as stalled: that cue is dropped,
// the server's buffer flushed, and new cues are dropped until it answers again.
#pragma once

#include <pulse/pulseaudio.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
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
    // A question to the server (a request for the stream's timing) asked after a cue's click. The
    // server answers its questions in order; each is watched on its own until its answer, as an
    // answer to an older one says nothing of a cue written after it.
    struct Question {
        std::int64_t clicked = 0; // CueClockNow() at the click of the cue it was asked for
        // The server did not answer in time and everything written before was flushed: the
        // answer, when it comes, is only counted.
        bool givenUp = false;
    };

    PulseOutput(const CueList& cues, std::string streamName);

    // All below run on the main loop's thread, or with its lock held before it runs.
    void Open();
    void Close();
    void AfterLoss();
    void RetryIn(std::chrono::milliseconds pause);
    void MakeStream();
    void ReceiveCue(const CueMailbox::Letter& letter);
    void WriteAtOnce(const CueMailbox::Letter& letter);
    void Splice(const CueMailbox::Letter& letter);
    void AskWhereServerReads(pa_stream_success_cb_t onAnswer, std::int64_t clicked);
    void WatchOldestQuestion();
    const Question* Watched() const;
    void ArmQuietTimer();
    // Whether a cue waits for the server to tell where it reads.
    bool Asking() const { return untilAnswered_.has_value(); }
    bool StreamReady() const;
    bool MaySound() const;
    static void OnContextState(pa_context* context, void* self);
    static void OnStreamState(pa_stream* stream, void* self);
    static void OnMailbox(pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* self);
    static void OnWatch(pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* self);
    static void OnQuiet(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);
    static void OnRetry(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);
    static void OnAnswerOverdue(pa_mainloop_api*, pa_time_event*, const struct timeval*,
                                void* self);
    static void OnAnswer(pa_stream* stream, int success, void* self);
    static void OnPosition(pa_stream* stream, int success, void* self);

    const CueList& cues_;
    const std::string streamName_;
    // Posted into by the game's thread (Play()), read by the loop's thread: a pipe, no lock.
    CueMailbox mailbox_;
    ServerWatch watch_;
    // Written by the game's thread (SetQuietTime()), read by the loop's thread when it arms the
    // quiet timer: an atomic, as a new value only needs to count from the next cue on.
    std::atomic<long long> quietMs_{30000};
    // Written by the loop's thread, read by the game's thread (Backend()): an atomic.
    std::atomic<bool> serverReady_{false};
    // Written by AlsaOutput's thread, read by the game's thread (Backend()): an atomic.
    std::atomic<bool> alsaOpen_{false};

    // From here on the loop thread's own: the game's thread touches them only before the loop
    // runs, and in Start() and the destructor under the loop's lock.
    pa_threaded_mainloop* mainloop_ = nullptr;
    pa_mainloop_api* api_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_io_event* mailboxEvent_ = nullptr;
    pa_io_event* watchEvent_ = nullptr;
    pa_time_event* quietTimer_ = nullptr;
    pa_time_event* retryTimer_ = nullptr;
    pa_time_event* answerTimer_ = nullptr;
    std::chrono::milliseconds retryPause_{100};
    bool corked_ = false;
    // Once a server was reached, ALSA is not used again: its default device would lead there.
    bool everConnected_ = false;
    std::unique_ptr<AlsaOutput> alsa_;
    // A cue that came while the stream was not ready yet; played if the stream gets ready in time.
    std::optional<CueMailbox::Letter> untilReady_;
    // What was written last, exactly as written: the stream's write index is its end.
    const CueSamples* written_ = nullptr;
    CueSamples mixed_;
    std::int64_t writtenAt_ = 0;
    // The cue waiting for the server's answer to where it reads. Dropped when the server stalls,
    // though that question is still out.
    std::optional<CueMailbox::Letter> untilAnswered_;
    // The questions the server has not answered yet, oldest first.
    std::deque<Question> unanswered_;
    // The overdue timer has already let the loop read once more what came meanwhile.
    bool lookedAgain_ = false;
    // The server let a question go unanswered past its cue's deadline; new cues are dropped until
    // it answers one.
    bool stalled_ = false;
};
