/*
 * Converts byte texts between a code set and UTF-8 through a pair of iconv converters, one for
 * each direction. Bytes that are invalid in the code set become three-byte escapes in the
 * private-use range, and encode turns those back into the same raw bytes, so a round trip keeps
 * them. When the code set maps ASCII to itself, pure-ASCII texts skip iconv. Converter resets its
 * iconv state around each use, and that state is the reason a CodePage must not be shared between
 * threads.
 */
#include "platform/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

namespace dravik {

namespace {

// A byte that is not valid in the code page is shown as a private-use
// character U+F700 + byte and turned back into that byte, so a text read and
// written again keeps its bytes. In UTF-8 these are EF 9C 80 .. EF 9F BF.
constexpr char32_t kEscapeBase = 0xF700;

// Encodes U+F700 + byte as three UTF-8 bytes. Example: byte 0xA1 gives U+F7A1, which is EF 9E A1.
std::string escapeOf(unsigned char byte)
{
    const char32_t c = kEscapeBase + byte;
    return { static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
        static_cast<char>(0x80 | (c & 0x3F)) };
}

bool isEscapeAt(std::string_view s, std::size_t i)
{
    // The mask 0xFC accepts second bytes 9C to 9F only, which is exactly the range of U+F700 to
    // U+F7FF.
    return i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xEF
        && (static_cast<unsigned char>(s[i + 1]) & 0xFC) == 0x9C
        && (static_cast<unsigned char>(s[i + 2]) & 0xC0) == 0x80;
}

unsigned char byteOfEscapeAt(std::string_view s, std::size_t i)
{
    // Undoes escapeOf. Example: 9E A1 gives (2 << 6) | 0x21, which is 0xA1.
    return static_cast<unsigned char>(((s[i + 1] & 0x03) << 6) | (s[i + 2] & 0x3F));
}

bool isAscii(std::string_view s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Length of the bytes of one malformed or unconvertible UTF-8 character: its
// lead byte and the continuation bytes that follow it, at most three.
std::size_t utf8CharLength(std::string_view s)
{
    std::size_t n = 1;
    while (n < s.size() && n < 4 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

} // namespace

class CodePage::Converter {
public:
    Converter(const std::string& to, const std::string& from)
        : cd_(::iconv_open(to.c_str(), from.c_str()))
    {
        // iconv_open signals failure with (iconv_t)-1 rather than a null pointer. The message
        // names whichever side is not UTF-8.
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw ECodePageError("Unknown code page \"" + (from == "UTF-8" ? to : from) + "\"");
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() { ::iconv_close(cd_); }

    // Converts everything; `skip` tells how many bytes a bad spot covers and
    // `replace` what stands for it.
    template <typename Replace, typename Skip>
    std::string convert(std::string_view in, Replace replace, Skip skip) const
    {
        // This is only a first guess at the size. E2BIG grows the buffer later, and resize keeps
        // what was already written.
        std::string out(in.size() * 2 + 16, '\0');
        std::size_t used = 0;
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (true) {
            char* src = const_cast<char*>(in.data());
            std::size_t srcLeft = in.size();
            char* dst = out.data() + used;
            std::size_t dstLeft = out.size() - used;
            // Once the input is used up, a null source asks iconv to write its closing shift
            // sequence, and the loop then ends on success.
            const std::size_t r = ::iconv(cd_, in.empty() ? nullptr : &src, &srcLeft, &dst, &dstLeft);
            // errno is saved before the resizes below can change it.
            const int error = errno;
            used = out.size() - dstLeft;
            // Drops the bytes iconv consumed, so the input view always starts at the first
            // unconverted byte.
            in.remove_prefix(in.size() - srcLeft);
            if (r != static_cast<std::size_t>(-1)) {
                if (in.empty())
                    break;
                continue;
            }
            if (error == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL: a bad or unfinished sequence. The replacement
            // overwrites spare room: inserting would move the whole rest of
            // the buffer once per bad spot.
            const std::string replacement = replace(in);
            if (used + replacement.size() > out.size())
                out.resize(std::max(out.size() * 2, used + replacement.size()));
            out.replace(used, replacement.size(), replacement);
            used += replacement.size();
            in.remove_prefix(skip(in));
            ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            // Keeps some room free so that the next iconv call can make progress before it needs
            // E2BIG.
            if (used + 16 > out.size())
                out.resize(out.size() * 2);
        }
        out.resize(used);
        return out;
    }

    // Whether the byte alone is the start of a character that it does not finish.
    bool unfinishedBy(char byte) const
    {
        char in[1] = { byte };
        char out[16];
        char* src = in;
        char* dst = out;
        std::size_t srcLeft = sizeof in;
        std::size_t dstLeft = sizeof out;
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // EINVAL means the input ended in the middle of a multibyte sequence, so the byte began
        // one.
        const bool unfinished
            = ::iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) && errno == EINVAL;
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return unfinished;
    }

private:
    iconv_t cd_;
};

CodePage::CodePage(std::string codeSet)
    : codeSet_(std::move(codeSet))
    , decoder_(std::make_unique<Converter>("UTF-8", codeSet_))
    , encoder_(std::make_unique<Converter>(codeSet_, "UTF-8"))
{
    std::string ascii;
    for (int c = 1; c < 0x80; ++c)
        ascii.push_back(static_cast<char>(c));
    // Both calls run the full conversion, because asciiCompatible_ is still false at this point.
    // When both directions leave bytes 1 to 127 unchanged, the ASCII fast paths are allowed.
    asciiCompatible_ = toUtf8(ascii) == ascii && fromUtf8(ascii) == ascii;
}

CodePage::CodePage(CodePage&&) noexcept = default;
CodePage& CodePage::operator=(CodePage&&) noexcept = default;
CodePage::~CodePage() = default;

CodePage CodePage::system(std::string_view configured)
{
    return CodePage(configured.empty() ? localeCodeSet() : std::string(configured));
}

std::string CodePage::localeCodeSet()
{
    // The empty name takes LC_CTYPE from the environment into a separate locale object. The global
    // locale is never touched. If that fails, the plain ASCII code set is used.
    const locale_t user = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return "ANSI_X3.4-1968";
    std::string codeSet = ::nl_langinfo_l(CODESET, user);
    ::freelocale(user);
    return codeSet;
}

std::string CodePage::toUtf8(std::string_view bytes) const
{
    if (asciiCompatible_ && isAscii(bytes))
        return std::string(bytes);
    // Each byte iconv rejects becomes one escape, and only that one byte is skipped.
    return decoder_->convert(
        bytes, [](std::string_view bad) { return escapeOf(static_cast<unsigned char>(bad[0])); },
        [](std::string_view) { return std::size_t { 1 }; });
}

// Splits the text at escapes. Each stretch between them goes through iconv, and each escape is
// written as its raw byte, so the byte is never handed to the encoder.
template <typename OnUnheld> std::string CodePage::encode(std::string_view utf8, OnUnheld onUnheld) const
{
    if (asciiCompatible_ && isAscii(utf8))
        return std::string(utf8);
    const auto replace = [&onUnheld](std::string_view bad) {
        // Reports the whole UTF-8 character, meaning its lead byte and its continuation bytes, and
        // writes one "?" for it.
        onUnheld(bad.substr(0, utf8CharLength(bad)));
        return std::string("?");
    };
    std::string out;
    std::size_t start = 0;
    const auto flush = [&](std::size_t end) {
        out += encoder_->convert(utf8.substr(start, end - start), replace, utf8CharLength);
    };
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (!isEscapeAt(utf8, i))
            continue;
        flush(i);
        out.push_back(static_cast<char>(byteOfEscapeAt(utf8, i)));
        start = i + 3;
        // Together with the loop's ++i this steps past all three escape bytes.
        i += 2;
    }
    flush(utf8.size());
    return out;
}

std::string CodePage::fromUtf8(std::string_view utf8) const
{
    return encode(utf8, [](std::string_view) {});
}

std::vector<std::string> CodePage::unheldCharacters(std::string_view utf8) const
{
    std::vector<std::string> unheld;
    // Collects each character only once, in order of first appearance.
    encode(utf8, [&unheld](std::string_view character) {
        if (std::find(unheld.begin(), unheld.end(), character) == unheld.end())
            unheld.emplace_back(character);
    });
    return unheld;
}

LeadBytes CodePage::leadBytes() const
{
    std::bitset<256> bytes;
    // Only bytes 0x80 to 0xFF are tested, so ASCII bytes are never marked as lead bytes.
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        bytes[static_cast<std::size_t>(byte)] = decoder_->unfinishedBy(static_cast<char>(byte));
    return LeadBytes(bytes);
}

} // namespace dravik
