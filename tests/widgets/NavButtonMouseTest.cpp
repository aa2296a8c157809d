/*
 * Drives NavButtonMouse's press-and-hold repeat against a SteppedClock and records the clock time
 * of every click. RepeatFixture replays timed steps: it moves the clock to each step's time and
 * then applies a mouse act. It also reports the left button's state through a callback. The
 * parameterised cases give whole gestures with their expected click times. The single tests cover
 * the timer, the pressed look, a left button that comes up unseen, a click that throws, and custom
 * intervals.
 */
#include "widgets/NavButtonMouse.h"
#include "CaseName.h"
#include "SteppedClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace dravik {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// releaseLeftOutside releases the left button with the pointer off the button.
enum class Act { pressLeft, pressRight, releaseLeft, releaseLeftOutside, releaseRight, leave, enter };

struct Step {
    int at; // milliseconds
    Act act;
};

// A held button against a clock stepped by hand: the times of the clicks it made.
class RepeatFixture {
public:
    // `button` is declared last, so the clock, intervals and leftHeld it is handed are already
    // built when it is constructed.
    explicit RepeatFixture(bool repeats = true)
        : button(
            repeats, clock, intervals, [this] { click(); }, [this] { return leftHeld; })
    {
    }

    void run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            // The act happens at the step's own time, after any ticks the clock has due up to
            // then.
            clock.advanceTo(step.at);
            apply(step.act);
        }
    }

    void apply(Act act)
    {
        switch (act) {
        case Act::pressLeft:
            // Set before the press so the button's held query already sees the button down.
            leftHeld = true;
            return button.press(MouseButton::left);
        case Act::pressRight:
            return button.press(MouseButton::right);
        case Act::releaseLeft:
        case Act::releaseLeftOutside:
            // Cleared before the release, so a tick or query after it finds the button up.
            leftHeld = false;
            return button.release(MouseButton::left, act == Act::releaseLeft);
        case Act::releaseRight:
            return button.release(MouseButton::right, true);
        case Act::leave:
            return button.leave();
        case Act::enter:
            return button.enter(leftHeld);
        }
    }

    // Throws once the clock reaches failAt, the way a failing dataset move would; a failAt of 0
    // never throws.
    void click()
    {
        clicks.push_back(clock.now());
        if (failAt && clock.now() >= failAt)
            throw std::runtime_error("Cannot perform this operation on an empty dataset");
    }

    test::SteppedClock clock;
    RepeatInterval intervals;
    bool leftHeld = false;
    int failAt = 0;
    std::vector<int> clicks;
    NavButtonMouse button;
};

struct RepeatCase {
    std::string name;
    bool repeats;
    std::vector<Step> steps;
    std::vector<int> clicks;
};

class RepeatTiming : public ::testing::TestWithParam<RepeatCase> { };

TEST_P(RepeatTiming, ClicksAtTheseTimes)
{
    const RepeatCase& c = GetParam();
    RepeatFixture f(c.repeats);
    f.run(c.steps);
    EXPECT_THAT(f.clicks, ElementsAreArray(c.clicks));
    // Two more seconds must add no clicks and leave no timer of the clock running.
    f.clock.advanceTo(f.clock.now() + 2000);
    EXPECT_THAT(f.clicks, ElementsAreArray(c.clicks)) << "went on after the last step";
    EXPECT_EQ(f.clock.running(), 0u);
}

// With the default intervals the first repeat comes 500 ms after the press and the next ones every
// 100 ms. In HeldOneSecond, 1000 appears twice: once as a tick and once as the release's own
// click. After leaving at 650 and coming back held at 800, the delay starts again, so the ticks
// fall at 1300 and 1400.
INSTANTIATE_TEST_SUITE_P(NavButton, RepeatTiming,
    ::testing::Values(
        RepeatCase { "ShortClick", true, { { 0, Act::pressLeft }, { 300, Act::releaseLeft } }, { 300 } },
        RepeatCase { "HeldOneSecond", true, { { 0, Act::pressLeft }, { 1000, Act::releaseLeft } },
            { 500, 600, 700, 800, 900, 1000, 1000 } },
        RepeatCase { "ReleasedJustBeforeTheFirstRepeat", true,
            { { 0, Act::pressLeft }, { 499, Act::releaseLeft } }, { 499 } },
        RepeatCase { "NonMovingButtonNeverRepeats", false,
            { { 0, Act::pressLeft }, { 1000, Act::releaseLeft } }, { 1000 } },
        RepeatCase { "LeavingStopsAndComingBackHeldStartsAgainWithTheDelay", true,
            { { 0, Act::pressLeft }, { 650, Act::leave }, { 800, Act::enter }, { 1450, Act::releaseLeft } },
            { 500, 600, 1300, 1400, 1450 } },
        RepeatCase { "ReleasedOutsideNoClick", true,
            { { 0, Act::pressLeft }, { 200, Act::leave }, { 300, Act::releaseLeftOutside } }, {} },
        RepeatCase {
            "RightButtonNoAction", true, { { 0, Act::pressRight }, { 700, Act::releaseRight } }, {} }),
    test::CaseName());

