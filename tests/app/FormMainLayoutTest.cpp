/*
 * Checks the main window's initial geometry at 96 dpi, how a resize and splitter drags share out
 * the room, which widgets open pop-up menus, the starting texts, items and fonts, the image
 * buttons' style, the tab order, and the menu and file-dialog setup. SetUp creates a fresh window
 * for every test, and control(name) finds widgets by object name. rightClick sends clicks to the
 * window handle, so the window's own hit testing picks the target, and it closes any pop-up so the
 * next click is not captured.
 */
#include "FormMainFixture.h"
#include "app/DockSplitter.h"
#include "app/DropDownItems.h"
#include "app/ImageButton.h"
#include "app/RadioGroup.h"
#include "widgets/ResultGrid.h"
#include "widgets/TExtrudedLabel.h"
#include "widgets/TNavButton.h"
#include "widgets/TRecordNavigator.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTreeWidget>

namespace {

class FormMainLayout : public FormMainFixture {
protected:
    void SetUp() override
    {
        FormMainFixture::SetUp();
        create();
    }

    // Right-clicks through the window, as the platform delivers the click, and
    // returns the pop-up menu that opened, if any.
    QWidget* rightClick(QWidget* widget, QPoint at)
    {
        QWindow* window = form->windowHandle();
        // QTest::mouseClick on a QWindow takes window coordinates, so the widget-local point is
        // mapped to global coordinates and then into the window.
        QTest::mouseClick(window, Qt::RightButton, {}, window->mapFromGlobal(widget->mapToGlobal(at)));
        QWidget* popup = QApplication::activePopupWidget();
        // An open pop-up grabs the mouse, so leaving it open would swallow the next click.
        if (popup)
            popup->close();
        return popup;
    }
};

// Pairs a control's object name with its expected geometry in its parent's coordinates.
struct Bounds {
    const char* name;
    QRect rect;
};

// Regions and controls at 96 dpi, relative to their parent.
const Bounds initialBounds[] = {
    { "Panel1", { 0, 0, 792, 31 } },
    { "Panel5", { 0, 31, 792, 32 } },
    { "Panel2", { 0, 515, 792, 21 } },
    { "Panel3", { 0, 63, 11, 452 } },
    { "TreeView1", { 11, 63, 174, 452 } },
    { "Splitter1", { 185, 63, 5, 452 } },
    { "Panel4", { 781, 63, 11, 452 } },
    { "Panel6", { 190, 63, 591, 452 } },
    { "Panel7", { 1, 1, 589, 48 } },
    { "Memo1", { 1, 49, 589, 96 } },
    { "Splitter2", { 1, 145, 589, 3 } },
    { "DBGrid1", { 1, 148, 589, 303 } },
    { "ComboBox1", { 22, 7, 420, 21 } },
    { "SpeedButton1", { 442, 7, 23, 22 } },
    { "ComboBox2", { 464, 8, 145, 21 } },
    { "RadioGroup2", { 613, 0, 142, 30 } },
    { "SpeedButton2", { 13, 6, 90, 25 } },
    { "SpeedButton3", { 104, 6, 90, 25 } },
    { "SpeedButton5", { 194, 6, 90, 25 } },
    { "DBNavigator1", { 284, 6, 350, 25 } },
    { "SpeedButton6", { 635, 5, 90, 26 } },
    { "RadioGroup1", { 8, 4, 129, 33 } },
    { "ComboField", { 144, 12, 145, 21 } },
    { "ComboEqual", { 296, 12, 73, 21 } },
    { "Edit2", { 376, 12, 121, 21 } },
    { "SpeedButton4", { 502, 9, 66, 25 } },
};

// The regions tile 792 x 536: the bars take 0–31 and 31–63, Panel2 starts at 515 (63 + 452), and
// across the middle Panel3 0–11, tree 11–185, splitter 185–190, Panel6 190–781 and Panel4 781–792.
TEST_F(FormMainLayout, RegionsAndControlsLieWhereTheWindowPutsThem)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Firebird1.5 Dravik"));
    EXPECT_EQ(form->centralWidget()->geometry(), QRect(0, form->menuBar()->height(), 792, 536));
    for (const Bounds& b : initialBounds) {
        QWidget* widget = control(b.name);
        // ASSERT stops at a missing name, because the next line would dereference null.
        ASSERT_NE(widget, nullptr) << b.name;
        EXPECT_EQ(widget->geometry(), b.rect) << b.name;
    }
}

