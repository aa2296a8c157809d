/*
 * Tests restoredDatabaseOf, which names the database a gbak step creates or replaces, or gives an
 * empty string. It also tests stepFailureLines, which tells which step of a batch failed and
 * whether a database left by it must not be used.
 */
#include "maintenance/StepFailure.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using Lines = std::vector<std::string>;

// Builds a BatchStep whose program lies in "/tools/". The failure text shows only the name after
// that folder.
BatchStep step(std::string program, std::vector<std::string> arguments)
{
    return { "/tools/" + std::move(program), std::move(arguments), "/tools/" };
}

// Both the program and the switches match regardless of case, and "-rep" is accepted as well as
// the full words. "-co", "-role", a bare "-", no arguments at all, or gfix give no database.
TEST(StepFailure, TheRestoredDatabaseIsGbaksLastWordWhenASwitchCreatesOrReplacesOne)
{
    const struct {
        BatchStep step;
        std::string database;
    } cases[] = {
        { step("gbak", { "-user", "SYSDBA", "-c", "-v", "-z", "-r", "b.gbk", "h:/d.fdb" }), "h:/d.fdb" },
        { step("gbak", { "-C", "b.gbk", "d.fdb" }), "d.fdb" },
        { step("gbak", { "-rep", "b.gbk", "d.fdb" }), "d.fdb" },
        { step("gbak", { "-RECREATE", "b.gbk", "d.fdb" }), "d.fdb" },
        { step("GBAK", { "-create_database", "b.gbk", "d.fdb" }), "d.fdb" },
        // A backup, a conversion, a role: no database is made.
        { step("gbak", { "-user", "SYSDBA", "-g", "-b", "-z", "-v", "d.fdb", "b.gbk" }), "" },
        { step("gbak", { "-co", "-b", "d.fdb", "b.gbk" }), "" },
        { step("gbak", { "-role", "R", "-b", "d.fdb", "b.gbk" }), "" },
        { step("gbak", { "-", "d.fdb" }), "" },
        { step("gbak", {}), "" },
        { step("gfix", { "-v", "-full", "-c", "d.fdb" }), "" },
    };
    // The trace names the program and the first argument, which tells the cases apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step.program + " " + (c.step.arguments.empty() ? "" : c.step.arguments.front()));
        EXPECT_EQ(restoredDatabaseOf(c.step), c.database);
    }
}

TEST(StepFailure, SaysWhichStepFailedAndThatARestoredDatabaseMustNotBeUsed)
{
    const std::vector<BatchStep> restore { step("gbak", { "-c", "b.gbk", "h:/my db.fdb" }),
        step("gfix", { "-v", "-full", "h:/my db.fdb" }) };
    // Step numbers count from 1. The database from gbak's last argument is quoted in the warning,
    // blanks and all.
    EXPECT_EQ(stepFailureLines(restore, 0),
        (Lines { "Step 1 of 2 (gbak) failed; the steps after it were not run.",
            "The database \"h:/my db.fdb\" is incomplete and must not be used." }));
    // For the last step, a gfix, neither the sentence about skipped steps nor the database warning
    // appears.
    EXPECT_EQ(stepFailureLines(restore, 1), (Lines { "Step 2 of 2 (gfix) failed." }));
}

} // namespace
} // namespace dravik
