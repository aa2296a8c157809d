#pragma once

#include <QString>
#include <optional>

// What a look-up in the keyring found: the secret, if one is stored; or, when
// no keyring answered, why not, in a few words (`problem`) and in the
// keyring's own words (`detail`).
struct KeyringLookup {
    std::optional<QString> secret;
    QString problem;
    QString detail;

    bool answered() const { return problem.isEmpty(); }
};

// The user's keyring (the desktop's Secret Service), holding secrets under the
// service name and a key. Each call waits for the keyring's answer; the user's
// input waits meanwhile. Nothing ever goes to a plain file instead.
class Keyring {
public:
    explicit Keyring(QString service);

    KeyringLookup read(const QString& key) const;
    // Throw dravik::Error with the keyring's reason when it does not keep or
    // forget the secret.
    void write(const QString& key, const QString& secret) const;
    void forget(const QString& key) const;

private:
    QString service_;
};
