// The cues through ALSA's default device, for systems without a sound server. A thread of its own
// opens the device, then keeps its buffer (about 100 ms) filled from the cue that plays, in
// non-blocking writes, waking every 10 ms only while a cue plays. A new cue drops what the buffer
// still holds and starts at once, the old one fading out beneath its first milliseconds (the
// cut-off). The device is never written ahead of the clock by more than the buffer, so a device
// that takes samples faster than it plays them (a file, the null device) still shows the cut-off
// where a sound card would.
//
// The output is made only where no sound server answers, and libasound is loaded only then. Where
// ALSA's default device is written as PulseAudio's plugin (an asoundrc), it stays closed: the
// plugin would wait on the server that did not answer, or start one.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "sound/alsa_library.h"
#include "sound/cue_output.h"

class AlsaOutput {
public:
    // Starts the thread that opens the default device; never waits for it. `owner` is told of
    // every cue started, `open` whether the device is open; all three must outlive the output.
    static std::unique_ptr<AlsaOutput> Start(const CueList& cues, CueOutput& owner,
                                             std::atomic<bool>& open);
    ~AlsaOutput();
    AlsaOutput(const AlsaOutput&) = delete;
    AlsaOutput& operator=(const AlsaOutput&) = delete;

    void Post(const CueMailbox::Letter& letter) { mailbox_.Post(letter.cue, letter.clicked); }

private:
    AlsaOutput(const CueList& cues, CueOutput& owner, std::atomic<bool>& open)
        : cues_(cues), owner_(owner), open_(open) {}
    void Run();
    void Play(const AlsaLibrary& alsa, snd_pcm_t* device, snd_pcm_uframes_t buffer);

    const CueList& cues_;
    // Told from the output's thread of each cue started or dropped; its counters are atomics.
    CueOutput& owner_;
    // Posted into by the owner's thread, read by the output's thread: a pipe, no lock.
    CueMailbox mailbox_;
    // Set and cleared by the output's thread; the owner reads it from its own threads.
    std::atomic<bool>& open_;
    std::thread thread_;
};
