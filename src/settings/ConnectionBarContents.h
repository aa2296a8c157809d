#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dravik {

// What the connection bar shows: the database path drop-down (ComboBox1) and
// the server address drop-down (ComboBox2), each a text and a list of items.
struct ConnectionBarContents {
    std::string databaseText;
    std::string hostText;
    std::vector<std::string> databaseItems;
    std::vector<std::string> hostItems;
};

// How start-up changes the connection bar, one step at a time, so that a
// failure leaves the steps already done in place.
struct ConnectionBarSetters {
    std::function<void(std::vector<std::string>)> setDatabaseItems;
    std::function<void(std::vector<std::string>)> setHostItems;
    std::function<void(std::string)> setDatabaseText;
    std::function<void(std::string)> setHostText;
};

} // namespace dravik
