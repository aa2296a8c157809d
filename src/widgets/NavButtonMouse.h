#pragma once

#include "widgets/RepeatClock.h"

#include <functional>
#include <memory>

namespace dravik {

enum class MouseButton { left, right, middle };

// A navigator button's reaction to the mouse: the click on the release of the
// left button over it, the pressed look, and the auto-repeat of a moving
// button held down (a first repeat after the initial delay, then one per
// interval, stopped by the release, by the pointer leaving, or by a tick that
// finds the left button no longer held on the button).
class NavButtonMouse {
public:
    // click runs the button's action and may throw; leftButtonHeld tells
    // whether the left mouse button is down at all. The clock and the
    // intervals must outlive the button.
    NavButtonMouse(bool repeats, RepeatClock& clock, const RepeatInterval& intervals,
        std::function<void()> click, std::function<bool()> leftButtonHeld);

    void press(MouseButton button);
    // over: the pointer is over the button.
    void release(MouseButton button, bool over);
    void leave();
    // leftHeld: the left mouse button is down as the pointer comes in.
    void enter(bool leftHeld);

    bool inside() const { return inside_; }
    // The left button went down on this button and the pointer is inside it.
    bool pressed() const { return leftDown_ && inside_; }
    bool repeating() const { return timer_ != nullptr; }

    void StartRepeat();
    void StopRepeat();
    void RepeatTick();

private:
    // An error of the action stops the repeat before it travels on.
    void perform();

    bool repeats_;
    RepeatClock& clock_;
    const RepeatInterval& intervals_;
    std::function<void()> click_;
    std::function<bool()> leftButtonHeld_;
    bool inside_ = false;
    bool leftDown_ = false;
    std::unique_ptr<RepeatTimer> timer_;
};

} // namespace dravik