// A right press starts the timer, and its first tick only stops it, with no click.
TEST(NavButtonRepeat, RightButtonTimerRunsUntilItsFirstTick)
{
    RepeatFixture f;
    f.run({ { 0, Act::pressRight } });
    EXPECT_TRUE(f.button.repeating());
    f.clock.advanceTo(499);
    EXPECT_TRUE(f.button.repeating());
    f.clock.advanceTo(500);
    EXPECT_FALSE(f.button.repeating());
    EXPECT_THAT(f.clicks, IsEmpty());
}

TEST(NavButtonRepeat, PressedLookFollowsThePointer)
{
    RepeatFixture f;
    // The button shows pressed only while the pointer is over it, and shows pressed again on
    // coming back with the left button still down.
    f.run({ { 0, Act::enter }, { 10, Act::pressLeft } });
    EXPECT_TRUE(f.button.pressed());
    f.apply(Act::leave);
    EXPECT_FALSE(f.button.pressed());
    f.apply(Act::enter);
    EXPECT_TRUE(f.button.pressed());
    // The release happened elsewhere: coming in without the left button drops the pressed state.
    f.apply(Act::leave);
    f.leftHeld = false;
    f.apply(Act::enter);
    EXPECT_TRUE(f.button.inside());
    EXPECT_FALSE(f.button.pressed());
    // The release never reached the button, so no click came from it.
    f.clock.advanceTo(2000);
    EXPECT_THAT(f.clicks, IsEmpty());
}

// A release that never reaches the button (it was disabled meanwhile) leaves
// the next tick to find the left button up.
TEST(NavButtonRepeat, TickWithTheLeftButtonUpStops)
{
    RepeatFixture f;
    f.run({ { 0, Act::pressLeft } });
    // The first tick at 500 clicks. The next one, at 600, finds the left button up and stops
    // without clicking.
    f.clock.advanceTo(550);
    f.leftHeld = false;
    f.clock.advanceTo(1000);
    EXPECT_THAT(f.clicks, ElementsAre(500));
    EXPECT_FALSE(f.button.repeating());
}

TEST(NavButtonRepeat, AnErrorStopsTheRepeatBeforeItTravelsOn)
{
    RepeatFixture f;
    // The tick at 600 records its click and then throws out of advanceTo. The repeat has already
    // stopped, so no later tick fires.
    f.failAt = 600;
    f.run({ { 0, Act::pressLeft } });
    EXPECT_THROW(f.clock.advanceTo(1000), std::runtime_error);
    EXPECT_THAT(f.clicks, ElementsAre(500, 600));
    EXPECT_FALSE(f.button.repeating());
    f.clock.advanceTo(2000);
    EXPECT_THAT(f.clicks, ElementsAre(500, 600));

    // On release: the click fails, the repeat is over all the same.
    RepeatFixture g;
    // No tick comes before 500, so the click on release at 300 is the first one and throws.
    g.failAt = 1;
    g.run({ { 0, Act::pressLeft } });
    EXPECT_THROW(g.run({ { 300, Act::releaseLeft } }), std::runtime_error);
    EXPECT_FALSE(g.button.repeating());
}

TEST(NavButtonRepeat, IntervalsAreTheBarsAsTheyStandAtEachStart)
{
    RepeatFixture f;
    // Set before the press, these give the first tick at 200 and later ones every 50. The release
    // at 330 adds the last click.
    f.intervals = { 200, 50 };
    f.run({ { 0, Act::pressLeft }, { 330, Act::releaseLeft } });
    EXPECT_THAT(f.clicks, ElementsAre(200, 250, 300, 330));
}

} // namespace
} // namespace dravik
