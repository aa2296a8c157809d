/*
 * Makes a fresh, uniquely named folder under /tmp and removes it with all its contents when the
 * object is destroyed. Paths inside it are built by appending a name to its path. The free helpers
 * write and read a whole file as raw bytes and throw when they cannot.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace dravik::test {

// A fresh folder under /tmp, removed with everything in it at the end. Open to
// everyone for traversal, so a test can also act as an unprivileged user.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = "/tmp/dravik-test-XXXXXX";
        // mkdtemp fills in the six X's in place, so it must be given the string's own writable
        // buffer.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        ::chmod(pattern.c_str(), 0755);
        // The trailing slash lets operator/ build a path by plain concatenation.
        path_ = pattern + "/";
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        std::error_code ignored;
        // A test may have taken rights away from folders inside. Owner rights are added back to
        // every real directory first, so remove_all can list and delete their contents. Errors are
        // swallowed so the destructor never throws.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                    std::filesystem::perm_options::add, ignored);
        ::chmod(path_.c_str(), 0755);
        std::filesystem::remove_all(path_, ignored);
    }

    // The folder, ending with "/".
    const std::string& path() const { return path_; }
    // For example, "a.txt" gives the folder path followed directly by "a.txt".
    std::string operator/(std::string_view name) const { return path_ + std::string(name); }

private:
    std::string path_;
};

inline void writeBytes(const std::string& path, std::string_view bytes)
{
    // trunc replaces any earlier content; a failed open or a short write both leave the stream
    // failed, which is checked below.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // Reads every byte up to end of file, without newline translation.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace dravik::test
