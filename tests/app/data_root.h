// Data roots for the command tests: links to the files of another root, so that a test
// changes only the files it replaces.
#pragma once
#include <filesystem>
#include <functional>

#include "game/state/files.h"

namespace kel::proba {

// Links every file under `forras` that `cel` lacks (names compared as the game compares
// them, without regard to case) and that `kell` accepts by its path relative to `forras`.
inline void Linkel(const std::filesystem::path& forras, const std::filesystem::path& cel,
                   const std::function<bool(const std::filesystem::path&)>& kell = {}) {
  namespace fs = std::filesystem;
  for (const auto& e : fs::recursive_directory_iterator(forras)) {
    if (!e.is_regular_file()) continue;
    const fs::path rel = fs::relative(e.path(), forras);
    if ((kell && !kell(rel)) || KeresAlatt(cel, rel.generic_string())) continue;
    fs::create_directories((cel / rel).parent_path());
    fs::create_symlink(e.path(), cel / rel);
  }
}

}  // namespace kel::proba
