#pragma once

#include "QtApp.h"
#include "app/CatalogPane.h"
#include "app/ConditionBar.h"
#include "app/ConnectionBar.h"
#include "app/MaintenanceCommands.h"
#include "app/StatementEditorPane.h"
#include "app/TFormMain.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable QStrings in the messages of failed checks.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A main window over a temporary executable folder and a temporary stand-in
// for drive C:, whose error display, warning and message boxes record the
// texts instead of showing them (a failure with its detail), whose Yes/No
// questions are recorded and answered from yesNoAnswers (both unless
// realWriteBackBoxes), and whose file
// dialogs take their answers from fileAnswers (cancelled when there are
// none) and record which was asked.
// The batch runner is not started: its starts are recorded in consoleStarts,
// unless recordConsoleStarts is cleared before the window is made.
class FormMainFixture : public testing::Test {
protected:
    static void SetUpTestSuite() { qtApp(); }

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(drive.isValid());
    }

    void create(const QString& executableFolder)
    {
        FormMainSetup setup;
        setup.executableFolder = executableFolder.toStdString() + "/";
        setup.privateFolder = drive.path().toStdString() + "/";
        setup.showError = [this](const QString& text) { errors.append(text); };
        setup.showMessage = [this](const QString& text) { messages.append(text); };
        setup.showFailure = [this](const QString& text, const QString& detail) {
            failures.append({ text, detail });
        };
        if (!realWriteBackBoxes) {
            setup.showWarning = [this](const QString& text) { warnings.append(text); };
            setup.askYesNo = [this](const QString& question) {
                questions.append(question);
                return yesNoAnswers.isEmpty() ? false : yesNoAnswers.takeFirst();
            };
        }
        setup.loadProgressDelay = loadProgressDelay;
        setup.askFileName = [this](QFileDialog& dialog) {
            askedDialogs.append(dialog.objectName());
            if (dialogDriver)
                return dialogDriver(dialog);
            return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
        };
        if (recordConsoleStarts)
            setup.startConsole = [this](const ConsoleStart& start) { consoleStarts.append(start); };
        if (!reportLibrary.empty())
            setup.reportLibrary = reportLibrary;
        form = std::make_unique<TFormMain>(std::move(setup));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void create() { create(folder.path()); }

    QWidget* control(const char* name) const { return form->findChild<QWidget*>(QLatin1String(name)); }

    static QByteArray readBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QString inFolder(const char* name) const { return folder.filePath(QLatin1String(name)); }

    // Saves a picture of the window as <name>.png in the folder that
    // DRAVIK_SCREENSHOTS names, for checking by eye; without it, nothing.
    void saveScreenshot(QWidget* widget, const QString& name) const
    {
        const QString screenshots = qEnvironmentVariable("DRAVIK_SCREENSHOTS");
        if (!screenshots.isEmpty())
            widget->grab().save(screenshots + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QTemporaryDir folder;
    QTemporaryDir drive;
    QStringList errors;
    QStringList messages;
    QStringList warnings;
    // The Yes/No questions asked, answered from yesNoAnswers (No when there are none).
    QStringList questions;
    QList<bool> yesNoAnswers;
    // Set before the window is made: the window's own warning box and question
    // box show instead, for a test to answer.
    bool realWriteBackBoxes = false;
    // A handler's failure messages with their details.
    QList<std::pair<QString, QString>> failures;
    std::chrono::milliseconds loadProgressDelay { 500 };
    QStringList fileAnswers;
    QStringList askedDialogs;
    // When set, runs the file dialogs in place of fileAnswers.
    std::function<QString(QFileDialog&)> dialogDriver;
    bool recordConsoleStarts = true;
    QList<ConsoleStart> consoleStarts;
    std::string reportLibrary; // empty: the window's own choice
    std::unique_ptr<TFormMain> form;
};
