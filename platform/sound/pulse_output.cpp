// libpulse's asynchronous API on its threaded main loop. Everything that touches the context or
// the stream runs on the loop's thread (in its callbacks) or, before the loop runs and in the
// destructor, under its lock; the game's thread only posts into the mailbox.
#include "platform/sound/pulse_output.h"

#include <algorithm>

namespace {

// Long enough for a server that is starting up, short enough that a hung one does not hold up
// the game: the output is made while the program information is on the screen.
constexpr int kStartTimeoutMs = 1500;

// About 30 ms of sound ahead of the sink, asked for in 10 ms steps: a new cue is heard at once,
// and a flush has little to throw away.
constexpr std::uint32_t kTargetBytes = CueRate * 2 * 30 / 1000;
constexpr std::uint32_t kRequestBytes = CueRate * 2 * 10 / 1000;

void Unref(pa_operation* operation) {
    if (operation != nullptr) {
        pa_operation_unref(operation);
    }
}

struct timeval In(long long milliseconds) {
    struct timeval moment {};
    pa_gettimeofday(&moment);
    pa_timeval_add(&moment, pa_usec_t(milliseconds) * PA_USEC_PER_MSEC);
    return moment;
}

} // namespace

std::unique_ptr<PulseOutput> PulseOutput::Connect(const CueList& cues, std::string streamName) {
    std::unique_ptr<PulseOutput> output(new PulseOutput(cues, std::move(streamName)));
    if (output->mainloop_ == nullptr || !output->mailbox_.Valid()) {
        return nullptr;
    }
    PulseOutput& self = *output;
    pa_threaded_mainloop_lock(self.mainloop_);
    self.mailboxEvent_ = self.api_->io_new(self.api_, self.mailbox_.ReadEnd(), PA_IO_EVENT_INPUT,
                                           &PulseOutput::OnMailbox, &self);
    const struct timeval deadline = In(kStartTimeoutMs);
    self.startTimer_ =
        self.api_->time_new(self.api_, &deadline, &PulseOutput::OnStartTimeout, &self);
    self.Open();
    if (pa_threaded_mainloop_start(self.mainloop_) < 0) {
        self.start_ = Start::Failed;
    }
    while (self.start_ == Start::Waiting) {
        pa_threaded_mainloop_wait(self.mainloop_);
    }
    const bool ready = self.start_ == Start::Ready;
    if (self.startTimer_ != nullptr) {
        self.api_->time_free(self.startTimer_);
        self.startTimer_ = nullptr;
    }
    pa_threaded_mainloop_unlock(self.mainloop_);
    if (!ready) {
        return nullptr;
    }
    return output;
}

PulseOutput::PulseOutput(const CueList& cues, std::string streamName)
    : cues_(cues), streamName_(std::move(streamName)), mainloop_(pa_threaded_mainloop_new()) {
    if (mainloop_ != nullptr) {
        api_ = pa_threaded_mainloop_get_api(mainloop_);
    }
}

PulseOutput::~PulseOutput() {
    if (mainloop_ == nullptr) {
        return;
    }
    pa_threaded_mainloop_lock(mainloop_);
    Close();
    for (pa_time_event** timer : {&quietTimer_, &retryTimer_, &startTimer_}) {
        if (*timer != nullptr) {
            api_->time_free(*timer);
            *timer = nullptr;
        }
    }
    if (mailboxEvent_ != nullptr) {
        api_->io_free(mailboxEvent_);
    }
    pa_threaded_mainloop_unlock(mainloop_);
    pa_threaded_mainloop_stop(mainloop_);
    pa_threaded_mainloop_free(mainloop_);
}

void PulseOutput::Play(int index) {
    mailbox_.Post(index);
}

void PulseOutput::Open() {
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Rondara");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "rondara");
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    context_ = pa_context_new_with_proplist(api_, "Rondara", properties);
    pa_proplist_free(properties);
    if (context_ == nullptr) {
        RetryLater();
        return;
    }
    pa_context_set_state_callback(context_, &PulseOutput::OnContextState, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        Close();
        RetryLater();
    }
}

void PulseOutput::Close() {
    if (stream_ != nullptr) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_ != nullptr) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
    corked_ = false;
}

void PulseOutput::RetryLater() {
    if (start_ == Start::Waiting) {
        // The first try decides whether the game has a sound server at all.
        start_ = Start::Failed;
        pa_threaded_mainloop_signal(mainloop_, 0);
        return;
    }
    const struct timeval moment =
        In(std::chrono::duration_cast<std::chrono::milliseconds>(retryPause_).count());
    if (retryTimer_ == nullptr) {
        retryTimer_ = api_->time_new(api_, &moment, &PulseOutput::OnRetry, this);
    } else {
        api_->time_restart(retryTimer_, &moment);
    }
    retryPause_ = std::min(retryPause_ * 2, std::chrono::seconds(30));
}

