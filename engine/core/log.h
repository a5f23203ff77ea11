// The game's log: lines with a level, written to every sink. The default sink prints to standard
// output; tests add a capturing sink (LogCapture) to assert on the exact lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Debug lines (a value each frame) are dropped unless asked for, so a normal log stays readable.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;
  static void Debug(const std::string& text) {
    if (DebugOn()) Write(LogLevel::Debug, text);
  }
  static void Info(const std::string& text) { Write(LogLevel::Info, text); }
  static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
  static void Error(const std::string& text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, const std::string& text);
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  static void SetPrintToStdout(bool on);
  static bool PrintsToStdout();
  static void SetDebug(bool on);  // off by default
  static bool DebugOn();
};

// Captures every line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogLine>& Lines() const { return lines_; }
  std::vector<std::string> Texts() const;
  bool Contains(const std::string& text) const;
  int Count(const std::string& text) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<LogLine> lines_;
};

}  // namespace engine
