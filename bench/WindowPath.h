#pragma once

#include "Measure.h"
#include "ProgramPath.h"
#include "app/BackgroundLoad.h"
#include "app/CodePageText.h"
#include "app/Fonts.h"
#include "app/LoadLine.h"
#include "platform/CodePage.h"
#include "widgets/ResultGrid.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QHeaderView>
#include <QWidget>
#include <algorithm>
#include <chrono>

namespace dravik::bench {

// The program's path as the window runs it: ExecSQL's load on its own thread
// through the window's BackgroundLoad, the rows joining the grid's model while
// they arrive, the load line, a grid of the window's size on the window.
// Measures what the user feels: how soon the first rows reach the model after
// the first fetch, the longest stretch the window's thread is kept busy while
// the rows arrive, and what the end of the load costs that thread.
class WindowPath : private DataSetObserver {
public:
    WindowPath(const std::string& remoteName, const std::string& password)
        : path(remoteName, password)
    {
        window_.resize(591, 330);
        DBGrid1 = new ResultGrid(&window_);
        DBGrid1->setGeometry(1, 1, 589, 303);
        DBGrid1->setFont(big5Font());
        DBGrid1->horizontalHeader()->setFont(defaultFont());
        DBGrid1->setErrorGuard([](const std::function<void()>& action) { action(); });
        DBGrid1->setDataSet(&path.ClientDataSet1, &text_.codePage());
        line_ = new LoadLine(&window_);
        line_->setGeometry(1, 304, 589, 26);
        path.ClientDataSet1.setLoadRunner({}); // the plain runner ProgramPath set
        background_.emplace(
            *line_, path.ClientDataSet1, path.SQLCon_Loc, text_, std::chrono::milliseconds(500));
        // The window's own hooks, wrapped to time them.
        path.ClientDataSet1.setLoadRunner({});
        path.ClientDataSet1.setRowsArrived({});
        path.ClientDataSet1.setLoadRunner([this](const std::function<void()>& load) {
            background_->run([&] {
                const double start = threadCpuSeconds();
                load();
                loaderCpu_ = threadCpuSeconds() - start;
                loaderDone_ = Clock::now();
            });
        });
        path.ClientDataSet1.setRowsArrived([this] {
            if (!firstArrival_)
                firstArrival_ = Clock::now();
            background_->rowsArrived();
        });
        path.ClientDataSet1.addObserver(this);
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
            [this] { awake_ = Clock::now(); });
        QObject::connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [this] {
                if (loading_ && awake_)
                    longestBusy_ = std::max(longestBusy_, seconds(*awake_, Clock::now()));
            });
        window_.show();
        settle();
    }

    ~WindowPath()
    {
        path.ClientDataSet1.removeObserver(this);
        DBGrid1->setDataSet(nullptr, nullptr);
    }

    struct Load {
        Times whole;
        double firstRows = 0; // from the first rows handed over to them on the model
        double longestBusy = 0; // of the window's thread while the rows arrived
        double end = 0; // from the load thread's end to the load's end on the window's thread
        double loaderCpu = 0; // processor time of the load thread
        double windowCpu = 0; // processor time of the window's thread during the load
    };

    Load load(const std::string& sql)
    {
        firstArrival_.reset();
        firstOnModel_.reset();
        longestBusy_ = 0;
        Load result;
        const double windowStart = threadCpuSeconds();
        result.whole = path.load(sql);
        result.windowCpu = threadCpuSeconds() - windowStart;
        result.loaderCpu = loaderCpu_;
        result.firstRows = firstArrival_ && firstOnModel_ ? seconds(*firstArrival_, *firstOnModel_) : -1;
        result.longestBusy = longestBusy_;
        result.end = seconds(loaderDone_, loadEnded_);
        return result;
    }

    // The time from the load thread's end to the screen painted.
    double firstScreenAfterLoad()
    {
        settle();
        return seconds(loaderDone_, Clock::now());
    }

    void settle()
    {
        QApplication::processEvents();
        window_.repaint();
    }

    ProgramPath path;
    ResultGrid* DBGrid1 = nullptr; // child of the window

private:
    static double seconds(Clock::time_point from, Clock::time_point to)
    {
        return std::chrono::duration<double>(to - from).count();
    }

    void rowsShown()
    {
        if (!firstOnModel_ && path.ClientDataSet1.recordCount() > 0)
            firstOnModel_ = Clock::now();
    }
    void dataSetOpened() override { rowsShown(); }
    void recordsAppended(std::size_t, std::size_t) override { rowsShown(); }
    void loadingChanged() override
    {
        loading_ = path.ClientDataSet1.loading();
        if (loading_)
            awake_ = Clock::now(); // the stretch that starts the load counts from here
        else
            loadEnded_ = Clock::now();
    }

    CodePageText text_ { CodePage("BIG5") };
    QWidget window_;
    LoadLine* line_ = nullptr; // child of the window
    std::optional<BackgroundLoad> background_;
    std::optional<Clock::time_point> firstArrival_;
    std::optional<Clock::time_point> firstOnModel_;
    std::optional<Clock::time_point> awake_;
    Clock::time_point loaderDone_;
    double loaderCpu_ = 0;
    Clock::time_point loadEnded_;
    double longestBusy_ = 0;
    bool loading_ = false;
};

} // namespace dravik::bench
