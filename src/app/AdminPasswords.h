#pragma once

#include "app/AdminPasswordBox.h"
#include "app/Keyring.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>

class CodePageText;

namespace dravik {
class SettingsFiles;
} // namespace dravik

// Whose password: SYSDBA's on a server (empty: the local engine) in a Mode,
// for a database, as the connection bar names them.
struct AdminLogin {
    QString server;
    QString database;
    int mode = 0;
    QString modeName;
};

// Where SYSDBA's password comes from. A login tries one password without a
// word: the one typed in this window for the same server and mode, else the
// one remembered in the keyring, else the Mode's setting in "dravik.ini". When
// the server refuses it, the box asks, again after each refusal, until the
// server takes the answer or the user cancels. A typed password lasts until
// the window closes; the keyring keeps it only when the user asks. No password
// goes into a file.
class AdminPasswords {
public:
    // Tries one password on the server; a refused login throws the server's
    // error like any other failure.
    using LoginAttempt = std::function<void(const std::string& password)>;
    // Shows the box; nothing when the user cancels.
    using Question = std::function<std::optional<AdminPasswordAnswer>(const AdminPasswordRequest& request)>;

    AdminPasswords(const dravik::SettingsFiles& settings, const CodePageText& text, Keyring keyring, Question ask);

    // Logs in through `attempt`. Cancel ends it in a silent abort; an error
    // other than a refused login goes to the caller.
    void logIn(const AdminLogin& login, const LoginAttempt& attempt);
    // The password for the server's tools: the last successful login's to the
    // same server and mode, else one typed in this window, else the box's
    // answer; nothing when the user cancels.
    std::optional<std::string> forTools(const AdminLogin& login);

private:
    void askUntilAccepted(
        const AdminLogin& login, const KeyringLookup& keyring, bool storedRefused, const LoginAttempt& attempt);
    AdminPasswordRequest requestFor(const AdminLogin& login, const KeyringLookup& keyring) const;
    void keepTyped(const QString& key, const AdminPasswordAnswer& answer, const std::string& password);
    std::string settingFor(int mode) const;

    const dravik::SettingsFiles& settings_;
    const CodePageText& text_;
    Keyring keyring_;
    Question ask_;
    // By keyring key, in the code page, for this window's life only.
    std::map<QString, std::string> typed_;
    std::map<QString, std::string> loggedIn_;
};

// The key of a login's entry in the keyring: the Mode, then SYSDBA at the
// server, as in "Windows SYSDBA@127.0.0.1".
QString keyringKeyOf(const AdminLogin& login);
