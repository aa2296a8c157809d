#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace dravik::test {

// Answers the next message box with a key as soon as it shows, after handing
// it to `seen`. The poll belongs to `owner` and ends with the answer.
inline void answerNextMessageBox(
    QObject* owner, Qt::Key key, std::function<void(const QMessageBox&)> seen = {})
{
    auto* poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, key, seen = std::move(seen)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        if (seen)
            seen(*box);
        QTest::keyClick(box, key);
    });
    poll->start(10);
}

// What a box showed: title, text, icon, buttons, and whether OK is the default.
inline QString describeMessageBox(const QMessageBox& box)
{
    return box.windowTitle() + "|" + box.text() + "|" + QString::number(box.icon()) + "|"
        + QString::number(box.standardButtons()) + "|"
        + (box.defaultButton() == box.button(QMessageBox::Ok) ? "OK default" : "other default");
}

} // namespace dravik::test
