// The seed files of a target for its libFuzzer program: written into a
// fresh directory that is handed to libFuzzer as its corpus (the arguments
// are read after this runs), and removed when the program ends.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

std::vector<std::string> fuzzSeeds();

namespace {
std::string corpus;
std::vector<char*> arguments;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  char shm[] = "/dev/shm/velumo-corpus-XXXXXX";
  char tmp[] = "/tmp/velumo-corpus-XXXXXX";
  const char* dir = mkdtemp(shm);
  if (!dir) dir = mkdtemp(tmp);
  if (!dir) return 0;
  corpus = dir;
  const std::vector<std::string> seeds = fuzzSeeds();
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::FILE* f = std::fopen((corpus + "/seed" + std::to_string(i)).c_str(), "wb");
    if (!f) continue;
    std::fwrite(seeds[i].data(), 1, seeds[i].size(), f);
    std::fclose(f);
  }
  std::atexit([] { std::filesystem::remove_all(corpus); });
  arguments.assign(*argv, *argv + *argc);
  arguments.push_back(corpus.data());
  arguments.push_back(nullptr);
  *argv = arguments.data();
  *argc += 1;
  return 0;
}
