// Runs a fuzz target without libFuzzer, so that every build exercises it:
// over the target's seed files and a fixed series of mutations of them
// (bytes changed, digits and blanks put into the header, cut and grown).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace vel {
extern const bool kFortran77 = false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
std::vector<std::string> fuzzSeeds();

int main(int argc, char** argv) {
  const long runs = argc > 1 ? std::atol(argv[1]) : 5000;
  const std::vector<std::string> seeds = fuzzSeeds();
  std::mt19937 rng(20240601);
  auto pick = [&rng](size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); };
  static const char kHeaderBytes[] = "0123456789 -+\t\n\xff";
  for (const std::string& s : seeds) LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  for (long i = 0; i < runs; ++i) {
    std::string s = seeds[pick(seeds.size())];
    for (int k = 1 + static_cast<int>(pick(4)); k > 0; --k) {
      switch (pick(6)) {
        case 0: if (!s.empty()) s[pick(s.size())] = static_cast<char>(rng()); break;
        case 1: if (s.size() > 20) s[20 + pick(std::min<size_t>(60, s.size() - 20))] = kHeaderBytes[pick(sizeof kHeaderBytes - 1)]; break;
        case 2: s.resize(pick(s.size() + 1)); break;
        case 3: s.append(pick(5000), static_cast<char>(rng())); break;
        case 4: if (s.size() > 20) s.insert(20 + pick(s.size() - 20), 1, kHeaderBytes[pick(sizeof kHeaderBytes - 1)]); break;
        default: if (s.size() > 21) s.erase(20 + pick(s.size() - 21), 1); break;
      }
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  }
  std::printf("%zu seeds and %ld mutations read\n", seeds.size(), runs);
  return 0;
}
