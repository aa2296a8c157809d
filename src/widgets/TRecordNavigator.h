#pragma once

#include "widgets/NavButtonStyle.h"
#include "widgets/QtRepeatClock.h"
#include "widgets/RecordNavigation.h"
#include "widgets/RepeatClock.h"
#include "widgets/TNavDataLink.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class TNavButton;

// The record navigator bar: fourteen flat image buttons in a row that move
// through the rows of a result set, change them, refresh them, and save and
// restore a bookmark, each enabled by the result set's state. Shows a hint per
// button and a hand pointer.
class TRecordNavigator : public QWidget, private dravik::RepeatClock {
    Q_OBJECT
public:
    // Runs a click; must keep every error from the event loop.
    using ErrorGuard = std::function<void(const std::function<void()>& action)>;

    explicit TRecordNavigator(QWidget* parent = nullptr);
    ~TRecordNavigator() override;

    // Not owned: it must outlive the bar, or be taken away (null) before it goes.
    void setDataSet(dravik::ClientDataSet* dataSet);
    dravik::ClientDataSet* dataSet() const { return link_ ? &link_->dataSet() : nullptr; }
    // The application's default handler, where errors of the actions go.
    void setErrorGuard(ErrorGuard guard) { guard_ = std::move(guard); }
    // The repeat's timers; null: the event loop's. Not owned.
    void setRepeatClock(dravik::RepeatClock* clock) { clock_ = clock ? clock : &eventLoopClock_; }

    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    TNavButton* button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
    const dravik::RecordNavigation& navigation() const { return navigation_; }

    dravik::RepeatInterval RepeatInterval;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<dravik::RepeatTimer> start(int milliseconds, std::function<void()> tick) override;
    void clickButton(dravik::TNavButtonStyle style);
    void guarded(const std::function<void()>& action);
    bool confirmDelete();
    void nameButtons();
    void layoutButtons();
    void showButtonStates();

    dravik::RecordNavigation navigation_;
    std::unique_ptr<dravik::TNavDataLink> link_;
    std::vector<TNavButton*> buttons_; // children, in Index order
    QtRepeatClock eventLoopClock_;
    dravik::RepeatClock* clock_ = &eventLoopClock_;
    ErrorGuard guard_;
};
