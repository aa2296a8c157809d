#pragma once

#include "Measure.h"
#include "connection/ConnectValues.h"
#include "connection/SqlConnection.h"
#include "connection/SqlQuery.h"
#include "workbench/ClientDataSet.h"
#include "workbench/DataSetProvider.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <thread>

namespace dravik::bench {

// The program's path: "ExecSQL" loads the text into IBQuery1 and opens the
// result set, whose provider runs the statement and copies every row on a
// thread of its own.
struct ProgramPath {
    SqlConnection SQLCon_Loc;
    SqlQuery IBQuery1 { SQLCon_Loc };
    DataSetProvider DataSetProvider1 { IBQuery1 };
    ClientDataSet ClientDataSet1;

    ProgramPath(const std::string& remoteName, const std::string& password)
    {
        applyConnectValues(SQLCon_Loc.params(), remoteName, password);
        SQLCon_Loc.open();
        ClientDataSet1.setProvider(&DataSetProvider1);
        ClientDataSet1.setLoadRunner(onItsOwnThread);
    }

    // As the window loads: on a thread of its own, the caller waiting.
    static void onItsOwnThread(const std::function<void()>& load)
    {
        std::exception_ptr failure;
        std::thread([&] {
            try {
                load();
            } catch (...) {
                failure = std::current_exception();
            }
        }).join();
        if (failure)
            std::rethrow_exception(failure);
    }

    Times load(const std::string& sql)
    {
        ClientDataSet1.close();
        IBQuery1.close();
        const Stopwatch watch;
        IBQuery1.setText(sql);
        ClientDataSet1.open();
        return watch.elapsed();
    }

    // Memory the loaded result holds: its fixed-width records, the arena of
    // its values and its row order.
    std::size_t storeBytes() const { return recordBytes() + valueBytes() + orderBytes(); }
    std::size_t recordBytes() const
    {
        return ClientDataSet1.store()->allocatedBytes() - ClientDataSet1.store()->arena().allocatedBytes();
    }
    std::size_t valueBytes() const { return ClientDataSet1.store()->arena().allocatedBytes(); }
    std::size_t orderBytes() const { return ClientDataSet1.rowOrder().capacity() * sizeof(std::uint32_t); }
};

} // namespace dravik::bench
