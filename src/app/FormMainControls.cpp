/*
 * Builds every control of the main window in code. Small helpers create a widget with its parent
 * as the last constructor argument, give it an object name and, where asked, an absolute geometry.
 * `setupControls` runs the builders in a set order: `buildClientArea` first creates the panels
 * that the later builders fill, and the focus order is set only once all controls exist. Qt's
 * parent ownership keeps each widget alive with the window.
 */
#include "app/FormMainControls.h"

#include "app/ButtonPictures.h"
#include "app/DockLayout.h"
#include "app/DockSplitter.h"
#include "app/Fonts.h"
#include "app/ImageButton.h"
#include "app/RadioGroup.h"
#include "widgets/TExtrudedLabel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>

namespace {

// `W`'s constructor must take the parent after the forwarded arguments.
template <typename W, typename... Args> W* make(QWidget* parent, const char* name, Args&&... args)
{
    auto* widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The geometry is absolute within the parent. Controls placed this way sit in panels with no
// layout.
template <typename W, typename... Args>
W* makeAt(QWidget* parent, const char* name, const QRect& bounds, Args&&... args)
{
    W* widget = make<W>(parent, name, std::forward<Args>(args)...);
    widget->setGeometry(bounds);
    return widget;
}

// Without auto-fill the widget does not paint its `Window` colour, and the parent shows through.
void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QFrame* makeRaisedPanel(QWidget* parent, const char* name)
{
    auto* panel = make<QFrame>(parent, name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

// Qt's line edits bring a standard menu of their own; these controls have none.
void preventContextMenu(QWidget* widget)
{
    widget->setContextMenuPolicy(Qt::PreventContextMenu);
    // A drop-down's own policy does not reach its line edit, which brings its own menu. A
    // non-editable drop-down has no line edit, so the check skips it.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        combo->lineEdit()->setContextMenuPolicy(Qt::PreventContextMenu);
}

// The drop-downs are editable, but `NoInsert` keeps Enter from adding items, which leaves history
// to the window's own rule. With no completer, typing never gets replaced by a matching item.
QComboBox* makeDropDown(QWidget* parent, const char* name, const QRect& bounds, const QStringList& items)
{
    auto* combo = makeAt<QComboBox>(parent, name, bounds);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(items);
    preventContextMenu(combo);
    // Catalog names are padded with blanks: show them from their start, unelided.
    combo->view()->setTextElideMode(Qt::ElideNone);
    // After an item is picked, the cursor goes to the start of the line edit without selecting, so
    // long padded names show from their beginning.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo->lineEdit(),
        [edit = combo->lineEdit()] { edit->home(false); });
    return combo;
}

ImageButton* makeImageButton(QWidget* parent, const char* name, const QRect& bounds, const QString& caption,
    const QIcon& picture, bool flat)
{
    auto* button = makeAt<ImageButton>(parent, name, bounds, caption, picture, flat);
    // Only flat buttons get the pointing-hand cursor.
    if (flat)
        button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Command buttons are always flat, and their captions are taken as Latin-1.
ImageButton* makeCommandButton(
    QWidget* parent, const char* name, const QRect& bounds, const char* caption, const QPixmap& picture)
{
    return makeImageButton(parent, name, bounds, QLatin1String(caption), QIcon(picture), true);
}

} // namespace

void FormMainControls::setupControls(QMainWindow* window, const QStringList& databasePaths)
{
    window->setFont(defaultFont());
    setBackground(window, window->palette().color(QPalette::Button));
    window->setContextMenuPolicy(Qt::PreventContextMenu);
    // Index 0 holds the table picture and index 1 the database picture, so the tree's nodes pick
    // their icon by position.
    ImageList1 = { QIcon(tablePicture()), QIcon(databasePicture()) };

    // This must run first: it creates `Panel1`, `Panel5`, `Panel2` and `Panel6`, which the next
    // builders fill.
    QWidget* client = buildClientArea(window);
    buildConnectionBar(Panel1, databasePaths);
    buildToolPanel(Panel5);
    buildBottomBar(Panel2);
    buildWorkArea(Panel6);
    buildMenus(window);
    buildPopupMenus(window);
    buildDialogs(window);
    // This comes after every builder, because it reaches into both radio groups and the
    // drop-downs.
    setFocusOrder();
    window->setCentralWidget(client);
    // Focus is set only after the client area is the central widget.
    ComboBox1->setFocus();
}

QWidget* FormMainControls::buildClientArea(QMainWindow* window)
{
    auto* client = new QWidget(window);
    auto* dock = new DockLayout(client);
    Panel1 = make<QWidget>(client, "Panel1");
    Panel5 = make<QWidget>(client, "Panel5");
    Panel2 = make<QWidget>(client, "Panel2");
    // The side regions must exist before the docking below adds them.
    buildSideRegions(client);
    Panel6 = makeRaisedPanel(client, "Panel6");
    setBackground(Panel6, Qt::white);

    dock->addWidget(Panel1, Dock::Top, 31);
    dock->addWidget(Panel5, Dock::Top, 32);
    dock->addWidget(Panel2, Dock::Bottom, 21);
    dock->addWidget(Panel3, Dock::Left, 11);
    dock->addWidget(TreeView1, Dock::Left, 174);
    dock->addWidget(Splitter1, Dock::Left, 5);
    dock->addWidget(Panel4, Dock::Right, 11);
    // `Panel6` is docked last with `Fill`, taking what the other regions leave.
    dock->addWidget(Panel6, Dock::Fill);
    return client;
}

void FormMainControls::buildSideRegions(QWidget* parent)
{
    Panel3 = make<QWidget>(parent, "Panel3");
    TreeView1 = make<QTreeWidget>(parent, "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(19);
    TreeView1->setTextElideMode(Qt::ElideNone);
    // Renaming starts only from a click on an already selected node or from the platform's edit
    // key, never from a first click.
    TreeView1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    Splitter1 = make<DockSplitter>(parent, "Splitter1", Qt::Vertical);
    Panel4 = make<QWidget>(parent, "Panel4");
}

void FormMainControls::buildConnectionBar(QWidget* parent, const QStringList& databasePaths)
{
    // The preset paths go in unchanged. `ComboBox1` gets the big5 font, since the paths are shown
    // in that code page.
    ComboBox1 = makeDropDown(parent, "ComboBox1", { 22, 7, 420, 21 }, databasePaths);
    ComboBox1->setFont(big5Font());
    QIcon browse(folderTreePicture());
    // The disabled state gets a greyed copy of the same picture.
    browse.addPixmap(greyedPicture(folderTreePicture()), QIcon::Disabled);
    SpeedButton1 = makeImageButton(parent, "SpeedButton1", { 442, 7, 23, 22 }, QString(), browse, false);
    ComboBox2 = makeDropDown(parent, "ComboBox2", { 464, 8, 145, 21 },
        { QStringLiteral("127.0.0.1"), QStringLiteral("192.168.1.1"), QStringLiteral("192.168.1.10"),
            QStringLiteral("192.168.0.100"), QStringLiteral("10.0.0.2") });
    RadioGroup2 = makeAt<RadioGroup>(parent, "RadioGroup2", { 613, 0, 142, 30 }, QStringLiteral("Mode"), 2,
        QStringList { QStringLiteral("Windows"), QStringLiteral("Linux") });
    // Index 0 is selected at start. The connect handler uses this index to pick the admin
    // password.
    RadioGroup2->setItemIndex(0);
}

void FormMainControls::buildToolPanel(QWidget* parent)
{
    parent->setFont(big5Font());
    SpeedButton2 = makeCommandButton(parent, "SpeedButton2", { 13, 6, 90, 25 }, "Connect", connectPicture());
    SpeedButton3 = makeCommandButton(parent, "SpeedButton3", { 104, 6, 90, 25 }, "ExecSQL", execPicture());
    SpeedButton5 = makeCommandButton(parent, "SpeedButton5", { 194, 6, 90, 25 }, "Print", printPicture());
    // The navigator area is a plain widget here, with only a pointing-hand cursor.
    DBNavigator1 = makeAt<QWidget>(parent, "DBNavigator1", { 284, 6, 350, 25 });
    DBNavigator1->setCursor(Qt::PointingHandCursor);
    SpeedButton6 = makeCommandButton(parent, "SpeedButton6", { 635, 5, 90, 26 }, "Exit", exitPicture());
}

void FormMainControls::buildBottomBar(QWidget* parent)
{
    ExtrudedLabel1 = makeAt<TExtrudedLabel>(parent, "ExtrudedLabel1", { 12, 4, 179, 21 });
    ExtrudedLabel1->setCaption(QStringLiteral("MERIDOX TECHNOLOGY CO.,LTD"));
    ExtrudedLabel1->setFont(smallBoldFont());
    // The caption is drawn in red, with extrusion colours set through the text options below.
    QPalette palette = ExtrudedLabel1->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    ExtrudedLabel1->setPalette(palette);
    dravik::CaptionTextOptions options;
    options.extrude.enabled = true;
    options.extrude.nearColor = dravik::rgbOfColorRef(0x0000FFFF); // yellow
    options.extrude.farColor = dravik::rgbOfColorRef(13041085); // pale mint green
    ExtrudedLabel1->setTextOptions(options);
}

void FormMainControls::buildWorkArea(QWidget* parent)
{
    Panel7 = makeRaisedPanel(parent, "Panel7");
    setBackground(Panel7, parent->palette().color(QPalette::Button));
    buildConditionBar(Panel7);

    Memo1 = make<QPlainTextEdit>(parent, "Memo1");
    Memo1->setFont(big5Font());
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the editor instead of inserting a tab, which keeps the focus chain working.
    Memo1->setTabChangesFocus(true);
    // A custom policy only emits a request signal; no standard menu appears.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    Splitter2 = make<DockSplitter>(parent, "Splitter2", Qt::Horizontal);

    DBGrid1 = make<QTableView>(parent, "DBGrid1");
    DBGrid1->setFont(big5Font());
    DBGrid1->horizontalHeader()->setFont(defaultFont());

    // The work area stacks the condition bar, the editor and the splitter from the top, and the
    // grid fills the rest.
    auto* dock = new DockLayout(parent);
    dock->addWidget(Panel7, Dock::Top, 48);
    dock->addWidget(Memo1, Dock::Top, 96);
    dock->addWidget(Splitter2, Dock::Top, 3);
    dock->addWidget(DBGrid1, Dock::Fill);
}

void FormMainControls::buildConditionBar(QWidget* parent)
{
    RadioGroup1 = makeAt<RadioGroup>(parent, "RadioGroup1", { 8, 4, 129, 33 }, QString(), 2,
        QStringList { QStringLiteral("AND"), QStringLiteral("OR") });
    // AND is the default conjunction.
    RadioGroup1->setItemIndex(0);
    // The field list starts empty.
    ComboField = makeDropDown(parent, "ComboField", { 144, 12, 145, 21 }, {});
    ComboEqual = makeDropDown(parent, "ComboEqual", { 296, 12, 73, 21 },
        { QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<="), QStringLiteral(">"),
            QStringLiteral("<"), QStringLiteral("like") });
    // Adding items to an empty drop-down makes the first one current, so `=` would show. These two
    // lines leave no operator chosen and the text blank.
    ComboEqual->setCurrentIndex(-1);
    ComboEqual->setEditText(QString());
    Edit2 = makeAt<QLineEdit>(parent, "Edit2", { 376, 12, 121, 21 });
    preventContextMenu(Edit2);
    SpeedButton4 = makeImageButton(parent, "SpeedButton4", { 502, 9, 66, 25 }, QStringLiteral("ADD"),
        QIcon(circularArrowPicture()), false);
    // The ADD button gets a custom menu policy, so a right-click emits a request instead of a
    // standard menu.
    SpeedButton4->setContextMenuPolicy(Qt::CustomContextMenu);
}

// Tab moves through the connection bar, the work area (editor, grid, condition
// bar) and then the tree; the image buttons take no focus.
void FormMainControls::setFocusOrder()
{
    // The radio buttons are listed one by one so that each of them takes a Tab stop.
    const QList<QWidget*> order { ComboBox1, ComboBox2, RadioGroup2->button(0), RadioGroup2->button(1), Memo1,
        DBGrid1, RadioGroup1->button(0), RadioGroup1->button(1), ComboField, ComboEqual, Edit2, TreeView1 };
    // Each call links one widget to the next: 12 widgets give 11 links.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}
