#include "platform/IniFile.h"

#include "platform/Error.h"
#include "platform/TextRules.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dravik {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Only this much of a line is kept for parsing; the rest of a longer line is
// streamed, so a huge or binary file never has to fit in memory.
constexpr std::size_t kHeadLimit = 64 * 1024;

struct RawLine {
    std::string head; // the line's bytes, at most kHeadLimit of them
    std::string eol; // "\r\n", "\r", "\n", or empty at the end of the file
    bool cut = false; // more bytes follow head; passRest() must consume them
};

class LineReader {
public:
    explicit LineReader(std::FILE* in)
        : in_(in)
    {
    }

    bool next(RawLine& line)
    {
        line.head.clear();
        line.eol.clear();
        line.cut = false;
        int c = getc_unlocked(in_);
        if (c == EOF)
            return false;
        for (; c != EOF; c = getc_unlocked(in_)) {
            if (endsLine(c, line.eol))
                return true;
            if (line.head.size() == kHeadLimit) {
                ungetc(c, in_);
                line.cut = true;
                return true;
            }
            line.head.push_back(static_cast<char>(c));
        }
        return true;
    }

    // Consumes the rest of a cut line, copying it to out when out is set.
    void passRest(RawLine& line, std::FILE* out)
    {
        for (int c = getc_unlocked(in_); c != EOF; c = getc_unlocked(in_)) {
            if (endsLine(c, line.eol))
                return;
            if (out)
                putc_unlocked(c, out);
        }
    }

private:
    bool endsLine(int c, std::string& eol)
    {
        if (c == '\n') {
            eol = "\n";
            return true;
        }
        if (c != '\r')
            return false;
        const int after = getc_unlocked(in_);
        if (after == '\n') {
            eol = "\r\n";
        } else {
            if (after != EOF)
                ungetc(after, in_);
            eol = "\r";
        }
        return true;
    }

    std::FILE* in_;
};

struct ParsedLine {
    enum Kind { Other, Blank, Section, Key } kind = Other;
    std::string_view name;
    std::string_view value;
};

ParsedLine parse(const RawLine& line, bool firstLine)
{
    std::string_view text = line.head;
    if (firstLine && text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    text = trimSpaces(text);
    if (text.empty())
        return { line.cut ? ParsedLine::Other : ParsedLine::Blank, {}, {} };
    if (text.front() == '[') {
        text.remove_prefix(1);
        return { ParsedLine::Section, trimSpaces(text.substr(0, text.find(']'))), {} };
    }
    if (text.front() == ';')
        return {};
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos)
        return {};
    return { ParsedLine::Key, trimSpaces(text.substr(0, eq)), trimSpaces(text.substr(eq + 1)) };
}

std::string valueOf(std::string_view value)
{
    value = value.substr(0, value.find('\0'));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, IniFile::kMaxValueLength));
}

// Copies the old file to the new one line by line and puts the key line in.
class KeyWriter {
public:
    KeyWriter(std::string_view section, std::string_view key, std::string_view value, std::FILE* out)
        : section_(section)
        , key_(key)
        , value_(value)
        , out_(out)
    {
    }

    void copy(std::FILE* in)
    {
        LineReader reader(in);
        RawLine line;
        for (bool first = true; reader.next(line); first = false) {
            take(line, parse(line, first), reader);
            if (eol_.empty())
                eol_ = line.eol;
        }
    }

    void finish()
    {
        if (done_)
            return;
        if (!inSection_) {
            endLastLine();
            emit("[" + std::string(section_) + "]" + eol());
        }
        insertKey(key_);
    }

private:
    void take(RawLine& line, const ParsedLine& parsed, LineReader& reader)
    {
        if (!done_ && inSection_) {
            if (parsed.kind == ParsedLine::Blank) {
                heldBlanks_.push_back(line);
                return;
            }
            if (parsed.kind == ParsedLine::Section) {
                insertKey(key_);
            } else if (parsed.kind == ParsedLine::Key && equalsIgnoringCase(parsed.name, key_)) {
                flushBlanks();
                const std::string name(parsed.name);
                if (line.cut)
                    reader.passRest(line, nullptr);
                emit(name + "=" + std::string(value_) + line.eol);
                done_ = true;
                return;
            } else {
                flushBlanks();
            }
        } else if (!done_ && parsed.kind == ParsedLine::Section
            && equalsIgnoringCase(parsed.name, section_)) {
            inSection_ = true;
        }
        emit(line.head);
        if (line.cut)
            reader.passRest(line, out_);
        emit(line.eol);
    }

    void insertKey(std::string_view name)
    {
        endLastLine();
        emit(std::string(name) + "=" + std::string(value_) + eol());
        flushBlanks();
        done_ = true;
    }

    void flushBlanks()
    {
        for (const RawLine& blank : heldBlanks_)
            emit(blank.head + blank.eol);
        heldBlanks_.clear();
    }

    void endLastLine()
    {
        if (lastChar_ != '\0' && lastChar_ != '\n' && lastChar_ != '\r')
            emit(eol());
    }

    std::string eol() const { return eol_.empty() ? "\r\n" : eol_; }

    void emit(const std::string& bytes)
    {
        if (bytes.empty())
            return;
        std::fwrite(bytes.data(), 1, bytes.size(), out_);
        lastChar_ = bytes.back();
    }

    std::string_view section_;
    std::string_view key_;
    std::string_view value_;
    std::FILE* out_;
    std::string eol_;
    std::vector<RawLine> heldBlanks_;
    bool inSection_ = false;
    bool done_ = false;
    char lastChar_ = '\0';
};

// The file that a write replaces: a symbolic link's target, so the link stays.
std::string targetOf(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

mode_t modeForNewFile()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

IniFile::IniFile(std::string path)
    : path_(std::move(path))
{
}

std::string IniFile::readString(
    std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    const UniqueFile in(std::fopen(path_.c_str(), "rbe"));
    if (!in)
        return std::string(defaultValue);
    LineReader reader(in.get());
    RawLine line;
    bool inSection = false;
    bool sectionSeen = false;
    for (bool first = true; reader.next(line); first = false) {
        const ParsedLine parsed = parse(line, first);
        if (parsed.kind == ParsedLine::Section) {
            if (sectionSeen)
                break;
            inSection = sectionSeen = equalsIgnoringCase(parsed.name, section);
        } else if (inSection && parsed.kind == ParsedLine::Key && equalsIgnoringCase(parsed.name, key)) {
            return valueOf(parsed.value);
        }
        if (line.cut)
            reader.passRest(line, nullptr);
    }
    return std::string(defaultValue);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    const auto fail = [this]() { return EIniFileException("Unable to write to " + path_); };
    const std::string target = targetOf(path_);
    UniqueFile in(std::fopen(target.c_str(), "rbe"));
    if (!in && errno != ENOENT)
        throw fail();
    struct stat old { };
    const mode_t mode = in && ::fstat(fileno(in.get()), &old) == 0 ? (old.st_mode & 07777) : modeForNewFile();

    std::string temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        throw fail();
    UniqueFile out(::fdopen(fd, "wb"));
    if (!out) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw fail();
    }
    KeyWriter writer(section, key, value, out.get());
    if (in)
        writer.copy(in.get());
    writer.finish();
    const bool readFailed = in && std::ferror(in.get());
    const bool written = !readFailed && std::fflush(out.get()) == 0 && !std::ferror(out.get())
        && ::fchmod(fileno(out.get()), mode) == 0 && ::fsync(fileno(out.get())) == 0
        && std::fclose(out.release()) == 0;
    if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw fail();
    }
}

} // namespace dravik
