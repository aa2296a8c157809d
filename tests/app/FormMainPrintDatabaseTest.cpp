// Print through the window's real button on a result that the real ExecSQL
// button loaded from the test server; the recording stand-in for the report
// library keeps the saved result as the library received it.
#include "FormMainDatabaseFixture.h"
#include "TestConnection.h"
#include "app/StatementEditorPane.h"
#include "packet/PacketFile.h"
#include "packet/PacketFormat.h"
#include "packet/PacketValues.h"
#include "platform/CodePage.h"
#include "widgets/ResultGrid.h"

#include <QPlainTextEdit>
#include <filesystem>

namespace {

using namespace dravik;

// CITY holds Big5 text ("台北") for ID 1; NAME, CITY and AMOUNT hold nulls.
const std::vector<std::string> customers {
    "CREATE TABLE CUSTOMER (ID INTEGER NOT NULL, NAME VARCHAR(20), CITY CHAR(10) CHARACTER SET BIG_5, "
    "AMOUNT NUMERIC(9,2), NOTE BLOB SUB_TYPE 1)",
    "INSERT INTO CUSTOMER VALUES (1, 'Ann', x'A578A55F', 10.5, NULL)",
    "INSERT INTO CUSTOMER VALUES (2, NULL, NULL, NULL, 'a note')",
    "INSERT INTO CUSTOMER VALUES (3, 'Cid', NULL, -2, NULL)",
};

constexpr int kNote = 4; // the memo column, which the grid shows by its kind

class FormMainPrintDatabase : public FormMainDatabaseFixture {
protected:
    FormMainPrintDatabase()
        : FormMainDatabaseFixture(customers)
    {
    }

    void SetUp() override
    {
        reportLibrary = folder.filePath(QStringLiteral("report-library.so")).toStdString();
        std::filesystem::copy_file(RECORDING_LIBRARY, reportLibrary);
        FormMainDatabaseFixture::SetUp();
        pressConnect();
    }

    QString cell(int row, int column) const
    {
        return form->DBGrid1->model()->index(row, column).data().toString();
    }

    // A value of the saved result as the grid writes it: nulls empty, texts
    // from the program's code page.
    QString packetText(const DataPacket& packet, std::size_t row, std::size_t column) const
    {
        const PacketCell value = packet.value(row, column);
        if (value.state == CellState::Null)
            return {};
        const std::uint32_t type = packet.columns()[column].typeWord;
        if (typeword::isDecimal(type))
            return QString::fromStdString(decimalText(value.bytes));
        if (typeword::baseOf(type) == unsigned(PacketBase::Int))
            return QString::number(fromLittleEndian<std::int32_t>(value.bytes));
        return QString::fromStdString(
            big5.toUtf8(std::string(reinterpret_cast<const char*>(value.bytes.data()), value.bytes.size())));
    }

    void run(const QString& statement)
    {
        form->statementEditor->Memo1->setPlainText(statement);
        QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
        ASSERT_TRUE(form->ClientDataSet1.active());
    }

    void print() { QTest::mouseClick(form->SpeedButton5, Qt::LeftButton); }

    DataPacket saved() const { return readPacketFile(inFolder("seen-temp.cds").toStdString()); }

    CodePage big5 { "BIG5" };
};

TEST_F(FormMainPrintDatabase, TheSavedResultHoldsTheRowsTheGridShows)
{
    run(QStringLiteral("SELECT * FROM CUSTOMER ORDER BY ID"));
    print();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(readBytes(inFolder("calls.log")), "loaded\nShowForm\nunloaded\n");

    const DataPacket packet = saved();
    const QAbstractItemModel& grid = *form->DBGrid1->model();
    ASSERT_EQ(packet.columns().size(), std::size_t(grid.columnCount()));
    ASSERT_EQ(packet.rowCount(), std::size_t(grid.rowCount()));
    ASSERT_EQ(packet.rowCount(), 3u);
    for (int c = 0; c < grid.columnCount(); ++c) {
        EXPECT_EQ(
            QString::fromStdString(packet.columns()[c].name), grid.headerData(c, Qt::Horizontal).toString());
        for (int r = 0; c != kNote && r < grid.rowCount(); ++r)
            EXPECT_EQ(packetText(packet, r, c), cell(r, c)) << "row " << r << ", column " << c;
    }
    EXPECT_EQ(cell(0, 2), QString::fromUtf8("\xe5\x8f\xb0\xe5\x8c\x97") + QString(16, ' '))
        << "the Big5 text compared above";
    for (const auto& [row, column] : { std::pair { 1, 1 }, { 1, 2 }, { 1, 3 } }) {
        EXPECT_EQ(packet.value(row, column).state, CellState::Null) << row << ", " << column;
        EXPECT_EQ(cell(row, column), QString()) << row << ", " << column;
    }
    EXPECT_EQ(cell(1, kNote), "(MEMO)");
    const PacketCell note = packet.value(1, kNote);
    EXPECT_EQ(std::string(note.bytes.begin(), note.bytes.end()), "a note");
    EXPECT_EQ(packet.value(0, kNote).state, CellState::Null);
}

// A name typed into the grid's cell editor, the row not yet left, when Print is pressed.
TEST_F(FormMainPrintDatabase, AnEditTypedInTheGridIsWrittenBackAndSaved)
{
    run(QStringLiteral("SELECT ID, NAME FROM CUSTOMER ORDER BY ID"));
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ResultGrid* grid = form->DBGrid1;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(2, 1));
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid) << "the cell editor is open";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("Cy"));
    ASSERT_EQ(form->ClientDataSet1.state(), ClientDataSet::State::edit);
    print();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(form->ClientDataSet1.state(), ClientDataSet::State::browse);
    EXPECT_EQ(test::firstColumnOf(database.remoteName(), "SELECT NAME FROM CUSTOMER WHERE ID = 3"),
        std::vector<std::string> { "Cy" });
    EXPECT_EQ(packetText(saved(), 2, 1), "Cy");
    EXPECT_EQ(form->ClientDataSet1.changeCount(), 0u);
}

// The server ended the window's session: the post before the save fails as a
// whole, the warning shows and Print stops there.
TEST_F(FormMainPrintDatabase, AWriteBackThatFailsAsAWholeStopsPrintAfterTheWarning)
{
    run(QStringLiteral("SELECT ID, NAME FROM CUSTOMER ORDER BY ID"));
    SqlConnection other;
    test::connectTo(other, database);
    test::killAttachment(other, test::attachmentIdOf(form->SQLCon_Loc));
    ClientDataSet& data = form->ClientDataSet1;
    data.edit();
    data.fieldByName("NAME").setText("Abe");
    print();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("The change could not be written to the server:")))
        << warnings[0].toStdString();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(data.changeCount(), 1u);
    EXPECT_FALSE(QFile::exists(inFolder("calls.log"))) << "the library was not called";
}

} // namespace
