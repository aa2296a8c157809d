/*
 * The navigator bar makes one TNavButton for each entry of kNavButtons and routes each click to
 * RecordNavigation. Errors from clicks and repeat ticks pass through guarded. The bar itself is
 * the RepeatClock its buttons use: it forwards timer starts to a settable clock and wraps each
 * tick in guarded. RecordNavigation decides which buttons are enabled and calls back
 * showButtonStates. setDataSet swaps the TNavDataLink, detaching navigation first. The buttons are
 * fixed squares, and the bar takes the size their layout gives.
 */
#include "widgets/TRecordNavigator.h"

#include "widgets/DeleteQuestion.h"
#include "widgets/NavButtonLayout.h"
#include "widgets/TNavButton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>

namespace {

// The side of every square button, in pixels.
constexpr int kButtonSide = 25;

} // namespace

TRecordNavigator::TRecordNavigator(QWidget* parent)
    : QWidget(parent)
    , navigation_({ std::begin(dravik::kNavButtons), std::end(dravik::kNavButtons) })
{
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    for (std::size_t i = 0; i < navigation_.buttonCount(); ++i) {
        const dravik::TNavButtonStyle style = navigation_.style(i);
        auto* button = new TNavButton(
            this, style, static_cast<int>(i), [this, style] { clickButton(style); },
            [this](const std::function<void()>& action) { guarded(action); }, *this, RepeatInterval);
        // Each hint is the style's default hint, given the navigation's moveBy distance.
        button->setToolTip(QString::fromStdString(dravik::defaultHint(style, navigation_.moveBy())));
        buttons_.push_back(button);
    }
    navigation_.setDeleteQuestion([this] { return confirmDelete(); });
    navigation_.setButtonsChanged([this] { showButtonStates(); });
    // Whenever the bar's object name changes, each button is renamed to that name followed by its
    // style's name.
    connect(this, &QObject::objectNameChanged, this, &TRecordNavigator::nameButtons);
    // The starting size is one row of buttons: n buttons give 25n by 25 pixels.
    resize(kButtonSide * buttonCount(), kButtonSide);
    layoutButtons();
    // Navigation starts with no result set, the same state that setDataSet(nullptr) leaves.
    navigation_.setDataSet(nullptr);
}

// The repeat timers go before the clock that runs them.
TRecordNavigator::~TRecordNavigator()
{
    for (TNavButton* button : buttons_)
        button->StopRepeat();
    // The link leaves the result set's observers here, while the navigation it notifies is still
    // whole.
    link_.reset();
}

void TRecordNavigator::setDataSet(dravik::ClientDataSet* dataSet)
{
    // Navigation lets go of the old link before that link is destroyed, so it never holds a freed
    // one.
    navigation_.setDataSet(nullptr);
    link_.reset();
    if (!dataSet)
        return;
    link_ = std::make_unique<dravik::TNavDataLink>(*dataSet, navigation_);
    navigation_.setDataSet(link_.get());
}

void TRecordNavigator::clickButton(dravik::TNavButtonStyle style)
{
    navigation_.click(style);
}

void TRecordNavigator::guarded(const std::function<void()>& action)
{
    // With an application guard set, the guard handles the action entirely. Otherwise a
    // std::exception becomes a critical message box, and any other exception passes on.
    if (guard_)
        return guard_(action);
    try {
        action();
    } catch (const std::exception& error) {
        QMessageBox::critical(this, QCoreApplication::applicationName(), QString::fromUtf8(error.what()));
    }
}

std::unique_ptr<dravik::RepeatTimer> TRecordNavigator::start(int milliseconds, std::function<void()> tick)
{
    // Each tick is wrapped so errors of repeated actions are handled like those of clicks. clock_
    // is read when a timer starts, so setRepeatClock affects only timers started afterwards.
    return clock_->start(milliseconds, [this, tick = std::move(tick)] { guarded(tick); });
}

bool TRecordNavigator::confirmDelete()
{
    return askDeleteRecord(this);
}

void TRecordNavigator::nameButtons()
{
    for (TNavButton* button : buttons_)
        button->setObjectName(objectName() + QString::fromStdString(dravik::styleName(button->Style())));
}

// The buttons in a row (or more, when the bar is too narrow); the bar takes
// their size.
void TRecordNavigator::layoutButtons()
{
    std::vector<dravik::NavButtonPlace> places(buttons_.size(), { { kButtonSide, kButtonSide } });
    // The layout receives the bar's current width, and its result gives both the button rectangles
    // and the bar's size.
    const dravik::NavLayout layout = dravik::layoutNavButtons(places, width(), 0);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const dravik::PixelRect& place = layout.buttons[i];
        buttons_[i]->setGeometry(place.left, place.top, place.width, place.height);
    }
    // Resizing calls resizeEvent, which lays out again; the comparison ends that cycle once the
    // sizes agree.
    if (size() != QSize(layout.bar.width, layout.bar.height))
        resize(layout.bar.width, layout.bar.height);
}

void TRecordNavigator::showButtonStates()
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setEnabled(navigation_.buttonEnabled(i));
}

void TRecordNavigator::changeEvent(QEvent* event)
{
    // The bar's enabled state is passed to navigation, so the buttons' states can follow it.
    if (event->type() == QEvent::EnabledChange)
        navigation_.setEnabled(isEnabled());
    QWidget::changeEvent(event);
}

void TRecordNavigator::resizeEvent(QResizeEvent* event)
{
    layoutButtons();
    QWidget::resizeEvent(event);
}
