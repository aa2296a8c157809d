/*
 * Builds the batch runner's report of a failed step. programName strips the folder from the step's
 * program. restoredDatabaseOf recognises a gbak restore by a switch prefix in any case and takes
 * its last argument as the database. stepFailureLines combines the step's position among the steps
 * with that database warning.
 */
#include "maintenance/StepFailure.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace dravik {

namespace {

// Tool names and switches are ASCII, and the tools take them in any case.
std::string asciiLowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string programName(const BatchStep& step)
{
    // Only "/" separates folders here; a program with no slash is returned whole as its own name.
    const std::size_t slash = step.program.find_last_of('/');
    return slash == std::string::npos ? step.program : step.program.substr(slash + 1);
}

// gbak takes any abbreviation of a switch: "-c", "-rep", "-recreate".
bool restoresIntoDatabase(std::string_view word)
{
    static constexpr std::array<std::string_view, 3> kSwitches { "-create_database", "-replace_database",
        "-recreate_database" };
    // An empty word or a lone "-" is a prefix of every switch, so at least two characters are
    // needed: "-c" matches "-create_database" and "-r" matches two switches at once.
    if (word.size() < 2)
        return false;
    const std::string lower = asciiLowerCase(word);
    return std::any_of(
        kSwitches.begin(), kSwitches.end(), [&](std::string_view full) { return full.starts_with(lower); });
}

} // namespace

std::string restoredDatabaseOf(const BatchStep& step)
{
    // The name is compared in lower case, so "GBAK" is recognised too; a gbak step without
    // arguments has no database to name.
    if (asciiLowerCase(programName(step)) != "gbak" || step.arguments.empty())
        return {};
    if (std::none_of(step.arguments.begin(), step.arguments.end(),
            [](const std::string& word) { return restoresIntoDatabase(word); }))
        return {};
    // The last word is taken as the restored database whatever the switch's position among the
    // arguments.
    return step.arguments.back();
}

std::vector<std::string> stepFailureLines(const std::vector<BatchStep>& steps, std::size_t failed)
{
    // at() throws std::out_of_range when `failed` is not an index into `steps`.
    const BatchStep& step = steps.at(failed);
    std::string first = "Step " + std::to_string(failed + 1) + " of " + std::to_string(steps.size()) + " ("
        + programName(step) + ") failed";
    // Example: failed 1 of 3 steps gives "Step 2 of 3 (gbak) failed; the steps after it were not
    // run."; failed 2 of 3 ends with a bare ".".
    first += failed + 1 < steps.size() ? "; the steps after it were not run." : ".";
    std::vector<std::string> lines { first };
    const std::string database = restoredDatabaseOf(step);
    if (!database.empty())
        lines.push_back("The database \"" + database + "\" is incomplete and must not be used.");
    return lines;
}

} // namespace dravik
