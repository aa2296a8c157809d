#pragma once

#include <QIcon>
#include <QObject>
#include <array>
#include <optional>
#include <string>

class CodePageText;
class ConditionBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class StatementEditorPane;

namespace dravik {
class SqlConnection;
class SqlQuery;
} // namespace dravik

// The catalog browser: the tree of the database's tables, read after each
// connect; clicking a table puts its select-all statement in the editor and its
// columns in the condition bar.
class CatalogPane : public QObject {
    Q_OBJECT
public:
    // The statement objects of the window's connection it reads the catalog with.
    struct Queries {
        dravik::SqlQuery& system; // IBQ_System: the table names
        dravik::SqlQuery& table; // IBQ_Table: the clicked table's rows
        dravik::SqlQuery& field; // IBQ_Field: the clicked table's columns
    };

    // Builds the tree into `parent`.
    CatalogPane(QWidget& parent, dravik::SqlConnection& connection, Queries queries,
        StatementEditorPane& editor, ConditionBar& conditions, const CodePageText& text);

    QTreeWidget* TreeView1 = nullptr; // table tree
    std::array<QIcon, 2> ImageList1; // the tree's node pictures

    // The trimmed name of the last table clicked, in the system code page.
    std::string CurrentTableName;

    // The root "DORevuv" with a node per table, replacing the tree.
    void showTables();
    // The selected table becomes the current one; the root or no selection,
    // or no connection, does nothing.
    void openSelectedTable();
    void clear();
    // The selected table as a statement names it (dravik::tableReference), the
    // root's text as it stands; none when nothing is selected.
    std::optional<std::string> selectedTableReference() const;

private:
    QTreeWidgetItem* selectedNode() const;

    dravik::SqlConnection& connection_;
    Queries queries_;
    StatementEditorPane& editor_;
    ConditionBar& conditions_;
    const CodePageText& text_;
};
