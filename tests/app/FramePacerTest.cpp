/*
 * Checks the wait that FramePacer asks for after a frame, using made-up time points, so no test
 * sleeps or depends on the real clock.
 */
#include <gtest/gtest.h>

#include "app/desktop/FramePacer.h"

namespace app {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

// Frames that end at the given times (ms after a start) get these waits (ms), at 50 frames/s.
TEST(FramePacer, KeepsFramesOnAScheduleWithoutBursts) {
    struct Step {
        int endsAt;
        int waits;
        const char* why;
    };
    const Step steps[] = {
        {5, 20, "the schedule starts at the first frame's end"},
        {30, 15, "a 5 ms frame leaves the rest of its 20 ms"},
        {70, 0, "a frame of 25 ms (from 45) runs late: no wait"},
        {80, 5, "the schedule holds, so the next frame makes up for it"},
        {150, 0, "far behind: no wait, and the schedule starts again"},
        {155, 15, "the new schedule: 20 ms after 150"},
    };
    FramePacer pacer;
    const Clock::time_point start{};
    // One pacer runs through all the steps, so their order matters: the first end at 5 makes 25
    // the next due time, then come 45, 65 and 85. At 150 the due time 105 is long past, so the
    // schedule restarts and the next is 170.
    for (const Step& s : steps) {
        const Clock::duration wait = pacer.waitAfterFrame(start + milliseconds(s.endsAt), 50);
        EXPECT_EQ(std::chrono::duration_cast<milliseconds>(wait).count(), s.waits) << s.why;
    }
}

TEST(FramePacer, NoTargetMeansNoWait) {
    FramePacer pacer;
    const Clock::time_point start{};
    // A thirtieth of a second, cut to whole nanoseconds.
    EXPECT_EQ(pacer.waitAfterFrame(start, 30), milliseconds(33) + std::chrono::nanoseconds(333333));
    for (int target : {0, -1})
        EXPECT_EQ(pacer.waitAfterFrame(start + milliseconds(1), target), Clock::duration::zero()) << target;
}

}  // namespace
}  // namespace app
