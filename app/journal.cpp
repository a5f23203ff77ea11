/*
 * Turns a run into lines of text, reads them back and holds a replay against them. JournalWriter
 * appends to one growing string; Journal::Load takes header lines up to "begin", then passes each
 * line to ReadRecord, which files it under its frame; ReplayCheck looks those frames up as the
 * replay runs. Writer and reader share Word and Unword, ValueText and ReadValue, and the record
 * letters, so a change to one side needs the same change to the other. StateHash serves both
 * recording and replay, so their hashes can be compared.
 */
#include "app/journal.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/asset_hash.h"
#include "engine/core/scene.h"
#include "engine/core/short_text.h"

namespace app {
namespace {

constexpr long kMaxFrame = 1L << 30;  // 200 days of frames: a bigger frame number is garbage

// Keys and texts as one word: blanks, '%' and bytes outside printable ASCII as %XX.
std::string Word(const std::string& s) {
  // Words splits records at blanks, so a key or text must hold none: "a b%" becomes "a%20b%25".
  std::string out;
  for (unsigned char c : s) {
    if (c <= ' ' || c == '%' || c >= 0x7f) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out.empty() ? "%" : out;  // a lone % is the empty text
}

bool Unword(const std::string& w, std::string& out) {
  out.clear();
  // Has to come before the loop, which would refuse a lone % as an escape cut short.
  if (w == "%") return true;
  for (size_t i = 0; i < w.size(); ++i) {
    if (w[i] != '%') {
      out += w[i];
      continue;
    }
    // Both digits must lie inside the word: in "a%2" the % is at 1 and the size is 3, so it is
    // refused.
    if (i + 2 >= w.size()) return false;
    // Takes capital hex digits alone, as Word writes them: "%4A" gives 4 and 10, so byte 74, "J".
    auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    int hi = hex(w[i + 1]), lo = hex(w[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

std::string ValueText(const engine::Store::Value& v) {
  // The letter keeps the number 5 ("i 5") apart from the text "5" ("t 5"), in the file and in the
  // hash. ReplayCheck cuts these two characters off for its messages.
  if (const int* n = std::get_if<int>(&v)) return "i " + std::to_string(*n);
  return "t " + Word(std::get<std::string>(v));
}

bool ReadLong(const std::string& s, long long low, long long high, long long& out) {
  // strtoll would also take leading blanks and a plus sign; this test leaves digits and a minus. A
  // lone "-" passes here but fails below, as nothing is converted and end stays on it.
  if (s.empty() || (s[0] != '-' && (s[0] < '0' || s[0] > '9'))) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it, so an older error would make a good
  // number fail.
  errno = 0;
  out = std::strtoll(s.c_str(), &end, 10);
  return !*end && !errno && out >= low && out <= high;
}

bool ReadFloat(const std::string& s, float& out) {
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  out = static_cast<float>(v);
  // strtod also accepts "inf" and "nan"; the bound refuses both, since a comparison with NaN is
  // false. out is written even on failure, so callers must look at the result.
  return !s.empty() && !*end && !errno && std::abs(v) < 1e9;
}

// "i 5" or "t word" from the words at `at`.
bool ReadValue(const std::vector<std::string>& w, size_t at, engine::Store::Value& out) {
  // The value must be the last two words of the line, so extra words make it fail.
  if (w.size() != at + 2) return false;
  long long n = 0;
  if (w[at] == "i" && ReadLong(w[at + 1], INT32_MIN, INT32_MAX, n)) return out = static_cast<int>(n), true;
  std::string text;
  if (w[at] == "t" && Unword(w[at + 1], text)) return out = text, true;
  return false;
}

// A screen of 1 to 16384 pixels a side.
bool ReadSize(const std::string& w, const std::string& h, int& width, int& height) {
  long long a = 0, b = 0;
  // Both sides are read before either is stored, so a bad pair leaves width and height as they
  // were.
  if (!ReadLong(w, 1, 16384, a) || !ReadLong(h, 1, 16384, b)) return false;
  width = static_cast<int>(a), height = static_cast<int>(b);
  return true;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

char EventLetter(engine::InputEvent::Kind k) {
  // ReadRecord turns these letters back into kinds; a new kind needs a letter here and a branch
  // there.
  switch (k) {
    case engine::InputEvent::Kind::Down: return 'd';
    case engine::InputEvent::Kind::Move: return 'm';
    case engine::InputEvent::Kind::Up: return 'u';
    case engine::InputEvent::Kind::KeyDown: return 'k';
  }
  return '?';
}

std::string Float(float f) {
  char buf[32];
  // Nine significant digits are enough to bring a 32-bit float back to the same value.
  std::snprintf(buf, sizeof buf, "%.9g", f);
  return buf;
}

}  // namespace

std::string StateHash(const engine::Store& store, const engine::SceneManager& scenes) {
  uint64_t h = kHashStart;
  // Values are held in a map sorted by key, so the order they were saved in does not matter.
  // Scenes are mixed in the order LoadedScenes gives, so the same scenes in another order give
  // another hash.
  for (const auto& [key, value] : store.Values()) MixText(h, key + " " + ValueText(value));
  for (engine::Scene* s : scenes.LoadedScenes()) MixText(h, "scene " + s->Name());
  return HashText(h);
}

// ---- writing ----

JournalWriter::JournalWriter(const JournalHeader& h) : saved_(h.save) {
  // Must be the first line: Load compares it whole before it reads anything else.
  text_ = "freshcoat-journal " + std::to_string(kJournalFormat) + "\n";
  text_ += "build " + Word(h.build) + "\ndata " + Word(h.data) + "\nseed " + std::to_string(h.seed) + "\n";
  text_ += "ads " + Word(h.ads) + "\n";
  char screen[160];
  std::snprintf(screen, sizeof screen, "screen %d %d\ninsets %.9g %.9g %.9g %.9g\n", h.width, h.height, h.insets.top,
                h.insets.bottom, h.insets.left, h.insets.right);
  text_ += screen;
  text_ += "scene " + Word(h.scene) + "\nlevel " + std::to_string(h.level) + "\ndebug-room " + (h.debugRoom ? "1" : "0") + "\n";
  // ScreenSize compares with these, so a size equal to the header's writes no record.
  width_ = h.width, height_ = h.height;
  for (const auto& [key, value] : h.remote) text_ += "remote " + Word(key) + " " + std::to_string(value) + "\n";
  for (const auto& [key, value] : h.save) text_ += "save " + Word(key) + " " + ValueText(value) + "\n";
  text_ += "begin\n";
}

void JournalWriter::Event(long frame, const engine::InputEvent& e) {
  text_ += std::to_string(frame) + " " + EventLetter(e.kind) + " ";
  if (e.kind == engine::InputEvent::Kind::KeyDown)
    text_ += std::to_string(static_cast<int>(e.key)) + "\n";
  else
    text_ += Float(e.pos.x) + " " + Float(e.pos.y) + "\n";
}

void JournalWriter::Sdk(long frame, const std::string& name) { text_ += std::to_string(frame) + " s " + Word(name) + "\n"; }

void JournalWriter::FrameTime(long frame, float dt) {
  // lastDt_ starts at 1/60, as the replay's own frame time does, so a run steady at that pace
  // needs no record.
  if (dt == lastDt_) return;
  lastDt_ = dt;
  char buf[48];
  // %a writes the float in hexadecimal, which strtod reads back: 0.03125 is 0x1p-5.
  std::snprintf(buf, sizeof buf, "%ld t %a\n", frame, dt);  // exact, so the replay steps alike
  text_ += buf;
}

void JournalWriter::ScreenSize(long frame, int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width, height_ = height;
  text_ += std::to_string(frame) + " z " + std::to_string(width) + " " + std::to_string(height) + "\n";
}

void JournalWriter::Second(long frame, const engine::Store& store, const engine::SceneManager& scenes) {
  std::string f = std::to_string(frame);
  // Writes the difference from the last call: with coins 5 and hat 1 remembered and only coins 7
  // in the store, frame 60 gets "60 v coins i 7" and "60 x hat", then the hash.
  for (const auto& [key, value] : store.Values()) {
    auto it = saved_.find(key);
    if (it == saved_.end() || it->second != value) text_ += f + " v " + Word(key) + " " + ValueText(value) + "\n";
  }
  for (const auto& [key, value] : saved_)
    if (!store.HasKey(key)) text_ += f + " x " + Word(key) + "\n";
  // Must follow both loops, which still compare with the old values; the next call starts from
  // here.
  saved_ = store.Values();
  text_ += f + " h " + StateHash(store, scenes) + "\n";
}

void JournalWriter::End(long frame, const std::string& hash) { text_ += std::to_string(frame) + " end " + hash + "\n"; }

// ---- reading ----

bool Journal::Load(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool begun = false;
  auto fail = [&](const std::string& why) {
    // why may be error itself, as when ReadRecord fails; the new text is built whole before it is
    // assigned.
    error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    if (number == 1) {
      if (line != "freshcoat-journal " + std::to_string(kJournalFormat))
        return fail("not a journal of this format ('" + engine::Shortened(line) + "')");
      continue;
    }
    if (!begun) {
      std::vector<std::string> w = Words(line);
      std::string a, b;
      long long n = 0;
      engine::Store::Value v;
      // Header lines may come in any order, and a repeated one replaces the earlier value.
      // Branches with an empty body have already stored their values through the reading calls in
      // their conditions.
      if (w.size() == 1 && w[0] == "begin") begun = true;
      else if (w.size() == 2 && (w[0] == "build" || w[0] == "data" || w[0] == "ads") && Unword(w[1], a))
        (w[0] == "build" ? header_.build : w[0] == "data" ? header_.data : header_.ads) = a;
      else if (w.size() == 2 && w[0] == "seed" && ReadLong(w[1], 0, INT64_MAX, n)) header_.seed = static_cast<uint64_t>(n);
      else if (w.size() == 3 && w[0] == "remote" && Unword(w[1], a) && ReadLong(w[2], INT64_MIN + 1, INT64_MAX, n))
        header_.remote[a] = n;
      else if (w.size() == 4 && w[0] == "save" && Unword(w[1], a) && ReadValue(w, 2, v)) header_.save[a] = v;
      else if (w.size() == 3 && w[0] == "screen" && ReadSize(w[1], w[2], header_.width, header_.height)) {
      } else if (w.size() == 5 && w[0] == "insets" && ReadFloat(w[1], header_.insets.top) &&
                 ReadFloat(w[2], header_.insets.bottom) && ReadFloat(w[3], header_.insets.left) &&
                 ReadFloat(w[4], header_.insets.right)) {
      } else if (w.size() == 2 && w[0] == "scene" && Unword(w[1], header_.scene)) {
      } else if (w.size() == 2 && w[0] == "level" && ReadLong(w[1], 0, 1000, n)) header_.level = static_cast<int>(n);
      else if (w.size() == 2 && w[0] == "debug-room" && (w[1] == "0" || w[1] == "1")) header_.debugRoom = w[1] == "1";
      else return fail("a header line it cannot read ('" + engine::Shortened(line) + "')");
      continue;
    }
    if (!ReadRecord(line, error)) return fail(error);
    // Reading stops at the end record; lines after it are not looked at.
    if (endFrame_ >= 0) break;
  }
  if (number == 0) return fail("empty");
  // endFrame_ stays -1 until an end record is read, so a run that stopped before writing one is
  // refused here.
  if (!begun || endFrame_ < 0) return fail("cut short: no end record");
  // ReadSize refuses 0, so 0 means no screen line came. The replay divides by this size when it
  // scales pointer positions.
  if (header_.width == 0) return fail("no screen size in the header");
  return true;
}

bool Journal::ReadRecord(const std::string& line, std::string& error) {
  std::vector<std::string> w = Words(line);
  long long frame = 0;
  if (w.size() < 2 || !ReadLong(w[0], 1, kMaxFrame, frame)) return error = "a record it cannot read ('" + engine::Shortened(line) + "')", false;
  // Makes the frame on its first record; later records of that frame add to it, and events and
  // callbacks keep their order in the file.
  Frame& f = frames_[frame];
  const std::string& kind = w[1];
  std::string a;
  float x = 0, y = 0;
  long long n = 0;
  engine::Store::Value v;
  bool ok = false;
  if ((kind == "d" || kind == "m" || kind == "u") && w.size() == 4 && ReadFloat(w[2], x) && ReadFloat(w[3], y)) {
    auto k = kind == "d" ? engine::InputEvent::Kind::Down : kind == "m" ? engine::InputEvent::Kind::Move : engine::InputEvent::Kind::Up;
    f.events.push_back({k, {x, y}});
    ok = true;
  } else if (kind == "k" && w.size() == 3 && ReadLong(w[2], 0, static_cast<int>(engine::Key::Back), n)) {
    // The number was held between 0 and Key::Back before this cast.
    f.events.push_back({engine::InputEvent::Kind::KeyDown, {}, static_cast<engine::Key>(n)});
    ok = true;
  } else if (kind == "z" && w.size() == 4) {
    ok = ReadSize(w[2], w[3], f.width, f.height);
  } else if (kind == "s" && w.size() == 3 && Unword(w[2], a)) {
    f.sdk.push_back(a);
    ok = true;
  } else if (kind == "t" && w.size() == 3) {
    char* end = nullptr;
    double dt = std::strtod(w[2].c_str(), &end);
    // Zero has to be refused, because a Frame's dt of 0 means that the frame time did not change.
    // NaN fails the comparisons too.
    ok = !*end && dt > 0 && dt <= 1;
    f.dt = static_cast<float>(dt);
  } else if (kind == "v" && w.size() == 5 && Unword(w[2], a) && ReadValue(w, 3, v)) {
    f.changed[a] = v;
    ok = true;
  } else if (kind == "x" && w.size() == 3 && Unword(w[2], a)) {
    f.deleted.push_back(a);
    ok = true;
  } else if ((kind == "h" || kind == "end") && w.size() == 3 && w[2].size() == 16) {
    // An h record marks the frame as one where ReplayCheck compares state; an end record sets
    // endFrame_, which ends the loop in Load.
    if (kind == "h") f.second = true, f.hash = w[2];
    else endFrame_ = frame, endHash_ = w[2];
    ok = true;
  }
  if (!ok) error = "a record it cannot read ('" + engine::Shortened(line) + "')";
  return ok;
}

const Journal::Frame* Journal::At(long frame) const {
  auto it = frames_.find(frame);
  return it == frames_.end() ? nullptr : &it->second;
}

// ---- checking a replay ----

std::string ReplayCheck::After(long frame, const std::vector<std::string>& sdkRan, const engine::Store& store,
                               const engine::SceneManager& scenes, const Journal& journal) {
  const Journal::Frame* f = journal.At(frame);
  static const std::vector<std::string> none;
  // A frame without records still expects something: that no callback ran.
  const std::vector<std::string>& want = f ? f->sdk : none;
  char where[96];
  // Counts 60 frames to a second whatever the recorded frame times were: frame 90 reads 1.50.
  std::snprintf(where, sizeof where, "replay diverged at frame %ld (game second %.2f)", frame, frame / 60.0);
  // Names and order must both match. This is tested after each frame, so a stray callback shows
  // before the next hash.
  if (sdkRan != want) {
    std::string got = sdkRan.empty() ? "none" : sdkRan[0], wanted = want.empty() ? "none" : want[0];
    return std::string(where) + ": SDK callbacks " + got + (sdkRan.size() > 1 ? "..." : "") + " where the journal has " +
           wanted + (want.size() > 1 ? "..." : "");
  }
  // Changes are recorded along with a hash, so between hashes there is nothing more to compare.
  if (!f || !f->second) return "";
  // expected_ builds up from the header's save, one hashed frame after another; a skipped frame
  // would leave it behind the journal.
  for (const auto& [key, value] : f->changed) expected_[key] = value;
  for (const std::string& key : f->deleted) expected_.erase(key);
  // The hash decides; the loops below just look for the first difference to name.
  if (StateHash(store, scenes) == f->hash) return "";
  for (const auto& [key, value] : expected_) {
    auto it = store.Values().find(key);
    if (it == store.Values().end()) return std::string(where) + ": saved " + key + " missing, the journal has " + ValueText(value).substr(2);
    if (it->second != value)
      return std::string(where) + ": saved " + key + " is " + ValueText(it->second).substr(2) + ", the journal has " +
             ValueText(value).substr(2);
  }
  // The loop above cannot see keys that are in the store alone, so they are looked for here.
  for (const auto& [key, value] : store.Values())
    if (!expected_.count(key)) return std::string(where) + ": saved " + key + " is " + ValueText(value).substr(2) + ", not in the journal";
  // StateHash mixes saved values and scene names and nothing else, so with equal values the scenes
  // are what is left.
  return std::string(where) + ": the saved values agree, the loaded scenes do not";
}

}  // namespace app
