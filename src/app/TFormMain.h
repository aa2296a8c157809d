#pragma once

#include "FormMainControls.h"
#include "FormMainSetup.h"

#include <QMainWindow>
#include <functional>

// The one window of the program: its controls, the wiring of their events to
// the handlers below, and the display of errors a handler lets escape.
class TFormMain : public QMainWindow, public FormMainControls {
    Q_OBJECT
public:
    // Runs FormCreate as the last step; an error there is shown and the window
    // is still built.
    explicit TFormMain(FormMainSetup setup = {}, QWidget* parent = nullptr);

    void FormClose();
    void SpeedButton6Click();
    void Exit1Click();

protected:
    // Every way of closing comes here; a FormClose that fails keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList databasePresets() const;
    void wireHandlers();

    // Runs a handler; an error it lets escape goes to the error display.
    // Returns whether the handler completed.
    bool runGuarded(const std::function<void()>& handler);

    template <typename... Args> auto guarded(void (TFormMain::*handler)(Args...))
    {
        return [this, handler](Args... args) { runGuarded([&] { (this->*handler)(args...); }); };
    }

    QString toQString(const std::string& bytes) const;

    FormMainSetup setup_;
};
