/*
 * Reads and rewrites INI-style files byte for byte, keeping every line it does not change.
 * LineReader splits the stream into lines, keeping each terminator and at most kHeadLimit bytes of
 * each line, and parse classifies a line's head as blank, section, key or other. readString scans
 * the first matching section for the key. writeStrings streams the old file through KeyWriter into
 * a ReplacingFile, which is committed only after every stream reports no error. Section and key
 * names match ignoring case.
 */
#include "platform/IniFile.h"

#include "platform/Error.h"
#include "platform/RegularFile.h"
#include "platform/ReplacingFile.h"
#include "platform/TextRules.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <span>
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

    // Returns false only at the end of the file before any byte of a new line. A last line without
    // a terminator comes back with an empty eol.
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
                // Puts back the byte that did not fit, so that passRest reads it as part of the
                // rest of the line.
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
    // A lone CR also ends a line. The byte after it is read ahead and pushed back unless it is the
    // LF of a CRLF.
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
    // A UTF-8 byte order mark is only skipped on the first line.
    if (firstLine && text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    text = trimSpaces(text);
    if (text.empty())
        return { line.cut ? ParsedLine::Other : ParsedLine::Blank, {}, {} };
    if (text.front() == '[') {
        text.remove_prefix(1);
        // The section name runs up to the first ']', or to the end of the text when there is none.
        return { ParsedLine::Section, trimSpaces(text.substr(0, text.find(']'))), {} };
    }
    // Comment lines and lines without '=' are kept as Other.
    if (text.front() == ';')
        return {};
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos)
        return {};
    return { ParsedLine::Key, trimSpaces(text.substr(0, eq)), trimSpaces(text.substr(eq + 1)) };
}

std::string valueOf(std::string_view value)
{
    // The value stops at the first NUL. Then one pair of matching surrounding quotes is removed,
    // and the result is capped at kMaxValueLength.
    value = value.substr(0, value.find('\0'));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, IniFile::kMaxValueLength));
}

// Copies the old file to the new one line by line and puts the key lines in:
// each in place of its first line in the section, the missing ones after the
// section's last line.
class KeyWriter {
public:
    KeyWriter(std::string_view section, std::span<const IniFile::KeyValue> keys, std::FILE* out)
        : section_(section)
        , keys_(keys)
        , written_(keys.size(), false)
        , out_(out)
    {
    }

    void copy(std::FILE* in)
    {
        LineReader reader(in);
        RawLine line;
        for (bool first = true; reader.next(line); first = false) {
            take(line, parse(line, first), reader);
            // New lines reuse the terminator of the first line that had one.
            if (eol_.empty())
                eol_ = line.eol;
        }
    }

