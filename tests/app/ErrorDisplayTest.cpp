/*
 * Tests the error display helpers: withFullStop ending a message, runGuarded reporting what a
 * handler throws, the application's message boxes, and wrappableAnywhere adding zero-width spaces
 * to long runs without blanks.
 */
#include "app/ErrorDisplay.h"
#include "QtApp.h"
#include "platform/Error.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct FullStopCase {
    std::string message;
    std::string shown;
};

class FullStop : public testing::TestWithParam<FullStopCase> { };

TEST_P(FullStop, IsAddedOnlyAfterBytesThatSortAfterTheFullStop)
{
    EXPECT_EQ(withFullStop(GetParam().message), GetParam().shown);
}

// '/' is the byte just above '.', so it gets a stop; a blank, '-' and '!' sort below '.' and do
// not; an empty message stays empty.
INSTANTIATE_TEST_SUITE_P(Messages, FullStop,
    testing::Values(FullStopCase { "Unable to write to /x/dravik.ini", "Unable to write to /x/dravik.ini." },
        FullStopCase { "Error 42", "Error 42." }, FullStopCase { "Done.", "Done." },
        FullStopCase { "Script Fail.!", "Script Fail.!" },
        FullStopCase { "trailing blank ", "trailing blank " }, FullStopCase { "dash-", "dash-" },
        FullStopCase { "slash/", "slash/." }, FullStopCase { "", "" },
        // A Big5 character's last byte (here 0xA6) sorts after "." as an unsigned byte.
        FullStopCase { "\xA4\xA4\xA4\xE5\xA6\xA6", "\xA4\xA4\xA4\xE5\xA6\xA6." }));

TEST(Guard, ShowsWhatAHandlerLetsEscapeExceptASilentAbort)
{
    const struct {
        const char* what;
        std::function<void()> handler;
        bool completed;
        std::vector<std::string> shown;
    } cases[] = {
        { "completes", [] {}, true, {} },
        { "program error", [] { throw dravik::EIniFileException("Unable to write to /x/dravik.ini"); }, false,
            { "Unable to write to /x/dravik.ini." } },
        { "library error", [] { throw std::runtime_error("Done!"); }, false, { "Done!" } },
        { "silent abort", [] { throw dravik::SilentAbort(); }, false, {} },
    };
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        EXPECT_EQ(
            runGuarded(c.handler, [&](const std::string& message) { shown.push_back(message); }), c.completed)
            << c.what;
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

TEST(MessageBoxes, AreModalWithTheApplicationTitleTheirIconAndOneOkButton)
{
    qtApp();
    const struct {
        void (*show)(QWidget*, const QString&);
        QMessageBox::Icon icon;
    } boxes[] = { { showErrorBox, QMessageBox::Critical }, { showPlainBox, QMessageBox::NoIcon } };
    for (const auto& b : boxes) {
        QString title, text;
        // Starts as an icon that neither box uses, so a box that was never read fails the icon
        // check.
        QMessageBox::Icon icon = QMessageBox::Warning;
        qsizetype buttons = 0;
        bool modal = false;
        // The timer fires while the box is open and modal; it reads the box, then clicks OK so
        // that the show call returns.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->buttons().size();
            modal = box->isModal();
            box->button(QMessageBox::Ok)->click();
        });
        b.show(nullptr, QStringLiteral("Cannot open file \"/x/DBLIST\"."));
        EXPECT_EQ(title, QStringLiteral("Dravik"));
        EXPECT_EQ(text, QStringLiteral("Cannot open file \"/x/DBLIST\"."));
        EXPECT_EQ(icon, b.icon);
        EXPECT_EQ(buttons, 1);
        EXPECT_TRUE(modal);
    }
}

TEST(MessageBoxes, WrapALongPathWithinTheScreenAndShowAllOfIt)
{
    qtApp();
    // Runs of 150 and 120 characters without blanks, mixed with CJK names, so the box can stay
    // narrower than the screen only by breaking inside them.
    const QString path = QStringLiteral("/data/db/") + QString(150, QLatin1Char('x'))
        + QStringLiteral("/資料庫/") + QString(120, QLatin1Char('y')) + QStringLiteral("/測試.fdb");
    const QString message
        = QStringLiteral("Cannot open file \"") + path + QStringLiteral("\". Permission denied.");
    QSize box, screen;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* shownBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(shownBox, nullptr);
        box = shownBox->frameGeometry().size();
        screen = shownBox->screen()->availableGeometry().size();
        shown = shownBox->text();
        // When DRAVIK_SCREENSHOTS names a directory, an image of the box is saved there.
        const QString screenshots = qEnvironmentVariable("DRAVIK_SCREENSHOTS");
        if (!screenshots.isEmpty())
            shownBox->grab().save(screenshots + QStringLiteral("/error-box.png"));
        shownBox->button(QMessageBox::Ok)->click();
    });
    showErrorBox(nullptr, message);
    EXPECT_LT(box.width(), screen.width());
    // Taking out the zero-width break points must give back the full message.
    EXPECT_EQ(shown.remove(QChar(0x200B)), message) << "nothing cut";
}

TEST(WrappableAnywhere, BreaksOnlyLongRunsWithoutBlanksAndKeepsEveryCharacter)
{
    const QString zw(QChar(0x200B));
    const struct {
        QString text;
        QString wrappable;
    } cases[] = {
        { "Unable to write to /x/dravik.ini.", "Unable to write to /x/dravik.ini." },
        { QString(19, 'a'), QString(19, 'a') },
        { QString(21, 'a') + " b", QString(19, 'a') + "a" + zw + "a" + zw + " b" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrappableAnywhere(c.text), c.wrappable) << c.text.toStdString();
    const QString emoji = QString(19, 'a') + QStringLiteral("😀😀");
    // Counted by characters, the first emoji is the 20th, so a space follows each whole surrogate
    // pair.
    EXPECT_EQ(
        wrappableAnywhere(emoji), QString(19, 'a') + QStringLiteral("😀") + zw + QStringLiteral("😀") + zw)
        << "never between the halves of a surrogate pair";
}

} // namespace
