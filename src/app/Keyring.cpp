/*
 * Wraps QtKeychain's read, write and delete jobs for one service name, running each job to its end
 * in a local event loop before returning. read turns a missing entry into an answered look-up with
 * no secret, and any other error into an unanswered one with a short problem and the keyring's
 * detail. write and forget throw dravik::Error instead.
 */
#include "app/Keyring.h"

#include "platform/Error.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

// Runs the job to its end, with the user's input held back so that no other
// handler starts while the keyring answers. A job may end within start().
void runToEnd(QKeychain::Job& job)
{
    // Jobs live on the caller's stack, so auto-delete must be off or the job would delete itself.
    // Turning off the insecure fallback keeps secrets out of plain storage.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    bool ended = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    job.start();
    // If finished already fired inside start(), exec would wait for a signal that has already
    // come, so it is skipped.
    if (!ended)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QString problemOf(QKeychain::Error error)
{
    // Every error other than the two access refusals is reported as no keyring running.
    return error == QKeychain::AccessDenied || error == QKeychain::AccessDeniedByUser
        ? QStringLiteral("the keyring refused access")
        : QStringLiteral("no keyring is running");
}

} // namespace

Keyring::Keyring(QString service)
    : service_(std::move(service))
{
}

KeyringLookup Keyring::read(const QString& key) const
{
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(key);
    runToEnd(job);
    switch (job.error()) {
    case QKeychain::NoError:
        return { job.textData(), {}, {} };
    case QKeychain::EntryNotFound:
        // A missing entry gives an empty look-up: secret unset, problem empty, so answered() is
        // true.
        return {};
    default:
        return { std::nullopt, problemOf(job.error()), job.errorString() };
    }
}

void Keyring::write(const QString& key, const QString& secret) const
{
    QKeychain::WritePasswordJob job(service_);
    job.setKey(key);
    job.setTextData(secret);
    runToEnd(job);
    if (job.error() != QKeychain::NoError)
        throw dravik::Error("The keyring did not keep the password: " + job.errorString().toStdString());
}

void Keyring::forget(const QString& key) const
{
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(key);
    runToEnd(job);
    // Forgetting an entry that is not there is not treated as a failure.
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        throw dravik::Error("The keyring did not forget the password: " + job.errorString().toStdString());
}
