// The stream module of the two-window yardstick: connects to the sound server on libpulse's
// threaded main loop and opens one playback stream of 16-bit mono at 22050 Hz, as the game's sound
// module does, then leaves it open for the rest of the program. Linked against libpulse and loaded
// at run time, so that libpulse costs the yardstick nothing before its first frame either.
#include <pulse/pulseaudio.h>

namespace {

pa_threaded_mainloop* mainloop = nullptr;
pa_context* context = nullptr;
pa_stream* stream = nullptr;

void OnState(pa_threaded_mainloop* loop) {
    pa_threaded_mainloop_signal(loop, 0);
}

} // namespace

// True once the stream is ready; false when no server answers. Waits for the server as long as
// it takes to answer or refuse.
extern "C" __attribute__((visibility("default"))) bool OpenStream() {
    mainloop = pa_threaded_mainloop_new();
    if (mainloop == nullptr) {
        return false;
    }
    pa_threaded_mainloop_lock(mainloop);
    context = pa_context_new(pa_threaded_mainloop_get_api(mainloop), "Two windows");
    pa_context_set_state_callback(
        context, [](pa_context*, void* loop) { OnState(static_cast<pa_threaded_mainloop*>(loop)); },
        mainloop);
    bool ready = pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
                 pa_threaded_mainloop_start(mainloop) >= 0;
    while (ready && pa_context_get_state(context) != PA_CONTEXT_READY) {
        ready = PA_CONTEXT_IS_GOOD(pa_context_get_state(context));
        if (ready) {
            pa_threaded_mainloop_wait(mainloop);
        }
    }
    if (ready) {
        const pa_sample_spec format{PA_SAMPLE_S16NE, 22050, 1};
        stream = pa_stream_new(context, "Sound", &format, nullptr);
        pa_stream_set_state_callback(
            stream,
            [](pa_stream*, void* loop) { OnState(static_cast<pa_threaded_mainloop*>(loop)); },
            mainloop);
        ready = pa_stream_connect_playback(stream, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr,
                                           nullptr) >= 0;
        while (ready && pa_stream_get_state(stream) != PA_STREAM_READY) {
            ready = PA_STREAM_IS_GOOD(pa_stream_get_state(stream));
            if (ready) {
                pa_threaded_mainloop_wait(mainloop);
            }
        }
    }
    pa_threaded_mainloop_unlock(mainloop);
    return ready;
}
