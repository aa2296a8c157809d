// Times the result grid over results loaded from the Firebird test server
// through the program's path as the window runs it: the first screen once the
// load thread has ended, the first Page Down after it, a jump to the last row,
// and a screen of scrolling near the top and near the end, for 100,000 and
// 1,000,000 rows (and 10,000,000 when asked) in the same run. The ratios show
// whether a time grows with the row count. Only the first move may: it pays
// for the toolkit's pass over the row positions that rows joining below the
// screen leave undone.
// Usage: GridBench [runs [10m]], 3 by default; offscreen unless QT_QPA_PLATFORM says.
#include "BenchTable.h"
#include "Measure.h"
#include "WindowPath.h"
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

// The grid as the window has it, over ClientDataSet1 loaded as the window
// loads it (WindowPath).
class GridOverResult {
public:
    GridOverResult(const std::string& remoteName, const std::string& password)
        : path_(remoteName, password)
    {
        DBGrid1 = path_.DBGrid1;
        DBGrid1->setFocus();
        path_.settle();
    }

    // Loads the rows and returns the time from the load thread's end to the screen painted.
    double load(const std::string& table, int rows)
    {
        path_.load("SELECT FIRST " + std::to_string(rows) + " * FROM " + table);
        const double seconds = path_.firstScreenAfterLoad();
        check(static_cast<int>(path_.path.ClientDataSet1.recordCount()) == rows, "rows loaded");
        check(DBGrid1->rowAt(0) == 0, "first row on screen");
        return seconds;
    }

    // Presses a key in the grid and returns the time until the screen is painted.
    double press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        const Stopwatch watch;
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(DBGrid1, &down);
        path_.settle();
        return watch.elapsed().wall;
    }

    int currentRow() const { return static_cast<int>(path_.path.ClientDataSet1.currentIndex()); }
    int lastRowOnScreen() const { return DBGrid1->rowAt(DBGrid1->viewport()->height() - 1); }

    static void check(bool holds, const char* what)
    {
        if (!holds)
            std::printf("  FAILED: %s\n", what);
    }

private:
    WindowPath path_;
    ResultGrid* DBGrid1 = nullptr; // the window's
};

struct GridTimes {
    Samples firstScreen;
    Samples firstMove; // the first screen of scrolling after the load

    Samples jumpToLast;
    Samples screenNearTop;
    Samples screenNearEnd;
};

// Seconds as Samples takes them: wall time only.
Times wall(double seconds)
{
    return { seconds, 0 };
}

void measure(GridOverResult& grid, const std::string& table, int rows, GridTimes& times)
{
    times.firstScreen.add(wall(grid.load(table, rows)));
    times.firstMove.add(wall(grid.press(Qt::Key_PageDown)));
    for (int i = 1; i < kScreens; ++i)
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

void printSizes(const GridTimes& small, const GridTimes& large, int smallRows, int largeRows)
{
    std::printf("result grid, 589 x 303   %d rows                        %d rows\n", smallRows, largeRows);
    printLine("first screen", small.firstScreen, large.firstScreen);
    printLine("first Page Down", small.firstMove, large.firstMove);
    printLine("jump to last row", small.jumpToLast, large.jumpToLast);
    printLine("screen near top", small.screenNearTop, large.screenNearTop);
    printLine("screen near end", small.screenNearEnd, large.screenNearEnd);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::setlocale(LC_ALL, "");
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const bool tenMillion = argc > 2 && std::string(argv[2]) == "10m";
    const std::string secret = benchPassword();
    try {
        const std::string remoteName = tenMillion ? ensureBenchTable10M(secret) : ensureBenchTable(secret);
        std::printf("database %s, %d runs, platform %s, load average %s\n", remoteName.c_str(), runs,
            qPrintable(QApplication::platformName()), loadAverages().c_str());
        GridOverResult grid(remoteName, secret);
        constexpr int kSmall = 100000;
        GridTimes small;
        GridTimes large;
        GridTimes largest;
        for (int run = 0; run < runs; ++run) {
            measure(grid, "BENCH", kSmall, small);
            measure(grid, "BENCH", kBenchRows, large);
            if (tenMillion)
                measure(grid, "BENCH10M", kBench10MRows, largest);
        }
        printSizes(small, large, kSmall, kBenchRows);
        if (tenMillion)
            printSizes(small, largest, kSmall, kBench10MRows);
        std::printf("peak RSS            %.1f MB\n", double(peakKilobytes()) / 1e3);
        std::printf("load average        %s\n", loadAverages().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
