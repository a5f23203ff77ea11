/*
 * Keeps the key-value map in one checksummed text file. The constructor makes the folder and then
 * loads: the file is read, parsed straight into values_, and on failure values_ is emptied and the
 * file renamed aside. Persist goes the other way, turning values_ into text, writing that to a
 * temporary file and renaming it into place. Serialise and Parse must change together, since they
 * share the escaping, the word splitting and the range the checksum covers.
 */
#include "engine/store/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/core/file_text.h"
#include "engine/core/log.h"

namespace engine {
namespace {

const char* kHeader = "freshcoat-store 1";
// Far beyond any player's save (a few KB); a bigger file is set aside like a damaged one.
constexpr size_t kMaxStoreBytes = size_t{4} << 20;

// Table-driven CRC-32, one byte per step, with the table filled on the first call. The register
// starts at all ones and is inverted at the end, so an empty string gives 0 and "123456789" gives
// cbf43926.
uint32_t Crc32(const std::string& s) {
  static uint32_t table[256];
  static bool built = false;
  if (!built) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    built = true;
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char ch : s) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Keys and texts: backslash escapes for backslash and every blank the reader splits words at
// (space, tab, newline, vertical tab, form feed, carriage return); empty = "\0".
std::string Escape(const std::string& s) {
  // An empty word would vanish when the line is split, leaving two words where Parse wants three.
  // The marker cannot clash with real text, whose backslashes are doubled.
  if (s.empty()) return "\\0";
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case ' ': out += "\\s"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\v': out += "\\v"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

bool Unescape(const std::string& s, std::string& out) {
  out.clear();
  // Only the whole word counts as the empty marker; inside a longer word the same pair is an
  // unknown escape and fails.
  if (s == "\\0") return true;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i >= s.size()) return false;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 's': out += ' '; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'v': out += '\v'; break;
      case 'f': out += '\f'; break;
      case 'r': out += '\r'; break;
      default: return false;
    }
  }
  return true;
}

