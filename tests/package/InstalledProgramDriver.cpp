// Drives the installed program as a user would, from inside its own process:
// preloaded into it (LD_PRELOAD), it starts with the application and works
// the window through its named controls only, so the program under test is
// the installed binary, unchanged. Each step waits for the state it needs; a
// step that does not get there within a minute, or a message box the run did
// not expect, ends the run with status 1 and says why in
// "$DRAVIK_DRIVER_OUT/driver.log". What it sees is kept there as PNGs.
//
//   DRAVIK_DRIVER_DATABASE  the database path on the server at 127.0.0.1
//   DRAVIK_DRIVER_OUT       a folder the driver may write
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

// Runs inside Print's modal preview: exports a PDF through the preview's own
// button and file dialog, then closes the preview.
void workPreview(const QString& pdf);

namespace {

QString variable(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

void log(const QString& line)
{
    QFile file(variable("DRAVIK_DRIVER_OUT") + QStringLiteral("/driver.log"));
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write((line + QLatin1Char('\n')).toUtf8());
}

[[noreturn]] void fail(const QString& why)
{
    log(QStringLiteral("FAILED: ") + why);
    std::_Exit(1);
}

QWidget* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("FormMain") && widget->isVisible())
            return widget;
    return nullptr;
}

template <typename T = QWidget> T* control(const char* name)
{
    QWidget* window = mainWindow();
    T* found = window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!found)
        fail(QStringLiteral("no control ") + QLatin1String(name));
    return found;
}

void keepPicture(QWidget& widget, const char* name)
{
    widget.grab().save(variable("DRAVIK_DRIVER_OUT") + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Clicks through the window system, as a user's click arrives.
void click(QWidget& widget)
{
    QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
}

// The modal window in front, for a failure's message.
QString modalWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return QStringLiteral("no modal window");
    QString texts;
    for (const QLabel* label : modal->findChildren<QLabel*>())
        texts += QLatin1Char(' ') + label->text();
    return QLatin1String(modal->metaObject()->className()) + QLatin1Char(' ') + modal->objectName() + QLatin1Char(':')
        + texts;
}

// Types the text over the drop-down's own and presses Enter, which puts it
// in the drop-down's history.
void type(QComboBox& dropDown, const QString& text)
{
    dropDown.setFocus();
    dropDown.lineEdit()->selectAll();
    QTest::keyClicks(&dropDown, text);
    QTest::keyClick(&dropDown, Qt::Key_Return);
}

// One step: `act` once, then `done` polled until it holds.
struct Step {
    const char* name;
    std::function<void()> act;
    std::function<bool()> done;
};

int column(QAbstractItemView& grid, const QString& title)
{
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (grid.model()->headerData(c, Qt::Horizontal).toString() == title)
            return c;
    fail(QStringLiteral("no column ") + title);
}

QString cell(QAbstractItemView& grid, int row, const QString& title)
{
    return grid.model()->index(row, column(grid, title)).data().toString();
}

std::vector<Step> steps()
{
    const QString out = variable("DRAVIK_DRIVER_OUT");
    return {
        { "window shown", [] {}, [] { return mainWindow() != nullptr; } },
        { "Connect",
            [] {
                type(*control<QComboBox>("ComboBox1"), variable("DRAVIK_DRIVER_DATABASE"));
                type(*control<QComboBox>("ComboBox2"), QStringLiteral("127.0.0.1"));
                click(*control("SpeedButton2"));
            },
            [] { return control<QTreeWidget>("TreeView1")->topLevelItemCount() > 0; } },
        // The table's statement goes into the editor, and Print's layout is named after it.
        { "table clicked",
            [] {
                auto& tree = *control<QTreeWidget>("TreeView1");
                // Relation names come padded as the catalog holds them.
                const auto found = tree.findItems(QStringLiteral("CUSTOMER"), Qt::MatchStartsWith | Qt::MatchRecursive);
                if (found.isEmpty() || !found.front()->parent())
                    fail(QStringLiteral("no CUSTOMER in the tree"));
                tree.expandItem(found.front()->parent());
                tree.scrollToItem(found.front());
                QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(found.front()).center());
            },
            [] { return control<QPlainTextEdit>("Memo1")->toPlainText().contains(QStringLiteral("CUSTOMER")); } },
        { "ExecSQL", [] { click(*control("SpeedButton3")); },
            [] { return control<QAbstractItemView>("DBGrid1")->model()->rowCount() == 2; } },
        { "edit typed into the grid",
            [] {
                auto& grid = *control<QAbstractItemView>("DBGrid1");
                grid.setFocus();
                grid.setCurrentIndex(grid.model()->index(0, column(grid, QStringLiteral("NAME"))));
                QTest::keyClick(&grid, Qt::Key_F2);
            },
            [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; } },
        { "edit posted",
            [] {
                QWidget* editor = QApplication::focusWidget();
                QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(editor, QStringLiteral("Bob"));
                click(*control("DBNavigator1Post"));
            },
            [] {
                auto& grid = *control<QAbstractItemView>("DBGrid1");
                return !qobject_cast<QLineEdit*>(QApplication::focusWidget())
                    && cell(grid, 0, QStringLiteral("NAME")) == QLatin1String("Bob");
            } },
        { "picture of the window", [] { keepPicture(*mainWindow(), "installed-window"); }, [] { return true; } },
        // The preview is modal: Print returns only once it is closed, so the
        // preview is worked from here and Print's end is the next step's start.
        { "Print to PDF",
            [out] {
                QTimer::singleShot(0, [out] { workPreview(out + QStringLiteral("/report.pdf")); });
                click(*control("SpeedButton5"));
            },
            [out] { return QFile::exists(out + QStringLiteral("/report.pdf")); } },
        { "Close", [] { mainWindow()->close(); }, [] { return mainWindow() == nullptr; } },
    };
}

