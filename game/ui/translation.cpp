#include <libintl.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/ui/settings.h"

namespace kel::ui {

namespace {

constexpr const char* kTartomany = "default";

bool CLocale(const char* nev) { return !nev || std::strcmp(nev, "C") == 0 || std::strcmp(nev, "POSIX") == 0; }

}  // namespace

void ForditasInditas(const std::filesystem::path& adatGyoker, const std::string& nyelv) {
  // The catalogue is chosen by LANGUAGE, which glibc ignores while the message locale is
  // "C"; a machine without any locale set up (CI, a bare container) still has C.UTF-8.
  if (CLocale(std::setlocale(LC_MESSAGES, ""))) {
    bool van = false;
    for (const char* nev : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      if (std::setlocale(LC_MESSAGES, nev)) {
        van = true;
        break;
      }
    }
    if (!van) std::fprintf(stderr, "kelmoria: no UTF-8 locale for the translations; the texts stay Hungarian\n");
  }
  ::setenv("LANGUAGE", nyelv.empty() ? "en" : nyelv.c_str(), 1);
  // Binding again also drops the translations glibc has cached for the previous language.
  ::bindtextdomain(kTartomany, (adatGyoker / "locale").c_str());
  ::bind_textdomain_codeset(kTartomany, "UTF-8");
  ::textdomain(kTartomany);
}

const char* Tr(const char* magyar) {
  // gettext("") would give the catalogue's header.
  if (!magyar || !*magyar) return magyar ? magyar : "";
  return ::dgettext(kTartomany, magyar);
}

std::string Tr(const std::string& magyar) { return Tr(magyar.c_str()); }

std::string Tr(const Mondat& sor) {
  return Kitolt(sor, [](const std::string& m) { return std::string(Tr(m.c_str())); });
}

}  // namespace kel::ui
