#include "game/ui/screens/turn_report.h"

#include <cstdio>
#include <optional>

#include "game/ui/screens/framed_window.h"
#include "game/ui/screens/shared_window.h"
#include "game/ui/settings.h"
#include "game/ui/toolkit/map_pictures.h"
#include "game/ui/toolkit/picture_archive.h"

namespace kel::ui {

namespace {

constexpr const char* kKorelejeKep = "pictures\\koreleje.bmp";
constexpr int kSzel = 680;
constexpr int kMag = 640;
constexpr Uint32 kKockaIdo = 120;  // ms a frame of the weather animations stays
constexpr SDL_Color kHianySzin{200, 188, 160, 255};
constexpr SDL_Color kPanelSzin{222, 208, 176, 255};

// A name of a text table, translated; a state index out of its range (a damaged save) shows as "?".
template <int N>
std::string Nev(const Tabla<std::string, 1, N>& t, int i) {
  return Tabla<std::string, 1, N>::Benne(i) ? Tr(t[i]) : std::string("?");
}

// A shown line against a stored text, which keeps at most 120 bytes of it.
std::string KetJegy(int n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); }

// The flag of a side as a small icon: red-white-green or black-yellow stripes.
KepPtr Zaszlo(Ablak& a, int ikon) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 18, 12, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const SDL_Color magyar[] = {{206, 17, 38, 255}, {255, 255, 255, 255}, {0, 122, 51, 255}};
  const SDL_Color osztrak[] = {{20, 20, 20, 255}, {250, 204, 0, 255}, {250, 204, 0, 255}};
  const SDL_Color* savok = ikon == 0 ? magyar : osztrak;
  if (ikon == 0) {
    for (int i = 0; i < 3; ++i) {
      SDL_Rect r{0, i * 4, 18, 4};
      SDL_FillRect(s, &r, SDL_MapRGBA(s->format, savok[i].r, savok[i].g, savok[i].b, 255));
    }
  } else {
    SDL_Rect fent{0, 0, 18, 6};
    SDL_Rect lent{0, 6, 18, 6};
    SDL_FillRect(s, &fent, SDL_MapRGBA(s->format, savok[0].r, savok[0].g, savok[0].b, 255));
    SDL_FillRect(s, &lent, SDL_MapRGBA(s->format, savok[1].r, savok[1].g, savok[1].b, 255));
  }
  KepPtr k = a.Feluletbol(s);
  SDL_FreeSurface(s);
  return k;
}

// A weather animation: the frames of its strip in turn; without its picture a plain box
// with the state's name.
class IdojarasKep : public Vezerlo {
 public:
  IdojarasKep(Ablak& a, SDL_Rect h, std::string nev, const ArchivKep* kep) : Vezerlo(a), nev_(std::move(nev)) {
    hely = h;
    if (kep && kep->kep) {
      csik_ = a.Feluletbol(kep->kep.get());
      kockak_ = kep->kockak;
      kocka_ = kep->Kocka(0);
    }
  }
  bool Animalt() const { return csik_ != nullptr; }
  void Rajzol() override {
    if (csik_) {
      const int i = static_cast<int>(SDL_GetTicks() / kKockaIdo % static_cast<Uint32>(kockak_));
      const SDL_Rect forras{i * kocka_.w, 0, kocka_.w, kocka_.h};
      SDL_RenderCopy(a_.R(), csik_->Textura(), &forras, &hely);
      return;
    }
    a_.Teglalap(hely, kHianySzin, true);
    KepPtr k = a_.Szoveg(nev_, Betu::Sans, std::max(10, hely.h / 6), kSotetPiros);
    if (k) {
      const int w = std::min(k->Szel(), hely.w - 4);
      a_.Rajzol(k, SDL_Rect{hely.x + (hely.w - w) / 2, hely.y + (hely.h - k->Mag()) / 2, w, k->Mag()});
    }
    a_.Teglalap(hely, kFekete, false);
  }

 private:
  std::string nev_;
  KepPtr csik_;
  int kockak_ = 1;
  SDL_Rect kocka_{};
};

