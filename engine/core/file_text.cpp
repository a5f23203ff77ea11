/*
 * Reads go through one capped loop that reports failure as text, and ReadFileText reduces that to
 * a bool. Writes share WriteFileBytes, which succeeds only if the write, flush and close all do.
 */
#include "engine/core/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

std::string SizeText(size_t bytes) {
  // Only exact multiples are shortened: 4194304 gives "4 MB", but 1536 gives "1536 bytes".
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

std::string ReadFileLimited(const std::string& path, std::string& out, size_t maxBytes) {
  out.clear();
  // Non-blocking, so opening a FIFO with no writer returns at once; the check below refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::string("cannot be opened (") + std::strerror(errno) + ")";
  struct stat st;
  bool stated = ::fstat(fd, &st) == 0;
  // Checking the open descriptor rather than the path means the file tested is the file read.
  if (!stated || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return stated && S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
  }
  std::string why;
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data arrived, so try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::string("cannot be read (") + std::strerror(errno) + ")";
      break;
    }
    if (n == 0) break;
    // Counts bytes actually read, so a file that grows meanwhile is still caught. Exactly maxBytes
    // is accepted.
    if (out.size() + static_cast<size_t>(n) > maxBytes) {
      why = "larger than " + SizeText(maxBytes);
      break;
    }
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  // A failed read never leaves partial contents behind.
  if (!why.empty()) out.clear();
  return why;
}

bool ReadFileText(const std::string& path, std::string& out) {
  return ReadFileLimited(path, out, size_t{64} << 20).empty();
}

bool WriteFileBytes(const std::string& path, const void* data, size_t size, bool append) {
  FILE* f = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (!f) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  ok = std::fflush(f) == 0 && ok;  // a full disk only shows when the buffer is written
  // fclose comes first so the handle is released even when the write failed.
  return std::fclose(f) == 0 && ok;
}

bool WriteFileText(const std::string& path, const std::string& bytes, bool append) {
  return WriteFileBytes(path, bytes.data(), bytes.size(), append);
}

}  // namespace engine
