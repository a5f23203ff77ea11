// Hashes of what a run is made from: texts mixed into a 64-bit FNV-1a hash, and the game data
// folder's files (their paths and bytes, in sorted order). The start-up check's stamp and the
// replay journal both key on the data this way.
#pragma once

#include <cstdint>
#include <string>

namespace app {

constexpr uint64_t kHashStart = 0xcbf29ce484222325ull;
void MixText(uint64_t& h, const std::string& text);  // with its end, so "ab","c" differs from "a","bc"
// False when the folder holds no file or one cannot be read (what was mixed is then of no use).
bool MixAssetFiles(uint64_t& h, const std::string& assetDir);
std::string HashText(uint64_t h);  // 16 hex digits

}  // namespace app
