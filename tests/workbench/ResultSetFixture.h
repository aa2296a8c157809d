#pragma once

#include "workbench/ClientDataSet.h"
#include "MemoryProvider.h"

#include <gtest/gtest.h>

namespace dravik {

inline FieldDef fieldDef(std::string name, FieldType type, int size = 0, bool required = false)
{
    FieldDef def;
    def.name = std::move(name);
    def.type = type;
    def.size = size;
    def.required = required;
    return def;
}

// A result of SELECT * FROM CUSTOMER: ID (integer, not null), NAME (text), NOTE
// (memo), wired as the main window wires it: every post and delete applies at once.
class ResultSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        provider.fields = { fieldDef("ID", FieldType::ftInteger, 0, true),
            fieldDef("NAME", FieldType::ftString, 20), fieldDef("NOTE", FieldType::ftMemo) };
        provider.rows = { { "1", "Ann", std::nullopt }, { "2", "Bob", "x" }, { "3", "Cid", std::nullopt } };
        data.setProvider(&provider);
        data.setAfterPost([this](ClientDataSet& set) {
            ++afterPosts;
            set.apply(0);
        });
        data.setAfterDelete([this](ClientDataSet& set) {
            ++afterDeletes;
            set.apply(0);
        });
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (std::size_t i = 0; i < data.recordCount(); ++i)
            result.push_back(data.displayText(i, 1));
        return result;
    }

    // Edits the NAME of the row at a position and posts it.
    void rename(std::size_t position, const std::string& name)
    {
        data.first();
        data.moveBy(static_cast<int>(position));
        data.edit();
        data.fieldByName("NAME").setText(name);
        data.post();
    }

    MemoryProvider provider;
    ClientDataSet data;
    int afterPosts = 0;
    int afterDeletes = 0;
};

} // namespace dravik
