// The audio device the sound effects play on, through SDL. Opening it picks the first audio driver
// of SDL's own order that works (PipeWire, PulseAudio, ALSA, ...), never the "disk" or "dummy"
// driver that an SDL_AUDIODRIVER left in the environment for some other program could otherwise
// choose: the one would write the sounds into a file in the player's folder, the other swallow
// them. The device is opened once and its stream started at once, so the first cue does not pay
// for waking the sound server. Without any device the object simply stays closed: nothing is
// printed, nothing waits.
//
// SDL's audio is one per process, so only one AudioOutput may exist at a time.
#pragma once

#include <string>
#include <vector>

class AudioOutput {
public:
    // The sample rate and channels the device is asked for; the sounds are recorded that way. A
    // device that wants another rate or channel count gets it, and SDL converts.
    static constexpr int RequestedRate = 22050;
    static constexpr int RequestedChannels = 1;
    // Samples per buffer: 1024 at 22050 Hz are 46 ms. Half of that kept the cue within 25 ms of
    // the click, but a busy machine then let the stream run dry now and then, a gap in the cue.
    static constexpr int BufferSamples = 1024;

    // The drivers SDL was built with, in its order of preference, without "disk" and "dummy".
    static std::vector<std::string> RealDrivers();

    // Opens the device on the first of `drivers` that works, with one mixing channel. Tests pass
    // {"dummy"} to play without a sound server.
    explicit AudioOutput(const std::vector<std::string>& drivers = RealDrivers());
    // Stops the sound, closes the device and shuts SDL down, so that no audio thread outlives
    // the owner.
    ~AudioOutput();

    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool IsOpen() const { return open_; }
    // The driver that opened the device, empty while closed.
    const std::string& Driver() const { return driver_; }

private:
    bool open_ = false;
    std::string driver_;
};
