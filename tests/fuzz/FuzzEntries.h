#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The fuzz entries: each takes any bytes and aborts the process when the code
// under test breaks one of its promises.
namespace dravik::fuzz {

void packetReader(const std::uint8_t* data, std::size_t size);
void sqlTokens(const std::uint8_t* data, std::size_t size);

// Seed inputs: well-formed packets of every column kind, and statements.
std::vector<std::vector<std::uint8_t>> packetSeeds();
std::vector<std::string> sqlSeeds();

} // namespace dravik::fuzz