bool ParseInt(const std::string& s, int& out) {
  // Eleven characters hold the longest value, -2147483648, and keep strtoll far from overflow; the
  // range check then narrows the result to 32 bits. Testing *end refuses trailing letters, so 12x
  // fails.
  if (s.empty() || s.size() > 11) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseCount(const std::string& s, size_t& out) {
  // Digits only, since strtoul would accept a sign; at most nine of them, as 999999999 fits even a
  // 32-bit unsigned long.
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::strtoul(s.c_str(), nullptr, 10);
  return true;
}

// The words of a line, split at blanks.
std::vector<std::string> Words(const std::string& line) {
  const char* blanks = " \t\n\v\f\r";
  std::vector<std::string> words;
  for (size_t at = line.find_first_not_of(blanks); at != std::string::npos; at = line.find_first_not_of(blanks, at)) {
    size_t end = line.find_first_of(blanks, at);
    words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    // At the end of the line this is npos, from which the next search finds nothing and the loop
    // stops.
    at = end;
  }
  return words;
}

// Works from the top down, since mkdir makes one level at a time: "/a//b" tries /a/ and then
// /a/b/, skipping the empty part. On false, errno holds the reason for the constructor's log line.
bool MakeFolders(const std::string& folder) {
  std::string partial;
  if (!folder.empty() && folder[0] == '/') partial = "/";
  for (size_t at = 0; at < folder.size();) {
    size_t slash = folder.find('/', at);
    if (slash == std::string::npos) slash = folder.size();
    if (slash > at) {
      partial += folder.substr(at, slash - at) + "/";
      if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
      struct stat st;
      // EEXIST says only that the name is taken, not that a folder has it.
      if (::stat(partial.c_str(), &st) != 0) return false;
      if (!S_ISDIR(st.st_mode)) return errno = ENOTDIR, false;
    }
    at = slash + 1;
  }
  return true;
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // write may take only part of the data, so done advances by what it took and the next call
    // sends the rest.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool FileStore::EnsureFolder(const std::string& folder) { return MakeFolders(folder); }

FileStore::FileStore(std::string folder, std::string fileName)
    : folder_(std::move(folder)), path_(folder_ + "/" + fileName) {
  if (!MakeFolders(folder_)) Log::Error("Store: cannot create the data folder " + folder_ + ": " + std::strerror(errno));
  Load();
}

std::string FileStore::Serialise(const std::map<std::string, Value>& values) {
  std::string body = std::string(kHeader) + "\n";
  for (auto& [key, v] : values) {
    if (const int* i = std::get_if<int>(&v))
      body += "i " + Escape(key) + " " + std::to_string(*i) + "\n";
    else
      body += "t " + Escape(key) + " " + Escape(std::get<std::string>(v)) + "\n";
  }
  char tail[64];
  // The checksum covers the header and the entries with their line breaks, exactly the range Parse
  // cuts out as body.
  std::snprintf(tail, sizeof tail, "end %zu %08x\n", values.size(), Crc32(body));
  return body + tail;
}

bool FileStore::Parse(const std::string& text, std::map<std::string, Value>& out, std::string& error) {
  out.clear();
  // The last match is the end line: entries start with i or t, and line breaks inside keys and
  // texts are escaped.
  size_t endPos = text.rfind("\nend ");
  if (text.rfind(std::string(kHeader) + "\n", 0) != 0) {
    error = "not a store file (bad header)";
    return false;
  }
  if (endPos == std::string::npos) {
    error = "truncated (no end line)";
    return false;
  }
  std::string body = text.substr(0, endPos + 1);
  std::vector<std::string> tail = Words(text.substr(endPos + 1));
  size_t count = 0;
  if (tail.size() < 3 || tail[0] != "end" || !ParseCount(tail[1], count)) {
    error = "bad end line";
    return false;
  }
  char expected[16];
  std::snprintf(expected, sizeof expected, "%08x", Crc32(body));
  if (tail[2] != expected) {
    error = "checksum mismatch";
    return false;
  }
  int lineNo = 1;
  // The body ends with a line break; its first line is the header.
  for (size_t at = body.find('\n') + 1; at < body.size(); at = body.find('\n', at) + 1) {
    ++lineNo;
    std::vector<std::string> words = Words(body.substr(at, body.find('\n', at) - at));
    std::string key;
    if (words.size() != 3 || !Unescape(words[1], key)) {
      error = "bad entry on line " + std::to_string(lineNo);
      return false;
    }
    const std::string &kind = words[0], &value = words[2];
    if (kind == "i") {
      int v;
      if (!ParseInt(value, v)) {
        error = "bad integer on line " + std::to_string(lineNo);
        return false;
      }
      out[key] = v;
    } else if (kind == "t") {
      std::string t;
      if (!Unescape(value, t)) {
        error = "bad text on line " + std::to_string(lineNo);
        return false;
      }
      out[key] = t;
    } else {
      error = "unknown entry kind on line " + std::to_string(lineNo);
      return false;
    }
  }
  // A repeated key overwrites its earlier entry, so two lines with one key leave a size of 1
  // against a count of 2, and the file is refused.
  if (out.size() != count) {
    error = "entry count mismatch";
    return false;
  }
  return true;
}

void FileStore::Load() {
  struct stat st;
  // Other stat failures go on to the read, so they are not taken for a first run.
  if (::stat(path_.c_str(), &st) != 0 && errno == ENOENT) return;  // a first run: no file yet
  std::string text, error = ReadFileLimited(path_, text, kMaxStoreBytes);
  if (!error.empty())
    error = "unreadable: " + error;
  else if (Parse(text, values_, error))
    return;
  loadProblem_ = error;
  // Parse may have stored some entries before it failed, and a partial map must not pass for a
  // save.
  values_.clear();
  // Keep the damaged file next to the new one; never delete what may hold a player's progress.
  std::string aside = path_ + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  // Files set aside within the same second would share a name, and rename would replace the
  // earlier one; the suffixes -1, -2 and so on find a free name.
  for (int n = 1; access(aside.c_str(), F_OK) == 0; ++n)
    aside = path_ + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr))) + "-" + std::to_string(n);
  if (std::rename(path_.c_str(), aside.c_str()) == 0)
    Log::Error("Store: " + path_ + " is damaged (" + loadProblem_ + "); moved aside to " + aside +
               "; starting from defaults");
  else
    Log::Error("Store: " + path_ + " is damaged (" + loadProblem_ + ") and could not be moved aside (" +
               std::strerror(errno) + "); starting from defaults");
}

bool FileStore::Persist() {
  std::string data = Serialise(values_);
  // Same folder as the target, so the rename stays within one file system.
  std::string tmp = path_ + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  bool ok = fd >= 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
  // close stands first in the expression so the descriptor is released even after a failed write.
  if (fd >= 0) ok = (::close(fd) == 0) && ok;
  ok = ok && std::rename(tmp.c_str(), path_.c_str()) == 0;
  if (ok) {
    // Make the rename itself durable.
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
    // A success rearms the warning, so each new run of failures is logged once.
    warnedWrite_ = false;
    return true;
  }
  if (!warnedWrite_) Log::Error("Store: cannot write " + path_ + ": " + std::strerror(errno) + " (will retry)");
  warnedWrite_ = true;
  ::unlink(tmp.c_str());
  return false;
}

}  // namespace engine
