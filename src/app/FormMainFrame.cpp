/*
 * Builds the main window's frame in two phases. `buildFrame` creates the regions, the tool panel,
 * the bottom bar, the work area's widgets and the menus, but lays none of them out. `dockRegions`
 * runs after the other parts have placed the table tree and the editor. It docks everything,
 * finding the client area through `Panel1`'s parent, so it needs `buildFrame` first. The work area
 * gets its own layout, with the load line under the grid.
 */
#include "app/FormMainFrame.h"

#include "app/ButtonPictures.h"
#include "app/DockLayout.h"
#include "app/DockSplitter.h"
#include "app/Fonts.h"
#include "app/ImageButton.h"
#include "app/LoadLine.h"
#include "app/NamedControls.h"
#include "widgets/ResultGrid.h"
#include "widgets/TExtrudedLabel.h"
#include "widgets/TRecordNavigator.h"

#include <QFrame>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

// No layout exists after this call: the regions wait for `dockRegions`.
void FormMainFrame::buildFrame(QMainWindow* window)
{
    window->setFont(defaultFont());
    setBackground(window, window->palette().color(QPalette::Button));
    window->setContextMenuPolicy(Qt::PreventContextMenu);

    auto* client = new QWidget(window);
    Panel1 = makeNamed<QWidget>(client, "Panel1");
    Panel5 = makeNamed<QWidget>(client, "Panel5");
    Panel2 = makeNamed<QWidget>(client, "Panel2");
    Panel3 = makeNamed<QWidget>(client, "Panel3");
    Splitter1 = makeNamed<DockSplitter>(client, "Splitter1", Qt::Vertical);
    Panel4 = makeNamed<QWidget>(client, "Panel4");
    Panel6 = makeRaisedPanel(client, "Panel6");
    setBackground(Panel6, Qt::white);
    buildToolPanel(Panel5);
    buildBottomBar(Panel2);
    buildWorkArea(Panel6);
    buildMenus(window);
    window->setCentralWidget(client);
}

void FormMainFrame::dockRegions(QWidget* tableTree, QWidget* statementEditor)
{
    // The client widget is reached through `Panel1`, so `Panel1` must still be its direct child.
    auto* dock = new DockLayout(Panel1->parentWidget());
    dock->addWidget(Panel1, Dock::Top, 31);
    dock->addWidget(Panel5, Dock::Top, 32);
    dock->addWidget(Panel2, Dock::Bottom, 21);
    dock->addWidget(Panel3, Dock::Left, 11);
    dock->addWidget(tableTree, Dock::Left, 174);
    dock->addWidget(Splitter1, Dock::Left, 5);
    dock->addWidget(Panel4, Dock::Right, 11);
    // `Panel6` fills whatever the edge regions leave.
    dock->addWidget(Panel6, Dock::Fill);

    auto* work = new DockLayout(Panel6);
    work->addWidget(Panel7, Dock::Top, 48);
    work->addWidget(statementEditor, Dock::Top, 96);
    work->addWidget(Splitter2, Dock::Top, 3);
    // The load line is docked at the bottom before the grid, so the grid fills only the space
    // between the splitter and it.
    work->addWidget(LoadLine1, Dock::Bottom, 26);
    // The grid is added last with `Fill`, taking the remaining space.
    work->addWidget(DBGrid1, Dock::Fill);
}

void FormMainFrame::buildToolPanel(QWidget* parent)
{
    parent->setFont(big5Font());
    SpeedButton2 = makeCommandButton(parent, "SpeedButton2", { 13, 6, 90, 25 }, "Connect", connectPicture());
    SpeedButton3 = makeCommandButton(parent, "SpeedButton3", { 104, 6, 90, 25 }, "ExecSQL", execPicture());
    SpeedButton5 = makeCommandButton(parent, "SpeedButton5", { 194, 6, 90, 25 }, "Print", printPicture());
    DBNavigator1 = makeNamedAt<TRecordNavigator>(parent, "DBNavigator1", { 284, 6, 350, 25 });
    SpeedButton6 = makeCommandButton(parent, "SpeedButton6", { 635, 5, 90, 26 }, "Exit", exitPicture());
}

void FormMainFrame::buildBottomBar(QWidget* parent)
{
    ExtrudedLabel1 = makeNamedAt<TExtrudedLabel>(parent, "ExtrudedLabel1", { 12, 4, 179, 21 });
    ExtrudedLabel1->setCaption(QStringLiteral("MERIDOX TECHNOLOGY CO.,LTD"));
    ExtrudedLabel1->setFont(smallBoldFont());
    QPalette palette = ExtrudedLabel1->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    ExtrudedLabel1->setPalette(palette);
    dravik::CaptionTextOptions options;
    options.extrude.enabled = true;
    options.extrude.nearColor = dravik::rgbOfColorRef(0x0000FFFF); // yellow
    options.extrude.farColor = dravik::rgbOfColorRef(13041085); // pale mint green
    ExtrudedLabel1->setTextOptions(options);
}

// The editor comes between the condition bar and the splitter, from its pane.
void FormMainFrame::buildWorkArea(QWidget* parent)
{
    Panel7 = makeRaisedPanel(parent, "Panel7");
    setBackground(Panel7, parent->palette().color(QPalette::Button));
    Splitter2 = makeNamed<DockSplitter>(parent, "Splitter2", Qt::Horizontal);
    DBGrid1 = makeNamed<ResultGrid>(parent, "DBGrid1");
    DBGrid1->setFont(big5Font());
    DBGrid1->horizontalHeader()->setFont(defaultFont());
    // The load line gets no object name.
    LoadLine1 = new LoadLine(parent);
}

void FormMainFrame::buildMenus(QMainWindow* window)
{
    // `menuBar()` returns the window's bar, creating it on first use.
    MainMenu1 = window->menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    File1 = addNamedMenu(MainMenu1, "File1", "File");
    Connect1 = addNamedItem(File1, "Connect1", QStringLiteral("Connect"));
    DisConnect1 = addNamedItem(File1, "DisConnect1", QStringLiteral("DisConnect"));
    Fix1 = addNamedItem(File1, "Fix1", QStringLiteral("Fix Database"));
    // The separator is itself an action, which is why it can take an object name.
    N1 = File1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Exit1 = addNamedItem(File1, "Exit1", QStringLiteral("Exit"));
    Database1 = addNamedMenu(MainMenu1, "Database1", "Database");
    Backup1 = addNamedItem(Database1, "Backup1", QStringLiteral("Backup"));
    Restore1 = addNamedItem(Database1, "Restore1", QStringLiteral("Restore"));
}
