// Whole files through POSIX reads. The stream library is not used anywhere: its locale tables are a
// large part of the web download.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The bytes of a regular file of at most maxBytes. "" on success, otherwise one short reason:
// "cannot be opened (No such file or directory)", "not a regular file", "a folder, not a file",
// "larger than 4 MB", "cannot be read (...)". A device, a FIFO or a folder is refused before anything is read, so
// /dev/zero or a pipe with no writer never blocks or fills memory.
std::string ReadFileLimited(const std::string& path, std::string& out, size_t maxBytes);
// The same with a cap no file of the game comes near (64 MB); false on any problem.
bool ReadFileText(const std::string& path, std::string& out);
// "4 MB", "256 KB" or "100 bytes", for messages about a cap.
std::string SizeText(size_t bytes);
// Writes (or appends) the bytes. False on any failure, a full disk included.
bool WriteFileText(const std::string& path, const std::string& bytes, bool append = false);
bool WriteFileBytes(const std::string& path, const void* data, size_t size, bool append = false);

}  // namespace engine