void PulseOutput::MakeStream() {
    const pa_sample_spec format{PA_SAMPLE_S16NE, std::uint32_t(CueRate), 1};
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    const char* name = streamName_.c_str();
    pa_proplist_sets(properties, PA_PROP_MEDIA_NAME, name);
    stream_ = pa_stream_new_with_proplist(context_, name, &format, nullptr, properties);
    pa_proplist_free(properties);
    if (stream_ == nullptr) {
        pa_context_disconnect(context_);
        return;
    }
    pa_stream_set_state_callback(stream_, &PulseOutput::OnStreamState, this);
    pa_buffer_attr buffer{};
    buffer.maxlength = std::uint32_t(-1);
    buffer.tlength = kTargetBytes;
    buffer.prebuf = std::uint32_t(-1);
    buffer.minreq = kRequestBytes;
    buffer.fragsize = std::uint32_t(-1);
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                   nullptr) < 0) {
        pa_context_disconnect(context_);
    }
}

void PulseOutput::OnContextState(pa_context* context, void* data) {
    auto& self = *static_cast<PulseOutput*>(data);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        self.MakeStream();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        // libpulse holds its own reference while it calls back, so the context may go here.
        self.Close();
        self.RetryLater();
        break;
    default:
        break;
    }
}

void PulseOutput::OnStreamState(pa_stream* stream, void* data) {
    auto& self = *static_cast<PulseOutput*>(data);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        self.retryPause_ = std::chrono::seconds(1);
        self.corked_ = false;
        self.ArmQuietTimer();
        if (self.start_ == Start::Waiting) {
            self.start_ = Start::Ready;
            pa_threaded_mainloop_signal(self.mainloop_, 0);
        }
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        // The sink went away under a live connection: start over as after a lost server.
        pa_context_disconnect(self.context_);
        break;
    default:
        break;
    }
}

void PulseOutput::OnMailbox(pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* data) {
    auto& self = *static_cast<PulseOutput*>(data);
    const int index = self.mailbox_.TakeNewest();
    if (index < 0 || index >= int(self.cues_.size())) {
        return;
    }
    if (self.stream_ == nullptr || pa_stream_get_state(self.stream_) != PA_STREAM_READY) {
        return; // no server now: the cue is dropped, not kept for later
    }
    self.StartCue(index);
}

void PulseOutput::StartCue(int index) {
    const CueSamples& cue = cues_[std::size_t(index)];
    if (corked_) {
        Unref(pa_stream_cork(stream_, 0, nullptr, nullptr));
        corked_ = false;
    }
    // The server handles the flush before the data that follows it, so the old cue stops where
    // the new one starts. The whole cue goes at once, more than the stream asks for: the server
    // keeps it, and nothing of ours has to be woken while it plays.
    Unref(pa_stream_flush(stream_, nullptr, nullptr));
    pa_stream_write(stream_, cue.data(), cue.size() * sizeof(std::int16_t), nullptr, 0,
                    PA_SEEK_RELATIVE);
    NoteStarted(index, cue.size());
    ArmQuietTimer();
}

void PulseOutput::ArmQuietTimer() {
    const struct timeval moment = In(quietMs_.load());
    if (quietTimer_ == nullptr) {
        quietTimer_ = api_->time_new(api_, &moment, &PulseOutput::OnQuiet, this);
    } else {
        api_->time_restart(quietTimer_, &moment);
    }
}

void PulseOutput::OnQuiet(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data) {
    auto& self = *static_cast<PulseOutput*>(data);
    if (self.stream_ != nullptr && pa_stream_get_state(self.stream_) == PA_STREAM_READY &&
        !self.corked_) {
        Unref(pa_stream_cork(self.stream_, 1, nullptr, nullptr));
        self.corked_ = true;
    }
}

void PulseOutput::OnRetry(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data) {
    auto& self = *static_cast<PulseOutput*>(data);
    if (self.context_ == nullptr) {
        self.Open();
    }
}

void PulseOutput::OnStartTimeout(pa_mainloop_api*, pa_time_event*, const struct timeval*,
                                 void* data) {
    auto& self = *static_cast<PulseOutput*>(data);
    if (self.start_ == Start::Waiting) {
        self.Close();
        self.start_ = Start::Failed;
        pa_threaded_mainloop_signal(self.mainloop_, 0);
    }
}
