// The one armed fault of the file seam. Process-wide, because RecordFile is reached through the
// highscore functions, which take no file system argument; only tests touch it.
#include "highscore/file_fault.h"

#include <cassert>
#include <optional>

namespace {

struct ArmedFault {
    FileCall call;
    int errnoValue;
    int callsBefore;
    bool fired = false;
};

std::optional<ArmedFault> armed;

} // namespace

ScopedFileFault::ScopedFileFault(FileCall call, int errnoValue, int callsBefore) {
    assert(!armed.has_value());
    armed = ArmedFault{call, errnoValue, callsBefore};
}

ScopedFileFault::~ScopedFileFault() {
    armed.reset();
}

bool ScopedFileFault::Fired() const {
    return armed.has_value() && armed->fired;
}

int TakeFileFault(FileCall call) {
    if (!armed.has_value() || armed->fired || armed->call != call) {
        return 0;
    }
    if (armed->callsBefore > 0) {
        --armed->callsBefore;
        return 0;
    }
    armed->fired = true;
    return armed->errnoValue;
}
