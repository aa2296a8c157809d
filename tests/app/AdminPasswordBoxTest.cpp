/*
 * Checks the admin password box: its heading, password echo and keyring checkboxes for each kind
 * of request, and that a long database path wraps instead of widening the box. The suite creates
 * the Qt application before any box is built.
 */
#include "QtApp.h"
#include "app/AdminPasswordBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class AdminPasswordBoxTest : public testing::Test {
protected:
    static void SetUpTestSuite() { qtApp(); }
};

// What the box offers for each kind of question.
TEST_F(AdminPasswordBoxTest, TheHeadingAndTheKeyringChoicesFollowTheRequest)
{
    // Each row gives the request's two refusal flags and keyring problem, with the heading and
    // checkbox states expected for them.
    const struct {
        const char* what;
        bool refused;
        bool storedRefused;
        QString keyringProblem;
        QString heading;
        bool rememberEnabled;
        bool forgetShown;
    } cases[] = {
        { "for the tools", false, false, {}, "The tools need the password of SYSDBA.", true, false },
        { "refused", true, false, {}, "The server refused the password of SYSDBA.", true, false },
        { "stored one refused", true, true, {},
            "The server refused the password of SYSDBA stored in the keyring.", true, true },
        { "no keyring", true, false, "no keyring is running", "The server refused the password of SYSDBA.",
            false, false },
    };
    for (const auto& c : cases) {
        // The last argument comes back as the keyring problem label's tool tip, as checked below.
        AdminPasswordRequest request { "10.0.0.1", "/db/a.fdb", "Linux", c.refused, c.storedRefused,
            c.keyringProblem, "the keyring's own words" };
        AdminPasswordBox box(request, nullptr);
        // The box must be shown, because isVisible reads false for every child of a hidden window.
        box.show();
        EXPECT_EQ(box.windowTitle(), "Dravik") << c.what;
        EXPECT_EQ(box.findChildren<QLabel*>().front()->text(), c.heading) << c.what;
        EXPECT_EQ(box.PasswordEdit->echoMode(), QLineEdit::Password) << c.what;
        EXPECT_FALSE(box.RememberCheck->isChecked()) << c.what;
        EXPECT_EQ(box.RememberCheck->isEnabled(), c.rememberEnabled) << c.what;
        EXPECT_EQ(box.KeyringProblem->isVisible(), !c.rememberEnabled) << c.what;
        if (!c.rememberEnabled) {
            // The problem text is shown in parentheses.
            EXPECT_EQ(box.KeyringProblem->text(), "(no keyring is running)") << c.what;
            EXPECT_EQ(box.KeyringProblem->toolTip(), "the keyring's own words") << c.what;
        }
        EXPECT_EQ(box.ForgetCheck->isVisible(), c.forgetShown) << c.what;
        EXPECT_FALSE(box.ForgetCheck->isChecked()) << c.what;
    }
}

TEST_F(AdminPasswordBoxTest, ALongPathWrapsInsteadOfWideningTheBox)
{
    // 128 characters with runs of 40 and 60 that contain no blank.
    const QString path = "/var/lib/firebird/data/" + QString(40, 'x') + "/" + QString(60, 'y') + ".fdb";
    AdminPasswordRequest request;
    request.server = "10.0.0.1";
    request.database = path;
    request.mode = "Windows";
    AdminPasswordBox box(request, nullptr);
    box.show();
    EXPECT_LT(box.width(), 600);
    bool shown = false;
    for (const QLabel* label : box.findChildren<QLabel*>())
        shown |= label->text().remove(QChar(0x200B)) == path;
    EXPECT_TRUE(shown) << "the whole path, wrapped";
}

} // namespace
