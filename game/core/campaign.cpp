/*
 * Maps a campaign type from 0 to 6 to its English name and in-game title, read from a static table
 * indexed by type.
 */
#include <array>

#include "game/core/campaign.h"

namespace kel {

const HadjaratNev* HadjaratNeve(int tipus) {
  static constexpr std::array<HadjaratNev, kHadjaratSzam> kNevek = {{
      {"tutorial", "Oktató hadjárat"},
      {"autumn 1848", "Ôszi hadjárat (1848)"},
      {"winter 1848-49", "Téli hadjárat (1848-49)"},
      {"spring 1849", "Tavaszi hadjárat (1849)"},
      {"summer 1849", "Nyári hadjárat (1849)"},
      {"the whole war 1848-49", "Teljes hadjárat (1848-49)"},
      {"Transylvania 1848-49", "Erdélyi hadjárat (1848-49)"},
  }};
  if (tipus < 0 || tipus >= kHadjaratSzam) return nullptr;
  // Type 5 gives "the whole war 1848-49"; the pointer is into static storage.
  return &kNevek[static_cast<std::size_t>(tipus)];
}

}  // namespace kel
