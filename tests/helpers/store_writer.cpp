// Child process for the store's crash test: commits generation after generation until killed.
// Each generation sets every key to the generation number, so a loaded file is consistent
// exactly when all its keys hold one number.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/store/file_store.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  engine::Log::SetPrintToStdout(false);
  engine::FileStore store(argv[1]);
  int keys = std::atoi(argv[2]);
  int first = store.GetInt("gen") + 1;
  for (int gen = first;; ++gen) {
    store.SetInt("gen", gen);
    for (int k = 0; k < keys; ++k) store.SetText("key" + std::to_string(k), std::to_string(gen) + " text with spaces\n");
    if (!store.Commit()) return 1;
    if (gen == first + 2) {  // three commits made by this process
      std::printf("ready\n");
      std::fflush(stdout);
    }
  }
}
