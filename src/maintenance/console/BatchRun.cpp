#include "maintenance/console/BatchRun.h"

#include "maintenance/ScriptValue.h"
#include "maintenance/StepFailure.h"

#include <QFile>
#include <unistd.h>

namespace {

std::vector<std::string> commandWords(const dravik::BatchStep& step)
{
    std::vector<std::string> words { step.program };
    words.insert(words.end(), step.arguments.begin(), step.arguments.end());
    return words;
}

} // namespace

// A tool started with its words as the script holds them. Qt hands arguments
// over re-encoded from QString as UTF-8, which would change a name in Big5 or
// any byte that is not UTF-8; so the child replaces itself with the tool from
// the bytes prepared here, before Qt's own exec of the re-encoded words could
// run (that one only runs, and fails the same way, when this exec fails).
class BatchRun::ToolProcess : public QProcess {
public:
    explicit ToolProcess(const dravik::BatchStep& step)
        : words_(commandWords(step))
        , folder_(step.folder)
    {
        for (std::string& word : words_)
            argv_.push_back(word.data());
        argv_.push_back(nullptr);
        setProcessChannelMode(QProcess::MergedChannels);
        // Nobody can type into the console: a tool that asks (gbak for the
        // next volume of a backup cut short) reads the end at once.
        setStandardInputFile(QProcess::nullDevice());
        setWorkingDirectory(QFile::decodeName(QByteArray::fromStdString(folder_)));
        setProgram(QFile::decodeName(QByteArray::fromStdString(step.program)));
        QStringList arguments;
        for (const std::string& argument : step.arguments)
            arguments.append(QFile::decodeName(QByteArray::fromStdString(argument)));
        setArguments(arguments);
        setChildProcessModifier([this] {
            if (::chdir(folder_.c_str()) == 0)
                ::execv(argv_[0], argv_.data());
        });
    }

private:
    std::vector<std::string> words_;
    std::vector<char*> argv_;
    std::string folder_;
};

BatchRun::BatchRun(std::vector<dravik::BatchStep> steps, const dravik::CodePage& codePage, QObject* parent)
    : QObject(parent)
    , steps_(std::move(steps))
    , codePage_(codePage)
    , lines_(codePage)
{
}

BatchRun::~BatchRun() = default;

void BatchRun::start()
{
    startNext();
}

void BatchRun::startNext()
{
    if (next_ == steps_.size()) {
        emit done(true);
        return;
    }
    const dravik::BatchStep& step = steps_[next_++];
    emit output(
        QStringLiteral("> ") + shown(dravik::joinScriptWords(commandWords(step))) + QLatin1Char('\n'));
    tool_ = std::make_unique<ToolProcess>(step);
    connect(tool_.get(), &QProcess::readyRead, this, &BatchRun::readOutput);
    connect(tool_.get(), &QProcess::finished, this, &BatchRun::toolFinished);
    connect(tool_.get(), &QProcess::errorOccurred, this, &BatchRun::toolFailedToStart);
    tool_->start(QIODevice::ReadOnly);
}

void BatchRun::readOutput()
{
    const QString lines = lines_.take(tool_->readAll());
    if (!lines.isEmpty())
        emit output(lines);
}

void BatchRun::toolFinished(int exitCode, QProcess::ExitStatus status)
{
    readOutput();
    if (status == QProcess::CrashExit)
        stepDone(QStringLiteral("ended abnormally (killed or crashed)"), false);
    else
        stepDone(QStringLiteral("exit status %1").arg(exitCode), exitCode == 0);
}

void BatchRun::toolFailedToStart(QProcess::ProcessError error)
{
    if (error == QProcess::FailedToStart)
        stepDone(QStringLiteral("could not start: ") + tool_->errorString(), false);
}

void BatchRun::stepDone(const QString& outcome, bool succeeded)
{
    QString last = lines_.rest();
    if (!last.isEmpty())
        last += QLatin1Char('\n');
    emit output(last + outcome + QLatin1Char('\n'));
    // The process object is still inside its own signal: let it go later.
    tool_.release()->deleteLater();
    if (succeeded)
        return startNext();
    // Later steps check or mend what this one should have made.
    for (const std::string& line : dravik::stepFailureLines(steps_, next_ - 1))
        emit output(shown(line) + QLatin1Char('\n'));
    emit done(false);
}

QString BatchRun::shown(const std::string& bytes) const
{
    return QString::fromStdString(codePage_.toUtf8(bytes));
}
