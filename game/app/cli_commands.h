// The commands of kelmoria-cli, callable in-process (the program's main only forwards).
#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kel {

// Exit status: 0 done, 1 problems found or bad usage, 2 a damaged or missing game file.
int CliFuttat(const std::vector<std::string>& argumentumok, std::ostream& ki, std::ostream& hiba);

// The installed data root, the default of --data.
std::filesystem::path AlapAdatGyoker();

}  // namespace kel
