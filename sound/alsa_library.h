// libasound, loaded with dlopen() the first time the sound has to go through ALSA: with a sound
// server, which is the rule on a desktop, the library is never loaded, and the game neither
// links it nor needs it installed. The functions are those AlsaOutput calls, nothing more.
#pragma once

#include <alsa/asoundlib.h>

struct AlsaLibrary {
    decltype(&snd_lib_error_set_handler) errorSetHandler;
    decltype(&snd_config_update) configUpdate;
    decltype(&snd_config_search) configSearch;
    decltype(&snd_config_get_string) configGetString;
    snd_config_t** config;
    decltype(&snd_pcm_open) open;
    decltype(&snd_pcm_close) close;
    decltype(&snd_pcm_set_params) setParams;
    decltype(&snd_pcm_get_params) getParams;
    decltype(&snd_pcm_sw_params_malloc) swParamsMalloc;
    decltype(&snd_pcm_sw_params_free) swParamsFree;
    decltype(&snd_pcm_sw_params_current) swParamsCurrent;
    decltype(&snd_pcm_sw_params_set_start_threshold) swParamsSetStartThreshold;
    decltype(&snd_pcm_sw_params) swParams;
    decltype(&snd_pcm_drop) drop;
    decltype(&snd_pcm_prepare) prepare;
    decltype(&snd_pcm_writei) writei;
    decltype(&snd_pcm_recover) recover;
    decltype(&snd_pcm_delay) delay;

    // Loads the library once for the whole process, with its error messages muted; null when it
    // is not installed or lacks a function. It is never unloaded: libasound keeps global state
    // (its configuration) that must not go while any thread may still use it.
    static const AlsaLibrary* Get();
};
