/*
 * Gives each test a fresh library and its own capture of unit 6. main appends a gtest listener
 * that, before every test, resets the process state and points unit 6 at a cleared file-local
 * string, and after the test closes all units. takeLines and takeWarnings split that string and
 * then empty it, so each call sees only output written since the last one. ScratchDir switches the
 * working directory to a new temporary directory and back again.
 */
#include "support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "control/fortran_io.h"
#include "control/process_state.h"
#include "control/types.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace vt {

namespace {
std::string captured;

class FreshLibrary : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    vel::testing::resetProcessState();
    captured.clear();
    vel::fio::captureUnit(6, &captured);
  }
  void OnTestEnd(const ::testing::TestInfo&) override { vel::fio::closeAllUnits(); }
};
}  // namespace

std::string& out() { return captured; }

std::vector<std::string> takeLines() {
  std::vector<std::string> lines;
  std::istringstream in(captured);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  captured.clear();
  return lines;
}

std::vector<std::string> takeWarnings() {
  std::vector<std::string> w;
  // Keeps only lines that begin with the warning prefix, because rfind from position 0 can match
  // nowhere else.
  for (const std::string& l : takeLines())
    if (l.rfind(" <<<< Warning", 0) == 0) w.push_back(l);
  return w;
}

ScratchDir::ScratchDir() {
  char tmpl[] = "/tmp/velumo-test-XXXXXX";
  // mkdtemp creates the directory and replaces the six X's of the writable array in place.
  path_ = mkdtemp(tmpl);
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

ScratchDir::~ScratchDir() {
  // Units are closed before the directory is removed, since files they write may lie inside it.
  vel::fio::closeAllUnits();
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(path_);
}

void ScratchDir::touch(const std::string& name) const {
  std::filesystem::path p = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << "";
}

std::string ScratchDir::read(const std::string& name) const {
  std::ifstream f(std::filesystem::path(path_) / name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace vt

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new vt::FreshLibrary);
  return RUN_ALL_TESTS();
}
