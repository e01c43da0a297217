#include "game/ui/toolkit/launch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace kel::ui {
namespace {

std::vector<pid_t>& Futok() {
  static std::vector<pid_t> futok;
  return futok;
}

void Begyujt() {
  auto& f = Futok();
  f.erase(std::remove_if(f.begin(), f.end(), [](pid_t p) { return ::waitpid(p, nullptr, WNOHANG) != 0; }), f.end());
}

}  // namespace

std::string KulsoIndit(const std::vector<std::string>& argv) {
  Begyujt();
  if (argv.empty()) return "no program";
  std::vector<char*> a;
  a.reserve(argv.size() + 1);
  for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  pid_t pid = 0;
  const int hiba = ::posix_spawnp(&pid, a[0], nullptr, nullptr, a.data(), environ);
  if (hiba != 0) return argv[0] + ": " + std::strerror(hiba);
  Futok().push_back(pid);
  return {};
}

}  // namespace kel::ui
