#pragma once

#include "app/AdminPasswordBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

// Answers the window's password boxes as a user would, one reply each in
// order: types the password, clicks the check boxes asked for and presses
// Enter, or clicks Cancel. Records what each box showed. A box beyond the
// replies fails the test and is cancelled, so nothing hangs.
class PasswordBoxAnswers {
public:
    struct Reply {
        std::optional<QString> password; // nothing: Cancel
        bool remember = false;
        bool forget = false;
    };

    struct Seen {
        QString title;
        QString texts; // the box's visible labels, joined by "|"
        bool masked = false;
        bool rememberChecked = false;
        bool rememberEnabled = false;
        bool forgetOffered = false;
        QString keyringProblem; // as shown beside the check box; empty when hidden
    };

    explicit PasswordBoxAnswers(QList<Reply> replies = {})
        : replies_(std::move(replies))
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] { answerShownBox(); });
        poll_.start(10);
    }

    void reply(Reply next) { replies_.append(std::move(next)); }

    QList<Seen> seen;
    // Called with each box as filled in, just before OK or Cancel (for a picture).
    std::function<void(AdminPasswordBox&)> beforeAnswer;

private:
    void answerShownBox()
    {
        auto* box = qobject_cast<AdminPasswordBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == answered_)
            return;
        answered_ = box;
        seen.append(describe(*box));
        if (replies_.isEmpty()) {
            ADD_FAILURE() << "a password box that no reply was made for";
            box->reject();
            return;
        }
        const Reply next = replies_.takeFirst();
        if (!next.password) {
            if (beforeAnswer)
                beforeAnswer(*box);
            QTest::mouseClick(box->Buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return;
        }
        QTest::keyClicks(box->PasswordEdit, *next.password);
        if (next.remember)
            clickIndicator(box->RememberCheck);
        if (next.forget)
            clickIndicator(box->ForgetCheck);
        if (beforeAnswer)
            beforeAnswer(*box);
        QTest::keyClick(box->PasswordEdit, Qt::Key_Return);
    }

    // Where a user clicks a check box: on its square, not in the empty width
    // a layout may give it.
    static void clickIndicator(QCheckBox* check)
    {
        QStyleOptionButton option;
        option.initFrom(check);
        const QRect square = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
        QTest::mouseClick(check, Qt::LeftButton, {}, square.center());
    }

    static Seen describe(const AdminPasswordBox& box)
    {
        QList<const QLabel*> labels;
        for (const QLabel* label : box.findChildren<QLabel*>())
            if (label->isVisible() && label != box.KeyringProblem)
                labels.append(label);
        // In reading order: rows from the top, each from the left.
        std::sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        // Without the zero-width spaces where a long text may wrap.
        QStringList texts;
        for (const QLabel* label : labels)
            texts.append(label->text().remove(QChar(0x200B)));
        return { box.windowTitle(), texts.join('|'), box.PasswordEdit->echoMode() == QLineEdit::Password,
            box.RememberCheck->isChecked(), box.RememberCheck->isEnabled(), box.ForgetCheck->isVisible(),
            box.KeyringProblem->isVisible() ? box.KeyringProblem->text() : QString() };
    }

    QList<Reply> replies_;
    QTimer poll_;
    QPointer<AdminPasswordBox> answered_;
};
