// The error handler is set right after loading, before any other call: libasound prints on every
// failed open and every underrun, and the game says nothing on the terminal.
#include "sound/alsa_library.h"

#include <dlfcn.h>

namespace {

// The signature has to match libasound's handler type, with C linkage and the variable arguments,
// although nothing is read from them.
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The field passed in fixes the type of the cast, but nothing checks that the name belongs to that
// field: a mismatched pair would compile and fail only when called. For "snd_config", a variable,
// dlsym() gives its address, hence the field's double pointer.
template <typename Function> bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const AlsaLibrary* Load() {
    static AlsaLibrary alsa{};
    // RTLD_NOW binds every symbol here, so an unusable library fails at loading and not in the
    // middle of a cue; RTLD_LOCAL keeps its symbols from libraries loaded later.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return nullptr;
    }
    // The chain stops at the first missing function and leaves the fields after it null, so a
    // partly filled table is never handed out.
    const bool complete =
        Resolve(library, "snd_lib_error_set_handler", alsa.errorSetHandler) &&
        Resolve(library, "snd_config_update", alsa.configUpdate) &&
        Resolve(library, "snd_config_search", alsa.configSearch) &&
        Resolve(library, "snd_config_get_string", alsa.configGetString) &&
        Resolve(library, "snd_config", alsa.config) &&
        Resolve(library, "snd_pcm_open", alsa.open) &&
        Resolve(library, "snd_pcm_close", alsa.close) &&
        Resolve(library, "snd_pcm_set_params", alsa.setParams) &&
        Resolve(library, "snd_pcm_get_params", alsa.getParams) &&
        Resolve(library, "snd_pcm_sw_params_malloc", alsa.swParamsMalloc) &&
        Resolve(library, "snd_pcm_sw_params_free", alsa.swParamsFree) &&
        Resolve(library, "snd_pcm_sw_params_current", alsa.swParamsCurrent) &&
        Resolve(library, "snd_pcm_sw_params_set_start_threshold", alsa.swParamsSetStartThreshold) &&
        Resolve(library, "snd_pcm_sw_params", alsa.swParams) &&
        Resolve(library, "snd_pcm_drop", alsa.drop) &&
        Resolve(library, "snd_pcm_prepare", alsa.prepare) &&
        Resolve(library, "snd_pcm_writei", alsa.writei) &&
        Resolve(library, "snd_pcm_recover", alsa.recover) &&
        Resolve(library, "snd_pcm_delay", alsa.delay);
    if (!complete) {
        return nullptr;
    }
    alsa.errorSetHandler(&IgnoreAlsaError);
    return &alsa;
}

} // namespace

const AlsaLibrary* AlsaLibrary::Get() {
    // The static runs Load() once even when threads arrive together. A failure is kept too: null
    // stays null until the process ends.
    static const AlsaLibrary* const alsa = Load();
    return alsa;
}
