/*
 * Runs the fuzz entries as googletest cases: each seed is fed once, then kRounds inputs are
 * derived from the seeds. The Mutator's generator starts from a fixed seed, so every run replays
 * the same input sequence and any failure repeats. Every tenth round feeds random bytes instead of
 * a mutated seed. A broken check aborts the process through FUZZ_CHECK.
 */
#include "FuzzEntries.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string_view>

namespace dravik::fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kRounds = 20000;

// Small random edits of a seed, biased towards the values that sit on format
// boundaries.
class Mutator {
public:
    explicit Mutator(std::vector<std::string_view> dictionary)
        : dictionary_(std::move(dictionary))
    {
    }

    Bytes mutate(Bytes input)
    {
        // next(4) gives 0 to 3, so each input gets 1 to 4 edits.
        const int edits = 1 + int(next(4));
        for (int i = 0; i < edits; ++i)
            edit(input);
        return input;
    }

    Bytes randomBytes()
    {
        // Length 0 to 79, with each byte drawn from 0 to 255.
        Bytes bytes(next(80));
        for (auto& b : bytes)
            b = std::uint8_t(next(256));
        return bytes;
    }

private:
    // Returns a value below bound, or 0 when bound is 0, so an empty input never leads to a modulo
    // by zero.
    std::size_t next(std::size_t bound) { return bound == 0 ? 0 : std::size_t(random_() % bound); }

    void edit(Bytes& b)
    {
        static constexpr std::array<std::uint8_t, 8> edges { 0, 1, 2, 0x1F, 0x20, 0x7F, 0x80, 0xFF };
        // at may equal size, the spot just past the end. There, insert appends and resize keeps
        // the whole input, while the two overwrite cases check at < size.
        const std::size_t at = next(b.size() + 1);
        switch (next(6)) {
        case 0:
            if (at < b.size())
                b[at] ^= std::uint8_t(1u << next(8));
            break;
        case 1:
            if (at < b.size())
                b[at] = edges[next(edges.size())];
            break;
        case 2:
            b.insert(b.begin() + std::ptrdiff_t(at), std::uint8_t(next(256)));
            break;
        case 3:
            // Removes 1 to 8 bytes starting at at, clipped to the end, so at == size removes
            // nothing.
            b.erase(b.begin() + std::ptrdiff_t(at),
                b.begin() + std::ptrdiff_t(std::min(b.size(), at + 1 + next(8))));
            break;
        case 4:
            b.resize(at);
            break;
        // Inserts a whole dictionary word, which reaches tokens and boundary values that
        // single-byte edits rarely build.
        default: {
            const std::string_view word = dictionary_[next(dictionary_.size())];
            b.insert(b.begin() + std::ptrdiff_t(at), word.begin(), word.end());
        }
        }
    }

    std::vector<std::string_view> dictionary_;
    std::mt19937 random_ { 20240229 };
};

template <typename Entry> void replay(Entry entry, const std::vector<Bytes>& seeds, Mutator& mutator)
{
    for (const Bytes& seed : seeds)
        entry(seed.data(), seed.size());
    for (int round = 0; round < kRounds; ++round) {
        const Bytes input
            = round % 10 == 0 ? mutator.randomBytes() : mutator.mutate(seeds[round % seeds.size()]);
        entry(input.data(), input.size());
    }
}

TEST(FuzzReplay, PacketReader)
{
    Mutator mutator({ std::string_view("\x96\x19\xE0\xBD", 4), std::string_view("\xFF\xFF\xFF\xFF", 4),
        std::string_view("\x00\x00\x01\x00", 4), std::string_view("\x04\x00\x4B\x00", 4),
        std::string_view("\x02\x00\x82\x00", 4) });
    // Words are spliced into packets whole by the dictionary edit.
    replay(packetReader, packetSeeds(), mutator);
}

TEST(FuzzReplay, SqlTokens)
{
    Mutator mutator(
        { "'", "\"", "`", "''", ".", " ", "\t", "\r\n", "/*", "*/", "//", "(", ",", ";", "0", "<=", "*",
            "FROM ", "ORDER BY ", "GROUP BY ", "FOR UPDATE", "IS NOT NULL", "IS NULL", "DESC", "SELECT " });
    std::vector<Bytes> seeds;
    for (const std::string& s : sqlSeeds())
        seeds.emplace_back(s.begin(), s.end());
    replay(sqlTokens, seeds, mutator);
}

} // namespace
} // namespace dravik::fuzz
