/*
 * Takes exactly two folder arguments and returns 2 with a usage line otherwise. It stores each
 * seed from packetSeeds and sqlSeeds as a binary file, numbering each kind from 0.
 */
#include "FuzzEntries.h"

#include <cstdio>
#include <fstream>
#include <string>

// Writes the seed inputs as files: <dir>/packet-N and <dir2>/sql-N.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <packet seed dir> <sql seed dir>\n", argv[0]);
        return 2;
    }
    int n = 0;
    for (const auto& seed : dravik::fuzz::packetSeeds())
        std::ofstream(std::string(argv[1]) + "/packet-" + std::to_string(n++), std::ios::binary)
            .write(reinterpret_cast<const char*>(seed.data()), std::streamsize(seed.size()));
    n = 0;
    for (const auto& seed : dravik::fuzz::sqlSeeds())
        std::ofstream(std::string(argv[2]) + "/sql-" + std::to_string(n++), std::ios::binary) << seed;
    return 0;
}
