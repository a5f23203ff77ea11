// Whole files through stdio. The stream library is not used anywhere: its locale tables are a
// large part of the web download.
#pragma once

#include <string>

namespace engine {

// The file's bytes. False when it cannot be opened or read through.
bool ReadFileText(const std::string& path, std::string& out);
// Writes (or appends) the bytes. False on any failure, a full disk included.
bool WriteFileText(const std::string& path, const std::string& bytes, bool append = false);
bool WriteFileBytes(const std::string& path, const void* data, size_t size, bool append = false);

}  // namespace engine
