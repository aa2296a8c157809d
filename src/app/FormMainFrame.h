#pragma once

class DockSplitter;
class ImageButton;
class LoadLine;
class QAction;
class QFrame;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;
class ResultGrid;
class TExtrudedLabel;
class TRecordNavigator;

// The main window's frame: its regions, the tool panel, the menu bar, the
// result grid, the navigator bar and the label. The concerns (connection bar,
// catalog, editor, condition bar) build their own controls into the regions
// named here.
// Everything is owned by the window through Qt's parent ownership.
class FormMainFrame {
public:
    QWidget* Panel1 = nullptr; // region of the connection bar
    QWidget* Panel5 = nullptr; // tool panel
    QWidget* Panel2 = nullptr; // bottom bar
    QWidget* Panel3 = nullptr; // left margin
    DockSplitter* Splitter1 = nullptr; // sizes the table tree
    QWidget* Panel4 = nullptr; // right margin
    QFrame* Panel6 = nullptr; // work area: condition bar, editor, grid
    QFrame* Panel7 = nullptr; // region of the condition bar
    DockSplitter* Splitter2 = nullptr; // sizes the editor against the grid

    ImageButton* SpeedButton2 = nullptr; // "Connect"
    ImageButton* SpeedButton3 = nullptr; // "ExecSQL": runs the editor's statement into the grid
    ImageButton* SpeedButton5 = nullptr; // "Print": hands the result to the report preview
    TRecordNavigator* DBNavigator1 = nullptr; // moves through and edits the result's rows
    ImageButton* SpeedButton6 = nullptr; // "Exit"
    TExtrudedLabel* ExtrudedLabel1 = nullptr; // the maker's name on its extruded block
    ResultGrid* DBGrid1 = nullptr; // the rows of the last query, to browse and edit
    LoadLine* LoadLine1 = nullptr; // under the grid: the rows read while loading, a partial result's note

    QMenuBar* MainMenu1 = nullptr; // main menu
    QMenu* File1 = nullptr; // "File"
    QAction* Connect1 = nullptr; // "Connect"
    QAction* DisConnect1 = nullptr; // "DisConnect"
    QAction* Fix1 = nullptr; // "Fix Database"
    QAction* N1 = nullptr; // separator before Exit
    QAction* Exit1 = nullptr; // "Exit"
    QMenu* Database1 = nullptr; // "Database"
    QAction* Backup1 = nullptr; // "Backup"
    QAction* Restore1 = nullptr; // "Restore"

protected:
    // Builds everything but the concerns' controls; the client area becomes the
    // window's central widget.
    void buildFrame(QMainWindow* window);
    // Docks the regions once the concerns have built the table tree (in the
    // central widget) and the editor (in Panel6).
    void dockRegions(QWidget* tableTree, QWidget* statementEditor);

private:
    void buildToolPanel(QWidget* parent);
    void buildBottomBar(QWidget* parent);
    void buildWorkArea(QWidget* parent);
    void buildMenus(QMainWindow* window);
};
