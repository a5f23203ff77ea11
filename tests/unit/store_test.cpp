// The key-value store: reads of missing keys, the file format, damaged files and crash safety.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/store/file_store.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Tests the key-value store in memory and on disk, mostly by writing with one store object and
// reading the folder back with a new one. TempDir gives a test its own folder, named from the
// process id and a counter, and clears it before and after use. Damage is made by writing bad
// bytes before a store opens, a failed write by blocking the temporary file's name, and a crash by
// killing a separate writer process. Printing is switched off around expected log messages, while
// LogCapture still counts them.
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("fcstore-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path);
  }
  ~TempDir() { fs::remove_all(path); }
  static inline int counter = 0;
};

// Binary mode keeps the bytes as they are on disk, so damaged contents can be compared exactly.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(Store, MissingKeysAndTypes) {
  MemoryStore s;
  EXPECT_EQ(s.GetInt("none"), 0);
  EXPECT_EQ(s.GetText("none"), "");
  s.SetText("t", "7");
  EXPECT_EQ(s.GetInt("t"), 0);  // a text is not an integer
  s.SetInt("i", 7);
  EXPECT_EQ(s.GetText("i"), "");
  EXPECT_TRUE(s.Dirty());
  s.Commit();
  // Commit has cleared the dirty mark, and setting the value already held must not raise it again.
  s.SetInt("i", 7);
  EXPECT_FALSE(s.Dirty());  // an unchanged value costs no write
  s.DeleteKey("i");
  EXPECT_FALSE(s.HasKey("i"));
}

TEST(FileStore, RoundTripsAwkwardKeysAndTexts) {
  TempDir d;
  {
    Log::SetPrintToStdout(false);
    FileStore s(d.path.string());
    s.SetInt("plain", -2147483647 - 1);
    s.SetInt("with space", 5);
    s.SetText("multi\nline", "a b\\c\nd\r");
    s.SetText("tab\tkey", "every\tblank\vthe\freader splits at");  // a word split here lost the save
    s.SetText("empty", "");
    s.SetText("", "empty key");
    ASSERT_TRUE(s.Commit());
  }
  FileStore s(d.path.string());
  EXPECT_EQ(s.LoadProblem(), "");
  EXPECT_EQ(s.GetInt("plain"), -2147483647 - 1);
  EXPECT_EQ(s.GetInt("with space"), 5);
  EXPECT_EQ(s.GetText("multi\nline"), "a b\\c\nd\r");
  EXPECT_EQ(s.GetText("tab\tkey"), "every\tblank\vthe\freader splits at");
  EXPECT_TRUE(s.HasKey("empty"));
  EXPECT_EQ(s.GetText(""), "empty key");
  Log::SetPrintToStdout(true);
}

TEST(FileStore, DamagedFileIsMovedAsideLoggedAndDefaultsUsed) {
  std::string good = FileStore::Serialise({{"intCash", 120}, {"intLevel", 3}});
  std::string flipped = good;
  // Turns 120 into 920, which still reads as a number, so the damage cannot be noticed from the
  // value alone.
  flipped[good.find("120")] = '9';
  struct Case {
    const char* name;
    std::string contents;
  } cases[] = {
      {"garbage", "\x01\x02 not a store"},
      {"empty file", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"one byte changed", flipped},
      {"no end line", good.substr(0, good.find("end "))},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    fs::create_directories(d.path);
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before the store opens it.
    std::ofstream(d.path / "store.txt", std::ios::binary) << c.contents;
    LogCapture log;
    Log::SetPrintToStdout(false);
    FileStore s(d.path.string());
    Log::SetPrintToStdout(true);
    EXPECT_NE(s.LoadProblem(), "");
    EXPECT_EQ(s.GetInt("intCash"), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("moved aside"), std::string::npos);
    // The damaged bytes are kept, untouched, next to the new file.
    int kept = 0;
    for (auto& e : fs::directory_iterator(d.path))
      if (e.path().filename().string().find("store.txt.damaged-") == 0) {
        ++kept;
        EXPECT_EQ(ReadFile(e.path()), c.contents);
      }
    EXPECT_EQ(kept, 1);
    // After setting the damaged file aside the store must still be usable: a new value is saved
    // and read by a fresh store.
    s.SetInt("intCash", 5);
    EXPECT_TRUE(s.Commit());
    EXPECT_EQ(FileStore(d.path.string()).GetInt("intCash"), 5);
  }
}

