/*
 * Builds the connection bar's two drop-downs, browse button and Mode group, and converts their
 * texts into what the connection and settings take: server address and history items as code-page
 * bytes, database paths as file-system names. openDatabase closes the shared connection, composes
 * the remote name from both texts and opens it inside the callback handed to
 * AdminPasswords::logIn; browseForDatabase also closes first. addTypedEntry, readSettings and
 * contents convert each drop-down with one matching to-bytes/from-bytes pair, so stored history
 * and shown items stay consistent.
 */
#include "app/ConnectionBar.h"

#include "app/ButtonPictures.h"
#include "app/CodePageText.h"
#include "app/DropDownItems.h"
#include "app/Fonts.h"
#include "app/ImageButton.h"
#include "app/NamedControls.h"
#include "app/RadioGroup.h"
#include "app/UnheldCharacterCheck.h"
#include "connection/ConnectValues.h"
#include "connection/SqlConnection.h"
#include "settings/HistoryEntry.h"
#include "settings/StartUp.h"

#include <QComboBox>
#include <QRadioButton>
#include <algorithm>

ConnectionBar::ConnectionBar(QWidget& panel, QWidget& window, const QStringList& databasePaths,
    dravik::SqlConnection& connection, const dravik::SettingsFiles& settings, const CodePageText& text,
    const UnheldCharacterCheck& unheld, AdminPasswords& passwords, FileQuestion askFileName)
    : QObject(&window)
    , connection_(connection)
    , settings_(settings)
    , text_(text)
    , unheld_(unheld)
    , passwords_(passwords)
    , askFileName_(std::move(askFileName))
{
    build(panel, databasePaths);
    // The filter is pairs of description and pattern joined by "|".
    OpenDialog1 = makeFileDialog(&window, "OpenDialog1", QFileDialog::AcceptOpen,
        QStringLiteral("InterBase[*.gdb]|*.gdb|Firebird[*.fdb]|*.fdb|All files[*.*]|*.*"));
}

void ConnectionBar::build(QWidget& panel, const QStringList& databasePaths)
{
    ComboBox1 = makeDropDown(&panel, "ComboBox1", { 22, 7, 420, 21 }, databasePaths);
    ComboBox1->setFont(big5Font());
    QIcon browse(folderTreePicture());
    browse.addPixmap(greyedPicture(folderTreePicture()), QIcon::Disabled);
    SpeedButton1 = makeImageButton(&panel, "SpeedButton1", { 442, 7, 23, 22 }, QString(), browse, false);
    ComboBox2 = makeDropDown(&panel, "ComboBox2", { 464, 8, 145, 21 },
        { QStringLiteral("127.0.0.1"), QStringLiteral("192.168.1.1"), QStringLiteral("192.168.1.10"),
            QStringLiteral("192.168.0.100"), QStringLiteral("10.0.0.2") });
    RadioGroup2 = makeNamedAt<RadioGroup>(&panel, "RadioGroup2", { 613, 0, 142, 30 }, QStringLiteral("Mode"),
        2, QStringList { QStringLiteral("Windows"), QStringLiteral("Linux") });
    // Windows is chosen at start, so adminLogin normally finds a checked button.
    RadioGroup2->setItemIndex(0);
}

AdminLogin ConnectionBar::adminLogin() const
{
    // A negative index (no choice) becomes 0, so button(mode) is always asked for a valid button.
    const int mode = std::max(RadioGroup2->itemIndex(), 0);
    return { ComboBox2->currentText(), ComboBox1->currentText(), mode, RadioGroup2->button(mode)->text() };
}

std::string ConnectionBar::serverAddress() const
{
    return text_.toBytes(ComboBox2->currentText());
}

std::string ConnectionBar::databasePath() const
{
    return text_.fileNameToBytes(ComboBox1->currentText());
}

