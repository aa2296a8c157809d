/*
 * Checks a repeating clock driven by the Qt event loop: ticks arrive while the loop runs, dropping
 * the returned timer stops them, a tick may drop its own timer, and a new interval set inside a
 * tick counts from that call.
 */
#include "widgets/QtRepeatClock.h"
#include "WidgetsApp.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class QtRepeatClockTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { widgetsApp(); }

    QtRepeatClock clock;
    int ticks = 0;
};

TEST_F(QtRepeatClockTest, TicksOnTheEventLoopUntilItsTimerGoes)
{
    auto timer = clock.start(1, [this] { ++ticks; });
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 2000);
    timer.reset();
    const int stopped = ticks;
    // The 30 ms wait keeps the event loop running, so a tick still due after the reset would
    // change ticks.
    QTest::qWait(30);
    EXPECT_EQ(ticks, stopped);
}

TEST_F(QtRepeatClockTest, TimerMayEndItselfInItsTick)
{
    std::unique_ptr<dravik::RepeatTimer> timer;
    timer = clock.start(1, [&] {
        ++ticks;
        timer.reset();
    });
    QTRY_VERIFY_WITH_TIMEOUT(ticks == 1, 2000);
    QTest::qWait(30);
    EXPECT_EQ(ticks, 1);
}

TEST_F(QtRepeatClockTest, NewIntervalCountsFromNow)
{
    std::unique_ptr<dravik::RepeatTimer> timer;
    QElapsedTimer elapsed;
    qint64 second = 0;
    timer = clock.start(1, [&] {
        if (++ticks == 1) {
            elapsed.start();
            timer->setInterval(200);
        } else {
            second = elapsed.elapsed();
            timer.reset();
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(ticks == 2, 3000);
    EXPECT_GE(second, 190);
}

} // namespace