// Growing by 200 x 100 widens Panel6 from 591 to 791 and lengthens the tree from 452 to 552 and
// the grid from 303 to 403, while Memo1 stays 96 high and the toolbar controls keep their
// positions.
TEST_F(FormMainLayout, EnlargingGivesTheExtraRoomToTheGridAndKeepsTheEditorHeight)
{
    form->resize(form->width() + 200, form->height() + 100);
    // Lets the pending resize and layout events run before the geometry is read.
    QCoreApplication::processEvents();
    const Bounds stretched[] = {
        { "Panel1", { 0, 0, 992, 31 } },
        { "Panel5", { 0, 31, 992, 32 } },
        { "Panel2", { 0, 615, 992, 21 } },
        { "TreeView1", { 11, 63, 174, 552 } },
        { "Panel4", { 981, 63, 11, 552 } },
        { "Panel6", { 190, 63, 791, 552 } },
        { "Panel7", { 1, 1, 789, 48 } },
        { "Memo1", { 1, 49, 789, 96 } },
        { "DBGrid1", { 1, 148, 789, 403 } },
        { "ComboBox1", { 22, 7, 420, 21 } },
        { "SpeedButton6", { 635, 5, 90, 26 } },
        { "SpeedButton4", { 502, 9, 66, 25 } },
    };
    for (const Bounds& b : stretched)
        EXPECT_EQ(control(b.name)->geometry(), b.rect) << b.name;
}

TEST_F(FormMainLayout, SplittersResizeTheTreeAndTheEditor)
{
    // The drags build on each other: after Splitter2 moves down 20, the memo goes from 96 to 116
    // and the grid from 148/303 to 168/283; then Splitter1 moves left 40, the tree goes from 174
    // to 134 and the grid widens from 589 to 629 while keeping the top of 168.
    const struct {
        const char* splitter;
        QPoint move;
        const char* resized;
        QRect resizedBounds;
        QRect gridBounds;
    } drags[] = {
        { "Splitter2", { 0, 20 }, "Memo1", { 1, 49, 589, 116 }, { 1, 168, 589, 283 } },
        { "Splitter1", { -40, 0 }, "TreeView1", { 11, 63, 134, 452 }, { 1, 168, 629, 283 } },
    };
    for (const auto& d : drags) {
        QWidget* splitter = control(d.splitter);
        // Pressing at (1, 1) lands inside splitters only 3 or 5 pixels thick.
        QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseMove(splitter, QPoint(1, 1) + d.move);
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(1, 1) + d.move);
        EXPECT_EQ(control(d.resized)->geometry(), d.resizedBounds) << d.splitter;
        EXPECT_EQ(control("DBGrid1")->geometry(), d.gridBounds) << d.splitter;
    }
    // After the drags, an extra 50 pixels of height must go to the grid while the dragged memo
    // height of 116 is kept.
    form->resize(form->width(), form->height() + 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(control("Memo1")->height(), 116);
}

TEST_F(FormMainLayout, OnlyTheEditorAndTheAddButtonHavePopUpMenus)
{
    EXPECT_EQ(
        rightClick(form->statementEditor->Memo1->viewport(), { 20, 20 }), form->statementEditor->PopupMenu1);
    EXPECT_EQ(rightClick(form->conditionBar->SpeedButton4, { 10, 10 }), form->conditionBar->PopupMenu2);
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        // Skips hidden widgets, other windows, scroll bars, and the two widgets already checked,
        // including the memo's children such as its viewport, which the right-click on the memo
        // above goes to.
        if (!widget->isVisible() || widget->window() != form.get() || qobject_cast<QScrollBar*>(widget)
            || widget == form->statementEditor->Memo1 || form->statementEditor->Memo1->isAncestorOf(widget)
            || widget == form->conditionBar->SpeedButton4)
            continue;
        const QPoint centre = widget->rect().center();
        EXPECT_EQ(rightClick(widget, centre), nullptr)
            << widget->objectName().toStdString() << " " << widget->metaObject()->className();
    }
}

// Lists each action as "objectName=text" or "-" for a separator; the Exit1 action gives
// "Exit1=Exit", and menu-bar entries without an object name give "=File".
QStringList captionsOf(const QWidget* menu)
{
    QStringList captions;
    for (const QAction* action : menu->actions())
        captions.append(
            action->isSeparator() ? QStringLiteral("-") : action->objectName() + '=' + action->text());
    return captions;
}

// The stored 179 x 21 gives way to the caption's size; the bottom bar, 21 high,
// cuts off the label's lowest four rows, the far end of its block.
TEST_F(FormMainLayout, BottomLabelFitsItsCaptionAndIsCutByTheBar)
{
    const QFontMetrics metrics(form->ExtrudedLabel1->font());
    const QString caption = form->ExtrudedLabel1->caption();
    // With the 11-pixel font height checked below the label is 21 high at y 4, so its bottom at 25
    // overshoots the 21-high bar by 4 and leaves 17 rows visible.
    EXPECT_EQ(form->ExtrudedLabel1->geometry(),
        QRect(12, 4, metrics.horizontalAdvance(caption) + 11, metrics.height() + 10));
    EXPECT_EQ(metrics.height(), 11);
    EXPECT_TRUE(form->ExtrudedLabel1->font().bold());
    EXPECT_EQ(
        form->ExtrudedLabel1->visibleRegion().boundingRect(), QRect(0, 0, form->ExtrudedLabel1->width(), 17));
}

