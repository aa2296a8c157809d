/*
 * Declares the main window's control pointers and the private builders that fill them. Each
 * pointer is null until `setupControls` runs. After that call every pointer refers to a widget,
 * action or dialog parented to the window, so none is deleted by hand. `ImageList1` holds the
 * tree's two node pictures by index. Derived classes call `setupControls` once, with the preset
 * database paths.
 */
#pragma once

#include <QIcon>
#include <QStringList>
#include <array>

class DockSplitter;
class ImageButton;
class QAction;
class QComboBox;
class QFileDialog;
class QFrame;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QTableView;
class QTreeWidget;
class QWidget;
class RadioGroup;
class TExtrudedLabel;

// Every control, menu and dialog of the main window, built in place by
// setupControls and owned by the window through Qt's parent ownership.
class FormMainControls {
public:
    QWidget* Panel1 = nullptr;
    // Holds the database path that the connect handler sends to the server.
    QComboBox* ComboBox1 = nullptr;
    ImageButton* SpeedButton1 = nullptr;
    // Holds the server host, which is combined with the path to form the database name.
    QComboBox* ComboBox2 = nullptr;
    // Its index picks which admin password is read from the options.
    RadioGroup* RadioGroup2 = nullptr;

    QWidget* Panel5 = nullptr;
    ImageButton* SpeedButton2 = nullptr;
    ImageButton* SpeedButton3 = nullptr;
    ImageButton* SpeedButton5 = nullptr;
    QWidget* DBNavigator1 = nullptr;
    ImageButton* SpeedButton6 = nullptr;

    QWidget* Panel2 = nullptr;
    TExtrudedLabel* ExtrudedLabel1 = nullptr; // the maker's name on its extruded block

    QWidget* Panel3 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    DockSplitter* Splitter1 = nullptr;
    QWidget* Panel4 = nullptr;

    QFrame* Panel6 = nullptr;
    QFrame* Panel7 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    QComboBox* ComboField = nullptr;
    QComboBox* ComboEqual = nullptr;
    QLineEdit* Edit2 = nullptr;
    ImageButton* SpeedButton4 = nullptr;
    // The statement editor. Conditions are appended to its text and statement files are saved from
    // it.
    QPlainTextEdit* Memo1 = nullptr;
    DockSplitter* Splitter2 = nullptr;
    QTableView* DBGrid1 = nullptr;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* Connect1 = nullptr;
    QAction* DisConnect1 = nullptr;
    QAction* Fix1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Database1 = nullptr;
    QAction* Backup1 = nullptr;
    QAction* Restore1 = nullptr;

    QMenu* PopupMenu1 = nullptr;
    QAction* Saveas1 = nullptr;
    QAction* LoadFrom1 = nullptr;
    QAction* Clear1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* N1001 = nullptr;
    QAction* Delete1 = nullptr;

    QFileDialog* OpenDialog1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    QFileDialog* OpenDialog2 = nullptr;
    QFileDialog* SaveDialog2 = nullptr;
    QFileDialog* OpenDialog3 = nullptr;

    // The tree's node pictures.
    std::array<QIcon, 2> ImageList1;

protected:
    // databasePaths are the preset items of ComboBox1, the first one its text.
    void setupControls(QMainWindow* window, const QStringList& databasePaths);

private:
    // Creates the panels and side regions and docks them. Returns the client widget, which is not
    // yet the central widget.
    QWidget* buildClientArea(QMainWindow* window);
    void buildConnectionBar(QWidget* parent, const QStringList& databasePaths);
    void buildToolPanel(QWidget* parent);
    void buildBottomBar(QWidget* parent);
    void buildSideRegions(QWidget* parent);
    void buildWorkArea(QWidget* parent);
    void buildConditionBar(QWidget* parent);
    void buildMenus(QMainWindow* window);
    void buildPopupMenus(QWidget* window);
    void buildDialogs(QWidget* window);
    void setFocusOrder();
};
