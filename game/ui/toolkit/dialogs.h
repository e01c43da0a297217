// The small windows every screen uses: the message window, a yes/no question, a picture
// screen, and our own save/load file chooser.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/toolkit/form.h"

namespace kel::ui {

// A box over the current screen: text and "OK"; Enter and Escape close it too.
void Uzenet(Ablak& a, const std::string& szoveg);
// The same with "Igen" / "Nem"; Enter answers yes, Escape no.
bool Kerdes(Ablak& a, const std::string& szoveg);
// A full-window picture with lines of text centred from `felso` (a fraction of the height),
// until a click or a key.
void KepAblak(Ablak& a, const std::string& kep, const std::vector<std::string>& sorok = {}, double felso = 0.3);

// What the chooser shows of a save without loading it.
struct MentesInfo {
  std::filesystem::path ut;
  std::string nev;       // file name without ".sav"
  std::string datum;     // campaign date, "1848.09.01"; "?" when unreadable
  std::string hadjarat;  // campaign name; a note when unreadable
};
// The .sav files of a folder, by name; a missing folder gives none.
std::vector<MentesInfo> MentesLista(const std::filesystem::path& mappa);
// Date and campaign from a save's header; nullopt when it is not a save.
std::optional<MentesInfo> MentesFejlec(const std::filesystem::path& ut);
// A file name typed by the player as "<name>.sav" in the folder; nullopt when it is not a
// plain name (empty, a path, or dots only).
std::optional<std::filesystem::path> MentesNev(const std::filesystem::path& mappa, const std::string& nev);

// The save/load chooser over the folder (created when saving). Loading accepts only a listed
// file. Returns the chosen path, nullopt when cancelled.
std::optional<std::filesystem::path> FajlValasztas(Ablak& a, const std::filesystem::path& mappa, bool mentes);

}  // namespace kel::ui
