// Everything of libasound runs on the output's own thread, the opening too: a device that is slow
// to open holds up nothing of the game.
#include "sound/alsa_output.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

constexpr unsigned kBufferMicroseconds = 100000;
constexpr int kFillEveryMs = 10;

// Read as written, not expanded: expanding runs the configuration's functions, which look for
// sound cards and print when there are none.
bool DefaultIsPulsePlugin(const AlsaLibrary& alsa) {
    snd_config_t* definition = nullptr;
    snd_config_t* type = nullptr;
    const char* name = nullptr;
    return alsa.configUpdate() >= 0 &&
           alsa.configSearch(*alsa.config, "pcm.default", &definition) >= 0 &&
           alsa.configSearch(definition, "type", &type) >= 0 &&
           alsa.configGetString(type, &name) >= 0 && std::strcmp(name, "pulse") == 0;
}

// S16 mono at the cues' rate, about 100 ms of buffer, started by the first sample written.
snd_pcm_t* OpenDevice(const AlsaLibrary& alsa, snd_pcm_uframes_t& buffer) {
    snd_pcm_t* device = nullptr;
    if (alsa.open(&device, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        return nullptr;
    }
    snd_pcm_uframes_t period = 0;
    snd_pcm_sw_params_t* software = nullptr;
    const bool ready = alsa.setParams(device, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                      CueRate, 1, kBufferMicroseconds) >= 0 &&
                       alsa.getParams(device, &buffer, &period) >= 0 &&
                       alsa.swParamsMalloc(&software) >= 0 &&
                       alsa.swParamsCurrent(device, software) >= 0 &&
                       alsa.swParamsSetStartThreshold(device, software, 1) >= 0 &&
                       alsa.swParams(device, software) >= 0;
    if (software != nullptr) {
        alsa.swParamsFree(software);
    }
    if (!ready) {
        alsa.close(device);
        return nullptr;
    }
    return device;
}

} // namespace

std::unique_ptr<AlsaOutput> AlsaOutput::Start(const CueList& cues, CueOutput& owner,
                                              std::atomic<bool>& open) {
    std::unique_ptr<AlsaOutput> output(new AlsaOutput(cues, owner, open));
    if (!output->mailbox_.Valid()) {
        return nullptr;
    }
    output->thread_ = std::thread(&AlsaOutput::Run, output.get());
    return output;
}

AlsaOutput::~AlsaOutput() {
    if (thread_.joinable()) {
        mailbox_.Post(CueMailbox::Stop);
        thread_.join();
    }
}

void AlsaOutput::Run() {
    const AlsaLibrary* alsa = AlsaLibrary::Get();
    if (alsa == nullptr || DefaultIsPulsePlugin(*alsa)) {
        return;
    }
    snd_pcm_uframes_t buffer = 0;
    snd_pcm_t* device = OpenDevice(*alsa, buffer);
    if (device == nullptr) {
        return;
    }
    open_ = true;
    Play(*alsa, device, buffer);
    open_ = false;
    alsa->drop(device);
    alsa->close(device);
}

void AlsaOutput::Play(const AlsaLibrary& alsa, snd_pcm_t* device, snd_pcm_uframes_t buffer) {
    using Clock = std::chrono::steady_clock;
    // What the device was given last: a cue of the list, or a cue with the one it cut off fading
    // out beneath its beginning. It may still sound from the buffer once it is all written.
    const CueSamples* current = nullptr;
    CueSamples mixed;
    std::size_t written = 0;
    bool feeding = false;
    Clock::time_point started;
    for (;;) {
        pollfd mailbox{mailbox_.ReadEnd(), POLLIN, 0};
        poll(&mailbox, 1, feeding ? kFillEveryMs : -1);
        const CueMailbox::Letter letter = mailbox_.TakeNewest();
        if (letter.cue == CueMailbox::Stop) {
            return;
        }
        const bool fresh = !CueTooLate(letter.clicked, CueClockNow());
        if (letter.cue >= 0 && !fresh) {
            owner_.NoteDropped();
        }
        if (letter.cue >= 0 && letter.cue < int(cues_.size()) && fresh &&
            !cues_[std::size_t(letter.cue)].empty()) {
            const CueSamples& cue = cues_[std::size_t(letter.cue)];
            // Where the old cue is now: what was written less what the device still holds.
            snd_pcm_sframes_t held = 0;
            if (current == nullptr) {
                current = &cue;
            } else {
                if (alsa.delay(device, &held) < 0 || held < 0) {
                    held = 0;
                }
                const std::size_t at = written - std::min(written, std::size_t(held));
                mixed = CrossFade(*current, at, cue);
                current = &mixed;
            }
            alsa.drop(device);
            alsa.prepare(device);
            written = 0;
            feeding = true;
            started = Clock::now();
            owner_.NoteStarted(letter.cue, cue.size());
        }
        if (!feeding) {
            continue;
        }
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
        const std::size_t due =
            std::min(current->size(), std::size_t(elapsed.count() * CueRate / 1000000) + buffer);
        if (due > written) {
            const snd_pcm_sframes_t count =
                alsa.writei(device, current->data() + written, due - written);
            if (count > 0) {
                written += std::size_t(count);
            } else if (count != -EAGAIN && alsa.recover(device, int(count), 1) < 0) {
                current = nullptr; // the device is gone; the next cue tries again
                feeding = false;
            }
        }
        if (feeding && written == current->size()) {
            feeding = false; // the rest plays out of the buffer; then the device stops
        }
    }
}
