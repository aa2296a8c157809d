/*
 * Turns a button's mouse events into its click, its pressed look and its auto-repeat. press and
 * enter set inside_ and leftDown_, and release decides the click. A timer from the clock, armed by
 * StartRepeat, calls RepeatTick, which checks those flags and the live mouse state before each
 * repeat.
 */
#include "widgets/NavButtonMouse.h"

namespace dravik {

NavButtonMouse::NavButtonMouse(bool repeats, RepeatClock& clock, const RepeatInterval& intervals,
    std::function<void()> click, std::function<bool()> leftButtonHeld)
    : repeats_(repeats)
    , clock_(clock)
    , intervals_(intervals)
    , click_(std::move(click))
    , leftButtonHeld_(std::move(leftButtonHeld))
{
}

void NavButtonMouse::press(MouseButton button)
{
    // A press comes from inside, whatever enter and leave said.
    inside_ = true;
    if (button == MouseButton::left)
        leftDown_ = true;
    StartRepeat();
}

void NavButtonMouse::release(MouseButton button, bool over)
{
    inside_ = over;
    // The click is decided before leftDown_ is cleared, and clearing it before perform leaves the
    // state settled even when the action throws.
    const bool clicks = button == MouseButton::left && leftDown_ && over;
    if (button == MouseButton::left)
        leftDown_ = false;
    if (clicks)
        perform();
    StopRepeat();
}

void NavButtonMouse::leave()
{
    if (!inside_)
        return;
    inside_ = false;
    if (leftDown_)
        StopRepeat();
}

void NavButtonMouse::enter(bool leftHeld)
{
    if (inside_)
        return;
    inside_ = true;
    // A press that left and comes back with the left button still down repeats again, starting
    // from the initial delay; otherwise the press is forgotten, and a later release gives no
    // click.
    if (leftHeld && leftDown_)
        StartRepeat();
    else
        leftDown_ = false;
}

void NavButtonMouse::StartRepeat()
{
    if (!repeats_)
        return;
    timer_ = clock_.start(intervals_.InitialDelay, [this] { RepeatTick(); });
}

void NavButtonMouse::StopRepeat()
{
    timer_.reset();
}

void NavButtonMouse::RepeatTick()
{
    // StopRepeat destroys the timer, so the check after it ends this tick; otherwise the ticks
    // that follow come at the shorter interval.
    if (!(leftDown_ && inside_ && leftButtonHeld_()))
        StopRepeat();
    if (!timer_)
        return;
    timer_->setInterval(intervals_.Interval);
    perform();
}

void NavButtonMouse::perform()
{
    try {
        click_();
    } catch (...) {
        StopRepeat();
        throw;
    }
}

} // namespace dravik
