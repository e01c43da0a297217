/*
 * Stops the program after printing the bad index and the table's bounds to standard error.
 */
#include "game/core/table.h"

#include <cstdio>
#include <cstdlib>

namespace kel {

void TablaHiba(long index, long first, long last) {
  std::fprintf(stderr, "kelmoria: internal error: table index %ld outside [%ld..%ld]\n", index, first, last);
  std::abort();
}

}  // namespace kel
