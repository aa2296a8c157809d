/*
 * Tests the messages shown when a change cannot be written back: writeBackFailureText for a single
 * refused change, writeBackErrorText for a failure tied to no one change, and
 * discardChangesQuestion. The fixture connects a ClientDataSet to a provider that returns an error
 * on every apply, applies after each post and delete, and keeps each message the reconcile handler
 * builds. Because nothing is ever accepted, the pending changes pile up and each message reports a
 * larger count. The expected texts show the server's "\r\n" arriving as "\n".
 */
#include "workbench/WriteBackFailure.h"
#include "ResultSetFixture.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

// Refuses the last change of every apply with a server's two-line text.
class RefusingProvider : public MemoryProvider {
public:
    std::optional<ErrorsPacket> AS_ApplyUpdates(const DeltaPacket& delta, int, int& errorCount) override
    {
        errorCount = 1;
        // The error's record number is the delta's record count, and its message spans two lines
        // joined by "\r\n".
        return ErrorsPacket { { static_cast<int>(delta.recordCount()),
            errorResponse(ResolverResponse::rrAbort), "SQL Server Error: violation\r\ndetail", "", 1,
            335544558 } };
    }
};

class WriteBackFailureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected deletion text names only ID, NAME and CITY with row 1's values, so neither
        // the memo NOTE nor ZIP appears in it.
        provider.fields = { fieldDef("NOTE", FieldType::ftMemo), fieldDef("ID", FieldType::ftInteger),
            fieldDef("NAME", FieldType::ftString, 20), fieldDef("CITY", FieldType::ftString, 20),
            fieldDef("ZIP", FieldType::ftString, 20) };
        // Row 1 has a null CITY, which the deletion text must print as "null".
        provider.rows = { { "n", "7", "Ann", std::nullopt, "z" }, { std::nullopt, "9", "Bob", "X", "y" } };
        data.setProvider(&provider);
        data.setAfterPost([](ClientDataSet& set) { set.apply(0); });
        data.setAfterDelete([](ClientDataSet& set) { set.apply(0); });
        // changeCount is read inside the handler, so it counts the refused change itself: one,
        // then 2, then 3.
        data.setOnReconcileError([this](const ReconcileError& error) {
            texts.push_back(writeBackFailureText(error, data.changeCount()));
        });
        data.open();
    }

    RefusingProvider provider;
    ClientDataSet data;
    std::vector<std::string> texts;
};

TEST_F(WriteBackFailureTest, NamesTheChangeItsReasonAndThePendingChanges)
{
    data.last();
    data.edit();
    data.fieldByName("NAME").setText("Cid");
    data.post();
    data.first();
    data.deleteRow();
    // The first row is already deleted, so the appended row follows Bob and is reported as the new
    // row 2.
    data.append();
    data.fieldByName("ID").setText("8");
    data.post();
    EXPECT_EQ(texts,
        (std::vector<std::string> {
            "The change to row 2 could not be written to the server:\nSQL Server Error: violation\ndetail\n\n"
            "The change stays pending and will be sent again with the next post or delete.",
            "The deletion of the row ID = 7, NAME = Ann, CITY = null could not be written to the server:\n"
            "SQL Server Error: violation\ndetail\n\n"
            "All 2 changes stay pending and will be sent again with the next post or delete.",
            "The new row 2 could not be written to the server:\nSQL Server Error: violation\ndetail\n\n"
            "All 3 changes stay pending and will be sent again with the next post or delete.",
        }));
}

TEST(WriteBackError, GivesTheReasonAndThePendingChanges)
{
    // A count of 1 gives the singular "The change ... stays"; 3 gives "The changes" and "All 3
    // changes stay".
    EXPECT_EQ(writeBackErrorText("SQL Server Error: connection shutdown\r\ndetail", 1),
        "The change could not be written to the server:\nSQL Server Error: connection shutdown\ndetail\n\n"
        "The change stays pending and will be sent again with the next post or delete.");
    EXPECT_EQ(writeBackErrorText("Unable to complete network request", 3),
        "The changes could not be written to the server:\nUnable to complete network request\n\n"
        "All 3 changes stay pending and will be sent again with the next post or delete.");
}

TEST(WriteBackQuestion, CountsThePendingChanges)
{
    EXPECT_EQ(discardChangesQuestion(3), "3 changes have not been written to the server. Discard them?");
}

} // namespace
} // namespace dravik