// The picture archive for the animations; empty (and logged) when it is missing or damaged.
class KorelejeUrlap : public KeretesUrlap {
 public:
  KorelejeUrlap(Kornyezet& k, Jatek& j, const std::vector<Mondat>& esemenyek, bool attekintes, bool kozos)
      : KeretesUrlap(k.ablak, kKorelejeKep, kSzel, kMag), j_(j) {
    const KampanyAllapot& ka = j.k;
    const int kozep = Keret().x + Keret().w / 2;
    if (attekintes) {
      auto& cim = Hozzaad<Felirat>(Tr("Kör eseményei"), Meret(22));
      cim.fejlec = true;
      cim.nev = "cim";
      cim.Kozepre(kozep, Hely(0, 12, 0, 0).y);
    }
    // The date: year, month with two digits, "0" and the week.
    const int datumY = Hely(0, 44, 0, 0).y;
    auto& honap = Cimke("honap", KetJegy(ka.Most.Honap), Meret(26));
    honap.Kozepre(kozep, datumY);
    auto& ev = Cimke("ev", std::to_string(ka.Most.Ev) + ".", Meret(26));
    ev.JobbraIgazit(honap.hely.x - Meret(6), datumY);
    auto& pont = Cimke("pont", ".", Meret(26));
    pont.Helyez(honap.hely.x + honap.hely.w, datumY);
    Cimke("het", "0" + std::to_string(ka.Most.Het), Meret(26)).Helyez(pont.hely.x + pont.hely.w + Meret(6), datumY);

    // The weather: thermometer and its name, then the four animations with their names.
    homero_ = &Hozzaad<KepVezerlo>(Hely(34, 96, 40, 110));
    homero_->nev = "homero";
    homero_->kep = KepVagySemmi(a_, HomeroKep(ka.Homerseklet));
    Cimke("homerseklet", Nev(ka.HomersekletNev, ka.Homerseklet), Meret(14), Betu::Sans)
        .Kozepre(Hely(54, 0, 0, 0).x, Hely(0, 214, 0, 0).y);
    struct Allapot {
      const char* nev;
      const char* cimke;
      std::string ertek;
      std::string animacio;  // its name in the archive
    };
    const Allapot allapotok[] = {
        {"ido", "Idöjárás: ", Nev(ka.IdojarasNev, ka.Idojaras), "i" + std::to_string(ka.Idojaras)},
        {"talaj", "Talaj: ", Nev(ka.TalajNev, ka.Talaj), "t" + std::to_string(ka.Talaj)},
        {"folyo", "Folyók: ", Nev(ka.FolyoNev, ka.Folyok), "f" + std::to_string(ka.Folyok)},
        {"duna", "Duna: ", Nev(ka.DunaNev, ka.Duna), "d" + std::to_string(ka.Duna)},
    };
    const KepArchivum* archivum = Grafika(k);
    for (int i = 0; i < 4; ++i) {
      const Allapot& al = allapotok[i];
      const int x = 110 + i * 140;
      Hozzaad<IdojarasKep>(Hely(x, 96, 124, 90), al.ertek, archivum ? archivum->Keres(al.animacio) : nullptr).nev = std::string("anim:") + al.nev;
      Cimke(std::string("cimke:") + al.nev, Tr(al.cimke), Meret(13), Betu::Sans)
          .Kozepre(Hely(x + 62, 0, 0, 0).x, Hely(0, 192, 0, 0).y);
      // A long state name shrinks to its column rather than run into the next one.
      int meret = Meret(15);
      Felirat& ertek = Cimke(al.nev, al.ertek, meret, Betu::Sans);
      while (ertek.hely.w > Hely(0, 0, 128, 0).w && meret > 8) ertek.MeretBeallit(--meret);
      ertek.Kozepre(Hely(x + 62, 0, 0, 0).x, Hely(0, 212, 0, 0).y);
    }

    // The empty panel of historical events, then the list of the turn's events.
    Cimke("tortenelmi", Tr("Történelmi események"), Meret(17)).Helyez(Hely(30, 246, 0, 0).x, Hely(0, 246, 0, 0).y);
    panel_ = Hely(30, 272, 620, 56);
    Cimke("esemenyek", Tr("Események"), Meret(17)).Helyez(Hely(30, 340, 0, 0).x, Hely(0, 340, 0, 0).y);
    lista_ = &Hozzaad<Lista>(Hely(30, 366, 580, 200), std::vector<Oszlop>{{"", Elrendezes(a_).X(570)}});
    lista_->nev = "lista";
    const KepPtr ikonok[] = {Zaszlo(a_, 0), Zaszlo(a_, 1)};
    const std::vector<int> oldalak = EsemenyIkonok(esemenyek, ka.Kor.Esemenyek);
    std::vector<ListaSor> sorok;
    for (std::size_t i = 0; i < esemenyek.size(); ++i) {
      sorok.push_back(ListaSor{{"  " + Tr(esemenyek[i])}, ikonok[oldalak[i]]});
    }
    lista_->Sorok(std::move(sorok));
    Fokusz(lista_);
    Gomb(*this, "fel", "\u25B2", "", Hely(620, 366, 34, 34), [this] { lista_->Kivalaszt(lista_->Kivalasztott() - 1); });
    Gomb(*this, "le", "\u25BC", "", Hely(620, 406, 34, 34), [this] { lista_->Kivalaszt(lista_->Kivalasztott() + 1); });
    auto& ok = Gomb(*this, "ok", "OK", "", Hely((kSzel - 120) / 2, kMag - 58, 120, 38), [this] { Bezaras(); });
    if (kozos) zaras_.emplace(*this, Menete(j), KozosAblak::Jelentes);
    ok_ = &ok;
  }