// Before a statement has opened the result set every button is off, and a
// click on one does nothing.
TEST_F(FormMainLayout, NavigatorStartsWithEveryButtonDisabled)
{
    ASSERT_EQ(form->DBNavigator1->buttonCount(), 14);
    QWindow* window = form->windowHandle();
    for (int i = 0; i < 14; ++i) {
        TNavButton* button = form->DBNavigator1->button(i);
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        // Clicks go through the window so that a disabled button really receives them; an empty
        // errors list shows that none of them fired.
        QTest::mouseClick(
            window, Qt::LeftButton, {}, window->mapFromGlobal(button->mapToGlobal(QPoint(12, 12))));
    }
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(form->DBNavigator1->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(FormMainLayout, ControlsStartWithTheirTextsAndItems)
{
    const QStringList databases = itemsOf(form->connectionBar->ComboBox1);
    ASSERT_EQ(databases.size(), 5);
    EXPECT_EQ(databases[0], folder.path() + QStringLiteral("/demo/DEMO.FDB"));
    EXPECT_EQ(itemsOf(form->connectionBar->ComboBox2).value(0), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(itemsOf(form->connectionBar->ComboBox2).size(), 5);
    EXPECT_EQ(itemsOf(form->conditionBar->ComboEqual), QStringList({ "=", ">=", "<=", ">", "<", "like" }));
    EXPECT_EQ(form->conditionBar->ComboEqual->currentText(), QString());
    EXPECT_EQ(form->conditionBar->ComboField->count(), 0);
    EXPECT_EQ(form->connectionBar->RadioGroup2->caption(), QStringLiteral("Mode"));
    EXPECT_EQ(form->connectionBar->RadioGroup2->itemIndex(), 0);
    EXPECT_EQ(form->connectionBar->RadioGroup2->button(1)->text(), QStringLiteral("Linux"));
    EXPECT_EQ(form->conditionBar->RadioGroup1->caption(), QString());
    EXPECT_EQ(form->conditionBar->RadioGroup1->itemIndex(), 0);
    EXPECT_EQ(form->conditionBar->RadioGroup1->button(1)->text(), QStringLiteral("OR"));
    EXPECT_EQ(form->ExtrudedLabel1->caption(), QStringLiteral("MERIDOX TECHNOLOGY CO.,LTD"));
    EXPECT_TRUE(form->statementEditor->Memo1->toPlainText().isEmpty());
    EXPECT_EQ(form->statementEditor->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(form->catalogPane->TreeView1->topLevelItemCount(), 0);
    EXPECT_EQ(form->catalogPane->TreeView1->indentation(), 19);
    EXPECT_EQ(form->font().pixelSize(), 11);
    // These five controls use a 13-pixel font, while the form and the grid header keep the
    // 11-pixel default.
    for (const char* big5 : { "ComboBox1", "Memo1", "DBGrid1", "Panel5", "SpeedButton3" })
        EXPECT_EQ(control(big5)->font().pixelSize(), 13) << big5;
    EXPECT_EQ(form->DBGrid1->horizontalHeader()->font().pixelSize(), 11);
    // Only the navigator bar's buttons show hints.
    int hints = 0;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        // Widgets that belong to another top-level window are not counted.
        if (widget->window() != form.get())
            continue;
        if (widget->parentWidget() == form->DBNavigator1)
            hints += widget->toolTip().isEmpty() ? 0 : 1;
        else
            EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
    }
    // Exactly 14 of the navigator's children carry a hint, matching the button count asserted in
    // the navigator test.
    EXPECT_EQ(hints, 14);
}

TEST_F(FormMainLayout, ImageButtonsShowCaptionsTakeNoFocusAndTheFlatOnesAHandPointer)
{
    const struct {
        ImageButton* button;
        const char* caption;
        bool flat;
    } buttons[] = {
        { form->connectionBar->SpeedButton1, "", false },
        { form->SpeedButton2, "Connect", true },
        { form->SpeedButton3, "ExecSQL", true },
        { form->SpeedButton5, "Print", true },
        { form->SpeedButton6, "Exit", true },
        { form->conditionBar->SpeedButton4, "ADD", false },
    };
    for (const auto& b : buttons) {
        const std::string name = b.button->objectName().toStdString();
        EXPECT_EQ(b.button->text(), QLatin1String(b.caption)) << name;
        EXPECT_EQ(b.button->autoRaise(), b.flat) << name;
        EXPECT_EQ(b.button->cursor().shape(), b.flat ? Qt::PointingHandCursor : Qt::ArrowCursor) << name;
        EXPECT_EQ(b.button->focusPolicy(), Qt::NoFocus) << name;
        EXPECT_FALSE(b.button->icon().isNull()) << name;
    }
    const QIcon browse = form->connectionBar->SpeedButton1->icon();
    // A distinct disabled pixmap shows that the browse button looks different when it is turned
    // off.
    EXPECT_NE(browse.pixmap(16, QIcon::Disabled).toImage(), browse.pixmap(16, QIcon::Normal).toImage());
}

TEST_F(FormMainLayout, TabFollowsTheFocusOrderOfTheRegions)
{
    form->activateWindow();
    // Keyboard focus and Tab handling need the window to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->connectionBar->ComboBox1->setFocus();
    QStringList visited;
    for (int i = 0; i < 9; ++i) {
        QWidget* focus = QApplication::focusWidget();
        // Climbs from inner focus widgets with no name, such as a combo box's editor, to the
        // nearest named ancestor; radio buttons are recorded by their text, as "Windows" and "AND"
        // are.
        while (focus && focus->objectName().isEmpty() && !qobject_cast<QRadioButton*>(focus))
            focus = focus->parentWidget();
        visited.append(focus
                ? (focus->objectName().isEmpty() ? focus->property("text").toString() : focus->objectName())
                : QStringLiteral("?"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited,
        QStringList({ "ComboBox1", "ComboBox2", "Windows", "Memo1", "DBGrid1", "ComboField", "ComboEqual",
            "Edit2", "AND" }));
    // After nine tabs, the tenth stop is the tree, which follows the condition bar's radio group.
    EXPECT_EQ(QApplication::focusWidget(), form->catalogPane->TreeView1);
}

TEST_F(FormMainLayout, MenusAndDialogsCarryTheirNamesCaptionsAndFilters)
{
    EXPECT_EQ(captionsOf(form->MainMenu1), QStringList({ "=File", "=Database" }));
    EXPECT_EQ(form->File1->title() + '/' + form->Database1->title(), QStringLiteral("File/Database"));
    EXPECT_EQ(captionsOf(form->File1),
        QStringList(
            { "Connect1=Connect", "DisConnect1=DisConnect", "Fix1=Fix Database", "-", "Exit1=Exit" }));
    EXPECT_EQ(captionsOf(form->Database1), QStringList({ "Backup1=Backup", "Restore1=Restore" }));
    EXPECT_EQ(captionsOf(form->statementEditor->PopupMenu1),
        QStringList({ "Saveas1=Save As", "LoadFrom1=Load From", "Clear1=Clear" }));
    EXPECT_EQ(
        captionsOf(form->conditionBar->PopupMenu2), QStringList({ "N1001=前100筆", "Delete1=Delete Data" }));

    const struct {
        QFileDialog* dialog;
        const char* name;
        QFileDialog::AcceptMode mode;
        QStringList filters;
    } dialogs[] = {
        { form->connectionBar->OpenDialog1, "OpenDialog1", QFileDialog::AcceptOpen,
            { "InterBase[*.gdb] (*.gdb)", "Firebird[*.fdb] (*.fdb)", "All files[*.*] (*)" } },
        { form->statementEditor->SaveDialog1, "SaveDialog1", QFileDialog::AcceptSave,
            { "文字檔[*Txt] (*.txt)" } },
        { form->statementEditor->OpenDialog2, "OpenDialog2", QFileDialog::AcceptOpen,
            { "文字檔[*Txt] (*.txt)" } },
        { form->maintenance->SaveDialog2, "SaveDialog2", QFileDialog::AcceptSave,
            { "*.gbk (*.gbk)", "*.* (*)" } },
        { form->maintenance->OpenDialog3, "OpenDialog3", QFileDialog::AcceptOpen,
            { "*.gbk (*.gbk)", "*.* (*)" } },
    };
    for (const auto& d : dialogs) {
        EXPECT_EQ(d.dialog->objectName(), QLatin1String(d.name));
        EXPECT_EQ(d.dialog->acceptMode(), d.mode) << d.name;
        EXPECT_EQ(d.dialog->nameFilters(), d.filters) << d.name;
        // Each dialog starts on its first filter.
        EXPECT_EQ(d.dialog->selectedNameFilter(), d.filters.first()) << d.name;
        EXPECT_EQ(d.dialog->fileMode(), QFileDialog::AnyFile) << d.name;
        // Only the save dialogs skip the overwrite confirmation; the open dialogs keep it.
        EXPECT_EQ(d.dialog->testOption(QFileDialog::DontConfirmOverwrite), d.mode == QFileDialog::AcceptSave)
            << d.name;
        EXPECT_TRUE(d.dialog->defaultSuffix().isEmpty()) << d.name;
    }
}

} // namespace
