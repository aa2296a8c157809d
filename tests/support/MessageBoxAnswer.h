#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace dravik::test {

// Runs `answer` on the next message box as soon as it shows. The poll belongs
// to `owner` and ends with the answer.
inline void onNextMessageBox(QObject* owner, std::function<void(QMessageBox&)> answer)
{
    auto* poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        answer(*box);
    });
    poll->start(10);
}

// Answers the next message box with a key as soon as it shows, after handing
// it to `seen`.
inline void answerNextMessageBox(
    QObject* owner, Qt::Key key, std::function<void(const QMessageBox&)> seen = {})
{
    onNextMessageBox(owner, [key, seen = std::move(seen)](QMessageBox& box) {
        if (seen)
            seen(box);
        QTest::keyClick(&box, key);
    });
}

// Answers the next message box by clicking one of its buttons, after handing
// it to `seen`.
inline void clickInNextMessageBox(
    QObject* owner, QMessageBox::StandardButton button, std::function<void(const QMessageBox&)> seen = {})
{
    onNextMessageBox(owner, [button, seen = std::move(seen)](QMessageBox& box) {
        if (seen)
            seen(box);
        QTest::mouseClick(box.button(button), Qt::LeftButton);
    });
}

// What a box showed: title, text, icon, buttons, and whether OK is the default.
inline QString describeMessageBox(const QMessageBox& box)
{
    return box.windowTitle() + "|" + box.text() + "|" + QString::number(box.icon()) + "|"
        + QString::number(box.standardButtons()) + "|"
        + (box.defaultButton() == box.button(QMessageBox::Ok) ? "OK default" : "other default");
}

} // namespace dravik::test
