// SDL and the libraries below it speak on the terminal when there is no sound. SDL logs through its
// own log function and libasound through its error handler, also later, on an underrun or a lost
// device: both are muted for good before SDL starts; the process holds no other user of either.
// While the drivers are tried, some libraries print with plain fprintf (libsndio prints
// "couldn't open play stream" when neither its server nor ALSA answers), so the standard error
// goes to /dev/null for those few milliseconds.
//
// The game must not start a sound server of its own either. Where PulseAudio may be spawned on
// demand (desktops without systemd), the first connection would do exactly that, through SDL's
// PulseAudio driver or through the PulseAudio plugin behind ALSA's default device. libpulse spawns
// nothing for a process that ignores SIGCHLD, as it could not wait for the server, so SIGCHLD is
// ignored while the drivers are tried. The game starts no child processes of its own.
#include "platform/sound/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

class StandardErrorSilenced {
public:
    StandardErrorSilenced() {
        std::fflush(stderr);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0) {
            saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
            if (saved_ >= 0) {
                dup2(nowhere, STDERR_FILENO);
            }
            close(nowhere);
        }
    }
    ~StandardErrorSilenced() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    StandardErrorSilenced(const StandardErrorSilenced&) = delete;
    StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

private:
    int saved_ = -1;
};

void IgnoreSdlLog(void*, int, SDL_LogPriority, const char*) {}

extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void MuteAudioLibraries() {
    SDL_LogSetOutputFunction(&IgnoreSdlLog, nullptr);
    snd_lib_error_set_handler(&IgnoreAlsaError);
}

// SDL would catch SIGINT and SIGTERM to turn them into quit events that nobody here reads, and the
// game would no longer end on Ctrl+C or when the session ends.
void KeepSignalsAlone() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

class ChildSignalIgnored {
public:
    ChildSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        restore_ = sigaction(SIGCHLD, &ignore, &saved_) == 0;
    }
    ~ChildSignalIgnored() {
        if (restore_) {
            sigaction(SIGCHLD, &saved_, nullptr);
        }
    }
    ChildSignalIgnored(const ChildSignalIgnored&) = delete;
    ChildSignalIgnored& operator=(const ChildSignalIgnored&) = delete;

private:
    struct sigaction saved_ {};
    bool restore_ = false;
};

bool OpenOn(const std::string& driver) {
    // The hint outranks SDL_AUDIODRIVER from the environment, which must not pick a driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudioDevice(AudioOutput::RequestedRate, AUDIO_S16SYS,
                            AudioOutput::RequestedChannels, AudioOutput::BufferSamples, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
        0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

} // namespace

std::vector<std::string> AudioOutput::RealDrivers() {
    std::vector<std::string> drivers;
    const int count = SDL_GetNumAudioDrivers();
    for (int i = 0; i < count; ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (name != "disk" && name != "dummy") {
            drivers.push_back(name);
        }
    }
    return drivers;
}

AudioOutput::AudioOutput(const std::vector<std::string>& drivers) {
    MuteAudioLibraries();
    KeepSignalsAlone();
    const auto opened = [&drivers] {
        const StandardErrorSilenced silenced;
        const ChildSignalIgnored noServerSpawned;
        return std::find_if(drivers.begin(), drivers.end(), OpenOn);
    }();
    if (opened == drivers.end()) {
        return; // the destructor shuts SDL down
    }
    open_ = true;
    driver_ = *opened;
    // One channel for all cues: a new cue takes it over and so cuts off the one still sounding.
    Mix_AllocateChannels(1);
}

AudioOutput::~AudioOutput() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_Quit();
}
