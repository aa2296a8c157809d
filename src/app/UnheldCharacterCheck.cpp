/*
 * Guards text leaving in the code page. mayGoOut asks CodePageText which characters it cannot hold
 * and, when there are any, builds a question naming them and hands it to the injected OK/Cancel
 * asker. The question's wording comes from a per-use table of subject, receiver and follow-up, and
 * askInOkCancelBox is an asker that shows it as a modal box.
 */
#include "app/UnheldCharacterCheck.h"

#include "app/CodePageText.h"

#include <QCoreApplication>
#include <QMessageBox>

// Only a reference to text is kept, so the CodePageText must outlive this check.
UnheldCharacterCheck::UnheldCharacterCheck(const CodePageText& text, OkCancelQuestion ask)
    : text_(text)
    , ask_(std::move(ask))
{
}

bool UnheldCharacterCheck::mayGoOut(const QString& text, UnheldUse use) const
{
    const QStringList unheld = text_.unheldCharacters(text);
    // With nothing unheld, the user is never asked.
    return unheld.isEmpty() || ask_(unheldCharactersQuestion(text_.codePage().codeSet(), unheld, use));
}

namespace {

// The three phrases that fill the question's first, fourth and fifth placeholders.
struct UseTexts {
    const char* subject;
    const char* receiver;
    const char* goOn;
};

UseTexts textsOf(UnheldUse use)
{
    switch (use) {
    case UnheldUse::StatementFile:
        return { "The statement", "The file", "Save it anyway?" };
    case UnheldUse::Statement:
        return { "The statement", "The server", "Run it anyway?" };
    case UnheldUse::ServerAddressHistory:
        return { "The server address", "The history list", "Add it anyway?" };
    case UnheldUse::ServerAddressSetting:
        return { "The server address", "The settings", "Close anyway?" };
    case UnheldUse::ServerAddressScript:
        return { "The server address", "The script", "Write it anyway?" };
    case UnheldUse::ServerAddressConnect:
        return { "The server address", "The connection", "Connect anyway?" };
    case UnheldUse::FieldValue:
        return { "The value", "The server", "Store it anyway?" };
    }
    return {};
}

// A character and its code point, so that one that shows as nothing (a
// combining mark, an unusual blank) is still named.
QString named(const QString& character)
{
    // An empty string gives code point 0, and a surrogate pair counts as one code point. Padding
    // only widens, never cuts: "é" gives "é (U+00E9)", and U+1F600 keeps all five digits.
    const char32_t codePoint = character.toUcs4().value(0);
    return character + QStringLiteral(" (U+")
        + QString::number(static_cast<uint>(codePoint), 16).toUpper().rightJustified(4, QLatin1Char('0'))
        + QLatin1Char(')');
}

// A pasted text may miss many; the first few tell enough.
constexpr qsizetype kNamedAtMost = 10;

} // namespace

QString unheldCharactersQuestion(const std::string& codeSet, const QStringList& characters, UnheldUse use)
{
    const UseTexts texts = textsOf(use);
    QStringList names;
    // Example: 13 characters give 10 names followed by " and 3 more".
    for (qsizetype i = 0; i < characters.size() && i < kNamedAtMost; ++i)
        names.append(named(characters[i]));
    QString list = names.join(QStringLiteral(", "));
    if (characters.size() > kNamedAtMost)
        list += QStringLiteral(" and %1 more").arg(characters.size() - kNamedAtMost);
    return QStringLiteral("%1 has characters that code page %2 cannot hold: %3.\n%4 would get \"?\" in "
                          "their place. %5")
        .arg(QString::fromUtf8(texts.subject), QString::fromStdString(codeSet), list,
            QString::fromUtf8(texts.receiver), QString::fromUtf8(texts.goOn));
}

bool askInOkCancelBox(QWidget* parent, const QString& question)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), question,
        QMessageBox::Ok | QMessageBox::Cancel, parent);
    // Plain text, so that a "<" among the named characters is not read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}
