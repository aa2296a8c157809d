/*
 * Finds the SYSDBA password for a login, keyed by mode and server. The sources are tried in turn:
 * a password typed earlier, then the keyring's stored one or else the options setting, then the
 * box until the server accepts. logIn tries passwords through the caller's attempt. forTools
 * returns one without trying it. loggedIn_ holds passwords the server took, and typed_ holds those
 * the user typed. A refused typed password is dropped from typed_.
 */
#include "app/AdminPasswords.h"

#include "app/CodePageText.h"
#include "connection/LoginRefusal.h"
#include "settings/Options.h"

namespace {

// True when the server took the password, false when it refused the login.
bool accepted(const AdminPasswords::LoginAttempt& attempt, const std::string& password)
{
    // Runs the caller's attempt once. An error other than a refused login is passed on unchanged.
    try {
        attempt(password);
        return true;
    } catch (const dravik::ESqlError& error) {
        if (!dravik::refusedTheLogin(error))
            throw;
        return false;
    }
}

std::optional<std::string> found(const std::map<QString, std::string>& passwords, const QString& key)
{
    const auto at = passwords.find(key);
    return at == passwords.end() ? std::nullopt : std::optional(at->second);
}

} // namespace

QString keyringKeyOf(const AdminLogin& login)
{
    // For example, mode name "Local" and server "db1" give "Local SYSDBA@db1". An empty server
    // gives a key ending in "@".
    return login.modeName + QStringLiteral(" SYSDBA@") + login.server;
}

AdminPasswords::AdminPasswords(
    const dravik::SettingsFiles& settings, const CodePageText& text, Keyring keyring, Question ask)
    : settings_(settings)
    , text_(text)
    , keyring_(std::move(keyring))
    , ask_(std::move(ask))
{
}

void AdminPasswords::logIn(const AdminLogin& login, const LoginAttempt& attempt)
{
    const QString key = keyringKeyOf(login);
    // A typed password wins over the keyring. If it is refused it is dropped and the box is shown
    // with storedRefused false, because the keyring's password was not tried.
    if (const std::optional<std::string> typed = found(typed_, key)) {
        if (accepted(attempt, *typed)) {
            loggedIn_[key] = *typed;
            return;
        }
        typed_.erase(key);
        askUntilAccepted(login, keyring_.read(key), false, attempt);
        return;
    }
    const KeyringLookup stored = keyring_.read(key);
    // The keyring's secret is converted to bytes through the code page. Without one, the options
    // file's password for the mode is tried.
    const std::string first = stored.secret ? text_.toBytes(*stored.secret) : settingFor(login.mode);
    if (accepted(attempt, first)) {
        loggedIn_[key] = first;
        return;
    }
    // The box offers to forget only when the refused password came from the keyring. A refused
    // setting just leads to asking.
    askUntilAccepted(login, stored, stored.secret.has_value(), attempt);
}

// A refused password from the keyring is not tried again: the box offers to
// forget it instead.
void AdminPasswords::askUntilAccepted(
    const AdminLogin& login, const KeyringLookup& keyring, bool storedRefused, const LoginAttempt& attempt)
{
    const QString key = keyringKeyOf(login);
    AdminPasswordRequest request = requestFor(login, keyring);
    request.refused = true;
    request.storedRefused = storedRefused;
    for (;;) {
        const std::optional<AdminPasswordAnswer> answer = ask_(request);
        // Cancelling aborts silently and leaves loggedIn_ and typed_ as they were.
        if (!answer)
            throw dravik::SilentAbort();
        // The stored password is forgotten once, and the flag is cleared so later rounds no longer
        // offer to forget it.
        if (answer->forget) {
            keyring_.forget(key);
            request.storedRefused = false;
        }
        const std::string password = text_.toBytes(answer->password);
        // A refused answer is not kept. The loop asks again with the same request.
        if (accepted(attempt, password)) {
            loggedIn_[key] = password;
            keepTyped(key, *answer, password);
            return;
        }
    }
}

std::optional<std::string> AdminPasswords::forTools(const AdminLogin& login)
{
    const QString key = keyringKeyOf(login);
    // A password the server already took comes first. One typed but never tried comes next.
    if (const std::optional<std::string> known = found(loggedIn_, key))
        return known;
    if (const std::optional<std::string> typed = found(typed_, key))
        return typed;
    // The keyring's secret is not used here; the lookup only supplies its problem and detail for
    // the box. The answer is returned untried and kept as typed.
    const std::optional<AdminPasswordAnswer> answer = ask_(requestFor(login, keyring_.read(key)));
    if (!answer)
        return std::nullopt;
    const std::string password = text_.toBytes(answer->password);
    keepTyped(key, *answer, password);
    return password;
}

AdminPasswordRequest AdminPasswords::requestFor(const AdminLogin& login, const KeyringLookup& keyring) const
{
    AdminPasswordRequest request;
    request.server = login.server;
    request.database = login.database;
    request.mode = login.modeName;
    request.keyringProblem = keyring.problem;
    request.keyringDetail = keyring.detail;
    return request;
}

// Kept for the window first, so that a keyring that fails to keep it costs
// the user nothing until the window closes.
void AdminPasswords::keepTyped(const QString& key, const AdminPasswordAnswer& answer, const std::string& password)
{
    typed_[key] = password;
    // The keyring receives the answer as typed text, not the code-page bytes that were tried.
    if (answer.remember)
        keyring_.write(key, answer.password);
}

std::string AdminPasswords::settingFor(int mode) const
{
    // The options are read from the settings files on every call.
    return dravik::readOptions(settings_).adminPassword(mode);
}
