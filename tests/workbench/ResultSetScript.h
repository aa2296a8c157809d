#pragma once

#include "workbench/ClientDataSet.h"

#include <optional>
#include <sstream>
#include <string>

namespace dravik {

// Drives a result set through a script of blank-separated steps:
//   F first, L last, N next, P prior, +n / -n moveBy
//   E edit, I insert, A append, O post, C cancel, D delete, R refresh, Y apply
//   =text sets NAME, #n sets ID, M marks the current row, B goes to the mark
//   Open, Close
class ResultSetScript {
public:
    explicit ResultSetScript(ClientDataSet& data)
        : data_(data)
    {
    }

    void run(const std::string& script)
    {
        std::istringstream in(script);
        std::string step;
        while (in >> step)
            runStep(step);
    }

private:
    void runStep(const std::string& step)
    {
        if (step == "Open")
            return data_.open();
        if (step == "Close")
            return data_.close();
        switch (step[0]) {
        case 'F':
            return data_.first();
        case 'L':
            return data_.last();
        case 'N':
            return data_.next();
        case 'P':
            return data_.prior();
        case 'E':
            return data_.edit();
        case 'I':
            return data_.insert();
        case 'A':
            return data_.append();
        case 'O':
            return data_.post();
        case 'C':
            return data_.cancel();
        case 'D':
            return data_.deleteRow();
        case 'R':
            return data_.refresh();
        case 'Y':
            data_.apply(0);
            return;
        case '=':
            return data_.fieldByName("NAME").setText(step.substr(1));
        case '#':
            return data_.fieldByName("ID").setText(step.substr(1));
        case 'M':
            mark_ = data_.bookmark();
            return;
        case 'B':
            return data_.gotoBookmark(mark_.value());
        default:
            data_.moveBy(std::stoi(step));
        }
    }

    ClientDataSet& data_;
    std::optional<Bookmark> mark_;
};

} // namespace dravik
