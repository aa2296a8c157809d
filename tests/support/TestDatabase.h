#pragma once

#include "ScratchFolder.h"

#include <string>
#include <vector>

namespace dravik::test {

// The Firebird test server (scripts/start-firebird.sh): its address and the
// SYSDBA password, "quillfern" unless DRAVIK_TEST_PASSWORD says otherwise.
std::string testServerHost();
std::string testServerPassword();

// A fresh database on the test server, in a new temporary folder that the
// server's user may write, set up by `setUp` (one statement per entry, each
// committed) and dropped when the object goes. The constructor throws when
// the server cannot be reached, so a test that needs it fails.
class TestDatabase {
public:
    explicit TestDatabase(const std::vector<std::string>& setUp = {});
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // The database file's path.
    const std::string& path() const noexcept { return path_; }
    // "host:path" on the test server.
    std::string remoteName() const;

private:
    ScratchFolder folder_;
    std::string path_;
};

} // namespace dravik::test