void ConnectionBar::openDatabase()
{
    // Both refusals return before the connection is closed, so a connection already open stays
    // open.
    if (ComboBox1->currentText().isEmpty() || !serverAddressMayGoOut(UnheldUse::ServerAddressConnect))
        return;
    // Closed first so the connection is reopened with the new values rather than left on the old
    // database.
    connection_.close();
    const std::string name = dravik::remoteDatabaseName(serverAddress(), databasePath());
    // The callback captures name and the connection by reference, so it must not be kept beyond
    // this call.
    passwords_.logIn(adminLogin(), [&](const std::string& password) {
        dravik::applyConnectValues(connection_.params(), name, password);
        connection_.open();
    });
}

void ConnectionBar::browseForDatabase()
{
    // The connection is closed even when the user then cancels the dialog.
    connection_.close();
    const QString path = askFileName_(*OpenDialog1);
    // An empty answer (cancelled) leaves the typed path unchanged.
    if (!path.isEmpty())
        ComboBox1->setEditText(path);
}

// The text stays as typed and no item is selected. Database paths are file
// names, server addresses texts in the code page.
void ConnectionBar::addTypedEntry(QComboBox* dropDown, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // Only ComboBox1 holds paths; any other drop-down is treated as a server address list.
    const bool paths = dropDown == ComboBox1;
    // Member-function pointers pick the conversion pair once, so items are compared in the same
    // encoding the settings files use for that drop-down.
    const auto toBytes = paths ? &CodePageText::fileNameToBytes : &CodePageText::toBytes;
    const auto toQString = paths ? &CodePageText::fileNameToQString : &CodePageText::toQString;
    const QString typed = dropDown->currentText();
    // A refused address leaves both the list and the text unchanged; paths are never checked here.
    if (!paths && !unheld_.mayGoOut(typed, UnheldUse::ServerAddressHistory))
        return;
    std::vector<std::string> items;
    for (const QString& item : itemsOf(dropDown))
        items.push_back((text_.*toBytes)(item));
    // Only when addHistoryEntry reports a new entry is its last byte item converted back and
    // appended to the drop-down.
    if (dravik::addHistoryEntry(items, (text_.*toBytes)(typed)))
        dropDown->addItem((text_.*toQString)(items.back()));
    // Adding or matching an item may select it and change the edit text; clearing the index and
    // then restoring the typed text keeps exactly what the user entered.
    if (dropDown->currentIndex() != -1)
        dropDown->setCurrentIndex(-1);
    if (dropDown->currentText() != typed)
        dropDown->setEditText(typed);
}

bool ConnectionBar::serverAddressMayGoOut(UnheldUse use) const
{
    return unheld_.mayGoOut(ComboBox2->currentText(), use);
}

void ConnectionBar::readSettings()
{
    // The four callbacks are, in order, the path list, the address list, the path text and the
    // address text, each converting with the encoding addTypedEntry uses for that drop-down.
    dravik::runStartUp(settings_,
        {
            [this](std::vector<std::string> items) {
                // replaceItems keeps the edit text, so loading a list does not wipe a text set
                // before it.
                replaceItems(ComboBox1, text_.fileNamesToQStrings(items));
            },
            [this](std::vector<std::string> items) { replaceItems(ComboBox2, text_.toQStrings(items)); },
            [this](std::string text) { ComboBox1->setEditText(text_.fileNameToQString(text)); },
            [this](std::string text) { ComboBox2->setEditText(text_.toQString(text)); },
        },
        historyAtStart_);
}

dravik::ConnectionBarContents ConnectionBar::contents() const
{
    // Field order is path text, address text, path items, address items, converted as readSettings
    // converts them back.
    return {
        text_.fileNameToBytes(ComboBox1->currentText()),
        text_.toBytes(ComboBox2->currentText()),
        text_.fileNamesToBytes(itemsOf(ComboBox1)),
        text_.toByteStrings(itemsOf(ComboBox2)),
    };
}