// A file whose seal is right but whose entries are not: each is refused with its line, and blanks
// of any kind separate the words.
TEST(FileStore, SealedFileWithBadEntriesNamesTheLine) {
  auto crc32 = [](const std::string& s) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : s) {
      crc ^= ch;
      for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
  };
  struct Case {
    const char* name;
    std::string entries;
    const char* count;  // as written on the end line
    const char* error;  // empty: read
  } cases[] = {
      {"good", "i a 1\nt b x\n", "2", ""},
      {"tabs between words", "i\ta \t1\n", "1", ""},
      {"a word too many", "i a 1 2\n", "1", "bad entry on line 2"},
      {"an empty line", "i a 1\n\n", "2", "bad entry on line 3"},
      {"unknown kind", "i a 1\nq b 2\n", "2", "unknown entry kind on line 3"},
      {"integer beyond 32 bits", "i a 4294967296\n", "1", "bad integer on line 2"},
      {"bad escape", "t b x\\q\n", "1", "bad text on line 2"},
      {"count too high", "i a 1\n", "2", "entry count mismatch"},
      {"count not a number", "i a 1\n", "one", "bad end line"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string body = "freshcoat-store 1\n" + c.entries;
    char end[64];
    std::snprintf(end, sizeof end, "end %s %08x\n", c.count, crc32(body));
    std::map<std::string, Store::Value> values;
    std::string error;
    EXPECT_EQ(FileStore::Parse(body + end, values, error), !*c.error);
    EXPECT_EQ(error, c.error);
  }
}

TEST(FileStore, FailedWriteKeepsValuesAndRetries) {
  TempDir d;
  Log::SetPrintToStdout(false);
  FileStore s(d.path.string());
  fs::create_directories(d.path / "store.txt.tmp");  // the temporary file cannot be made, even by root
  s.SetInt("k", 1);
  LogCapture log;
  EXPECT_FALSE(s.Commit());
  EXPECT_FALSE(s.Commit());
  EXPECT_EQ(log.Lines().size(), 1u);  // said once, not every frame
  EXPECT_TRUE(s.Dirty());
  // With the obstacle gone the same store commits the value it kept, without SetInt being called
  // again.
  fs::remove(d.path / "store.txt.tmp");
  EXPECT_TRUE(s.Commit());
  EXPECT_EQ(FileStore(d.path.string()).GetInt("k"), 1);
  Log::SetPrintToStdout(true);
}

// A writer process is killed at random moments in the middle of its commits. Every time, the file
// must load and hold one generation completely (every key the same number).
TEST(FileStore, SurvivesBeingKilledMidWrite) {
  TempDir d;
  const int keys = 200;
  int lastGen = 0;
  for (int round = 0; round < 25; ++round) {
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t pid = fork();
    if (pid == 0) {
      // In the child, standard output becomes the pipe. If execl fails, _exit leaves without
      // running destructors, which would otherwise delete the folder the parent is using.
      dup2(pipefd[1], 1);
      execl(STORE_WRITER_PATH, "store_writer", d.path.c_str(), std::to_string(keys).c_str(), nullptr);
      _exit(127);
    }
    // The parent must close its copy of the write end; otherwise the read below would wait for
    // ever if the writer died without printing.
    close(pipefd[1]);
    char buf[8] = {};
    ASSERT_GT(read(pipefd[0], buf, sizeof buf), 0) << "writer did not start";
    close(pipefd[0]);
    // The delay runs from 500 to 20499 microseconds and differs by round: round 0 waits 500, round
    // 3 waits 500 + 23757 % 20000 = 4257.
    std::this_thread::sleep_for(std::chrono::microseconds(500 + (round * 7919) % 20000));
    kill(pid, SIGKILL);
    int status = 0;
    // Waiting for the process to be gone ensures that nothing is still writing when the folder is
    // opened below.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";

    LogCapture log;
    Log::SetPrintToStdout(false);
    FileStore s(d.path.string());
    Log::SetPrintToStdout(true);
    ASSERT_EQ(s.LoadProblem(), "") << "round " << round;
    int gen = s.GetInt("gen");
    EXPECT_GE(gen, lastGen + 3);  // it committed at least three generations each round
    for (int k = 0; k < keys; ++k)
      ASSERT_EQ(s.GetText("key" + std::to_string(k)), std::to_string(gen) + " text with spaces\n");
    lastGen = gen;
  }
}
