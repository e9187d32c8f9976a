// veldrv and velhpj: the helpers that SYMFIL starts for a finished plot file
// (veldrv for vector files, velhpj for raster files). They pass the file to
// the system's print command, lpr or lp, and delete it afterwards when the
// status is DELE. The file is kept whenever printing did not succeed.
//
//   veldrv FILE DEVICE STATUS TABLE [REVE] [-Q] [-BS|-NB] [V=COLOURFILE]
//   velhpj FILE DEVICE STATUS TABLE [REVE] [V=COLOURFILE]
//
// Exit status: 0 printed (and deleted for DELE), 1 nothing to print with or
// a bad call, otherwise that of the print command.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* program = "veldrv";

// The full path of an executable found on PATH, or an empty string.
std::string findOnPath(const char* name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
    std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

int run(const std::string& path, const char* name, const std::string& file) {
  const char* argv[] = {name, file.c_str(), nullptr};
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    execv(path.c_str(), const_cast<char* const*>(argv));
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 0 && argv[0]) {
    const char* slash = std::strrchr(argv[0], '/');
    program = slash ? slash + 1 : argv[0];
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s FILE DEVICE STATUS [TABLE] [OPTIONS]\n", program);
    return 1;
  }
  // A name that begins with a minus sign must not be read as an option.
  const std::string file = argv[1][0] == '-' ? std::string("./") + argv[1] : std::string(argv[1]);
  const bool remove = std::strcmp(argv[3], "DELE") == 0;
  if (access(file.c_str(), R_OK) != 0) {
    std::fprintf(stderr, "%s: cannot read %s\n", program, argv[1]);
    return 1;
  }

  const char* command = "lpr";
  std::string path = findOnPath(command);
  if (path.empty()) {
    command = "lp";
    path = findOnPath(command);
  }
  if (path.empty()) {
    std::fprintf(stderr, "%s: no print command (lpr or lp) found; %s is kept\n", program, argv[1]);
    return 1;
  }
  const int status = run(path, command, file);
  if (status != 0) {
    std::fprintf(stderr, "%s: %s failed; %s is kept\n", program, command, argv[1]);
    return status > 0 ? status : 1;
  }
  if (remove && std::remove(file.c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot delete %s: %s\n", program, argv[1], std::strerror(errno));
    return 1;
  }
  return 0;
}
