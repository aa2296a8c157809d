/*
 * Wires the connection controls to their handlers and drives the local connection `SQLCon_Loc`
 * from them. Each handler is wrapped by `guarded`. Connect reads the admin password for the mode
 * chosen in `RadioGroup2` and builds the database name from the host in `ComboBox2` and the path
 * in `ComboBox1`, both converted into the code page. It then reopens the connection, and
 * `setAfterConnect` hands the connected state to `SQLCon_LocAfterConnect`. Enter in either
 * drop-down adds the typed text to that drop-down's history.
 */
#include "app/TFormMain.h"

#include "app/CodePageText.h"
#include "connection/ConnectParameters.h"
#include "app/DropDownItems.h"
#include "settings/HistoryEntry.h"
#include "app/ImageButton.h"
#include "app/KeyDownFilter.h"
#include "app/MemoEditor.h"
#include "settings/Options.h"
#include "app/RadioGroup.h"

#include <QAction>
#include <QComboBox>
#include <QTreeWidget>

void TFormMain::wireConnectionHandlers()
{
    connect(SpeedButton2, &ImageButton::clicked, this, guarded(&TFormMain::SpeedButton2Click));
    connect(SpeedButton1, &ImageButton::clicked, this, guarded(&TFormMain::SpeedButton1Click));
    connect(DisConnect1, &QAction::triggered, this, guarded(&TFormMain::DisConnect1Click));
    // Qt's editable drop-down would select the item equal to the text on Enter;
    // the history rule leaves none selected, and nothing else uses the key.
    const QList<int> enter { Qt::Key_Return, Qt::Key_Enter };
    KeyDownFilter::install(ComboBox1, guarded(&TFormMain::ComboBox1KeyDown), enter);
    KeyDownFilter::install(ComboBox2, guarded(&TFormMain::ComboBox2KeyDown), enter);
    SQLCon_Loc.setAfterConnect([this] { SQLCon_LocAfterConnect(); });
}

void TFormMain::SpeedButton2Click()
{
    // The options are read again on every click, so edits to the settings files count at the next
    // connect.
    const std::string password = dravik::readOptions(settingsFiles_).adminPassword(RadioGroup2->itemIndex());
    const QString path = ComboBox1->currentText();
    // With no path the current connection is left as it is, open or closed.
    if (path.isEmpty())
        return;
    // The connection is closed first, so the open that follows uses the new parameters.
    SQLCon_Loc.close();
    dravik::applyConnectParameters(SQLCon_Loc.params(),
        dravik::remoteDatabaseName(inCodePage(ComboBox2->currentText()), inCodePage(path)), password);
    SQLCon_Loc.open();
}

void TFormMain::SpeedButton1Click()
{
    SQLCon_Loc.close();
    // The connection is closed even when the dialog is cancelled.
    const QString path = setup_.askFileName(*OpenDialog1);
    if (!path.isEmpty())
        ComboBox1->setEditText(path);
}

void TFormMain::DisConnect1Click()
{
    // Disconnecting empties the tree and the editor and puts the caret back at the start.
    SQLCon_Loc.close();
    TreeView1->clear();
    memo_->text().clear();
    memo_->show(MemoEditor::Caret::Start);
}

void TFormMain::ComboBox1KeyDown(int key)
{
    addTypedEntry(ComboBox1, key);
}

void TFormMain::ComboBox2KeyDown(int key)
{
    addTypedEntry(ComboBox2, key);
}

// Enter adds the typed text to the drop-down's history list; the text stays
// as typed and no item is selected.
void TFormMain::addTypedEntry(QComboBox* dropDown, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const QString typed = dropDown->currentText();
    // The items are converted into the same code page as the typed text, so the history check
    // compares byte strings in one encoding.
    std::vector<std::string> items = toByteStrings(codePage_, itemsOf(dropDown));
    // A true result means the entry was appended to `items`, so the last element is the one to
    // show.
    if (dravik::addHistoryEntry(items, inCodePage(typed)))
        dropDown->addItem(fromCodePage(items.back()));
    // Clearing the selection of an editable drop-down can clear its edit text, so the typed text
    // is put back afterwards. The checks skip calls that would change nothing.
    if (dropDown->currentIndex() != -1)
        dropDown->setCurrentIndex(-1);
    if (dropDown->currentText() != typed)
        dropDown->setEditText(typed);
}
