// Times the result grid over results loaded from the Firebird test server
// through the program's path: the first screen once the rows are in, a jump to
// the last row, and a screen of scrolling near the top and near the end, for
// 100,000 and 1,000,000 rows in the same run. None of them may grow with the
// row count: the ratios of the two show whether they do.
// Usage: GridBench [runs], 3 by default; offscreen unless QT_QPA_PLATFORM says.
#include "BenchTable.h"
#include "Measure.h"
#include "ProgramPath.h"
#include "app/Fonts.h"
#include "platform/CodePage.h"
#include "widgets/ResultGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace dravik;
using namespace dravik::bench;

constexpr int kScreens = 5; // screens scrolled each way, each timed

// The grid as the window has it: its place in the work area, the Big5 face in
// the cells and the window's face in the titles, over ClientDataSet1.
class GridOverResult {
public:
    GridOverResult(const std::string& remoteName, const std::string& password)
        : path_(remoteName, password)
    {
        window_.resize(591, 305);
        DBGrid1 = new ResultGrid(&window_);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setGeometry(1, 1, 589, 303);
        DBGrid1->setFont(big5Font());
        DBGrid1->horizontalHeader()->setFont(defaultFont());
        DBGrid1->setErrorGuard([](const std::function<void()>& action) { action(); });
        DBGrid1->setDataSet(&path_.ClientDataSet1, &codePage_);
        path_.ClientDataSet1.setLoadProgress([this](std::uint32_t) { rowsIn_ = Stopwatch(); });
        window_.show();
        DBGrid1->setFocus();
        settle();
    }

    ~GridOverResult() { DBGrid1->setDataSet(nullptr, nullptr); }

    // Loads the rows and returns the time from the last row in to the screen painted.
    double load(int rows)
    {
        path_.load("SELECT FIRST " + std::to_string(rows) + " * FROM BENCH");
        settle();
        const double seconds = rowsIn_.elapsed().wall;
        check(static_cast<int>(path_.ClientDataSet1.recordCount()) == rows, "rows loaded");
        check(DBGrid1->rowAt(0) == 0, "first row on screen");
        return seconds;
    }

    // Presses a key in the grid and returns the time until the screen is painted.
    double press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        const Stopwatch watch;
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(DBGrid1, &down);
        settle();
        return watch.elapsed().wall;
    }

    int currentRow() const { return static_cast<int>(path_.ClientDataSet1.currentIndex()); }
    int lastRowOnScreen() const { return DBGrid1->rowAt(DBGrid1->viewport()->height() - 1); }
    int rowCount() const { return static_cast<int>(path_.ClientDataSet1.recordCount()); }

    static void check(bool holds, const char* what)
    {
        if (!holds)
            std::printf("  FAILED: %s\n", what);
    }

private:
    // Whatever the change queued (the view's delayed layout) runs, then the
    // window paints at once.
    void settle()
    {
        QApplication::processEvents();
        window_.repaint();
    }

    ProgramPath path_;
    CodePage codePage_ { "BIG5" };
    QWidget window_;
    ResultGrid* DBGrid1 = nullptr; // child of the window
    Stopwatch rowsIn_;
};

struct GridTimes {
    Samples firstScreen;
    Samples jumpToLast;
    Samples screenNearTop;
    Samples screenNearEnd;
};

// Seconds as Samples takes them: wall time only.
Times wall(double seconds)
{
    return { seconds, 0 };
}

void measure(GridOverResult& grid, int rows, GridTimes& times)
{
    times.firstScreen.add(wall(grid.load(rows)));
    for (int i = 0; i < kScreens; ++i)
        times.screenNearTop.add(wall(grid.press(Qt::Key_PageDown)));
    for (int i = 0; i < kScreens; ++i)
        times.screenNearTop.add(wall(grid.press(Qt::Key_PageUp)));
    GridOverResult::check(grid.currentRow() == 0, "back on the first row");
    times.jumpToLast.add(wall(grid.press(Qt::Key_End, Qt::ControlModifier)));
    GridOverResult::check(grid.currentRow() == rows - 1, "on the last row");
    GridOverResult::check(grid.lastRowOnScreen() == rows - 1, "the last row on screen");
    for (int i = 0; i < kScreens; ++i)
        times.screenNearEnd.add(wall(grid.press(Qt::Key_PageUp)));
    for (int i = 0; i < kScreens; ++i)
        times.screenNearEnd.add(wall(grid.press(Qt::Key_PageDown)));
}

void printLine(const char* what, const Samples& small, const Samples& large)
{
    std::printf("  %-18s %8.3f ms (median %8.3f)  %8.3f ms (median %8.3f)  %6.2f best / best\n", what,
        small.best() * 1e3, small.median() * 1e3, large.best() * 1e3, large.median() * 1e3,
        large.best() / small.best());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::setlocale(LC_ALL, "");
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string secret = benchPassword();
    try {
        const std::string remoteName = ensureBenchTable(secret);
        std::printf("database %s, %d runs, platform %s, load average %s\n", remoteName.c_str(), runs,
            qPrintable(QApplication::platformName()), loadAverages().c_str());
        GridOverResult grid(remoteName, secret);
        constexpr int kSmall = 100000;
        GridTimes small;
        GridTimes large;
        for (int run = 0; run < runs; ++run) {
            measure(grid, kSmall, small);
            measure(grid, kBenchRows, large);
        }
        std::printf("result grid, 589 x 303   %d rows                        %d rows\n", kSmall, kBenchRows);
        printLine("first screen", small.firstScreen, large.firstScreen);
        printLine("jump to last row", small.jumpToLast, large.jumpToLast);
        printLine("screen near top", small.screenNearTop, large.screenNearTop);
        printLine("screen near end", small.screenNearEnd, large.screenNearEnd);
        std::printf("peak RSS            %.1f MB\n", double(peakKilobytes()) / 1e3);
        std::printf("load average        %s\n", loadAverages().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
