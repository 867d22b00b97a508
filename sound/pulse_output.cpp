// libpulse's asynchronous API on its threaded main loop. Everything that touches the context or
// the stream runs on the loop's thread (in its callbacks) or, in Start() and the destructor, under
// its lock; the game's thread only posts into the mailbox. Operations are never waited for: their
// answers come back as callbacks, which is how a server that stopped answering is noticed.
#include "sound/pulse_output.h"

#include <algorithm>
#include <utility>

namespace {

// About 30 ms of sound ahead of the sink, asked for in 10 ms steps: a new cue is heard at once,
// and a flush has little to throw away.
constexpr std::uint32_t kTargetBytes = CueRate * 2 * 30 / 1000;
constexpr std::uint32_t kRequestBytes = CueRate * 2 * 10 / 1000;

// How far ahead of the server's read position a cut-off is spliced in: farther than the sink
// reads in one go, so that the splice lands where the server has not read yet.
constexpr std::int64_t kSpliceAhead = CueRate * 8 / 1000;

// How long a cue may sound after its own length from when it was written (the sink's buffer
// ahead of the card).
constexpr std::int64_t kMaySoundMs = 40;

constexpr auto kFirstRetry = std::chrono::milliseconds(100);
// Retries are cheap (a refused connect), so while the server's socket is there but nobody takes
// it, or where there is no socket to watch, they go on every second.
constexpr auto kRetryCap = std::chrono::milliseconds(1000);
// A server that takes the connection and then turns the game away is not tried that often.
constexpr auto kRefusingServerCap = std::chrono::milliseconds(30000);

constexpr std::int64_t kNanosecondsPerMs = 1'000'000;

// How long a server that has not answered in time gets to be read before its cue counts as
// stalled.
constexpr long long kLookAgainMs = 20;

void Unref(pa_operation* operation) {
    if (operation != nullptr) {
        pa_operation_unref(operation);
    }
}

struct timeval FromNow(long long milliseconds) {
    struct timeval moment {};
    pa_gettimeofday(&moment);
    pa_timeval_add(&moment, pa_usec_t(std::max(0LL, milliseconds)) * PA_USEC_PER_MSEC);
    return moment;
}

void Restart(pa_mainloop_api* api, pa_time_event*& timer, long long milliseconds,
             pa_time_event_cb_t callback, void* self) {
    const struct timeval moment = FromNow(milliseconds);
    if (timer == nullptr) {
        timer = api->time_new(api, &moment, callback, self);
    } else {
        api->time_restart(timer, &moment);
    }
}

void Cancel(pa_mainloop_api* api, pa_time_event* timer) {
    if (timer != nullptr) {
        api->time_restart(timer, nullptr);
    }
}

} // namespace

std::unique_ptr<PulseOutput> PulseOutput::Start(const CueList& cues, std::string streamName) {
    std::unique_ptr<PulseOutput> output(new PulseOutput(cues, std::move(streamName)));
    PulseOutput& self = *output;
    if (self.mainloop_ == nullptr || !self.mailbox_.Valid() ||
        pa_threaded_mainloop_start(self.mainloop_) < 0) {
        return nullptr;
    }
    pa_threaded_mainloop_lock(self.mainloop_);
    self.mailboxEvent_ = self.api_->io_new(self.api_, self.mailbox_.ReadEnd(), PA_IO_EVENT_INPUT,
                                           &PulseOutput::OnMailbox, &self);
    if (self.watch_.Fd() >= 0) {
        self.watchEvent_ = self.api_->io_new(self.api_, self.watch_.Fd(), PA_IO_EVENT_INPUT,
                                             &PulseOutput::OnWatch, &self);
    }
    self.Open();
    pa_threaded_mainloop_unlock(self.mainloop_);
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
    alsa_.reset();
    for (pa_time_event** timer : {&quietTimer_, &retryTimer_, &answerTimer_}) {
        if (*timer != nullptr) {
            api_->time_free(*timer);
            *timer = nullptr;
        }
    }
    for (pa_io_event** event : {&mailboxEvent_, &watchEvent_}) {
        if (*event != nullptr) {
            api_->io_free(*event);
            *event = nullptr;
        }
    }
    pa_threaded_mainloop_unlock(mainloop_);
    pa_threaded_mainloop_stop(mainloop_);
    pa_threaded_mainloop_free(mainloop_);
}