class Driver : public QObject {
public:
    Driver()
        : steps_(steps())
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
        // Close ends the program: the run is done when that is how it ends.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            const bool closing = next_ + 1 == steps_.size() && started_;
            log(closing ? QStringLiteral("done")
                        : QStringLiteral("FAILED: the program ended during step \"%1\"")
                              .arg(QLatin1String(steps_[std::min(next_, steps_.size() - 1)].name)));
        });
    }

private:
    void poll()
    {
        if (QWidget* modal = QApplication::activeModalWidget())
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                fail(QStringLiteral("message box: %1 %2").arg(box->text(), box->informativeText()));
        if (next_ >= steps_.size())
            return;
        if (acting_) {
            if (deadline_.hasExpired())
                fail(QStringLiteral("step \"%1\" waits in %2").arg(QLatin1String(steps_[next_].name), modalWindow()));
            return;
        }
        Step& step = steps_[next_];
        if (!started_) {
            started_ = true;
            deadline_ = QDeadlineTimer(60000);
            log(QStringLiteral("step: ") + QLatin1String(step.name));
            // Outside this timer's own call, so that its polls go on while
            // the step waits in a modal window's loop.
            acting_ = true;
            QTimer::singleShot(0, this, [this] {
                steps_[next_].act();
                acting_ = false;
            });
            return;
        }
        if (step.done()) {
            ++next_;
            started_ = false;
        } else if (deadline_.hasExpired()) {
            fail(QStringLiteral("no end to step \"%1\"").arg(QLatin1String(step.name)));
        }
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool started_ = false;
    bool acting_ = false;
    QDeadlineTimer deadline_;
    QTimer timer_;
};

void start()
{
    if (qEnvironmentVariableIsEmpty("DRAVIK_DRIVER_OUT"))
        return;
    QTimer::singleShot(0, [] { new Driver(); }); // lives as long as the process
}

} // namespace

void workPreview(const QString& pdf)
{
    QWidget* preview = QApplication::activeModalWidget();
    if (!preview || preview->objectName() != QLatin1String("PreviewWindow")) {
        QTimer::singleShot(50, [pdf] { workPreview(pdf); });
        return;
    }
    keepPicture(*preview, "installed-preview");
    QTimer::singleShot(0, [pdf] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            fail(QStringLiteral("no file dialog for the PDF"));
        dialog->selectFile(pdf);
        static_cast<QDialog*>(dialog)->accept(); // as its Save button does
    });
    preview->findChild<QAbstractButton*>(QStringLiteral("ExportPdf"))->click();
    if (!QFile::exists(pdf))
        fail(QStringLiteral("the preview wrote no PDF"));
    preview->findChild<QAbstractButton*>(QStringLiteral("Close"))->click();
}

Q_COREAPP_STARTUP_FUNCTION(start)
