// kelmoria-cli: the game's engine without a window.
#include <iostream>

#include "game/app/cli_commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> argumentumok(argv + 1, argv + argc);
  return kel::CliFuttat(argumentumok, std::cout, std::cerr);
}