 protected:
  bool Billentyu(const SDL_KeyboardEvent& e) override {
    // Enter presses the close button, as in every window; neither closes a network game's report.
    const SDL_Keycode b = e.keysym.sym;
    if ((b != SDLK_ESCAPE && b != SDLK_RETURN && b != SDLK_KP_ENTER) || j_.k.HalozatiJatek == 1) return false;
    Bezar(kKorelejeBezarva);
    return true;
  }
  void Idozito(Uint32 most) override {
    if (zaras_) zaras_->Figyel();
    if (most - utolso_ < kKockaIdo) return;
    utolso_ = most;
    Ervenytelen();
  }
  void RajzolHatter() override {
    KeretesUrlap::RajzolHatter();
    a_.Teglalap(panel_, kPanelSzin, true);
    a_.Teglalap(panel_, kFekete, false);
    if (!homero_->kep) {
      a_.Teglalap(homero_->hely, kHianySzin, true);
      a_.Teglalap(homero_->hely, kFekete, false);
    }
  }

 private:
  Felirat& Cimke(std::string nev, const std::string& szoveg, int meret, Betu betu = Betu::Serif) {
    auto& f = Hozzaad<Felirat>(szoveg, meret, betu);
    f.fejlec = true;
    f.nev = std::move(nev);
    return f;
  }
  void Bezaras() {
    if (zaras_) zaras_->Bezar(kKorelejeBezarva, {ok_});
    else Bezar(kKorelejeBezarva);
  }
  Jatek& j_;
  std::optional<KozosZaras> zaras_;
  Vezerlo* ok_ = nullptr;
  KepVezerlo* homero_ = nullptr;
  Lista* lista_ = nullptr;
  SDL_Rect panel_{};
  Uint32 utolso_ = 0;
};

}  // namespace

std::vector<int> EsemenyIkonok(const std::vector<Mondat>& sorok, const std::vector<KorEsemeny>& tarolt) {
  std::vector<int> ikonok(sorok.size(), 0);
  std::size_t t = 0;
  for (std::size_t i = 0; i < sorok.size(); ++i) {
    for (std::size_t u = t; u < tarolt.size(); ++u) {
      if (sorok[i] != tarolt[u].Sor) continue;
      ikonok[i] = tarolt[u].Oldal == 2 || tarolt[u].Oldal == 3 ? 1 : 0;
      t = u + 1;
      break;
    }
  }
  return ikonok;
}

int KorelejeAblak(Kornyezet& k, Jatek& j, const std::vector<Mondat>& esemenyek, bool attekintes, bool kozos) {
  KorelejeUrlap u(k, j, esemenyek, attekintes, kozos);
  return u.Futtat();
}

}  // namespace kel::ui
