#include "game/ui/toolkit/dialogs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "game/core/campaign.h"
#include "game/ui/settings.h"

namespace kel::ui {

namespace fs = std::filesystem;

namespace {

constexpr SDL_Color kDoboz{236, 224, 196, 255};
constexpr SDL_Color kDobozKeret{90, 60, 30, 255};
constexpr int kGombSzel = 120;
constexpr int kGombMag = 34;
constexpr int kSzovegMeret = 18;

// A box in the middle of the window over the form below.
class Doboz : public Urlap {
 public:
  Doboz(Ablak& a, int szel, int mag) : Urlap(a) {
    parbeszed_ = true;
    keret_ = SDL_Rect{(a.Szel() - szel) / 2, (a.Mag() - mag) / 2, szel, mag};
  }
  const SDL_Rect& Keret() const { return keret_; }

 protected:
  void RajzolHatter() override {
    a_.Teglalap(keret_, kDoboz, true);
    a_.Teglalap(keret_, kDobozKeret, false);
    SDL_Rect belso{keret_.x + 3, keret_.y + 3, keret_.w - 6, keret_.h - 6};
    a_.Teglalap(belso, kDobozKeret, false);
  }

 private:
  SDL_Rect keret_;
};

// Text with one or two buttons; the result is 1 for the first button, 0 for the other.
class SzovegesDoboz : public Doboz {
 public:
  SzovegesDoboz(Ablak& a, const std::string& szoveg, const std::vector<std::string>& gombok)
      : Doboz(a, 560, Magassag(a, szoveg)) {
    const SDL_Rect& k = Keret();
    auto& doboz = Hozzaad<SzovegDoboz>(SDL_Rect{k.x + 24, k.y + 22, k.w - 48, k.h - 44 - kGombMag}, kSzovegMeret);
    doboz.szoveg = MegjelenoSzoveg(szoveg);
    doboz.nev = "szoveg";
    const int n = static_cast<int>(gombok.size());
    const int kozok = k.w - n * kGombSzel;
    for (int i = 0; i < n; ++i) {
      const int x = k.x + kozok * (i + 1) / (n + 1) + i * kGombSzel;
      auto& g = Hozzaad<GyorsGomb>(gombok[static_cast<std::size_t>(i)], "",
                                   SDL_Rect{x, k.y + k.h - kGombMag - 16, kGombSzel, kGombMag});
      g.nev = i == 0 ? "ok" : "megse";
      const int eredmeny = i == 0 ? 1 : 0;
      g.kattint = [this, eredmeny] { Bezar(eredmeny); };
    }
  }

 protected:
  bool Billentyu(const SDL_KeyboardEvent& k) override {
    switch (k.keysym.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER: Bezar(1); return true;
      case SDLK_ESCAPE: Bezar(0); return true;
      default: return false;
    }
  }

 private:
  static int Magassag(Ablak& a, const std::string& szoveg) {
    KepPtr k = a.TobbsorosSzoveg(MegjelenoSzoveg(szoveg), Betu::Sans, kSzovegMeret, kFekete, 560 - 48);
    const int szoveg_mag = k ? k->Mag() : 20;
    return std::clamp(szoveg_mag + 44 + kGombMag + 16, 140, a.Mag() - 40);
  }
};

class KepUrlap : public Urlap {
 public:
  KepUrlap(Ablak& a, const std::string& kep, const std::vector<std::string>& sorok, double felso) : Urlap(a) {
    hatter = a.Kep(kep);
    int y = static_cast<int>(a.Mag() * felso);
    const int meret = std::max(14, a.Mag() / 32);
    for (const std::string& sor : sorok) {
      auto& f = Hozzaad<Felirat>(sor, meret);
      f.fejlec = true;
      f.Kozepre(a.Szel() / 2, y);
      y += f.hely.h + meret / 3;
    }
  }

