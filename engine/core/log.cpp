/*
 * Prints each log line when printing is on, then hands it to the sinks in the order they were
 * added. The sinks and the switches are shared by the whole program. LogCapture is one more sink,
 * registered for as long as it lives.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};
std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}
bool& PrintToStdout() {
  static bool on = true;
  return on;
}
bool debugOn = false;
int nextSinkId = 1;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}

}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
  LogLine line{level, text};
  if (PrintToStdout()) {
    std::fprintf(stdout, "%s%s\n", Prefix(level), text.c_str());
    std::fflush(stdout);
  }
  // Copy: a sink may add or remove sinks.
  std::vector<SinkEntry> sinks = Sinks();
  // A sink removed during this line is still called for it if it stands in the copy; one added
  // meanwhile is not.
  for (auto& s : sinks) s.sink(line);
}

int Log::AddSink(Sink sink) {
  int id = nextSinkId++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  auto& s = Sinks();
  s.erase(std::remove_if(s.begin(), s.end(), [id](const SinkEntry& e) { return e.id == id; }), s.end());
}

void Log::SetPrintToStdout(bool on) { PrintToStdout() = on; }
bool Log::PrintsToStdout() { return PrintToStdout(); }
void Log::SetDebug(bool on) { debugOn = on; }
bool Log::DebugOn() { return debugOn; }

// The sink holds this object's address, so the destructor must take it out before lines_ is gone.
LogCapture::LogCapture() { id_ = Log::AddSink([this](const LogLine& l) { lines_.push_back(l); }); }
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (auto& l : lines_) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

// Whole texts only: a line "score 10" does not count for "score 1".
int LogCapture::Count(const std::string& text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace engine
