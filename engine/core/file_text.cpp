#include "engine/core/file_text.h"

#include <cstdio>

namespace engine {

bool ReadFileText(const std::string& path, std::string& out) {
  out.clear();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buffer[16384];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool WriteFileBytes(const std::string& path, const void* data, size_t size, bool append) {
  FILE* f = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (!f) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  ok = std::fflush(f) == 0 && ok;  // a full disk only shows when the buffer is written
  return std::fclose(f) == 0 && ok;
}

bool WriteFileText(const std::string& path, const std::string& bytes, bool append) {
  return WriteFileBytes(path, bytes.data(), bytes.size(), append);
}

}  // namespace engine
