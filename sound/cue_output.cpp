// The mailbox is a pipe rather than a queue with a lock: the outputs' threads wait in poll() or in
// their sound library's main loop, which watch file descriptors, and writing into a pipe is the
// cheapest wake-up that cannot block the writer. Each letter is written whole in one write()
// (shorter than PIPE_BUF, so never split) and read in whole letters.
#include "sound/cue_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

constexpr std::size_t kLetterBytes = 1 + sizeof(std::int64_t);

// 3 ms: long enough that the old cue's end makes no click, short enough to be heard as a cut.
constexpr std::size_t kFadeSamples = CueRate * 3 / 1000;

} // namespace

std::int64_t CueClockNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

CueMailbox::CueMailbox() {
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
        readEnd_ = ends[0];
        writeEnd_ = ends[1];
    }
}

CueMailbox::~CueMailbox() {
    if (readEnd_ >= 0) {
        close(readEnd_);
        close(writeEnd_);
    }
}

void CueMailbox::Post(int cue, std::int64_t clicked) const {
    if (writeEnd_ < 0) {
        return;
    }
    unsigned char letter[kLetterBytes];
    letter[0] = static_cast<unsigned char>(cue);
    std::memcpy(letter + 1, &clicked, sizeof clicked);
    while (write(writeEnd_, letter, sizeof letter) < 0 && errno == EINTR) {
    }
}

CueMailbox::Letter CueMailbox::TakeNewest() const {
    Letter newest;
    unsigned char letters[kLetterBytes * 32];
    for (;;) {
        const ssize_t count = read(readEnd_, letters, sizeof letters);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < ssize_t(kLetterBytes)) {
            return newest;
        }
        for (ssize_t at = 0; at + ssize_t(kLetterBytes) <= count; at += kLetterBytes) {
            newest.cue = letters[at];
            std::memcpy(&newest.clicked, letters + at + 1, sizeof newest.clicked);
            if (newest.cue == Stop) {
                return newest;
            }
        }
    }
}

int CueOutput::Sounding() const {
    return CueClockNow() < soundingUntil_.load() ? sounding_.load() : -1;
}

void CueOutput::NoteStarted(int index, std::size_t frames) {
    // Until the other value is written, a reader may pair the new cue with the old end or the
    // other way round; either is as good as the moment it reads.
    soundingUntil_ = CueClockNow() + std::int64_t(frames) * 1'000'000'000 / CueRate;
    sounding_ = index;
}

CueSamples CrossFade(const CueSamples& old, std::size_t cutAt, const CueSamples& next) {
    CueSamples mixed = next;
    const std::size_t left = cutAt < old.size() ? old.size() - cutAt : 0;
    const std::size_t fade = std::min(kFadeSamples, left);
    if (mixed.size() < fade) {
        mixed.resize(fade, 0);
    }
    for (std::size_t i = 0; i < fade; ++i) {
        // A raised cosine from 1 to 0: no corner where it starts or ends.
        const double gain = 0.5 + 0.5 * std::cos(M_PI * double(i + 1) / double(kFadeSamples + 1));
        const double value = double(mixed[i]) + gain * double(old[cutAt + i]);
        mixed[i] = std::int16_t(std::clamp(value, -32768.0, 32767.0));
    }
    return mixed;
}
