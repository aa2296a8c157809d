#include "app/UnheldCharacterCheck.h"
#include "app/CodePageText.h"

#include <gtest/gtest.h>

namespace {

// The question is asked only when a character would be lost, and its answer decides.
TEST(UnheldCharacterCheck, AsksOnlyForCharactersTheCodePageCannotHold)
{
    const CodePageText text(dravik::CodePage("BIG5"));
    QStringList asked;
    bool answer = false;
    const UnheldCharacterCheck check(text, [&](const QString& question) {
        asked.append(question);
        return answer;
    });
    EXPECT_TRUE(check.mayGoOut(QStringLiteral("SELECT '中文' -- ?"), UnheldUse::Statement));
    EXPECT_TRUE(check.mayGoOut(text.toQString("\xFF\xA4"), UnheldUse::Statement))
        << "kept bytes go back whole";
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(check.mayGoOut(QStringLiteral("é"), UnheldUse::Statement));
    answer = true;
    EXPECT_TRUE(check.mayGoOut(QStringLiteral("é"), UnheldUse::Statement));
    EXPECT_EQ(asked.size(), 2);
}

// Each character with its code point, so one that shows as nothing is still
// named; a long list names the first ten.
TEST(UnheldCharacterCheck, TheQuestionNamesEachCharacterByItsCodePoint)
{
    const struct {
        QStringList characters;
        QString named;
    } cases[] = {
        { { QStringLiteral("\u0301") }, QStringLiteral("\u0301 (U+0301)") },
        { { QStringLiteral("\u00A0"), QStringLiteral("😀") }, QStringLiteral("\u00A0 (U+00A0), 😀 (U+1F600)") },
        { QStringList { "à", "á", "â", "ã", "ä", "å", "æ", "ç", "è", "é", "ê", "ë" },
            QStringLiteral("à (U+00E0), á (U+00E1), â (U+00E2), ã (U+00E3), ä (U+00E4), å (U+00E5), "
                           "æ (U+00E6), ç (U+00E7), è (U+00E8), é (U+00E9) and 2 more") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(unheldCharactersQuestion("BIG5", c.characters, UnheldUse::StatementFile),
            "The statement has characters that code page BIG5 cannot hold: " + c.named
                + ".\nThe file would get \"?\" in their place. Save it anyway?");
}

} // namespace
