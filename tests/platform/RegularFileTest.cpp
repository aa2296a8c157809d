/*
 * Tests the functions that open a path for reading only when it is a regular file. They refuse
 * pipes, folders, devices and sockets with a message naming the kind, and follow links to judge
 * what they lead to. openRegularFileIfThere() returns an empty result only when nothing is at the
 * name. readTextUntilNul() reads through the same check, and notRegularReason() gives the reason
 * text on its own.
 */
#include "platform/RegularFile.h"
#include "ScratchFolder.h"
#include "platform/Error.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace dravik {
namespace {

using test::writeBytes;

// Puts a unix socket at the path; the descriptor stays open for the test.
int makeSocket(const std::string& path)
{
    // The path is copied with at most sun_path's size minus one bytes, so the zero-initialised
    // address stays NUL-terminated.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind " + path);
    return fd;
}

// One name made in the folder, and the reason text expected in the error.
struct Refused {
    const char* what;
    std::string reason;
};

// Every kind of name that is no file, made in the folder; each read must be
// refused at once (a named pipe without a writer would wait for ever).
class NotRegular : public testing::Test {
protected:
    // Each ASSERT stops the test if the fixture cannot be built. "device" is a link to /dev/null,
    // so the device case also goes through a link.
    void SetUp() override
    {
        ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
        ASSERT_EQ(::mkdir((folder / "folder").c_str(), 0700), 0);
        ASSERT_EQ(::symlink("/dev/null", (folder / "device").c_str()), 0);
        ASSERT_EQ(::symlink((folder / "pipe").c_str(), (folder / "link to pipe").c_str()), 0);
        // The socket stays bound and open until TearDown closes it.
        socket_ = makeSocket(folder / "socket");
    }
    void TearDown() override { ::close(socket_); }

    // "link to pipe" is reported as a named pipe, so opening judges a link by what it leads to.
    const std::vector<Refused> cases_ {
        { "pipe", "It is a named pipe, not a regular file" },
        { "folder", "It is a folder, not a regular file" },
        { "device", "It is a device, not a regular file" },
        { "socket", "It is a socket, not a regular file" },
        { "link to pipe", "It is a named pipe, not a regular file" },
    };
    test::ScratchFolder folder;
    int socket_ = -1;
};

TEST_F(NotRegular, OpeningForReadingIsRefusedWithTheKind)
{
    for (const Refused& c : cases_) {
        const std::string path = folder / c.what;
        // The full error text is the system-style "Cannot open file" prefix, the quoted path, then
        // the reason.
        const std::string message = "Cannot open file \"" + path + "\". " + c.reason;
        // Both functions must throw for a name that exists but is no file; only a missing name
        // makes openRegularFileIfThere return empty.
        for (const auto open : { &openRegularFile, &openRegularFileIfThere }) {
            try {
                open(path);
                ADD_FAILURE() << c.what << " was opened";
            } catch (const EFOpenError& e) {
                EXPECT_EQ(e.what(), message);
            }
        }
        EXPECT_THROW(readTextUntilNul(path), EFOpenError) << c.what;
    }
}

TEST_F(NotRegular, ReasonJudgesALinkByWhereItLeadsOnlyWhenAsked)
{
    // The second argument decides whether a link is followed; unfollowed, a link gives no reason,
    // and a missing name gives none either.
    EXPECT_EQ(notRegularReason(folder / "link to pipe", true), "It is a named pipe, not a regular file");
    EXPECT_EQ(notRegularReason(folder / "link to pipe", false), "");
    EXPECT_EQ(notRegularReason(folder / "missing", true), "");
}

TEST(RegularFile, OpensAFileAndALinkToOne)
{
    const test::ScratchFolder folder;
    writeBytes(folder / "file", "bytes");
    ::symlink((folder / "file").c_str(), (folder / "link").c_str());
    for (const char* name : { "file", "link" }) {
        EXPECT_TRUE(openRegularFile(folder / name)) << name;
        EXPECT_EQ(readTextUntilNul(folder / name), "bytes") << name;
    }
}

TEST(RegularFile, NothingAtTheName)
{
    const test::ScratchFolder folder;
    EXPECT_FALSE(openRegularFileIfThere(folder / "missing"));
    try {
        openRegularFile(folder / "missing");
        ADD_FAILURE() << "opened";
    } catch (const EFOpenError& e) {
        // For a missing name the reason is the system's own error text.
        EXPECT_EQ(e.what(), "Cannot open file \"" + folder / "missing" + "\". No such file or directory");
    }
}

} // namespace
} // namespace dravik
