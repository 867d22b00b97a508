// What the sound player hands its cues to: an output that plays the cues on a thread of its own,
// one at a time. The player's thread only posts the cue's number and the moment of its click into
// a non-blocking pipe (CueMailbox), so a click never waits for the sound library, its lock, the
// server or the device. The output keeps track of which cue it sent to the device last and how
// long that lasts, which is all a caller can know about what is sounding.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

// One cue's samples: signed 16 bits, mono, at CueRate.
using CueSamples = std::vector<std::int16_t>;
// The player's cues, in a list whose size is fixed once the outputs exist. A cue is decoded on
// the player's thread before its number is first posted and never changes after, so an output's
// thread reads only what is complete.
using CueList = std::vector<CueSamples>;
inline constexpr int CueRate = 22050;

// A cue heard later than this after its click is worse than none: it is dropped.
inline constexpr std::chrono::milliseconds CueLateLimit{100};

// The steady clock in nanoseconds, the unit the mailbox carries the clicks' moments in.
std::int64_t CueClockNow();

// The last moment (CueClockNow()) at which a cue clicked at `clicked` may still start.
constexpr std::int64_t CueDeadline(std::int64_t clicked) {
    return clicked + std::chrono::nanoseconds(CueLateLimit).count();
}

// The rule every output drops its cues by: a cue is too late to start once `now` is past its
// deadline; at the deadline itself it still starts.
constexpr bool CueTooLate(std::int64_t clicked, std::int64_t now) {
    return now > CueDeadline(clicked);
}

// The pipe from the player's thread to an output's thread. Post() never blocks: when the pipe is
// full (hundreds of cues the output has not taken yet), the cue is dropped.
class CueMailbox {
public:
    // A number no cue has: tells the output's thread to end.
    static constexpr int Stop = 255;
    static constexpr int MaxCues = 255;

    struct Letter {
        int cue = -1;             // -1 when nothing came
        std::int64_t clicked = 0; // CueClockNow() at the click
    };

    CueMailbox();
    ~CueMailbox();
    CueMailbox(const CueMailbox&) = delete;
    CueMailbox& operator=(const CueMailbox&) = delete;

    bool Valid() const { return readEnd_ >= 0; }
    // The end the output's thread waits on for reading.
    int ReadEnd() const { return readEnd_; }
    void Post(int cue, std::int64_t clicked = CueClockNow()) const;
    // Everything posted since the last call; only the newest counts, as each cue cuts off the one
    // before. Its cue is Stop when Stop is among them.
    Letter TakeNewest() const;

private:
    int readEnd_ = -1;
    int writeEnd_ = -1;
};

class CueOutput {
public:
    virtual ~CueOutput() = default;

    // Plays cue `index` of the list the output was made with, cutting off the one still sounding.
    // Never blocks.
    virtual void Play(int index) = 0;
    // The way the output reaches the speakers now ("PulseAudio", "ALSA"), empty while it has
    // none; for tests.
    virtual const char* Backend() const = 0;
    // How long the output stays ready after the last cue before it lets the device sleep.
    virtual void SetQuietTime(std::chrono::milliseconds) {}

    // The cue sent to the device last while it may still be sounding, -1 when none is.
    int Sounding() const;

    // Called by the thread that handed cue `index` of `frames` samples to the device.
    void NoteStarted(int index, std::size_t frames);

    // How many cues were dropped because they came too late or the server stalled; for the
    // bench, which tells why a cue was not heard.
    int Dropped() const { return dropped_; }
    void NoteDropped() { ++dropped_; }

private:
    // Written by the thread that plays the cues (libpulse's loop or AlsaOutput's thread), read by
    // the player's thread: atomics, each on its own; no lock orders them with anything else.
    std::atomic<int> dropped_{0};
    std::atomic<int> sounding_{-1};
    std::atomic<std::int64_t> soundingUntil_{0};
};

// The samples that replace a cue cut off at sample `cutAt` of `old` by `next`: the next cue whole,
// from its first sample, with the old one's continuation fading out beneath its first few
// milliseconds, so that the cut-off makes no step of its own.
CueSamples CrossFade(const CueSamples& old, std::size_t cutAt, const CueSamples& next);
