// Pictures painted in code, kept on disk between runs so a start reads them back instead of
// painting them again. Every entry carries the art version, a hash the build makes of the
// code that paints them (the UI's painter and the game's art files); an entry of another
// version, another size or a damaged one is painted again and replaced. Without a folder nothing is kept (tests, the
// browser, whose files do not outlive the page).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::art_cache {

void SetFolder(const std::string& folder);
const std::string& Folder();
// Reads the RGBA of key at this size into rgba (width * height * 4 bytes), or false when the
// cache does not hold it; after a false, rgba may hold part of a damaged file.
bool Load(const std::string& key, int width, int height, uint8_t* rgba);
// Keeps the RGBA of key; a write that fails is logged once and the game goes on.
void Store(const std::string& key, int width, int height, const uint8_t* rgba);
const char* Version();

}  // namespace engine::art_cache
