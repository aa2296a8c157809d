#pragma once

#include "connection/firebird/FirebirdDescriptor.h"
#include "connection/firebird/FirebirdHandles.h"
#include "connection/SqlValue.h"

#include <string>
#include <vector>

namespace dravik {

class FirebirdConnection;

// The values bound to a statement's parameters, held by the statement until
// it runs. Each keeps the representation it was given; the server converts
// it to the parameter's type.
class FirebirdParameters {
public:
    // Takes the parameters' described types; every value starts unbound.
    void describe(const FirebirdDescriptor& input);
    std::size_t size() const noexcept { return values_.size(); }
    void bind(std::size_t index, const SqlValue& value);

    // Points the descriptor's variables at the bound values, writing BLOB
    // values to the server in `transaction` first. Throws when a parameter has
    // no value.
    void apply(FirebirdDescriptor& input, FirebirdConnection& connection, FirebirdTransaction& transaction);

private:
    struct Value {
        bool bound = false;
        bool inBytes = false; // the value is `bytes` rather than `scalar`
        bool blob = false; // `bytes` goes to the server as a new BLOB
        short type = 0;
        short subtype = 0;
        short scale = 0;
        short length = 0;
        short indicator = 0;
        alignas(8) unsigned char scalar[8] = {};
        std::string bytes;
    };
    struct Described {
        short type;
        short subtype;
        short scale;
        short length;
    };

    void bindBytes(Value& value, const Described& described, std::string_view bytes, bool asBlob);
    ISC_QUAD writeBlob(const Value& value, FirebirdConnection& connection, FirebirdTransaction& transaction);

    std::vector<Described> described_;
    std::vector<Value> values_;
};

} // namespace dravik
