#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// What the password box names and offers.
struct AdminPasswordRequest {
    QString server; // empty: the local engine
    QString database;
    QString mode; // the Mode item's caption
    bool refused = false; // the server refused the last password
    bool storedRefused = false; // ... and it was the keyring's: offer to forget it
    QString keyringProblem; // why no keyring answered; empty when one did
    QString keyringDetail; // the same in the keyring's own words
};

// The user's answer.
struct AdminPasswordAnswer {
    QString password;
    bool remember = false;
    bool forget = false;
};

// The small modal box that asks for SYSDBA's password: titled with the
// application's name, naming the server, the database and the mode, the
// password masked, "Remember in the keyring" off (and disabled with its reason
// when no keyring answers), OK and Cancel.
class AdminPasswordBox : public QDialog {
    Q_OBJECT
public:
    AdminPasswordBox(const AdminPasswordRequest& request, QWidget* parent);

    QLineEdit* PasswordEdit = nullptr; // the password, masked
    QCheckBox* RememberCheck = nullptr; // "Remember in the keyring"
    QLabel* KeyringProblem = nullptr; // why the keyring cannot remember it
    QCheckBox* ForgetCheck = nullptr; // forget the refused stored password; only then shown
    QDialogButtonBox* Buttons = nullptr; // OK and Cancel

    AdminPasswordAnswer answer() const;

private:
    void addKeyringChoices(QVBoxLayout& layout, const AdminPasswordRequest& request);
};

// Asks in the box; nothing when the user cancels.
std::optional<AdminPasswordAnswer> askAdminPassword(QWidget* parent, const AdminPasswordRequest& request);
