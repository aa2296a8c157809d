/*
 * Builds and runs the modal box that asks for SYSDBA's password. The constructor stacks a heading
 * chosen from the request's refusal flags, then a form naming the server, database and mode, then
 * the masked password edit, the keyring row and OK/Cancel. The controls get object names through
 * makeNamed. askAdminPassword runs the box and reads answer() only when the user accepts.
 */
#include "app/AdminPasswordBox.h"

#include "app/ErrorDisplay.h"
#include "app/NamedControls.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString headingOf(const AdminPasswordRequest& request)
{
    // storedRefused is tested first, so when both flags are set the heading speaks of the
    // keyring's password.
    if (request.storedRefused)
        return QStringLiteral("The server refused the password of SYSDBA stored in the keyring.");
    if (request.refused)
        return QStringLiteral("The server refused the password of SYSDBA.");
    return QStringLiteral("The tools need the password of SYSDBA.");
}

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Plain text, so a server or database name holding markup characters is shown as written. It
    // can also be selected with the mouse.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A long path or address wraps instead of widening the box past the screen.
QLabel* wrappingLabel(const QString& text, QWidget* parent)
{
    QLabel* label = plainLabel(wrappableAnywhere(text), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

AdminPasswordBox::AdminPasswordBox(const AdminPasswordRequest& request, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AdminPasswordBox"));
    setWindowTitle(QCoreApplication::applicationName());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(headingOf(request), this));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Server:"),
        wrappingLabel(request.server.isEmpty() ? QStringLiteral("(the local engine)") : request.server, this));
    form->addRow(QStringLiteral("Database:"), wrappingLabel(request.database, this));
    form->addRow(QStringLiteral("Mode:"), plainLabel(request.mode, this));
    PasswordEdit = makeNamed<QLineEdit>(this, "PasswordEdit");
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordEdit->setMinimumWidth(240);
    form->addRow(QStringLiteral("Password:"), PasswordEdit);
    layout->addLayout(form);
    addKeyringChoices(*layout, request);
    Buttons = makeNamed<QDialogButtonBox>(this, "Buttons", QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(Buttons);
    // The box takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    PasswordEdit->setFocus();
}

void AdminPasswordBox::addKeyringChoices(QVBoxLayout& layout, const AdminPasswordRequest& request)
{
    auto* row = new QHBoxLayout;
    RememberCheck = makeNamed<QCheckBox>(this, "RememberCheck", QStringLiteral("Remember in the keyring"));
    KeyringProblem = makeNamed<QLabel>(this, "KeyringProblem");
    row->addWidget(RememberCheck);
    row->addWidget(KeyringProblem);
    row->addStretch();
    layout.addLayout(row);
    // A keyring is taken as available exactly when the request carries no problem text. Otherwise
    // "Remember" is disabled and the problem is shown in parentheses, with the detail as its
    // tooltip.
    const bool keyring = request.keyringProblem.isEmpty();
    RememberCheck->setEnabled(keyring);
    KeyringProblem->setVisible(!keyring);
    KeyringProblem->setText(QLatin1Char('(') + request.keyringProblem + QLatin1Char(')'));
    KeyringProblem->setToolTip(request.keyringDetail);
    // Disabled so the reason reads greyed out, as a note rather than a control.
    KeyringProblem->setEnabled(false);
    ForgetCheck = makeNamed<QCheckBox>(this, "ForgetCheck", QStringLiteral("Forget the stored password"));
    // Shown only after a stored password was refused. Hidden, it stays unticked, so answer()
    // reports forget as false.
    ForgetCheck->setVisible(request.storedRefused);
    layout.addWidget(ForgetCheck);
}

AdminPasswordAnswer AdminPasswordBox::answer() const
{
    // Reads the typed text and both check states at the moment of the call. askAdminPassword calls
    // this only after OK.
    return { PasswordEdit->text(), RememberCheck->isChecked(), ForgetCheck->isChecked() };
}

std::optional<AdminPasswordAnswer> askAdminPassword(QWidget* parent, const AdminPasswordRequest& request)
{
    AdminPasswordBox box(request, parent);
    // Cancel, Escape or closing the box all end without Accepted, and then no answer is returned.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.answer();
}
