/*
 * Generates a million rows of ten columns from a fixed-seed pseudo-random stream and hands them to
 * a RecordSink as a provider would. Generator fills a DriverRow, rawSize counts its bytes, and
 * GeneratingProvider writes each value by column index in the order fields lists the columns.
 */
#pragma once

// A million generated rows of ten typical columns, handed to the result set
// through the provider's loading path as the Firebird provider hands fetched ones.
#include "workbench/ClientDataSet.h"
#include "workbench/IProvider.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dravik::bench {

constexpr int kRows = 1000000;

// One row as a driver's output buffers hold it after a fetch.
struct DriverRow {
    std::int32_t id, quantity;
    std::int64_t big, amount; // amount: NUMERIC(15,2) as value x 100
    double rate;
    std::int32_t day;
    DayTicks stamp;
    char name[40];
    std::uint16_t nameLength;
    char city[20];
    std::uint16_t cityLength;
    char code[10]; // CHAR(10), blank-padded
    bool cityNull;
};

class Generator {
public:
    // Every value comes from one stream in a fixed order, so a fresh Generator yields the same
    // rows, and reordering or adding a draw changes every value after it.
    void fetch(DriverRow& row, int index)
    {
        row.id = index + 1;
        row.quantity = static_cast<std::int32_t>(next() % 1000);
        // Dropping the low 8 bits keeps the value below 2^56, so it stays positive as int64.
        row.big = static_cast<std::int64_t>(next() >> 8);
        // From -50,000,000 to 49,999,999, that is -500000.00 to 499999.99 at scale 2.
        row.amount = static_cast<std::int64_t>(next() % 100000000) - 50000000;
        row.rate = static_cast<double>(next() % 1000000) / 1000.0;
        row.day = 730000 + static_cast<std::int32_t>(next() % 9000);
        row.stamp = { row.day, static_cast<std::uint32_t>(next() % kTicksPerDay) };
        // Lengths of 5 to 40 and, below, 3 to 20 fit the name and city arrays.
        row.nameLength = static_cast<std::uint16_t>(5 + next() % 36);
        fill(row.name, row.nameLength);
        row.cityLength = static_cast<std::uint16_t>(3 + next() % 18);
        fill(row.city, row.cityLength);
        // The code takes 1 to 10 letters and is padded with blanks to its full 10.
        const std::size_t codeLength = 1 + next() % 10;
        fill(row.code, codeLength);
        std::memset(row.code + codeLength, ' ', 10 - codeLength);
        row.cityNull = next() % 20 == 0;
    }

private:
    std::uint64_t next()
    {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 2685821657736338717ull;
    }

    void fill(char* out, std::size_t length)
    {
        std::uint64_t bits = next();
        // Each letter shifts 5 bits off the draw; at i = 11, 23 and so on, after 11 letters, a
        // fresh draw replaces it.
        for (std::size_t i = 0; i < length; ++i, bits >>= 5) {
            if (i % 12 == 11)
                bits = next();
            out[i] = static_cast<char>('A' + bits % 26);
        }
    }

    // A fixed seed, so each run generates the same data.
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// Bytes the values take as they arrive: fixed widths plus the text bytes.
inline std::size_t rawSize(const DriverRow& row)
{
    // The fixed widths add to 44 bytes: a row with a 12-letter name and a 7-letter city counts 44
    // + 12 + 7 + 10 = 73, or 66 when its city is NULL.
    return 4 + 4 + 8 + 8 + 8 + 4 + 8 + row.nameLength + (row.cityNull ? 0 : row.cityLength) + 10;
}

inline std::vector<FieldDef> fields()
{
    auto def = [](const char* name, FieldType type, int size = 0, int precision = 0, int scale = 0) {
        FieldDef f;
        f.name = name;
        f.type = type;
        f.size = size;
        f.precision = precision;
        f.scale = scale;
        return f;
    };
    return { def("ID", FieldType::ftInteger), def("QUANTITY", FieldType::ftInteger),
        def("BIG", FieldType::ftLargeint), def("AMOUNT", FieldType::ftFMTBcd, 0, 15, 2),
        def("RATE", FieldType::ftFloat), def("DAY", FieldType::ftDate), def("STAMP", FieldType::ftTimeStamp),
        def("NAME", FieldType::ftString, 40), def("CITY", FieldType::ftString, 20),
        def("CODE", FieldType::ftFixedChar, 10) };
}

// Hands generated rows to the sink as the Firebird provider hands fetched ones.
class GeneratingProvider : public IProvider {
public:
    void AS_GetRecords(int count, int& recsOut, unsigned options, const std::string&,
        std::span<const ProviderParam>, RecordSink* sink) override
    {
        // Any nonzero count yields all kRows rows in one call; a count of zero hands over none.
        recsOut = 0;
        if (count == 0)
            return;
        if (options & grMetaData)
            sink->setFields(fields());
        // A fresh Generator each call, so each call hands over the same rows.
        Generator generator;
        DriverRow row;
        for (int i = 0; i < kRows; ++i) {
            generator.fetch(row, i);
            // raw adds up over every call.
            raw += rawSize(row);
            RecordWriter record = sink->appendRow();
            record.setInt64(0, row.id);
            record.setInt64(1, row.quantity);
            record.setInt64(2, row.big);
            record.setInt64(3, row.amount);
            record.setDouble(4, row.rate);
            record.setDate(5, row.day);
            record.setTimeStamp(6, row.stamp);
            record.setBytes(7, { row.name, row.nameLength });
            // A NULL city writes nothing to column 8.
            if (!row.cityNull)
                record.setBytes(8, { row.city, row.cityLength });
            record.setBytes(9, { row.code, 10 });
        }
        recsOut = kRows;
    }

    std::optional<ErrorsPacket> AS_ApplyUpdates(const DeltaPacket&, int, int& errorCount) override
    {
        errorCount = 0;
        return std::nullopt;
    }

    std::size_t raw = 0;
};

} // namespace dravik::bench
