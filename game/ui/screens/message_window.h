// The message window of a running campaign: one text over pictures\uzenet.bmp and its
// button; Enter and Escape close it too.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/ui/screens/shell.h"

namespace kel::ui {

void UzenetAblak(Kornyezet& k, const std::string& szoveg);
// The message window asking for a line of text under its prompt: Enter, Escape or the button
// close it once something is typed; with an empty field it stays. A hidden field (a
// password) shows stars, and its text is cleared from the field when the window closes.
std::string SzovegBekeres(Kornyezet& k, const std::string& kerdes, bool rejtett = false);
// A network game's chat: the last lines (own and received) over one edit line. Enter sends
// what is typed (returned; an empty line just closes), Escape closes without sending.
std::string CsevegesBekeres(Kornyezet& k, const std::vector<std::string>& sorok);
// The mail file is written: its full path stays shown, with "Open folder" (xdg-open on its
// folder) and "Send by e-mail" (xdg-email with the file attached). A helper that cannot be
// started is said so in the window, under the path.
void LevelKeszAblak(Kornyezet& k, const std::filesystem::path& ut);

}  // namespace kel::ui
