#pragma once

#include "CodePage.h"
#include "FormMainControls.h"
#include "FormMainSetup.h"
#include "SettingsFiles.h"

#include <QMainWindow>
#include <functional>
#include <optional>

// The one window of the program: its controls, the wiring of their events to
// the handlers below, and the display of errors a handler lets escape.
class TFormMain : public QMainWindow, public FormMainControls {
    Q_OBJECT
public:
    // Runs FormCreate as the last step; an error there is shown and the window
    // is still built.
    explicit TFormMain(FormMainSetup setup = {}, QWidget* parent = nullptr);

    void FormCreate();
    void FormClose();
    void SpeedButton6Click();
    void Exit1Click();

protected:
    // Every way of closing comes here; a FormClose that fails keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList databasePresets() const;
    void wireHandlers();
    void useConfiguredCodePage();
    // Empty when the folder cannot be used: then there are no scripts to delete.
    std::optional<dravik::PrivateFolder> scriptFolder() const;

    // Runs a handler; an error it lets escape goes to the error display.
    // Returns whether the handler completed.
    bool runGuarded(const std::function<void()>& handler);

    template <typename... Args> auto guarded(void (TFormMain::*handler)(Args...))
    {
        return [this, handler](Args... args) { runGuarded([&] { (this->*handler)(args...); }); };
    }

    FormMainSetup setup_;
    dravik::SettingsFiles settingsFiles_;
    dravik::CodePage codePage_;
};
