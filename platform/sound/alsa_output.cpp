// libasound's error handler is muted for the whole process before the first call: it prints on
// every failed open and every underrun, and the game says nothing on the terminal.
#include "platform/sound/alsa_output.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

constexpr unsigned kBufferMicroseconds = 100000;
constexpr int kFillEveryMs = 10;

extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Read as written, not expanded: expanding runs the configuration's functions, which look for
// sound cards and print when there are none.
bool DefaultIsPulsePlugin() {
    snd_config_t* definition = nullptr;
    snd_config_t* type = nullptr;
    const char* name = nullptr;
    return snd_config_update() >= 0 &&
           snd_config_search(snd_config, "pcm.default", &definition) >= 0 &&
           snd_config_search(definition, "type", &type) >= 0 &&
           snd_config_get_string(type, &name) >= 0 && std::strcmp(name, "pulse") == 0;
}

// S16 mono at the cues' rate, about 100 ms of buffer, started by the first sample written.
snd_pcm_t* OpenDevice(snd_pcm_uframes_t& buffer) {
    snd_pcm_t* device = nullptr;
    if (snd_pcm_open(&device, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        return nullptr;
    }
    snd_pcm_uframes_t period = 0;
    snd_pcm_sw_params_t* software = nullptr;
    const bool ready = snd_pcm_set_params(device, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                                          1, CueRate, 1, kBufferMicroseconds) >= 0 &&
                       snd_pcm_get_params(device, &buffer, &period) >= 0 &&
                       snd_pcm_sw_params_malloc(&software) >= 0 &&
                       snd_pcm_sw_params_current(device, software) >= 0 &&
                       snd_pcm_sw_params_set_start_threshold(device, software, 1) >= 0 &&
                       snd_pcm_sw_params(device, software) >= 0;
    snd_pcm_sw_params_free(software);
    if (!ready) {
        snd_pcm_close(device);
        return nullptr;
    }
    return device;
}

} // namespace

std::unique_ptr<AlsaOutput> AlsaOutput::Open(const CueList& cues) {
    snd_lib_error_set_handler(&IgnoreAlsaError);
    if (DefaultIsPulsePlugin()) {
        return nullptr;
    }
    snd_pcm_uframes_t buffer = 0;
    snd_pcm_t* device = OpenDevice(buffer);
    if (device == nullptr) {
        return nullptr;
    }
    std::unique_ptr<AlsaOutput> output(new AlsaOutput(cues, device, buffer));
    if (!output->mailbox_.Valid()) {
        return nullptr;
    }
    output->thread_ = std::thread(&AlsaOutput::Run, output.get());
    return output;
}

AlsaOutput::AlsaOutput(const CueList& cues, snd_pcm_t* device, snd_pcm_uframes_t buffer)
    : cues_(cues), device_(device), buffer_(buffer) {}

AlsaOutput::~AlsaOutput() {
    if (thread_.joinable()) {
        mailbox_.Post(CueMailbox::Stop);
        thread_.join();
    }
    snd_pcm_drop(device_);
    snd_pcm_close(device_);
}

void AlsaOutput::Play(int index) {
    mailbox_.Post(index);
}

void AlsaOutput::Run() {
    using Clock = std::chrono::steady_clock;
    const CueSamples* cue = nullptr;
    std::size_t written = 0;
    Clock::time_point started;
    for (;;) {
        pollfd mailbox{mailbox_.ReadEnd(), POLLIN, 0};
        poll(&mailbox, 1, cue != nullptr ? kFillEveryMs : -1);
        const int index = mailbox_.TakeNewest();
        if (index == CueMailbox::Stop) {
            return;
        }
        if (index >= 0 && index < int(cues_.size())) {
            snd_pcm_drop(device_);
            snd_pcm_prepare(device_);
            cue = &cues_[std::size_t(index)];
            written = 0;
            started = Clock::now();
            NoteStarted(index, cue->size());
        }
        if (cue == nullptr) {
            continue;
        }
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
        const std::size_t due =
            std::min(cue->size(), std::size_t(elapsed.count() * CueRate / 1000000) + buffer_);
        if (due > written) {
            const snd_pcm_sframes_t count =
                snd_pcm_writei(device_, cue->data() + written, due - written);
            if (count > 0) {
                written += std::size_t(count);
            } else if (count != -EAGAIN && snd_pcm_recover(device_, int(count), 1) < 0) {
                cue = nullptr; // the device is gone; the next cue tries again
            }
        }
        if (cue != nullptr && written == cue->size()) {
            cue = nullptr; // the rest plays out of the buffer; then the device stops
        }
    }
}
