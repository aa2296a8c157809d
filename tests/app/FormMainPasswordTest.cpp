/*
 * Checks how Connect asks for the password of SYSDBA after the server refuses the one from the
 * settings. The tests look at the box's title and texts, at accepted, wrong and cancelled answers,
 * and at which failures never ask. Replies are queued in passwordBoxes before pressConnect, one
 * for each box expected, and seen records every box shown, so its size is the number of times the
 * user was asked.
 */
#include "FormMainDatabaseFixture.h"
#include "PasswordBoxAnswers.h"
#include "app/RadioGroup.h"

#include <QRadioButton>

namespace {

using dravik::test::testServerHost;
using dravik::test::testServerPassword;

// The settings give a password the server refuses, so Connect asks. This
// process has no session bus, so no keyring answers.
class FormMainPassword : public FormMainDatabaseFixture {
protected:
    FormMainPassword()
        : FormMainDatabaseFixture({ "CREATE TABLE CUSTOMER (NAME CHAR(20))" })
    {
    }

    void SetUp() override
    {
        FormMainDatabaseFixture::SetUp();
        // Written after the base setup, so this password replaces whatever the base setup left,
        // and Connect finds it refused.
        writeSettings("WindowsPassword=not the server's\r\n");
    }

    QString serverPassword() const { return QString::fromStdString(testServerPassword()); }

    // The box lists the server, the database and mode Windows under a heading that gives the
    // reason.
    QString boxTexts(const char* heading) const
    {
        return QString(heading) + "|Server:|" + QString::fromStdString(testServerHost()) + "|Database:|"
            + QString::fromStdString(database.path()) + "|Mode:|Windows|Password:";
    }

    PasswordBoxAnswers passwordBoxes;
};

TEST_F(FormMainPassword, ARefusedLoginAsksInTheBoxThenConnectsWithTheAnswer)
{
    // One reply is queued, and the screenshot is taken before the box is answered.
    passwordBoxes.reply({ serverPassword() });
    passwordBoxes.beforeAnswer = [this](AdminPasswordBox& box) { saveScreenshot(&box, "password-box"); };
    pressConnect();
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(tableNodes().size(), 1);
    EXPECT_EQ(errors, QStringList {});
    ASSERT_EQ(passwordBoxes.seen.size(), 1);
    const PasswordBoxAnswers::Seen& box = passwordBoxes.seen.front();
    EXPECT_EQ(box.title, "Dravik");
    EXPECT_EQ(box.texts, boxTexts("The server refused the password of SYSDBA."));
    EXPECT_TRUE(box.masked);
    EXPECT_FALSE(box.rememberChecked);
    EXPECT_FALSE(box.forgetOffered);

    // The typed password lasts while the window is open.
    form->DisConnect1->trigger();
    pressConnect();
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(passwordBoxes.seen.size(), 1);
}

TEST_F(FormMainPassword, CancelLeavesTheConnectionClosedWithNothingMoreShown)
{
    passwordBoxes.reply({});
    pressConnect();
    EXPECT_FALSE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(tableNodes(), QStringList {});
    EXPECT_EQ(errors, QStringList {});
    EXPECT_EQ(passwordBoxes.seen.size(), 1);
}

TEST_F(FormMainPassword, AWrongAnswerAsksAgainUntilTheServerTakesOneOrTheUserCancels)
{
    passwordBoxes.reply({ "wrong once" });
    // The first reply is refused and the second is accepted, so two boxes were shown.
    passwordBoxes.reply({ serverPassword() });
    pressConnect();
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    ASSERT_EQ(passwordBoxes.seen.size(), 2);
    EXPECT_EQ(passwordBoxes.seen[1].texts, boxTexts("The server refused the password of SYSDBA."));

    // Mode "Linux" has its own password; its default is not the server's.
    form->DisConnect1->trigger();
    // In Linux mode two wrong replies are followed by Cancel, which adds three boxes to the two
    // before, five in all.
    passwordBoxes.reply({ "wrong" });
    passwordBoxes.reply({ "wrong again" });
    passwordBoxes.reply({});
    QTest::mouseClick(form->connectionBar->RadioGroup2->button(1), Qt::LeftButton);
    pressConnect();
    EXPECT_FALSE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(passwordBoxes.seen.size(), 5);
    EXPECT_EQ(errors, QStringList {});
}

TEST_F(FormMainPassword, TheSettingsPasswordWhenRightConnectsWithoutAQuestion)
{
    writeSettings("WindowsPassword=" + testServerPassword() + "\r\n");
    pressConnect();
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(passwordBoxes.seen.size(), 0);
}

// The server checks the password before it looks for the database.
TEST_F(FormMainPassword, OnlyARefusedLoginAsksAnyOtherFailureIsShown)
{
    // The password is right but the database is missing, so the failure is shown as an error and
    // no box appears.
    writeSettings("WindowsPassword=" + testServerPassword() + "\r\n");
    form->connectionBar->ComboBox1->setEditText(QString::fromStdString(database.path() + ".missing"));
    pressConnect();
    EXPECT_FALSE(form->SQLCon_Loc.isOpen());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains("I/O error")) << errors.front().toStdString();
    EXPECT_EQ(passwordBoxes.seen.size(), 0);
}

TEST_F(FormMainPassword, WithoutAKeyringTheCheckBoxIsDisabledWithItsReasonAndTypingStillConnects)
{
    // The reply carries true as its second value. With no keyring, the box's remember option is
    // disabled, yet the typed password still connects.
    passwordBoxes.reply({ serverPassword(), true });
    pressConnect();
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    ASSERT_EQ(passwordBoxes.seen.size(), 1);
    EXPECT_FALSE(passwordBoxes.seen.front().rememberEnabled);
    EXPECT_EQ(passwordBoxes.seen.front().keyringProblem, "(no keyring is running)");
    EXPECT_EQ(errors, QStringList {});
}

} // namespace