 protected:
  bool Billentyu(const SDL_KeyboardEvent&) override {
    Bezar();
    return true;
  }
  void Kattintas(int, int, int) override { Bezar(); }
};

std::string Kisbetus(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool SavFajl(const fs::path& p) { return Kisbetus(p.extension().string()) == ".sav"; }

class FajlValaszto : public Doboz {
 public:
  FajlValaszto(Ablak& a, fs::path mappa, bool mentes) : Doboz(a, 640, 480), mappa_(std::move(mappa)), mentes_(mentes) {
    const SDL_Rect& k = Keret();
    auto& cim = Hozzaad<Felirat>(mentes ? Tr("Játék mentése") : Tr("Játék betöltése"), 22);
    cim.fejlec = true;
    cim.Kozepre(k.x + k.w / 2, k.y + 14);
    lista_ = &Hozzaad<Lista>(SDL_Rect{k.x + 20, k.y + 54, k.w - 40, 300},
                             std::vector<Oszlop>{{Tr("Név"), 260}, {Tr("Dátum"), 110}, {Tr("Hadjárat"), 230}});
    lista_->nev = "lista";
    auto& nevFelirat = Hozzaad<Felirat>(Tr("Fájlnév:"), 16, Betu::Sans);
    nevFelirat.fejlec = true;
    nevFelirat.Helyez(k.x + 20, k.y + 370);
    mezo_ = &Hozzaad<SzerkesztoMezo>(SDL_Rect{k.x + 120, k.y + 366, k.w - 140, 28});
    mezo_->nev = "fajlnev";
    auto& ok = Hozzaad<GyorsGomb>(mentes ? Tr("Mentés") : Tr("Betöltés"), "",
                                  SDL_Rect{k.x + k.w / 2 - kGombSzel - 20, k.y + k.h - kGombMag - 20, kGombSzel, kGombMag});
    ok.nev = "ok";
    ok.kattint = [this] { Valaszt(); };
    auto& megse = Hozzaad<GyorsGomb>(Tr("Mégse"), "",
                                     SDL_Rect{k.x + k.w / 2 + 20, k.y + k.h - kGombMag - 20, kGombSzel, kGombMag});
    megse.nev = "megse";
    megse.kattint = [this] { Bezar(0); };
    hiba_ = &Hozzaad<Felirat>(" ", 14, Betu::Sans);
    hiba_->fejlec = true;
    hiba_->Helyez(k.x + 120, k.y + 398);

    mentesek_ = MentesLista(mappa_);
    std::vector<ListaSor> sorok;
    for (const MentesInfo& m : mentesek_) sorok.push_back(ListaSor{{m.nev, m.datum, m.hadjarat}, nullptr});
    lista_->valtozik = [this](int i) { mezo_->SzovegBeallit(mentesek_[static_cast<std::size_t>(i)].nev); };
    lista_->valaszt = [this](int) { Valaszt(); };
    lista_->Sorok(std::move(sorok));
    mezo_->enter = [this] { Valaszt(); };
    Fokusz(mezo_);
  }

  std::optional<fs::path> valasztott;

 protected:
  bool Billentyu(const SDL_KeyboardEvent& k) override {
    switch (k.keysym.sym) {
      case SDLK_ESCAPE: Bezar(0); return true;
      case SDLK_UP:
      case SDLK_DOWN:
      case SDLK_PAGEUP:
      case SDLK_PAGEDOWN: {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key = k;
        return lista_->Billentyu(e);
      }
      case SDLK_RETURN:
      case SDLK_KP_ENTER: Valaszt(); return true;
      default: return false;
    }
  }

 private:
  void Valaszt() {
    auto ut = MentesNev(mappa_, mezo_->Szoveg());
    if (!ut) {
      hiba_->SzovegBeallit(Tr("Érvénytelen fájlnév."));
      return;
    }
    if (!mentes_) {
      // Only a listed save: the name may differ in case from what was typed.
      const std::string keresett = Kisbetus(ut->filename().string());
      auto it = std::find_if(mentesek_.begin(), mentesek_.end(),
                             [&](const MentesInfo& m) { return Kisbetus(m.ut.filename().string()) == keresett; });
      if (it == mentesek_.end()) {
        hiba_->SzovegBeallit(Tr("Nincs ilyen mentés."));
        return;
      }
      ut = it->ut;
    } else {
      std::error_code hiba;
      if (fs::exists(*ut, hiba) && !Kerdes(a_, Tr("Ez a mentés már létezik. Felülírod?"))) return;
    }
    valasztott = *ut;
    Bezar(1);
  }

  fs::path mappa_;
  bool mentes_;
  std::vector<MentesInfo> mentesek_;
  Lista* lista_ = nullptr;
  SzerkesztoMezo* mezo_ = nullptr;
  Felirat* hiba_ = nullptr;
};

}  // namespace

void Uzenet(Ablak& a, const std::string& szoveg) {
  SzovegesDoboz d(a, szoveg, {"OK"});
  d.Futtat();
}

bool Kerdes(Ablak& a, const std::string& szoveg) {
  SzovegesDoboz d(a, szoveg, {Tr("Igen"), Tr("Nem")});
  return d.Futtat() == 1;
}

void KepAblak(Ablak& a, const std::string& kep, const std::vector<std::string>& sorok, double felso) {
  KepUrlap u(a, kep, sorok, felso);
  u.Futtat();
}

std::optional<MentesInfo> MentesFejlec(const fs::path& ut) {
  // Header of a save: map set (+100 in an e-mail game), campaign type, five more values,
  // seven options and counters, then year, month and week.
  constexpr std::size_t kErtekek = 17;
  std::ifstream be(ut, std::ios::binary);
  std::array<unsigned char, kErtekek * 4> adat{};
  if (!be.read(reinterpret_cast<char*>(adat.data()), static_cast<std::streamsize>(adat.size()))) return std::nullopt;
  auto ertek = [&](std::size_t i) {
    return static_cast<std::int32_t>(std::uint32_t(adat[4 * i]) | std::uint32_t(adat[4 * i + 1]) << 8 |
                                     std::uint32_t(adat[4 * i + 2]) << 16 | std::uint32_t(adat[4 * i + 3]) << 24);
  };
  const int tipus = ertek(1), ev = ertek(14), honap = ertek(15), het = ertek(16);
  if (tipus < 0 || tipus > 6 || ev < 1000 || ev > 9999 || honap < 1 || honap > 12 || het < 1 || het > 4) {
    return std::nullopt;
  }
  MentesInfo m;
  m.ut = ut;
  m.nev = ut.stem().string();
  m.datum = DatumSzoveg(Datum{ev, honap, het});
  for (int p = 0; p <= 6; ++p) {
    if (OneSetup::Tipus(p) == tipus) m.hadjarat = Tr(OneSetup::Felirat(p));
  }
  return m;
}

std::vector<MentesInfo> MentesLista(const fs::path& mappa) {
  std::vector<MentesInfo> ki;
  std::error_code hiba;
  for (fs::directory_iterator it(mappa, hiba), vege; !hiba && it != vege; it.increment(hiba)) {
    if (!it->is_regular_file(hiba) || !SavFajl(it->path())) continue;
    if (auto m = MentesFejlec(it->path())) {
      ki.push_back(*m);
    } else {
      ki.push_back(MentesInfo{it->path(), it->path().stem().string(), "?", Tr("sérült mentés")});
    }
  }
  std::sort(ki.begin(), ki.end(), [](const MentesInfo& x, const MentesInfo& y) { return x.nev < y.nev; });
  return ki;
}

std::optional<fs::path> MentesNev(const fs::path& mappa, const std::string& nev) {
  std::string s = nev;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  if (s.size() >= 4 && Kisbetus(s.substr(s.size() - 4)) == ".sav") s.resize(s.size() - 4);
  if (s.empty() || s.find_first_of("/\\:") != std::string::npos ||
      s.find_first_not_of('.') == std::string::npos) {
    return std::nullopt;
  }
  for (char c : s) {
    if (static_cast<unsigned char>(c) < 32) return std::nullopt;
  }
  return mappa / (s + ".sav");
}

std::optional<fs::path> FajlValasztas(Ablak& a, const fs::path& mappa, bool mentes) {
  if (mentes) {
    std::error_code hiba;
    fs::create_directories(mappa, hiba);
  }
  FajlValaszto v(a, mappa, mentes);
  v.Futtat();
  return v.valasztott;
}

}  // namespace kel::ui
