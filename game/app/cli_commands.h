// The commands of kelmoria-cli, callable in-process (the program's main only forwards).
#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kel {

// Exit status: 0 done, 1 problems found or bad usage, 2 a damaged or missing game file.
int CliFuttat(const std::vector<std::string>& argumentumok, std::ostream& ki, std::ostream& hiba);

// Default folders: the installed data root and $XDG_DATA_HOME/kelmoria.
std::filesystem::path AlapAdatGyoker();
std::filesystem::path AlapFelhasznaloMappa();

}  // namespace kel