void PulseOutput::Play(int index) {
    mailbox_.Post(index);
}

const char* PulseOutput::Backend() const {
    return serverReady_ ? "PulseAudio" : alsaOpen_ ? "ALSA" : "";
}

void PulseOutput::Open() {
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Rondara");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "rondara");
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    context_ = pa_context_new_with_proplist(api_, "Rondara", properties);
    pa_proplist_free(properties);
    if (context_ == nullptr) {
        AfterLoss();
        return;
    }
    pa_context_set_state_callback(context_, &PulseOutput::OnContextState, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        Close();
        AfterLoss();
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
    serverReady_ = false;
    corked_ = false;
    written_ = nullptr;
    untilAnswered_.reset();
    unanswered_.clear();
    stalled_ = false;
    Cancel(api_, answerTimer_);
}

// No server now. Without one since the start, ALSA plays meanwhile, unless a socket takes
// connections: then a server is there, only slow, and ALSA's default device may lead to it.
void PulseOutput::AfterLoss() {
    const ServerWatch::Socket socket = watch_.Look();
    if (!everConnected_ && socket != ServerWatch::Socket::Accepts && alsa_ == nullptr) {
        alsa_ = AlsaOutput::Start(cues_, *this, alsaOpen_);
    }
    switch (socket) {
    case ServerWatch::Socket::Absent:
        if (watch_.Fd() >= 0) {
            retryPause_ = kFirstRetry; // the socket's appearance wakes OnWatch
            return;
        }
        RetryIn(kRetryCap);
        return;
    case ServerWatch::Socket::Accepts:
        RetryIn(kRefusingServerCap);
        return;
    default:
        RetryIn(kRetryCap);
        return;
    }
}

void PulseOutput::RetryIn(std::chrono::milliseconds cap) {
    Restart(api_, retryTimer_, retryPause_.count(), &PulseOutput::OnRetry, this);
    retryPause_ = std::min(retryPause_ * 2, cap);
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

bool PulseOutput::StreamReady() const {
    return stream_ != nullptr && pa_stream_get_state(stream_) == PA_STREAM_READY;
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
        self.AfterLoss();
        break;
    default:
        break;
    }
}

void PulseOutput::OnStreamState(pa_stream* stream, void* data) {
    auto& self = *static_cast<PulseOutput*>(data);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY: {
        self.retryPause_ = kFirstRetry;
        Cancel(self.api_, self.retryTimer_);
        self.corked_ = false;
        self.everConnected_ = true;
        self.serverReady_ = true;
        // The server is there: the ALSA device, opened while it was not, lets go of the card.
        self.alsa_.reset();
        self.ArmQuietTimer();
        const std::optional<CueMailbox::Letter> waiting = std::exchange(self.untilReady_, {});
        if (waiting.has_value()) {
            self.ReceiveCue(*waiting);
        }
        break;
    }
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
    self.ReceiveCue(self.mailbox_.TakeNewest());
}

// A cue from the mailbox, or one that waited for the stream: dropped, handed to ALSA, kept until
// the stream is ready, or kept until the server answers.
void PulseOutput::ReceiveCue(const CueMailbox::Letter& letter) {
    if (letter.cue < 0 || letter.cue >= int(cues_.size()) ||
        cues_[std::size_t(letter.cue)].empty()) {
        return;
    }
    if (CueTooLate(letter.clicked, CueClockNow())) {
        NoteDropped();
        return;
    }
    if (!StreamReady()) {
        if (alsa_ != nullptr) {
            alsa_->Post(letter);
        } else {
            untilReady_ = letter;
        }
        return;
    }
    if (stalled_) {
        NoteDropped(); // the server has not answered for a while: a cue now would come late
        return;
    }
    // No cue is written before the server has answered a question asked after its click: a
    // server that stopped with data in its socket plays it when it goes on, before any flush sent
    // behind it, so a cue must never be in flight to a server that is not answering. The answer
    // also tells where the server reads, for a cut-off. A newer click while it is asked takes the
    // older one's place.
    const bool asking = Asking();
    untilAnswered_ = letter;
    if (!asking) {
        AskWhereServerReads(&PulseOutput::OnPosition, letter.clicked);
    }
}

void PulseOutput::WriteAtOnce(const CueMailbox::Letter& letter) {
    const CueSamples& cue = cues_[std::size_t(letter.cue)];
    if (corked_) {
        Unref(pa_stream_cork(stream_, 0, nullptr, nullptr));
        corked_ = false;
    }
    // The server handles the flush before the data that follows it, so whatever is left stops
    // where the new cue starts. The whole cue goes at once, more than the stream asks for: the
    // server keeps it, and nothing of ours has to be woken while it plays.
    Unref(pa_stream_flush(stream_, nullptr, nullptr));
    pa_stream_write(stream_, cue.data(), cue.size() * sizeof(std::int16_t), nullptr, 0,
                    PA_SEEK_RELATIVE);
    written_ = &cue;
    writtenAt_ = CueClockNow();
    NoteStarted(letter.cue, cue.size());
    ArmQuietTimer();
    AskWhereServerReads(&PulseOutput::OnAnswer, letter.clicked);
}

// The server told where it reads. The old cue's samples from a little ahead of there are known
// exactly (the write index is the end of what was written last), so the new cue goes in at that
// sample with the old one fading out beneath it, and what the server already read plays on
// unchanged up to it.
void PulseOutput::Splice(const CueMailbox::Letter& letter) {
    const CueSamples& cue = cues_[std::size_t(letter.cue)];
    const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
    if (timing == nullptr || timing->read_index_corrupt || timing->write_index_corrupt ||
        written_ == nullptr) {
        WriteAtOnce(letter);
        return;
    }
    const std::int64_t end = timing->write_index / std::int64_t(sizeof(std::int16_t));
    const std::int64_t start = end - std::int64_t(written_->size());
    const std::int64_t at = timing->read_index / std::int64_t(sizeof(std::int16_t)) + kSpliceAhead;
    if (at < start || at >= end) {
        WriteAtOnce(letter); // the old cue is over, or (after a flush elsewhere) not where it was
        return;
    }
    CueSamples mixed = CrossFade(*written_, std::size_t(at - start), cue);
    // Whatever of the old cue lies beyond the new one's end is overwritten with silence.
    mixed.resize(std::max(mixed.size(), std::size_t(end - at)), 0);
    mixed_ = std::move(mixed);
    pa_stream_write(stream_, mixed_.data(), mixed_.size() * sizeof(std::int16_t), nullptr,
                    at * std::int64_t(sizeof(std::int16_t)), PA_SEEK_ABSOLUTE);
    written_ = &mixed_;
    writtenAt_ = CueClockNow();
    NoteStarted(letter.cue, cue.size());
    ArmQuietTimer();
    AskWhereServerReads(&PulseOutput::OnAnswer, letter.clicked);
}

// Every write is followed by a question, and every question is watched until its own answer:
// the spliced cue is written only after the server answered where it reads, so an answer to an
// older question must not leave a newer cue unwatched.
void PulseOutput::AskWhereServerReads(pa_stream_success_cb_t onAnswer, std::int64_t clicked) {
    const bool watching = Watched() != nullptr;
    Unref(pa_stream_update_timing_info(stream_, onAnswer, this));
    unanswered_.push_back(Question{clicked});
    if (!watching) {
        WatchOldestQuestion();
    }
}

// The oldest question not given up on, null when there is none.
const PulseOutput::Question* PulseOutput::Watched() const {
    const auto watched = std::find_if(unanswered_.begin(), unanswered_.end(),
                                      [](const Question& question) { return !question.givenUp; });
    return watched == unanswered_.end() ? nullptr : &*watched;
}

// The overdue timer goes off at the deadline of the oldest question not given up on.
void PulseOutput::WatchOldestQuestion() {
    const Question* watched = Watched();
    if (watched == nullptr) {
        Cancel(api_, answerTimer_);
        return;
    }
    lookedAgain_ = false;
    Restart(api_, answerTimer_, (CueDeadline(watched->clicked) - CueClockNow()) / kNanosecondsPerMs,
            &PulseOutput::OnAnswerOverdue, this);
}

void PulseOutput::OnAnswer(pa_stream* stream, int, void* data) {
    auto& self = *static_cast<PulseOutput*>(data);
    if (stream != self.stream_) {
        return;
    }
    if (!self.unanswered_.empty()) {
        self.unanswered_.pop_front();
    }
    self.stalled_ = false;
    self.WatchOldestQuestion();
}

// The server answered in time: it is there, and its answer tells where it reads.
void PulseOutput::OnPosition(pa_stream* stream, int success, void* data) {
    auto& self = *static_cast<PulseOutput*>(data);
    if (stream != self.stream_) {
        return;
    }
    OnAnswer(stream, success, data);
    if (!self.Asking()) {
        return; // its cue went with a stall, or an answer before this one took it
    }
    const CueMailbox::Letter letter = *std::exchange(self.untilAnswered_, {});
    if (CueTooLate(letter.clicked, CueClockNow())) {
        self.NoteDropped();
        return;
    }
    if (self.MaySound() && !self.corked_) {
        self.Splice(letter);
    } else {
        self.WriteAtOnce(letter);
    }
}

// Whether the cue written last may still be heard: its own length from when it was written, and
// the sink's buffer ahead of the card. After that a new cue needs no splice, as the game's
// sounds end in silence.
bool PulseOutput::MaySound() const {
    return written_ != nullptr &&
           CueClockNow() <
               writtenAt_ + (std::int64_t(written_->size()) * 1000 / CueRate + kMaySoundMs) *
                                kNanosecondsPerMs;
}

// A cue written to the server has not been answered for within the limit: the server stalls.
// The flush goes behind the cue, so the server drops it in the same breath as it takes it, and no
// cue goes to the server until it answers again.
void PulseOutput::OnAnswerOverdue(pa_mainloop_api*, pa_time_event*, const struct timeval*,
                                  void* data) {
    auto& self = *static_cast<PulseOutput*>(data);
    if (!self.StreamReady() || self.Watched() == nullptr) {
        return;
    }
    if (!self.lookedAgain_) {
        // The loop runs its timers before it reads what came meanwhile: where this thread itself
        // was held up (a busy machine), the answer may be waiting unread, and a cue the server
        // plays would be cut. It is read before the timer runs again.
        self.lookedAgain_ = true;
        Restart(self.api_, self.answerTimer_, kLookAgainMs, &PulseOutput::OnAnswerOverdue, data);
        return;
    }
    self.stalled_ = true;
    self.NoteDropped();
    // Everything written so far goes with this flush; the answers still to come are only counted.
    for (Question& question : self.unanswered_) {
        question.givenUp = true;
    }
    Unref(pa_stream_flush(self.stream_, nullptr, nullptr));
    self.written_ = nullptr;
    self.untilAnswered_.reset();
}

void PulseOutput::ArmQuietTimer() {
    Restart(api_, quietTimer_, quietMs_.load(), &PulseOutput::OnQuiet, this);
}

void PulseOutput::OnQuiet(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data) {
    auto& self = *static_cast<PulseOutput*>(data);
    if (self.StreamReady() && !self.corked_) {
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

// Something changed on the way to the server's socket: a server that just came up is tried at
// once rather than at the next retry.
void PulseOutput::OnWatch(pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* data) {
    auto& self = *static_cast<PulseOutput*>(data);
    if (!self.watch_.Rearm() || self.context_ != nullptr ||
        self.watch_.Look() == ServerWatch::Socket::Absent) {
        return;
    }
    self.retryPause_ = kFirstRetry;
    Cancel(self.api_, self.retryTimer_);
    self.Open();
}
