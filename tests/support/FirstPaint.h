#pragma once

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace dravik::test {

// Records the first frame a widget of the given object name paints while this
// lives: its size and its parent's (the room it is shown in), and a picture
// of its window as that frame left it.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QString objectName)
        : name_(std::move(objectName))
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }

    bool seen() const { return seen_; }
    QSize size() const { return size_; }
    QSize room() const { return room_; }
    // Whether the frame lay whole inside its room with one side filling it (to
    // a tenth), as a page shown whole fits its window.
    testing::AssertionResult fitsItsRoom() const
    {
        const double filled = std::max(double(size_.width()) / std::max(room_.width(), 1),
            double(size_.height()) / std::max(room_.height(), 1));
        const bool fits
            = seen_ && size_.width() <= room_.width() && size_.height() <= room_.height() && filled > 0.9;
        return (fits ? testing::AssertionSuccess() : testing::AssertionFailure())
            << size_.width() << "x" << size_.height() << " in " << room_.width() << "x" << room_.height();
    }
    // Taken after the painting, once the event loop runs again.
    const QImage& window() const { return window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (seen_ || event->type() != QEvent::Paint || watched->objectName() != name_)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        seen_ = true;
        size_ = widget->size();
        room_ = widget->parentWidget() ? widget->parentWidget()->size() : QSize();
        const QPointer<QWidget> top = widget->window();
        QMetaObject::invokeMethod(
            this,
            [this, top] {
                if (top)
                    window_ = top->grab().toImage();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QString name_;
    bool seen_ = false;
    QSize size_;
    QSize room_;
    QImage window_;
};

} // namespace dravik::test
