/*
 * Runs a save and, if it fails, shows the error with an offer to close without saving. Returns
 * whether the close may go on.
 */
#include "app/UnsavedClose.h"

#include "app/CodePageText.h"
#include "app/ErrorDisplay.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

bool savedOrClosingWithout(
    const std::function<void()>& save, const UnsavedCloseOffer& offer, const CodePageText& text)
{
    bool closing = false;
    // The handler records the user's answer, so closing stays false whenever saving succeeds.
    const bool saved
        = runGuarded(save, [&](const std::string& message) { closing = offer(text.toQString(message)); });
    return saved || closing;
}

bool offerCloseWithoutSaving(QWidget* parent, const QString& why)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(),
        wrappableAnywhere(why) + QStringLiteral("\n\nClose without saving the settings?"),
        QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    // Discard keeps its button role; only its label changes.
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Close Without Saving"));
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Discard;
}
