// The cues through ALSA's default device, for systems without a sound server. A thread of its own
// keeps the device's buffer (about 100 ms) filled from the cue that plays, in non-blocking writes,
// waking every 10 ms only while a cue plays; a new cue drops what the buffer still holds (the
// cut-off) and starts. The device is never written ahead of the clock by more than the buffer,
// so a device that takes samples faster than it plays them (a file, the null device) still
// shows the cut-off where a sound card would.
//
// Where ALSA's default device is PulseAudio's plugin (an asoundrc written so), there is nothing to
// fall back to: the server did not answer, and the plugin could start one. Debian's own
// configuration makes the plugin the default only while a server runs.
#pragma once

#include <alsa/asoundlib.h>

#include <memory>
#include <thread>

#include "platform/sound/cue_output.h"

class AlsaOutput final : public CueOutput {
public:
    // Opens the default device; null when there is none that works. `cues` must outlive the
    // output.
    static std::unique_ptr<AlsaOutput> Open(const CueList& cues);
    ~AlsaOutput() override;
    AlsaOutput(const AlsaOutput&) = delete;
    AlsaOutput& operator=(const AlsaOutput&) = delete;

    void Play(int index) override;
    const char* Backend() const override { return "ALSA"; }

private:
    AlsaOutput(const CueList& cues, snd_pcm_t* device, snd_pcm_uframes_t buffer);
    void Run();

    const CueList& cues_;
    CueMailbox mailbox_;
    snd_pcm_t* device_;
    snd_pcm_uframes_t buffer_;
    std::thread thread_;
};
