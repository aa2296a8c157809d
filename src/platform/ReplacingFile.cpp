/*
 * Writes new bytes under a hidden temporary name beside the target and renames that file over the
 * target in commit(). The constructor checks what kind of thing the target is and creates the
 * temporary file exclusively. append, writeAt and truncate all work on that descriptor. commit
 * syncs, closes, checks the target again and renames, and the destructor deletes the temporary
 * file unless the rename succeeded.
 */
#include "platform/ReplacingFile.h"

#include "platform/Error.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace dravik {
namespace {

std::string folderOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // The folder keeps its slash, so "/a/b.ini" gives "/a/", and a bare name gives ".".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

std::string temporaryName(const std::string& target)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random { std::random_device {}() };
    // sizeof includes the terminating NUL, so the last valid index is sizeof - 2.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // For "/a/b.ini" this gives "/a/.b.ini." followed by eight random letters or digits, in the
    // same folder so that rename stays on one file system.
    std::string name = target.substr(0, nameStart) + "." + target.substr(nameStart) + ".";
    for (int i = 0; i < 8; ++i)
        name += kLetters[pick(random)];
    return name;
}

// The rename reaches the disk too, not only the file's bytes.
void syncFolder(const std::string& target)
{
    const UniqueFd folder(::open(folderOfPath(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder)
        ::fsync(folder.get());
}

} // namespace

ReplacingFile::ReplacingFile(std::string target, mode_t mode)
    : target_(std::move(target))
{
    if (const std::string why = notRegularReason(target_, false); !why.empty())
        throw EFCreateError("Cannot create file \"" + target_ + "\". " + why);
    // O_EXCL with O_NOFOLLOW never opens an existing file or link. A name that is already taken
    // gives EEXIST and a fresh name, for up to 100 tries.
    for (int attempt = 0; attempt < 100 && !fd_; ++attempt) {
        temp_ = temporaryName(target_);
        fd_.reset(::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!fd_ && errno != EEXIST)
            fail(errno);
    }
    if (!fd_)
        fail(EEXIST);
}

ReplacingFile::~ReplacingFile()
{
    if (!committed_ && !temp_.empty()) {
        fd_.reset();
        ::unlink(temp_.c_str());
    }
}

void ReplacingFile::fail(int error) const
{
    throw EFCreateError("Cannot create file \"" + target_ + "\". " + std::strerror(error));
}

void ReplacingFile::append(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(errno);
        // write may take only part of the bytes, and the remainder goes in the next round.
        bytes.remove_prefix(std::size_t(n));
    }
}

void ReplacingFile::writeAt(std::size_t offset, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd_.get(), bytes.data(), bytes.size(), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(errno);
        bytes.remove_prefix(std::size_t(n));
        offset += std::size_t(n);
    }
}

void ReplacingFile::truncate()
{
    // ftruncate does not move the file offset, so the lseek is needed for later appends to start
    // at byte 0.
    if (::ftruncate(fd_.get(), 0) != 0 || ::lseek(fd_.get(), 0, SEEK_SET) != 0)
        fail(errno);
}

void ReplacingFile::commit()
{
    // The bytes are synced before the rename. release() empties fd_, so the destructor will not
    // close the descriptor a second time.
    if (::fsync(fd_.get()) != 0 || ::close(fd_.release()) != 0)
        fail(errno);
    // Between the check at the start and now something else may have taken the name.
    if (const std::string why = notRegularReason(target_, false); !why.empty())
        throw EFCreateError("Cannot create file \"" + target_ + "\". " + why);
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
        fail(errno);
    // After the rename the temporary name no longer exists, so the destructor must not unlink it.
    committed_ = true;
    syncFolder(target_);
}

mode_t existingModeOr(const std::string& path, mode_t mode)
{
    struct stat st { };
    // Only the permission bits are kept, for example 0644 from a file of mode 0100644.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : mode;
}

void replaceFile(const std::string& target, std::string_view bytes, mode_t mode)
{
    ReplacingFile file(target, mode);
    file.append(bytes);
    file.commit();
}

} // namespace dravik
