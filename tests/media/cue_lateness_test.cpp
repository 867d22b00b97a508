// The rule both outputs drop late cues by, at its edges: a cue may start up to its deadline,
// 100 ms after its click, and not a nanosecond after; the pulse output's overdue timer is set to
// that same deadline. The outputs themselves are tested in the sound player's tests (ALSA) and
// the listening tests (the sound server).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

#include "sound/cue_output.h"

namespace {

constexpr std::int64_t kLimit = std::chrono::nanoseconds(CueLateLimit).count();

struct LatenessCase {
    const char* name;
    std::int64_t sinceClick; // nanoseconds from the click to the moment the output looks
    bool tooLate;
};

void PrintTo(const LatenessCase& row, std::ostream* out) {
    *out << row.name;
}

class CueLateness : public testing::TestWithParam<LatenessCase> {};

// The same at any moment of the clock: at its start, after an hour and after a year of uptime.
TEST_P(CueLateness, CountsFromTheClickWhateverTheClockShows) {
    const LatenessCase& row = GetParam();
    for (const std::int64_t clicked :
         {std::int64_t(0), std::int64_t(3'600'000'000'000), std::int64_t(31'536'000'000'000'000)}) {
        EXPECT_EQ(CueTooLate(clicked, clicked + row.sinceClick), row.tooLate)
            << "clicked at " << clicked;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cues, CueLateness,
    testing::Values(LatenessCase{"AtTheClick", 0, false},
                    // A click stamped after the moment looked at counts as just clicked.
                    LatenessCase{"StampedAfterTheCheck", -1'000'000, false},
                    LatenessCase{"TenMillisecondsOn", 10'000'000, false},
                    LatenessCase{"ANanosecondBeforeTheLimit", kLimit - 1, false},
                    LatenessCase{"AtTheLimit", kLimit, false},
                    LatenessCase{"ANanosecondPastTheLimit", kLimit + 1, true},
                    LatenessCase{"ASecondOn", 1'000'000'000, true}),
    [](const testing::TestParamInfo<LatenessCase>& info) { return std::string(info.param.name); });

// The deadline, which the pulse output's overdue timer is set to, is the rule's edge: the last
// moment a cue may start.
TEST(CueDeadline, IsTheLastMomentTheRuleLetsACueStart) {
    for (const std::int64_t clicked : {std::int64_t(0), std::int64_t(3'600'000'000'000)}) {
        EXPECT_EQ(CueDeadline(clicked), clicked + 100'000'000) << "clicked at " << clicked;
        EXPECT_FALSE(CueTooLate(clicked, CueDeadline(clicked))) << "clicked at " << clicked;
        EXPECT_TRUE(CueTooLate(clicked, CueDeadline(clicked) + 1)) << "clicked at " << clicked;
    }
}

} // namespace