    void finish()
    {
        if (done_)
            return;
        // When the section never appeared, a header for it is appended after the old content,
        // which is closed with a terminator first.
        if (!inSection_) {
            endLastLine();
            emit("[" + std::string(section_) + "]" + eol());
        }
        insertMissingKeys();
    }

private:
    void take(RawLine& line, const ParsedLine& parsed, LineReader& reader)
    {
        if (!done_ && inSection_) {
            // Blanks inside the section are held back, so that missing keys are placed before the
            // blank lines that come before the next section.
            if (parsed.kind == ParsedLine::Blank) {
                heldBlanks_.push_back(line);
                return;
            }
            flushBlanksUnlessSectionEnds(parsed);
            // The next section header ends the target section: missing keys are written first,
            // then the held blanks, and then the header itself.
            if (parsed.kind == ParsedLine::Section) {
                insertMissingKeys();
            } else if (const std::size_t k = unwrittenKey(parsed); k < keys_.size()) {
                // The original spelling of the name and the line's own terminator are kept, while
                // the old value and any cut rest are dropped.
                const std::string name(parsed.name);
                if (line.cut)
                    reader.passRest(line, nullptr);
                emit(name + "=" + std::string(keys_[k].value) + line.eol);
                written_[k] = true;
                return;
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

    void flushBlanksUnlessSectionEnds(const ParsedLine& parsed)
    {
        if (parsed.kind != ParsedLine::Section)
            flushBlanks();
    }

    // The key this line sets when it is one still to be written; else keys_.size().
    std::size_t unwrittenKey(const ParsedLine& parsed) const
    {
        if (parsed.kind != ParsedLine::Key)
            return keys_.size();
        for (std::size_t k = 0; k < keys_.size(); ++k)
            if (!written_[k] && equalsIgnoringCase(parsed.name, keys_[k].key))
                return k;
        return keys_.size();
    }

    void insertMissingKeys()
    {
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            if (written_[k])
                continue;
            endLastLine();
            emit(std::string(keys_[k].key) + "=" + std::string(keys_[k].value) + eol());
        }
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
        // lastChar_ is '\0' before anything has been written, and then no terminator is added.
        if (lastChar_ != '\0' && lastChar_ != '\n' && lastChar_ != '\r')
            emit(eol());
    }

    // When the old file had no line terminator, or there was no old file, CRLF is used.
    std::string eol() const { return eol_.empty() ? "\r\n" : eol_; }

    void emit(const std::string& bytes)
    {
        // Skipping empty writes keeps lastChar_ as the last byte actually written.
        if (bytes.empty())
            return;
        std::fwrite(bytes.data(), 1, bytes.size(), out_);
        lastChar_ = bytes.back();
    }

    std::string_view section_;
    std::span<const IniFile::KeyValue> keys_;
    std::vector<bool> written_;
    std::FILE* out_;
    std::string eol_;
    std::vector<RawLine> heldBlanks_;
    bool inSection_ = false;
    bool done_ = false;
    char lastChar_ = '\0';
};

UniqueFile streamOf(UniqueFd fd, const char* mode)
{
    // The descriptor is handed to the stream only when fdopen succeeds. Otherwise the UniqueFd
    // keeps it.
    UniqueFile file(fd ? ::fdopen(fd.get(), mode) : nullptr);
    if (file)
        fd.release();
    return file;
}

} // namespace

IniFile::IniFile(std::string path, mode_t mode)
    : path_(std::move(path))
    , mode_(mode)
{
}

std::string IniFile::readString(
    std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    UniqueFile in;
    // A file that cannot be opened reads the same as a missing one, and the default is returned.
    try {
        in = streamOf(openRegularFileIfThere(path_), "rb");
    } catch (const EFOpenError&) {
    }
    if (!in)
        return std::string(defaultValue);
    LineReader reader(in.get());
    RawLine line;
    bool inSection = false;
    bool sectionSeen = false;
    for (bool first = true; reader.next(line); first = false) {
        const ParsedLine parsed = parse(line, first);
        if (parsed.kind == ParsedLine::Section) {
            // Only the first section with the name is searched. The next header after it ends the
            // search.
            if (sectionSeen)
                break;
            inSection = sectionSeen = equalsIgnoringCase(parsed.name, section);
        } else if (inSection && parsed.kind == ParsedLine::Key && equalsIgnoringCase(parsed.name, key)) {
            return valueOf(parsed.value);
        }
        // The rest of a cut line is consumed, so the next line starts where it should.
        if (line.cut)
            reader.passRest(line, nullptr);
    }
    return std::string(defaultValue);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    writeStrings(section, { { key, value } });
}

void IniFile::writeStrings(std::string_view section, std::initializer_list<KeyValue> keys)
{
    const auto fail = [this](const std::string& why = {}) {
        return EIniFileException("Unable to write to " + path_ + (why.empty() ? "" : ". " + why));
    };
    // The old keys come from what a link leads to; the new file replaces the link.
    for (const bool followLink : { false, true })
        if (const std::string why = notRegularReason(path_, followLink); !why.empty())
            throw fail(why);
    try {
        // The old content is opened before ReplacingFile creates the new file.
        UniqueFile in = streamOf(openRegularFileIfThere(path_), "rb");
        ReplacingFile file(path_, mode_);
        // The stream gets a duplicate descriptor, so that closing it leaves ReplacingFile's own
        // descriptor open.
        UniqueFile out = streamOf(UniqueFd(::dup(file.fd())), "wb");
        if (!out)
            throw fail();
        KeyWriter writer(section, { keys.begin(), keys.size() }, out.get());
        if (in)
            writer.copy(in.get());
        writer.finish();
        // Read errors, flush errors and close errors all prevent the commit. The old file is
        // replaced only when all of them succeed.
        if ((in && std::ferror(in.get())) || std::fflush(out.get()) != 0 || std::ferror(out.get())
            || std::fclose(out.release()) != 0)
            throw fail();
        file.commit();
    } catch (const EFOpenError&) {
        throw fail();
    } catch (const EFCreateError&) {
        throw fail();
    }
}

} // namespace dravik
