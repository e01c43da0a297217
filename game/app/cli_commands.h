// The commands of kelmoria-cli, callable in-process (the program's main only forwards).
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace kel {

// Exit status: 0 done; 1 problems found, bad usage or a refused command; 2 a damaged or
// missing game file, or no data root.
int CliFuttat(const std::vector<std::string>& argumentumok, std::ostream& ki, std::ostream& hiba);

// The commands, in the order of the help.
std::vector<std::string> CliParancsNevek();

}  // namespace kel
