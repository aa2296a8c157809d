/*
 * Tests the statement editor and the condition bar: how ADD builds a condition line, how each
 * change of the operator touches the value, and how Save As and Load From convert between the
 * editor's text and Big5 bytes with CR LF breaks. They also cover refusing named pipes, showing
 * file errors and how the file dialogs end. FormMainEditor writes settings holding only the BIG5
 * code page, so no database is named, and then creates the window. File dialogs take their answers
 * in order from fileAnswers and their names appear in askedDialogs; message texts and errors are
 * gathered in messages and errors.
 */
#include "FormMainFixture.h"
#include "MessageBoxAnswer.h"
#include "app/FileQuestion.h"
#include "app/ImageButton.h"
#include "app/RadioGroup.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <sys/stat.h>
#include <type_traits>

namespace {

// Types text as the keyboard (or an input method) delivers it.
void type(QWidget* widget, const QString& text)
{
    // Each UTF-16 unit goes as its own event with Key_unknown and the unit as the event's text, so
    // the widget takes it as typed input rather than as a key code.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// "中文" in Big5 is A4 A4 A4 E5.
class FormMainEditor : public FormMainFixture {
protected:
    void SetUp() override
    {
        FormMainFixture::SetUp();
        // The settings hold only the code page, so this fixture never connects.
        writeBytes(inFolder("dravik.ini"), "[Options]\r\nCodePage=BIG5\r\n");
        create();
    }

    QString memo() const { return form->statementEditor->Memo1->toPlainText(); }

    // The field must be a QLineEdit or an editable QComboBox; the combo box cast is not checked.
    void retype(QWidget* field, const QString& text)
    {
        QLineEdit* edit = qobject_cast<QLineEdit*>(field);
        if (!edit)
            edit = qobject_cast<QComboBox*>(field)->lineEdit();
        edit->selectAll();
        // The Backspace clears the selection, so an empty text leaves the field empty.
        QTest::keyClick(field, Qt::Key_Backspace);
        type(field, text);
    }

    // Picks an operator from the opened list with the mouse.
    void pickOperator(const QString& op)
    {
        QComboBox* combo = form->conditionBar->ComboEqual;
        // The operator is clicked in the opened list as a user would pick it, so the change also
        // appends a percent sign to the value.
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        const QRect item = list->visualRect(combo->model()->index(combo->findText(op), 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        ASSERT_EQ(combo->currentText(), op);
    }

    void pressAdd() { QTest::mouseClick(form->conditionBar->SpeedButton4, Qt::LeftButton); }

    // Saves through "Save As" and returns the file's bytes.
    QByteArray saved()
    {
        // Each call answers the save dialog with the same path, overwrites saved.txt and returns
        // its bytes after the save.
        const QString path = inFolder("saved.txt");
        fileAnswers = QStringList { path };
        form->statementEditor->Saveas1->trigger();
        return readBytes(path);
    }
};

TEST_F(FormMainEditor, AddAppendsOneConditionLineWhoseStartDependsOnTheLineCount)
{
    // Conjunction 0 is AND and 1 is OR, and each case shows how the line starts. An empty editor
    // gets the conjunction, one line gets "where" whatever the choice, and two lines get the
    // conjunction again. The value is trimmed (" A " becomes 'A'), has its apostrophes doubled and
    // turns blanks into ''. The column is kept as typed ("NAME    " plus one blank). A trailing
    // break is added only if the editor already ended with one.
    const struct {
        const char* what;
        QString editor;
        int conjunction;
        QString column;
        QString value;
        QString result;
    } cases[] = {
        { "empty editor", "", 0, "NAME", " A ", "AND NAME >= 'A'\n" },
        { "empty editor, OR", "", 1, "NAME", "A", "OR NAME >= 'A'\n" },
        { "one line", "SELECT * FROM T\n", 1, "NAME    ", " A ", "SELECT * FROM T\nwhere NAME     >= 'A'\n" },
        { "one line, no break", "SELECT * FROM T", 0, "NAME", "A", "SELECT * FROM T\nwhere NAME >= 'A'" },
        { "two lines", "SELECT * FROM T\nwhere X = '1'\n", 1, "NAME", "A",
            "SELECT * FROM T\nwhere X = '1'\nOR NAME >= 'A'\n" },
        { "apostrophe", "", 0, "NAME", "O'Brien", "AND NAME >= 'O''Brien'\n" },
        { "blanks", "", 0, "NAME", "   ", "AND NAME >= ''\n" },
        { "Big5", "", 0, "NAME", "中文", "AND NAME >= '中文'\n" },
    };
    for (const auto& c : cases) {
        form->statementEditor->Memo1->setPlainText(c.editor);
        retype(form->conditionBar->ComboField, c.column);
        pickOperator(QStringLiteral(">="));
        retype(form->conditionBar->Edit2, c.value);
        QTest::mouseClick(form->conditionBar->RadioGroup1->button(c.conjunction), Qt::LeftButton);
        pressAdd();
        EXPECT_EQ(memo(), c.result) << c.what;
        EXPECT_EQ(form->statementEditor->Memo1->textCursor().position(), memo().size())
            << c.what << ": the caret ends behind";
        // The value field keeps its text, blanks included.
        EXPECT_EQ(form->conditionBar->Edit2->text(), c.value) << c.what << ": the bar stays";
    }
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    // The last case was Big5, so the file holds that line in code page bytes with CR LF at its
    // end.
    EXPECT_EQ(saved(), QByteArray("AND NAME >= '\xA4\xA4\xA4\xE5'\r\n"));
}

// ADD only appends its line, made from the texts as typed, and the operator's
// change only appends to the value: characters Big5 cannot hold stay on the
// screen, where Save As and ExecSQL still ask about them.
TEST_F(FormMainEditor, AddAndTheOperatorKeepCharactersTheCodePageCannotHold)
{
    QPlainTextEdit* editor = form->statementEditor->Memo1;
    editor->setFocus();
    type(editor, QStringLiteral("SELECT * FROM T -- é"));
    editor->insertPlainText(QStringLiteral("😀")); // pasted: the helper types one UTF-16 unit a key
    retype(form->conditionBar->ComboField, QStringLiteral("NAME"));
    // This change appends a percent sign to the still-empty value, but the retype below replaces
    // it, so only the pick of "like" adds one to "café".
    pickOperator(QStringLiteral(">="));
    retype(form->conditionBar->Edit2, QStringLiteral("café"));
    pickOperator(QStringLiteral("like"));
    EXPECT_EQ(form->conditionBar->Edit2->text(), QStringLiteral("café%"));
    pressAdd();
    EXPECT_EQ(memo(), QStringLiteral("SELECT * FROM T -- é😀\nwhere NAME like 'café%'"));
    EXPECT_EQ(editor->textCursor().position(), memo().size());
    // The undo takes back the whole appended line, break included, in one step.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo(), QStringLiteral("SELECT * FROM T -- é😀")) << "Ctrl+Z takes the line back";
    // With one line again, the second ADD starts with "where" as the first did.
    pressAdd();
    EXPECT_EQ(memo(), QStringLiteral("SELECT * FROM T -- é😀\nwhere NAME like 'café%'"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FormMainEditor, AnIncompleteConditionShowsItsMessageAloneAndAppendsNothing)
{
    const struct {
        QString column, op, value;
    } cases[] = { { "", "=", "A" }, { "NAME", "", "A" }, { "NAME", "=", "" } };
    for (const auto& c : cases) {
        form->statementEditor->Memo1->setPlainText(QStringLiteral("SELECT * FROM T\n"));
        retype(form->conditionBar->ComboField, c.column);
        // Changing the operator appends to the value, so the value is retyped after the operator.
        retype(form->conditionBar->ComboEqual, c.op);
        retype(form->conditionBar->Edit2, c.value);
        // Clearing after the retyping makes only ADD's message count.
        messages.clear();
        pressAdd();
        // Exactly one message is shown, and the editor keeps its single line.
        EXPECT_EQ(messages, QStringList { "條件敘述不完整..!" })
            << (c.column + "|" + c.op + "|" + c.value).toStdString();
        EXPECT_EQ(memo(), QStringLiteral("SELECT * FROM T\n"));
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FormMainEditor, EveryChangeOfTheOperatorsTextAppendsAPercentSign)
{
    form->conditionBar->Edit2->setText(QStringLiteral("abc"));
    pickOperator(QStringLiteral("like"));
    EXPECT_EQ(form->conditionBar->Edit2->text(), QStringLiteral("abc%"));
    pickOperator(QStringLiteral("="));
    // Any change adds one, not only a change to "like".
    EXPECT_EQ(form->conditionBar->Edit2->text(), QStringLiteral("abc%%"));
    QTest::keyClick(form->conditionBar->ComboEqual, Qt::Key_Down);
    EXPECT_EQ(form->conditionBar->ComboEqual->currentText(), QStringLiteral(">="));
    EXPECT_EQ(form->conditionBar->Edit2->text(), QStringLiteral("abc%%%"))
        << "the arrow key on the closed list";

    // Clearing the operator's text is itself a change, so the value is reset afterwards.
    form->conditionBar->ComboEqual->lineEdit()->selectAll();
    QTest::keyClick(form->conditionBar->ComboEqual, Qt::Key_Delete);
    form->conditionBar->Edit2->setText(QStringLiteral("abc"));
    QTest::keyClicks(form->conditionBar->ComboEqual, QStringLiteral("like"));
    // Typing the four letters of "like" makes four changes, so "abc" gets four percent signs.
    EXPECT_EQ(form->conditionBar->Edit2->text(), QStringLiteral("abc%%%%"));
    QTest::keyClick(form->conditionBar->ComboEqual, Qt::Key_Backspace);
    EXPECT_EQ(form->conditionBar->Edit2->text(), QStringLiteral("abc%%%%%"));
}

TEST_F(FormMainEditor, SaveAsWritesTheBytesOfTheCodePageWithCrLfAndNothingAdded)
{
    form->statementEditor->Memo1->setFocus();
    type(form->statementEditor->Memo1, QStringLiteral("SELECT '中文'"));
    QTest::keyClick(form->statementEditor->Memo1, Qt::Key_Return);
    QTest::keyClicks(form->statementEditor->Memo1, QStringLiteral("FROM T"));
    // Shift+Return in a QPlainTextEdit inserts a line separator, yet the file still gets CR LF.
    QTest::keyClick(form->statementEditor->Memo1, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(form->statementEditor->Memo1, QStringLiteral("WHERE"));
    // No break is added after the last line.
    EXPECT_EQ(saved(), QByteArray("SELECT '\xA4\xA4\xA4\xE5'\r\nFROM T\r\nWHERE"));
    EXPECT_EQ(askedDialogs, QStringList { "SaveDialog1" });

    // A name without an extension is used as given, and the older, longer content is replaced
    // entirely rather than partly overwritten.
    const QString bare = inFolder("query");
    writeBytes(bare, "older and longer content");
    fileAnswers = QStringList { bare };
    form->statementEditor->Saveas1->trigger();
    EXPECT_EQ(readBytes(bare), QByteArray("SELECT '\xA4\xA4\xA4\xE5'\r\nFROM T\r\nWHERE"));
    EXPECT_FALSE(QFile::exists(bare + ".txt"));

    form->statementEditor->Clear1->trigger();
    EXPECT_EQ(memo(), QString());
    // An empty editor saves a file of zero bytes.
    EXPECT_EQ(saved(), QByteArray());
    EXPECT_TRUE(errors.isEmpty());
}

// "é" and an emoji have no Big5 bytes: the save asks first, names them, and
// Cancel leaves the file as it was; OK writes "?" for each.
TEST_F(FormMainEditor, SaveAsAsksBeforeCharactersTheCodePageCannotHoldBecomeQuestionMarks)
{
    form->statementEditor->Memo1->setFocus();
    type(form->statementEditor->Memo1, QStringLiteral("SELECT 'café 中"));
    // An input method delivers the emoji's two halves in one event.
    QTest::sendKeyEvent(
        QTest::Click, form->statementEditor->Memo1, Qt::Key_unknown, QStringLiteral("😀"), Qt::NoModifier);
    type(form->statementEditor->Memo1, QStringLiteral("é'"));
    const QString path = inFolder("saved.txt");
    // The question names each character that cannot be held, with its code point, in the order it
    // appears.
    const QString question = QStringLiteral(
        "The statement has characters that code page BIG5 cannot hold: é (U+00E9), 😀 (U+1F600).\n"
        "The file would get \"?\" in their place. Save it anyway?");
    // A Qt::Key answer presses that key in the box and any other answer clicks that button; either
    // way the box's description is captured for the check.
    const auto saveAnswering = [&](auto answer) {
        QString seen;
        const auto describe = [&](const QMessageBox& box) { seen = dravik::test::describeMessageBox(box); };
        if constexpr (std::is_same_v<decltype(answer), Qt::Key>)
            dravik::test::answerNextMessageBox(form.get(), answer, describe);
        else
            dravik::test::clickInNextMessageBox(form.get(), answer, describe);
        fileAnswers = QStringList { path };
        form->statementEditor->Saveas1->trigger();
        return seen;
    };
    // The expected description holds the question, the number of the Question icon and the
    // combined value of the OK and Cancel buttons.
    const QString box = QStringLiteral("Dravik|%1|%2|%3|other default")
                            .arg(question)
                            .arg(int(QMessageBox::Question))
                            .arg(int(QMessageBox::Ok | QMessageBox::Cancel));

    // Escape cancels, so no file is made.
    EXPECT_EQ(saveAnswering(Qt::Key_Escape), box);
    EXPECT_FALSE(QFile::exists(path));
    writeBytes(path, "older");
    // Enter does not choose OK, so the older bytes stay.
    EXPECT_EQ(saveAnswering(Qt::Key_Return), box) << "Enter is Cancel";
    EXPECT_EQ(readBytes(path), "older");
    EXPECT_EQ(saveAnswering(QMessageBox::Ok), box);
    EXPECT_EQ(readBytes(path),
        QByteArray("SELECT 'caf? \xA4\xA4?"
                   "?'"));
    EXPECT_EQ(memo(), QStringLiteral("SELECT 'café 中😀é'")) << "the editor keeps the letters";
    // Each of the three saves showed the save dialog, whatever the answer to the box.
    EXPECT_EQ(askedDialogs.size(), 3);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FormMainEditor, LoadFromShowsTheLinesAndKeepsTheBytesAlsoWhenTheUserEdits)
{
    // FF is no Big5 byte at all; the text ends at the NUL.
    const QString path = inFolder("in.txt");
    // The eleven bytes hold a LF, a CR and a CR LF break, the byte FF, two Big5 bytes and an X;
    // five more bytes follow, a NUL and "tail".
    writeBytes(path, QByteArray("A\nB\rC\r\n\xFF\xA4\xA4X", 11) + QByteArray("\0tail", 5));
    fileAnswers = QStringList { path };
    form->statementEditor->LoadFrom1->trigger();
    EXPECT_EQ(askedDialogs, QStringList { "OpenDialog2" });
    // Each of the three kinds of break shows as one line break; only the first six characters are
    // compared.
    EXPECT_EQ(memo().left(6), QStringLiteral("A\nB\nC\n"));
    // The saved bytes have CR LF breaks and keep FF and the Big5 bytes unchanged, and nothing from
    // the NUL on is written.
    EXPECT_EQ(saved(), QByteArray("A\r\nB\r\nC\r\n\xFF\xA4\xA4X"));

    form->statementEditor->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->statementEditor->Memo1, QStringLiteral("Y"));
    EXPECT_EQ(saved(), QByteArray("A\r\nB\r\nC\r\n\xFF\xA4\xA4XY")) << "an edited text keeps its bytes";
    EXPECT_TRUE(errors.isEmpty());
}

// Several megabytes with every kind of line break, bytes that are no Big5 and
// a NUL: loaded and saved again, nothing but the breaks changes.
TEST_F(FormMainEditor, AFileOfSeveralMegabytesLoadsAndSavesWithoutLoss)
{
    // Each pattern ends with a different break and the last is two breaks, CR after LF; crLf holds
    // the same lines with CR LF.
    const QByteArray lines[] = { QByteArray("SELECT '\xA4\xA4\xA4\xE5' FROM T\r"),
        QByteArray("WHERE A = '\xFF\x80\xA4'\n"), QByteArray("OR B = 1\r\n"), QByteArray("\n\r") };
    const QByteArray crLf[] = { QByteArray("SELECT '\xA4\xA4\xA4\xE5' FROM T\r\n"),
        QByteArray("WHERE A = '\xFF\x80\xA4'\r\n"), QByteArray("OR B = 1\r\n"), QByteArray("\r\n\r\n") };
    QByteArray file;
    QByteArray expected;
    // Using the same index for both arrays keeps the input and the expected bytes line for line in
    // step until the input reaches 4 MiB.
    for (int i = 0; file.size() < 4 * 1024 * 1024; ++i) {
        file += lines[i % 4];
        expected += crLf[i % 4];
    }
    file += QByteArray("\0after the NUL", 14);
    const QString path = inFolder("big.txt");
    writeBytes(path, file);

    fileAnswers = QStringList { path };
    form->statementEditor->LoadFrom1->trigger();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
    // The editor holds one block per CR LF in the expected bytes plus one.
    EXPECT_EQ(form->statementEditor->Memo1->blockCount(), expected.count('\n') + 1);
    // EXPECT_TRUE is used so a mismatch does not print several megabytes.
    EXPECT_TRUE(saved() == expected) << "the saved bytes differ from the loaded ones";
}

// Save As onto a link replaces the link by the file; what it led to stays.
TEST_F(FormMainEditor, SaveAsOntoALinkLeavesWhereItLedAlone)
{
    const QTemporaryDir elsewhere;
    const QString precious = elsewhere.filePath("precious.sql");
    writeBytes(precious, "keep me");
    const QString link = inFolder("saved.txt");
    // saved.txt starts as a symbolic link to a file outside the test folder.
    ASSERT_TRUE(QFile::link(precious, link));
    form->statementEditor->Memo1->setPlainText(QStringLiteral("SELECT 1"));
    EXPECT_EQ(saved(), "SELECT 1");
    EXPECT_EQ(readBytes(precious), "keep me");
    // After the save, saved.txt is a regular file rather than the link.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(errors.isEmpty());
}

// Neither dialog's answer may hold the window in open(): a named pipe is
// refused at once, and the editor keeps its text.
TEST_F(FormMainEditor, AStatementFileThatIsANamedPipeIsRefused)
{
    form->statementEditor->Memo1->setPlainText(QStringLiteral("kept"));
    const QString pipe = inFolder("pipe.sql");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // One answer per dialog: first the open dialog, then the save dialog.
    fileAnswers = QStringList { pipe, pipe };
    form->statementEditor->LoadFrom1->trigger();
    form->statementEditor->Saveas1->trigger();
    EXPECT_EQ(errors,
        QStringList({ "Cannot open file \"" + pipe + "\". It is a named pipe, not a regular file.",
            "Cannot create file \"" + pipe + "\". It is a named pipe, not a regular file." }));
    EXPECT_EQ(memo(), QStringLiteral("kept"));
}

TEST_F(FormMainEditor, FileErrorsAreShownAndACancelledDialogDoesNothing)
{
    form->statementEditor->Memo1->setPlainText(QStringLiteral("kept"));
    const QString missing = inFolder("missing.txt");
    const QString unwritable = inFolder("no-folder/out.txt");
    // The save target's folder does not exist, so creating the file fails.
    fileAnswers = QStringList { missing, unwritable };
    form->statementEditor->LoadFrom1->trigger();
    form->statementEditor->Saveas1->trigger();
    EXPECT_EQ(errors,
        QStringList({ "Cannot open file \"" + missing + "\". No such file or directory.",
            "Cannot create file \"" + unwritable + "\". No such file or directory." }));
    EXPECT_EQ(memo(), QStringLiteral("kept"));

    // No answers are queued now, so both dialogs come back cancelled and add no error.
    form->statementEditor->LoadFrom1->trigger();
    form->statementEditor->Saveas1->trigger();
    EXPECT_EQ(askedDialogs, QStringList({ "OpenDialog2", "SaveDialog1", "OpenDialog2", "SaveDialog1" }));
    EXPECT_EQ(memo(), QStringLiteral("kept"));
    EXPECT_EQ(errors.size(), 2);
}

TEST(FileQuestion, TheDialogRunsModallyAndGivesTheConfirmedNameOrNothing)
{
    // The application object must exist before a dialog is made.
    qtApp();
    QTemporaryDir folder;
    QFileDialog dialog;
    dialog.setDirectory(folder.path());
    for (const bool confirm : { true, false }) {
        // A zero-delay timer runs once the dialog's modal loop has started, so the shown dialog is
        // the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_EQ(shown, &dialog);
            if (!confirm)
                return shown->reject();
            shown->selectFile(QStringLiteral("query"));
            static_cast<QDialog*>(shown)->accept();
        });
        // A confirmed dialog gives the full path of the chosen name in the folder, and a rejected
        // one gives an empty string.
        EXPECT_EQ(askInModalDialog(dialog), confirm ? folder.filePath("query") : QString());
    }
}

// The dialogs live on between uses; one that ends while its name field's
// completion list shows (Enter typed into the list) must not leave that list
// over the main window.
TEST_F(FormMainEditor, ADialogEndedWhileItsCompletionListShowsLeavesNoListBehind)
{
    // Two files sharing the prefix "query" give the completion something to list.
    writeBytes(inFolder("query1.txt"), "1");
    writeBytes(inFolder("query2.txt"), "2");
    // A completion list shows as a top-level item view.
    const auto completionShown = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<QAbstractItemView*>(window) && window->isVisible())
                return true;
        return false;
    };
    bool listShownWhileTyping = false;
    // For this test the save dialog is driven here instead of being answered from fileAnswers.
    dialogDriver = [&](QFileDialog& dialog) {
        dialog.setDirectory(folder.path());
        QTimer::singleShot(0, [&] {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // The completion reads the folder's listing, which loads in the background.
            auto* files = dialog.findChild<QFileSystemModel*>();
            ASSERT_NE(files, nullptr);
            // The listing has to hold both files before typing, with a wait of up to ten seconds.
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return files->rowCount(files->index(folder.path())) >= 2; }, 10000));
            QTest::keyClicks(name, QStringLiteral("query"));
            listShownWhileTyping = QTest::qWaitFor(completionShown, 5000);
            // Ends the dialog while the list shows, as Enter typed into the list does.
            static_cast<QDialog&>(dialog).accept();
        });
        return askInModalDialog(dialog);
    };
    form->statementEditor->Memo1->setPlainText(QStringLiteral("SELECT 1"));
    form->statementEditor->Saveas1->trigger();
    EXPECT_TRUE(listShownWhileTyping);
    // The short wait lets pending events run before checking that the list is gone.
    QTest::qWait(50);
    EXPECT_FALSE(completionShown());
    // The accepted bare name "query" is saved in the folder without an added extension.
    EXPECT_EQ(readBytes(inFolder("query")), "SELECT 1");
}

} // namespace
