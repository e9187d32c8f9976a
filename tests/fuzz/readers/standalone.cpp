// A runner for the reader fuzz targets where libFuzzer is not available (GCC
// builds): it feeds the target every corpus file, then seeded mutations of
// them, and prints how many inputs it ran. A fault shows as a crash or a
// sanitizer report; a clean run exits 0.
//
// usage: TARGET [-runs=N] [-seed=S] [-max_len=L] [-v] CORPUS-FILE-OR-DIRECTORY...
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

void addInputs(const std::string& path, std::vector<Bytes>& corpus) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    DIR* d = opendir(path.c_str());
    if (!d) return;
    std::vector<std::string> names;
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(path + "/" + e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    for (const auto& n : names) addInputs(n, corpus);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pieces that readers of text numbers and binary headers trip over.
const char* const kTokens[] = {"\n", "\r\n", " ", "-", "+", ".", "E", "D", "e+99", "E-99", "1e38", "-1e38", "NaN",
                               "Inf", "999999999999", "0.000000", "1.000000", "\t", "\0", "\xff"};

Bytes mutate(const std::vector<Bytes>& corpus, std::mt19937_64& rng, size_t maxLen) {
  Bytes b = corpus.empty() ? Bytes{} : corpus[rng() % corpus.size()];
  const int steps = 1 + static_cast<int>(rng() % 8);
  for (int s = 0; s < steps; ++s) {
    const size_t n = b.size();
    switch (rng() % 8) {
      case 0:  // flip a byte
        if (n) b[rng() % n] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
      case 1:  // a random byte
        if (n) b[rng() % n] = static_cast<uint8_t>(rng());
        break;
      case 2:  // insert a token
      {
        const char* t = kTokens[rng() % (sizeof kTokens / sizeof *kTokens)];
        const size_t len = t[0] ? std::strlen(t) : 1;
        b.insert(b.begin() + static_cast<long>(n ? rng() % (n + 1) : 0), t, t + len);
        break;
      }
      case 3:  // delete a range
        if (n) {
          const size_t at = rng() % n, len = 1 + rng() % std::min<size_t>(n - at, 40);
          b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + len));
        }
        break;
      case 4:  // duplicate a range
        if (n) {
          const size_t at = rng() % n, len = 1 + rng() % std::min<size_t>(n - at, 200);
          Bytes piece(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + len));
          const int times = 1 + static_cast<int>(rng() % 20);
          for (int k = 0; k < times; ++k) b.insert(b.begin() + static_cast<long>(at), piece.begin(), piece.end());
        }
        break;
      case 5:  // truncate
        if (n) b.resize(rng() % n);
        break;
      case 6:  // splice another input
        if (!corpus.empty()) {
          const Bytes& o = corpus[rng() % corpus.size()];
          if (!o.empty()) {
            const size_t from = rng() % o.size();
            b.resize(n ? rng() % n : 0);
            b.insert(b.end(), o.begin() + static_cast<long>(from), o.end());
          }
        }
        break;
      default:  // a digit changed
        if (n) b[rng() % n] = static_cast<uint8_t>('0' + rng() % 10);
        break;
    }
  }
  if (b.size() > maxLen) b.resize(maxLen);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 10000;
  unsigned long long seed = 1;
  size_t maxLen = 1 << 16;
  bool verbose = false;
  std::vector<Bytes> corpus;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("-runs=", 0) == 0) runs = std::atol(a.c_str() + 6);
    else if (a.rfind("-seed=", 0) == 0) seed = std::strtoull(a.c_str() + 6, nullptr, 10);
    else if (a.rfind("-max_len=", 0) == 0) maxLen = std::strtoul(a.c_str() + 9, nullptr, 10);
    else if (a == "-v") verbose = true;
    else addInputs(a, corpus);
  }
  if (!verbose) {
    // The library's warnings about bad inputs would flood the output.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 1);
  }
  const auto t0 = std::chrono::steady_clock::now();
  for (const Bytes& b : corpus) LLVMFuzzerTestOneInput(b.data(), b.size());
  std::mt19937_64 rng(seed);
  for (long r = 0; r < runs; ++r) {
    const Bytes b = mutate(corpus, rng, maxLen);
    LLVMFuzzerTestOneInput(b.data(), b.size());
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::fprintf(stderr, "%s: %zu corpus inputs and %ld mutations in %.2f s (%.0f inputs per second), no finding\n",
               argv[0], corpus.size(), runs, s, static_cast<double>(corpus.size() + static_cast<size_t>(runs)) / s);
  return 0;
}
