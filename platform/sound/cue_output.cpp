// The mailbox is a pipe rather than a queue with a lock: both outputs' threads wait in poll() or in
// their sound library's main loop, which watch file descriptors, and writing one byte into a pipe
// is the cheapest wake-up that cannot block the writer.
#include "platform/sound/cue_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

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

void CueMailbox::Post(int number) const {
    if (writeEnd_ < 0) {
        return;
    }
    const auto byte = static_cast<std::uint8_t>(number);
    while (write(writeEnd_, &byte, 1) < 0 && errno == EINTR) {
    }
}

int CueMailbox::TakeNewest() const {
    int newest = -1;
    std::uint8_t bytes[64];
    for (;;) {
        const ssize_t count = read(readEnd_, bytes, sizeof bytes);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return newest;
        }
        for (ssize_t i = 0; i < count; ++i) {
            if (bytes[i] == Stop) {
                return Stop;
            }
        }
        newest = bytes[count - 1];
    }
}

int CueOutput::Sounding() const {
    return Now() < soundingUntil_.load() ? sounding_.load() : -1;
}

void CueOutput::NoteStarted(int index, std::size_t frames) {
    // Until the other value is written, a reader may pair the new cue with the old end or the
    // other way round; either is as good as the moment it reads.
    soundingUntil_ = Now() + std::int64_t(frames) * 1'000'000'000 / CueRate;
    sounding_ = index;
}
