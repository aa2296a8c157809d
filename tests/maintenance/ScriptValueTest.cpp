/*
 * Tests scriptValue, which writes a name into a script line. It quotes the name when it is empty
 * or holds a blank, and refuses quotes, "%" and control characters with EScriptValueError. It also
 * tests splitScriptLine and joinScriptWords, which split and join a line by blanks outside quotes.
 * Each written value must split back into the value it came from.
 */
#include "maintenance/ScriptValue.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using Words = std::vector<std::string>;

// A value is quoted only when it is empty or holds a blank. A colon, a backslash or a high byte
// alone leaves the value bare.
TEST(ScriptValue, AValueReachesTheToolAsItStands)
{
    const struct {
        std::string value;
        std::string written;
    } cases[] = {
        { "127.0.0.1:/db/shop.fdb", "127.0.0.1:/db/shop.fdb" },
        { "/save/my shop.gbk", "\"/save/my shop.gbk\"" },
        { "  10.0.0.1:/db/a.fdb ", "\"  10.0.0.1:/db/a.fdb \"" },
        { " ", "\" \"" },
        { "", "\"\"" },
        { ":/db/a.fdb", ":/db/a.fdb" },
        { "host:", "host:" },
        // Big5 許 ends in a backslash byte, which the runner takes as it is.
        { "/db/\xB3\x5C.fdb", "/db/\xB3\x5C.fdb" },
        { "/db/\xA4\x41 \xA4\x61.fdb", "\"/db/\xA4\x41 \xA4\x61.fdb\"" },
        { "c:\\data\\a.gdb", "c:\\data\\a.gdb" },
    };
    // Putting the written value twice on a gbak line checks that quoting and splitting agree, even
    // next to other words.
    for (const auto& c : cases) {
        EXPECT_EQ(scriptValue(c.value), c.written) << c.value;
        EXPECT_EQ(splitScriptLine("@gbak -b " + c.written + " " + c.written),
            (Words { "@gbak", "-b", c.value, c.value }))
            << c.value;
    }
}

// The message shows each control character in caret form. For example, a tab is shown as ^I, CR LF
// as ^M^J, NUL as ^@ and DEL as ^?.
TEST(ScriptValue, QuotesPercentAndControlCharactersAreRefused)
{
    const struct {
        std::string value;
        std::string shown;
        std::string reason;
    } cases[] = {
        { "/db/\"a\".fdb", "/db/\"a\".fdb", "a double quote" },
        { "/db/100%.fdb", "/db/100%.fdb", "\"%\"" },
        { "/db/%PATH%", "/db/%PATH%", "\"%\"" },
        { "/db/a\tb.fdb", "/db/a^Ib.fdb", "a control character" },
        { "/db/a.fdb\r\n@rem", "/db/a.fdb^M^J@rem", "a control character" },
        { std::string("/db/a\0b", 7), "/db/a^@b", "a control character" },
        { "/db/\x7F", "/db/^?", "a control character" },
    };
    // Each value must throw; reaching ADD_FAILURE means it was accepted.
    for (const auto& c : cases) {
        try {
            scriptValue(c.value);
            ADD_FAILURE() << "accepted " << c.value;
        } catch (const EScriptValueError& e) {
            EXPECT_EQ(std::string(e.what()),
                "The name \"" + c.shown + "\" cannot be handed to the Firebird tools: it holds " + c.reason
                    + ".");
        }
    }
}

// Quotes only group and are dropped, so quoted and bare parts that touch form one word. "" gives
// an empty word, and an unclosed quote runs to the line's end.
TEST(ScriptValue, LinesSplitAtBlanksOutsideQuotes)
{
    const struct {
        std::string line;
        Words words;
    } cases[] = {
        { "", {} },
        { " \t ", {} },
        { "gfix  -v\t-full ", { "gfix", "-v", "-full" } },
        { "a \"\" b", { "a", "", "b" } },
        { "\"\"", { "" } },
        { "a\"b c\"d e", { "ab cd", "e" } },
        { "a \"open to the end", { "a", "open to the end" } },
        { "\"x\"\"y\"", { "xy" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitScriptLine(c.line), c.words) << c.line;
}

// joinScriptWords quotes the word with a blank and the empty word. Splitting the joined line then
// returns exactly the five words.
TEST(ScriptValue, ShownCommandLinesQuoteWhatSplittingWouldBreak)
{
    const Words words { "/usr/bin/gbak", "-b", "a:/my db.fdb", "", "x" };
    EXPECT_EQ(joinScriptWords(words), "/usr/bin/gbak -b \"a:/my db.fdb\" \"\" x");
    EXPECT_EQ(splitScriptLine(joinScriptWords(words)), words);
}

} // namespace
} // namespace dravik
