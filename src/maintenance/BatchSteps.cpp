/*
 * Reads a launcher batch script and the scripts it hands over to, turning each command line into a
 * BatchStep under a small imitation of drive C:. BatchReader tracks the current folder, which
 * starts at the private folder's root and changes only on drive and "cd" lines, and collects steps
 * in order. A line naming a ".bat" file ends the current script, and read follows the named one
 * next. An error from a line is rethrown with its script name and line number.
 */
#include "maintenance/BatchSteps.h"

#include "maintenance/ScriptValue.h"
#include "platform/TextFile.h"
#include "platform/TextLines.h"
#include "platform/TextRules.h"

#include <optional>

namespace dravik {

namespace {

// The only folder besides the root that "cd" accepts; it is compared ignoring case and maps to the
// tools folder found here.
constexpr std::string_view kToolsFolderName = "\\program Files\\Firebird\\FireBird_1_5\\bin";
// A script that hands over to itself would run for ever in a console.
constexpr int kMaxHandOvers = 16;

// The command without the mark that keeps it from being echoed.
std::string_view commandOf(std::string_view line)
{
    // "  @ gbak -b" gives "gbak -b".
    line = trimSpaces(line);
    if (!line.empty() && line.front() == '@')
        line.remove_prefix(1);
    return trimSpaces(line);
}

// `text` begins with the command `word`, ended by a blank, `also` or the end.
bool beginsWith(std::string_view text, std::string_view word, char also = ' ')
{
    if (text.size() < word.size() || !equalsIgnoringCase(text.substr(0, word.size()), word))
        return false;
    // With `also` set to '\\', "cd\x" matches "cd" while "cdrom" does not.
    return text.size() == word.size() || isSpaceOrTab(text[word.size()]) || text[word.size()] == also;
}

bool isDriveChange(std::string_view command)
{
    // Any two-character "X:" counts, so changeDrive can refuse every drive but C.
    return command.size() == 2 && command[1] == ':';
}

std::optional<std::string_view> folderChange(std::string_view command)
{
    if (!beginsWith(command, "cd", '\\'))
        return std::nullopt;
    // "cd\" gives "\", "cd \x" gives "\x", and a bare "cd" gives empty text, which changeFolder
    // ignores.
    return trimSpaces(command.substr(2));
}

bool namesScript(std::string_view word)
{
    // Over four characters, so a bare ".bat" names no script.
    return word.size() > 4 && equalsIgnoringCase(word.substr(word.size() - 4), ".bat");
}

bool hasFolder(std::string_view word)
{
    return word.find_first_of("\\/") != std::string_view::npos;
}

class BatchReader {
public:
    BatchReader(const PrivateFolder& drive, const std::string& toolsFolder)
        : drive_(drive)
        , tools_(toolsFolder)
        , folder_(drive.path())
    {
    }

    std::vector<BatchStep> read(std::string script)
    {
        // The launcher and at most 16 scripts handed over to are read; a 17th hand-over throws.
        for (int handOvers = 0; !script.empty(); ++handOvers) {
            if (handOvers > kMaxHandOvers)
                throw EBatchScriptError(
                    "\"" + script + "\": the scripts hand over to each other without end.");
            script = readScript(script);
        }
        return std::move(steps_);
    }

private:
    // Returns the script handed over to, or the empty text at the end.
    std::string readScript(const std::string& name)
    {
        const std::vector<std::string> lines = splitLines(readTextUntilNul(drive_.map(name)));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            try {
                // The first line that names a script ends this one, and its remaining lines are
                // never read.
                if (std::string next = readLine(commandOf(lines[i])); !next.empty())
                    return next;
            } catch (const EBatchScriptError& e) {
                throw EBatchScriptError("\"" + name + "\", line " + std::to_string(i + 1) + ": " + e.what());
            }
        }
        return {};
    }

    std::string readLine(std::string_view command)
    {
        // "rem" matches only as a whole word, so "remove" is taken as a tool.
        if (command.empty() || beginsWith(command, "rem"))
            return {};
        if (isDriveChange(command))
            changeDrive(command);
        else if (const std::optional<std::string_view> folder = folderChange(command))
            changeFolder(*folder);
        else
            return addStep(splitScriptLine(command));
        return {};
    }

    void changeDrive(std::string_view command)
    {
        if (command[0] != 'c' && command[0] != 'C')
            throw EBatchScriptError(
                "there is no drive " + std::string(command) + "; only C: stands for a folder.");
        // C: always returns to the root; no folder is kept for the drive.
        folder_ = drive_.path();
    }

    void changeFolder(std::string_view folder)
    {
        if (folder.empty())
            return;
        if (folder == "\\")
            folder_ = drive_.path();
        else if (equalsIgnoringCase(folder, kToolsFolderName))
            folder_ = toolsFolder();
        else
            throw EBatchScriptError("the folder \"" + std::string(folder) + "\" is not known.");
    }

    const std::string& toolsFolder() const
    {
        if (tools_.empty())
            throw EBatchScriptError(
                "gfix and gbak were found neither in a folder of PATH nor in /usr/bin or /opt/firebird/bin.");
        return tools_;
    }

    std::string addStep(std::vector<std::string> words)
    {
        std::string program = std::move(words.front());
        // Refusing any slash or backslash keeps each step inside the current folder.
        if (program.empty() || hasFolder(program))
            throw EBatchScriptError("\"" + program + "\" is not a tool named without a folder.");
        if (namesScript(program))
            return "c:\\" + program;
        words.erase(words.begin());
        // The folder is joined straight onto the name, relying on its trailing "/":
        // "/opt/firebird/bin/" and "gbak" give "/opt/firebird/bin/gbak".
        steps_.push_back({ folder_ + program, std::move(words), folder_ });
        return {};
    }

    const PrivateFolder& drive_;
    // A reference to the caller's string, so the reader must not outlive it.
    const std::string& tools_;
    std::string folder_;
    std::vector<BatchStep> steps_;
};

} // namespace

std::vector<BatchStep> readBatchSteps(
    const PrivateFolder& drive, std::string_view launcher, const std::string& toolsFolder)
{
    return BatchReader(drive, toolsFolder).read(std::string(launcher));
}

} // namespace dravik
