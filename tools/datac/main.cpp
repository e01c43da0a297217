// kelmoria-datac SRC_DIR OUT_DATA_ROOT: compiles the content sources into the data root.
#include <iostream>

#include "game/state/files.h"
#include "tools/datac/datac.h"

int main(int argc, char** argv) {
  // Exit code 2 means wrong usage, 1 means a failure caught below, and 0 means every file was
  // written.
  if (argc != 3) {
    std::cerr << "usage: kelmoria-datac SRC_DIR OUT_DATA_ROOT\n";
    return 2;
  }
  try {
    kel::datac::Fordit(argv[1], argv[2]);
  } catch (const kel::datac::ForrasHiba& e) {
    std::cerr << "kelmoria-datac: " << e.what() << "\n";
    return 1;
  } catch (const kel::FajlHiba& e) {
    // FajlHiba also carries a detail string, which is printed after the message.
    std::cerr << "kelmoria-datac: a written file does not load: " << e.what() << " " << e.reszlet() << "\n";
    return 1;
  } catch (const std::exception& e) {
    // Any other standard exception ends up here, for example a filesystem error while folders are
    // created.
    std::cerr << "kelmoria-datac: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
