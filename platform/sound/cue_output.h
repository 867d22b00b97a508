// What the sound player hands its cues to: an output that holds the decoded cues and plays one of
// them at a time on a thread of its own. The player's thread only posts the cue's number into a
// non-blocking pipe (CueMailbox), so a click never waits for the sound library, its lock or the
// device. The output keeps track of which cue it sent to the device last and how long that lasts,
// which is all a caller can know about what is sounding.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

// One cue's samples: signed 16 bits, mono, at CueRate.
using CueSamples = std::vector<std::int16_t>;
using CueList = std::vector<CueSamples>;
inline constexpr int CueRate = 22050;

// The pipe from the player's thread to the output's thread. Post() never blocks: when the pipe is
// full (hundreds of cues the output has not taken yet), the cue is dropped.
class CueMailbox {
public:
    // A number no cue has: tells the output's thread to end.
    static constexpr int Stop = 255;
    static constexpr int MaxCues = 255;

    CueMailbox();
    ~CueMailbox();
    CueMailbox(const CueMailbox&) = delete;
    CueMailbox& operator=(const CueMailbox&) = delete;

    bool Valid() const { return readEnd_ >= 0; }
    // The end the output's thread waits on for reading.
    int ReadEnd() const { return readEnd_; }
    void Post(int number) const;
    // Everything posted since the last call; only the newest counts, as each cue cuts off the one
    // before. Returns -1 when nothing came, Stop when Stop is among them.
    int TakeNewest() const;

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
    // The name of the way the output reaches the speakers ("PulseAudio", "ALSA"), for tests.
    virtual const char* Backend() const = 0;
    // How long the output stays ready after the last cue before it lets the device sleep.
    virtual void SetQuietTime(std::chrono::milliseconds) {}

    // The cue sent to the device last while it may still be sounding, -1 when none is.
    int Sounding() const;

protected:
    // Called by the output's thread once it handed cue `index` of `frames` samples to the device.
    void NoteStarted(int index, std::size_t frames);

private:
    std::atomic<int> sounding_{-1};
    std::atomic<std::int64_t> soundingUntil_{0};
};
