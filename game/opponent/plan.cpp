// The opponent's strategy: which city each corps goes for, how corps are regrouped, which
// generals lead them, and how a corps marches and acts at its target.
#include "game/opponent/plan.h"

#include <algorithm>

#include "game/army/corps.h"
#include "game/army/general_choice.h"
#include "game/army/movement.h"
#include "game/army/stacking.h"
#include "game/battle/setup.h"
#include "game/core/hex.h"
#include "game/map/move_cost.h"
#include "game/map/path_search.h"
#include "game/map/supply.h"
#include "game/state/random.h"
#include "game/turn/commands.h"

namespace kel {
namespace {

constexpr int kMenetAlakzat = 2;
constexpr int kVedoAlakzat = 3;
constexpr int kTamadoAlakzat = 4;
constexpr int kOstromAlakzat = 5;
constexpr int kPihenoAlakzat = 1;
constexpr int kTervKorlat = 200;     // path cost limit of a march plan
constexpr int kVeszelyVedelem = 40;  // a threat from which an own city is worth holding
constexpr int kFoglalasMenetek = 2;  // marches within which a corps walks into a free enemy town

bool Tabori(const Hadtest& h) { return h.Helyorseg == 0 && h.EzredSzam > 0; }

int Ertek(const Varos& v) { return v.Ertek + 80 * v.GepiAdat; }

// Whether the opponent sees every enemy corps: at the hardest difficulty or without scouting.
bool MindentLat(const KampanyAllapot& k) { return k.Nehezseg == 3 || k.Felderites == 0; }
bool Ismert(const KampanyAllapot& k, const Hadtest& m) { return MindentLat(k) || m.Felderitettseg > 0; }

// Known field strength of the other side near a hex; garrisons are the siege's business.
long long TaboriEllensegKornyeken(const KampanyAllapot& k, int s, Hex p) {
  const int e = MasOldal(s);
  long long ero = 0;
  for (int d = -1; d < 6; ++d) {
    const Hex n = d < 0 ? p : Neighbour(p, d);
    if (!k.InsideMap(n)) continue;
    for (int h : HexHadtestLista(k, e, n, true)) {
      const Hadtest& ht = k.HT(e, h);
      if (ht.Helyorseg == 1 || !Ismert(k, ht)) continue;
      ero += Harcero(ht);
    }
  }
  return ero;
}

// The side's own strength within a few hexes of p, counting corps that go there or stand there.
long long SajatKozelben(const KampanyAllapot& k, int s, Hex p, int tav) {
  long long ero = 0;
  for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
    const Hadtest& ht = k.HT(s, h);
    if (!Tabori(ht) || HexTavolsag({ht.X, ht.Y}, p) > tav) continue;
    ero += Harcero(ht);
  }
  return ero;
}

// Per city, for one planning pass: the strength it needs, the strength already sent to it
// and the known enemy field strength around it.
struct CelTabla {
  std::vector<long long> igeny, kiosztott, ell;
  int ellenLegnagyobb = 0;  // the other side's largest corps strength
};

struct Jelolt {
  long long pont = 0;
  int varos = 0;
  int misszio = kMisszioNincs;
};

// How much corps h wants city v, given the strength already sent there.
Jelolt CelPont(const KampanyAllapot& k, int s, const Hadtest& h, int v, const CelTabla& t) {
  const auto i = static_cast<std::size_t>(v);
  const long long kiosztott = t.kiosztott[i], igeny = t.igeny[i], ell = t.ell[i];
  const Varos& c = k.Varosok[v];
  const int e = MasOldal(s);
  const Hex hely{h.X, h.Y}, cel{c.X, c.Y};
  const long long sajat = Harcero(h) + kiosztott;
  Jelolt j{0, v, kMisszioNincs};
  if (c.Tulajdonos != e) return j;  // own, or out of this campaign's play
  if (h.GepiErtek[kGTiltott] == v && h.GepiErtek[kGTiltasIdo] > 0) return j;
  if (ell * 2 > sajat * 3) return j;  // far too strong: gather first, elsewhere
  long long alap = Ertek(c);
  long long kell = ell * 11 / 10;
  if (c.VarosTipus == kVarosTipusErod) {
    const bool rohamozhato = c.Fal < 2 || HelyorsegEmberei(k, e, c) < 301;
    if (h.Gyalogsag <= 1000) return j;
    alap = alap * 6 / 5;
    // Without siege guns it is a blockade until the recruits bring them (the side's siege
    // corps draws siege guns from the cities near it).
    if (h.OstromAgyu == 0 && !rohamozhato) alap /= 3;
    j.misszio = kMisszioOstrom;
    // The garrison does not come out to fight a siege; only the storm needs more men than it has.
    if (h.Gyalogsag < HelyorsegEmberei(k, e, c)) alap /= 2;
  } else {
    j.misszio = kMisszioFoglalas;
  }
  // Short of the strength needed the worth falls with the cube of the shortfall.
  if (kell > 0 && sajat < kell) alap = alap * sajat / kell * sajat / kell * sajat / kell;
  if (kiosztott >= igeny && kiosztott > 0) alap /= 4;
  // Value falls with the cube of the turns of marching: near gains first, the sweep of the
  // towns around an army before a far capital.
  const int lepes = std::max(20, h.MaxMozgaspont);
  const long long fordulok100 = 100LL * Estimate(k, hely, cel) / lepes;
  j.pont = alap * 1000000 / ((100 + fordulok100) * (100 + fordulok100) * (100 + fordulok100) / 100);
  // A corps keeps its target unless another is worth twice as much: turning round wastes marches.
  if (h.GepiErtek[kGCelVaros] == v && h.GepiErtek[kGCelX] >= 0) j.pont *= 2;
  return j;
}

// The strength an enemy city needs sent to it.
long long Igeny(const KampanyAllapot& k, int s, int v, long long ell) {
  const Varos& c = k.Varosok[v];
  const int e = MasOldal(s);
  if (c.Tulajdonos != e) return 0;
  long long gar = 0;
  if (c.VarosTipus == kVarosTipusErod && c.HelyorsegHadtest >= 1 && c.HelyorsegHadtest <= k.Oldal[e].HadtestSzam) {
    gar = Harcero(k.HT(e, c.HelyorsegHadtest));
  }
  return ell * 3 / 2 + gar + 300;
}

bool Pihen(const Hadtest& h) { return h.Ellatmany < 30 || h.Moral < 35 || h.Keszenlet < 25; }
bool Kipihente(const Hadtest& h) { return h.Ellatmany >= 55 && h.Moral >= 55 && h.Keszenlet >= 50; }

// Whether corps c can walk up to the enemy in hex q and still attack it this turn. A quarry
// that keeps a step ahead is not worth the turns of a chase: the corps' own plan is.
bool UtolerhetoMost(const KampanyAllapot& k, int s, int c, Hex q) {
  const Hadtest& h = k.HT(s, c);
  const LepesKornyezet lk{.Oldal = s, .Ellenseg = MasOldal(s), .Hadtest = c, .EllensegbeLephet = true};
  KeresesiTerulet terulet(nullptr);
  return FindPath(k, lk, {h.X, h.Y}, q, h.Mozgaspont, terulet).Koltseg() + kTamadasKoltseg <= h.Mozgaspont;
}

// A pursuit of a weak enemy corps within this turn's reach; 0 when none.
int Uldozendo(const KampanyAllapot& k, int s, int c) {
  const Hadtest& h = k.HT(s, c);
  const int e = MasOldal(s);
  int legjobb = 0;
  long long legjobbEro = 0;
  for (int j = 1; j <= k.Oldal[e].HadtestSzam; ++j) {
    const Hadtest& m = k.HT(e, j);
    if (!Tabori(m) || !Ismert(k, m)) continue;
    if (Estimate(k, {h.X, h.Y}, {m.X, m.Y}) > h.Mozgaspont) continue;
    const long long ero = HexTuzero(k, e, {m.X, m.Y}, MindentLat(k));
    if (ero * 2 >= Harcero(h) || HexVarosa(k, {m.X, m.Y}) > 0) continue;
    if (k.Nehezseg >= 2 && !VarosElhagyhato(k, s, c, {m.X, m.Y})) continue;
    if (ero > legjobbEro && (k.Nehezseg == 1 || UtolerhetoMost(k, s, c, {m.X, m.Y}))) {
      legjobb = j;
      legjobbEro = ero;
    }
  }
  return legjobb;
}

// The target a corps picks among all cities; kiosztott holds what others already took.
Jelolt LegjobbCel(const KampanyAllapot& k, int s, const Hadtest& h, const CelTabla& t) {
  Jelolt legjobb;
  for (int v = 1; v <= kVarosSzam; ++v) {
    const Jelolt j = CelPont(k, s, h, v, t);
    if (j.misszio != kMisszioNincs && j.pont > legjobb.pont) legjobb = j;
  }
  return legjobb;
}

// A tired corps goes to the nearest own city and rests there.
void Pihenteto(KampanyAllapot& k, int s, Hadtest& h) {
  h.GepiErtek[kGSzerep] = kSzerepKimelt;
  const Hex hely{h.X, h.Y};
  const int itt = HexVarosa(k, hely);
  const int v = itt > 0 && k.Varosok[itt].Tulajdonos == s ? itt : LegkozelebbiVaros(k, s, hely);
  // A city within a turn's march is worth the walk; otherwise the corps rests where it is.
  if (v > 0 && Estimate(k, hely, {k.Varosok[v].X, k.Varosok[v].Y}) <= std::max(20, h.MaxMozgaspont)) {
    CelBeallit(k, h, v, kMisszioVedelem);
  } else {
    CelTorles(h);
  }
}

// The largest corps strength of a side (HexTuzero of each corps' hex).
int LegnagyobbEro(const KampanyAllapot& k, int t) {
  int m = 0;
  for (int h = 1; h <= k.Oldal[t].HadtestSzam; ++h) {
    const Hadtest& ht = k.HT(t, h);
    if (ht.EzredSzam > 0) m = std::max(m, HexTuzero(k, t, {ht.X, ht.Y}, true));
  }
  return m;
}

// A small corps goes to the nearest much stronger field corps within a turn and a half's march.
bool Csatlakozas(KampanyAllapot& k, int s, int c, int ellenLegnagyobb) {
  Hadtest& h = k.HT(s, c);
  if (k.Nehezseg == 1) return false;
  const Hex hely{h.X, h.Y};
  int legjobb = 0;
  // Siege guns of their own go to the siege, however far.
  const int ostrom = GepiOstromHadtest(k, s);
  if (h.CsakTuzer && h.OstromAgyu > 0 && ostrom > 0 && ostrom != c && k.HT(s, ostrom).EzredSzam + h.EzredSzam <= kEzredFelvetelHatar) {
    legjobb = ostrom;
  } else {
    if (Harcero(h) * 4 >= ellenLegnagyobb) return false;
    const int tav = 3 * std::max(20, h.MaxMozgaspont) / 2;
    int legjobbTav = tav + 1;
    for (int b = 1; b <= k.Oldal[s].HadtestSzam; ++b) {
      const Hadtest& m = k.HT(s, b);
      if (b == c || !Tabori(m) || Harcero(m) < 3 * Harcero(h) || m.GepiErtek[kGSzerep] == kSzerepKimelt ||
          m.EzredSzam + h.EzredSzam > kEzredFelvetelHatar) {
        continue;
      }
      const int t = Estimate(k, hely, {m.X, m.Y});
      if (t < legjobbTav) {
        legjobb = b;
        legjobbTav = t;
      }
    }
  }
  if (legjobb == 0) return false;
  const Hadtest& m = k.HT(s, legjobb);
  h.GepiErtek[kGCelX] = m.X;
  h.GepiErtek[kGCelY] = m.Y;
  h.GepiErtek[kGCelVaros] = 0;
  h.GepiErtek[kGAllapot] = kMisszioCsatlakozas;
  h.GepiErtek[kGCsatlakozik] = m.Tabornok;
  return true;
}

// Rest comes before any task; true when the corps rests.
bool Pihenes(KampanyAllapot& k, int s, int c) {
  Hadtest& h = k.HT(s, c);
  // Two turns without a step or a fight: the target is out of reach (a river, a pass), and
  // the corps leaves it alone for a while.
  if (h.GepiErtek[kGElakadt] >= 2) {
    h.GepiErtek[kGElakadt] = 0;
    h.GepiErtek[kGTiltott] = h.GepiErtek[kGCelVaros];
    h.GepiErtek[kGTiltasIdo] = 4;
    if (h.GepiErtek[kGSzerep] == kSzerepUldozo) h.GepiErtek[kGSzerep] = kSzerepRendes;
    CelTorles(h);
  }
  if (h.GepiErtek[kGSzerep] == kSzerepKimelt) {
    if (!Kipihente(h)) {
      Pihenteto(k, s, h);
      return true;
    }
    h.GepiErtek[kGSzerep] = kSzerepRendes;
    CelTorles(h);
  } else if (Pihen(h)) {
    Pihenteto(k, s, h);
    return true;
  }
  return false;
}

// A pursuit goes on or starts; true when the corps pursues.
bool Uldozes(KampanyAllapot& k, int s, int c) {
  Hadtest& h = k.HT(s, c);
  const int e = MasOldal(s);
  if (h.GepiErtek[kGSzerep] == kSzerepUldozo) {
    // A pursuit lasts while the quarry stays weak and within a turn's march.
    const int m = h.GepiErtek[kGUldozott];
    if (m >= 1 && m <= k.Oldal[e].HadtestSzam && Tabori(k.HT(e, m))) {
      const Hex q{k.HT(e, m).X, k.HT(e, m).Y};
      if (HexTuzero(k, e, q, true) * 2 < Harcero(h) && Estimate(k, {h.X, h.Y}, q) <= std::max(20, h.MaxMozgaspont) &&
          (k.Nehezseg == 1 || (VarosElhagyhato(k, s, c, q) && UtolerhetoMost(k, s, c, q)))) {
        return true;
      }
    }
    h.GepiErtek[kGSzerep] = kSzerepRendes;
    h.GepiErtek[kGUldozott] = 0;
  }
  if (const int m = Uldozendo(k, s, c)) {
    h.GepiErtek[kGSzerep] = kSzerepUldozo;
    h.GepiErtek[kGUldozott] = m;
    return true;
  }
  if (h.GepiErtek[kGSzerep] == 0) h.GepiErtek[kGSzerep] = kSzerepRendes;
  return false;
}

bool PihenesVagyUldozes(KampanyAllapot& k, int s, int c) { return Pihenes(k, s, c) || Uldozes(k, s, c); }

// The enemy town a corps walks into before anything else: one within kFoglalasMenetek
// marches that is not yet anybody's target, that nobody holds or stands beside (at the
// hardest difficulty: where the enemy near it is less than half the corps), the most
// valuable for the marches; 0 when none. Towns left empty are the cheapest points there
// are, and an enemy that spreads out to take towns leaves its own behind.
int UresVaros(const KampanyAllapot& k, int s, const Hadtest& h, const CelTabla& t) {
  const int e = MasOldal(s);
  const Hex hely{h.X, h.Y};
  const int menet = std::max(20, h.MaxMozgaspont);
  int legjobb = 0;
  long long legjobbPont = 0;
  for (int v = 1; v <= kVarosSzam; ++v) {
    const Varos& c = k.Varosok[v];
    const auto i = static_cast<std::size_t>(v);
    if (c.Tulajdonos != e || c.VarosTipus == kVarosTipusErod || t.kiosztott[i] > 0) continue;
    if (h.GepiErtek[kGTiltott] == v && h.GepiErtek[kGTiltasIdo] > 0) continue;
    const Hex p{c.X, c.Y};
    if (k.Nehezseg == 3 ? t.ell[i] * 2 >= Harcero(h) : (t.ell[i] > 0 || HadtestAHexben(k, e, p))) continue;
    const int tav = Estimate(k, hely, p);
    if (tav > kFoglalasMenetek * menet) continue;
    const long long pont = Ertek(c) * 100 / (100 + 100LL * tav / menet);
    if (pont > legjobbPont) {
      legjobb = v;
      legjobbPont = pont;
    }
  }
  return legjobb;
}

// An attacking target for a corps no city needs for its defence. A free enemy town near
// comes first: at the hardest difficulty for every corps, at the middle one for the small
// corps that would otherwise join an army.
void TamadoCel(KampanyAllapot& k, int s, int c, CelTabla& t) {
  Hadtest& h = k.HT(s, c);
  if (k.Nehezseg == 3 || (k.Nehezseg == 2 && Harcero(h) * 4 < t.ellenLegnagyobb)) {
    if (const int v = UresVaros(k, s, h, t)) {
      CelBeallit(k, h, v, kMisszioFoglalas);
      t.kiosztott[static_cast<std::size_t>(v)] += Harcero(h);
      return;
    }
  }
  if (Csatlakozas(k, s, c, t.ellenLegnagyobb)) return;
  const Jelolt cel = LegjobbCel(k, s, h, t);
  if (cel.misszio == kMisszioNincs) {
    CelTorles(h);
    h.GepiErtek[kGAllapot] = kMisszioGyules;
    return;
  }
  CelBeallit(k, h, cel.varos, cel.misszio);
  t.kiosztott[static_cast<std::size_t>(cel.varos)] += Harcero(h);
}

CelTabla CelTablaKeszit(const KampanyAllapot& k, int s) {
  CelTabla t;
  t.igeny.assign(kVarosSzam + 1, 0);
  t.kiosztott.assign(kVarosSzam + 1, 0);
  t.ell.assign(kVarosSzam + 1, 0);
  t.ellenLegnagyobb = LegnagyobbEro(k, MasOldal(s));
  for (int v = 1; v <= kVarosSzam; ++v) {
    const auto i = static_cast<std::size_t>(v);
    const Varos& c = k.Varosok[v];
    if (c.Tulajdonos != MasOldal(s)) continue;
    t.ell[i] = TaboriEllensegKornyeken(k, s, {c.X, c.Y});
    t.igeny[i] = Igeny(k, s, v, t.ell[i]);
  }
  return t;
}

// Corps h holds own city v; a pursuit ends.
void Orseg(KampanyAllapot& k, Hadtest& h, int v) {
  h.GepiErtek[kGSzerep] = kSzerepRendes;
  h.GepiErtek[kGUldozott] = 0;
  CelBeallit(k, h, v, kMisszioVedelem);
}

// A threatened own city keeps the field corps that stand in it until the threatening enemy
// is matched. Armies are not called back from afar: against a passive or a feinting enemy
// that loses more marches than it saves cities.
void VedelemKiosztas(KampanyAllapot& k, int s, std::vector<int>& szabad) {
  const int e = MasOldal(s);
  std::vector<int> varosok;
  for (int v = 1; v <= kVarosSzam; ++v) {
    const Varos& c = k.Varosok[v];
    const int t = c.GepiVeszelyHadtest;
    if (c.Tulajdonos != s || c.GepiVeszely < kVeszelyVedelem || t < 1 || t > k.Oldal[e].HadtestSzam) continue;
    // Only an enemy within a turn's march of the city counts.
    const Hadtest& m = k.HT(e, t);
    if (Estimate(k, {m.X, m.Y}, {c.X, c.Y}) <= std::max(20, m.MaxMozgaspont)) varosok.push_back(v);
  }
  for (int v : varosok) {
    const Varos& c = k.Varosok[v];
    const Hex p{c.X, c.Y};
    long long kell = Harcero(k.HT(e, c.GepiVeszelyHadtest)) * 6 / 5;
    std::vector<int> ittlevok;
    for (int h : HexHadtestLista(k, s, p, true)) {
      if (std::find(szabad.begin(), szabad.end(), h) == szabad.end()) kell -= Harcero(k.HT(s, h));  // garrisons
      else ittlevok.push_back(h);
    }
    // Corps already holding the city stay first.
    std::stable_partition(ittlevok.begin(), ittlevok.end(), [&](int h) { return k.HT(s, h).GepiErtek[kGCelVaros] == v; });
    for (int h : ittlevok) {
      if (kell <= 0) break;
      Orseg(k, k.HT(s, h), v);
      kell -= Harcero(k.HT(s, h));
      szabad.erase(std::find(szabad.begin(), szabad.end(), h));
    }
  }
}

// A free general of the same nation as the one leading corps h, by a score; 0 when none.
template <typename Pont>
int SzabadTabornok(const KampanyAllapot& k, int s, const Hadtest& h, Pont pont) {
  const Tabornok* vezer = HadtestVezere(k, s, h);
  if (vezer == nullptr) return 0;
  int legjobb = 0, legjobbPont = 0;
  const OldalAllapot& o = k.Oldal[s];
  for (int t = 1; t <= o.TabornokSzam; ++t) {
    const Tabornok& g = o.Tabornokok[t];
    if (!TabornokSzabad(g) || g.Nemzetiseg != vezer->Nemzetiseg) continue;
    const int p = pont(g);
    if (p > legjobbPont) {
      legjobb = t;
      legjobbPont = p;
    }
  }
  return legjobb;
}

int Kepesseg(const Tabornok& t) { return t.Tamadas + t.Vedekezes + t.Kezdemenyezes; }

bool Ujracsoportosithato(const Hadtest& h) {
  return Tabori(h) && h.Gyalogsag >= 1000 && h.Keszenlet >= 80 && h.GepiErtek[kGVeszely] <= 80;
}

// The path of corps c to a free hex, searched as it would walk.
Utvonal TervezettUt(Jatek& j, int s, int c, Hex honnan, Hex cel) {
  const LepesKornyezet menet{.Oldal = s, .Ellenseg = MasOldal(s), .Hadtest = c};
  KeresesiTerulet terulet(j.kepernyo);
  Utvonal ut = FindPath(j.k, menet, honnan, cel, kTervKorlat, terulet);
  if (ut.Koltseg() >= kNincsUt) ut = FindPath(j.k, menet, honnan, cel, 1000, terulet);
  return ut;
}

// Where a corps stops this turn on its path: within its movement points, next to the
// first enemy it meets, and short of a target it is not yet strong enough for.
Hex Megallohely(Jatek& j, int s, int c, const Utvonal& ut, Hex cel, bool varakozik) {
  KampanyAllapot& k = j.k;
  const Hadtest& h = k.HT(s, c);
  const LepesKornyezet menet{.Oldal = s, .Ellenseg = MasOldal(s), .Hadtest = c};
  Hex pos{h.X, h.Y}, megall = pos;
  int koltseg = 0;
  for (int i = 1; i <= 100; ++i) {
    const int d = ut.Irany(i);
    if (d > 5) break;
    const Hex n = Neighbour(pos, d);
    koltseg += MoveCost(k, menet, pos, n);
    if (koltseg > h.Mozgaspont) break;
    if (varakozik && HexTavolsag(n, cel) < 3) break;
    pos = n;
    megall = pos;
    if (EllensegSzomszedos(k, s, pos)) break;
  }
  return megall;
}

// Every regiment of corps c goes over to corps b in the same hex; the empty corps is
// dissolved at the end of the turn.
void Beolvad(Jatek& j, int s, int c, int b) {
  KampanyAllapot& k = j.k;
  HadtestFrissit(j, s, c);
  if (!k.HT(s, c).Parancsok[kPAtadas]) return;
  for (int i = k.HT(s, c).EzredSzam; i >= 1; --i) {
    UtasitasVegrehajt(j, {kAthelyezes, 0, 0, s, b, k.HT(s, c).EzredLista[i]});
  }
  CelTorles(k.HT(s, c));
}

// A corps at its target: storms, bombards, holds or rests there.
void Erkezes(Jatek& j, int s, int c) {
  KampanyAllapot& k = j.k;
  Hadtest& h = k.HT(s, c);
  const Hex p{h.X, h.Y};
  const int v = HexVarosa(k, p);
  if (v == 0) {
    CelTorles(h);
    return;
  }
  const Varos& varos = k.Varosok[v];
  if (varos.Tulajdonos == MasOldal(s)) {
    h.GepiErtek[kGAllapot] = kMisszioOstrom;
    if (GepiTamadas(j, s, c, -1)) return;
    GepiAlakzat(j, s, c, kOstromAlakzat);
    if (k.HT(s, c).Parancsok[kPAgyuzas]) UtasitasVegrehajt(j, {kAgyuzas, p.x, p.y, s, c, 0});
    return;
  }
  if (h.GepiErtek[kGSzerep] == kSzerepKimelt) {
    if (!EllensegSzomszedos(k, s, p)) GepiAlakzat(j, s, c, kPihenoAlakzat);
    return;
  }
  if (varos.GepiVeszely >= kVeszelyVedelem) {
    if (GepiTamadas(j, s, c, varos.GepiVeszelyIrany)) return;
    GepiAlakzat(j, s, c, kVedoAlakzat);
    const Hadtest& most = k.HT(s, c);
    if (most.Parancs == kNincsParancs && most.Parancsok[kPSancolas] && varos.GepiVeszely >= 80) {
      UtasitasVegrehajt(j, {kSancolas, p.x, p.y, s, c, 0});
    }
    return;
  }
  CelTorles(h);
}

}  // namespace

// Moves the infantry regiments of corps c into garrison g while they fit in the room;
// regiments bigger than 2600 men are split first when the room is small.
void GyalogsagAtadasHelyorsegbe(Jatek& j, int s, int c, int g, int hely) {
  KampanyAllapot& k = j.k;
  if (hely < 4000) {
    const Hadtest& h = k.HT(s, c);
    std::vector<int> nagyok;
    for (int i = 1; i <= h.EzredSzam; ++i) {
      const Ezred& r = k.EZ(s, h.EzredLista[i]);
      if (r.Fegyvernem == kGyalog && r.Tipus != kTipusNepfelkeles && r.Letszam > 2600) nagyok.push_back(h.EzredLista[i]);
    }
    for (int r : nagyok) {
      if (k.HT(s, c).EzredSzam < kEzredFelvetelHatar) UtasitasVegrehajt(j, {kKetteosztas, 0, 0, s, c, r});
    }
  }
  // The smallest regiments go first, so the room is filled without emptying the corps.
  for (int kor = 0; kor < kEzredFelvetelHatar && hely > 0; ++kor) {
    const Hadtest& h = k.HT(s, c);
    int valasztott = 0, legkisebb = hely + 1;
    for (int i = 1; i <= h.EzredSzam; ++i) {
      const Ezred& r = k.EZ(s, h.EzredLista[i]);
      if (r.Fegyvernem != kGyalog || r.Tipus == kTipusNepfelkeles || r.Letszam >= legkisebb) continue;
      valasztott = h.EzredLista[i];
      legkisebb = r.Letszam;
    }
    if (valasztott == 0 || k.HT(s, g).EzredSzam >= kEzredFelvetelHatar || k.HT(s, c).EzredSzam <= 1) break;
    UtasitasVegrehajt(j, {kAthelyezes, 0, 0, s, g, valasztott});
    if (k.EZ(s, valasztott).Hadtest != g) break;  // refused
    hely -= legkisebb;
  }
}

void CelBeallit(KampanyAllapot& k, Hadtest& h, int varos, int misszio) {
  const Varos& v = k.Varosok[varos];
  h.GepiErtek[kGCelX] = v.X;
  h.GepiErtek[kGCelY] = v.Y;
  h.GepiErtek[kGCelVaros] = varos;
  h.GepiErtek[kGAllapot] = misszio;
}

void CelTorles(Hadtest& h) {
  h.GepiErtek[kGCelX] = -1;
  h.GepiErtek[kGCelVaros] = 0;
  h.GepiErtek[kGAllapot] = kMisszioNincs;
}

int VezerHadtest(const KampanyAllapot& k, int s, int tabornok) {
  if (tabornok < 1 || tabornok > k.Oldal[s].TabornokSzam) return 0;
  const int h = k.TB(s, tabornok).Hadtest;
  return h >= 1 && h <= k.Oldal[s].HadtestSzam && k.HT(s, h).Tabornok == tabornok ? h : 0;
}

std::vector<int> HadtestVezerek(const KampanyAllapot& k, int s) {
  std::vector<int> v;
  for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) v.push_back(k.HT(s, h).Tabornok);
  return v;
}

long long Harcero(const Hadtest& h) { return static_cast<long long>(h.Osszutoero) * std::max(h.Moral, 10) / 100; }

bool EllensegKozelben(const KampanyAllapot& k, int s, Hex p, int tav) {
  const int e = MasOldal(s);
  for (int h = 1; h <= k.Oldal[e].HadtestSzam; ++h) {
    const Hadtest& m = k.HT(e, h);
    if (Tabori(m) && Ismert(k, m) && Estimate(k, p, {m.X, m.Y}) <= tav) return true;
  }
  return false;
}

bool VarosElhagyhato(const KampanyAllapot& k, int s, int c, Hex kiveve) {
  const Hadtest& h = k.HT(s, c);
  const Hex p{h.X, h.Y};
  const int v = HexVarosa(k, p);
  if (v == 0 || k.Varosok[v].Tulajdonos != s) return true;
  for (int b : HexHadtestLista(k, s, p, true)) {
    if (b != c && k.HT(s, b).EzredSzam > 0) return true;
  }
  const int e = MasOldal(s);
  for (int m = 1; m <= k.Oldal[e].HadtestSzam; ++m) {
    const Hadtest& ht = k.HT(e, m);
    const Hex q{ht.X, ht.Y};
    if (!Tabori(ht) || !Ismert(k, ht) || q == kiveve) continue;
    if (Estimate(k, q, p) <= std::max(20, ht.MaxMozgaspont)) return false;
  }
  return true;
}

bool EllensegSzomszedos(const KampanyAllapot& k, int s, Hex p) {
  for (int d = 0; d < 6; ++d) {
    const Hex n = Neighbour(p, d);
    if (k.InsideMap(n) && HadtestAHexben(k, MasOldal(s), n)) return true;
  }
  return false;
}

GepiHelyzet HelyzetFelmeres(Jatek& j, int s) {
  KampanyAllapot& k = j.k;
  GepiHelyzet g;
  g.oldal = s;
  for (int t = 1; t <= 2; ++t) {
    for (int h = 1; h <= k.Oldal[t].HadtestSzam; ++h) {
      if (k.HT(t, h).EzredSzam > 0) g.ero[t] += Harcero(k.HT(t, h));
    }
    g.legnagyobb[t] = LegnagyobbEro(k, t);
  }
  GepiVarosVeszely(j, s);
  // A corps' own threat words are read only by the regrouping test: they are refreshed for
  // the corps that pass its other conditions.
  for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
    const Hadtest& ht = k.HT(s, h);
    if (Tabori(ht) && ht.Gyalogsag >= 1000 && ht.Keszenlet >= 80) HadtestVeszely(j, s, h);
  }
  // A target whose city changed hands since it was chosen is dropped.
  for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
    Hadtest& ht = k.HT(s, h);
    const int v = ht.GepiErtek[kGCelVaros];
    if (v >= 1 && v <= kVarosSzam) {
      const Varos& c = k.Varosok[v];
      ht.GepiErtek[kGCelX] = c.X;  // a load keeps only the last digit of the column
      ht.GepiErtek[kGCelY] = c.Y;
      const int m = ht.GepiErtek[kGAllapot];
      if (m == kMisszioVedelem ? c.Tulajdonos != s : c.Tulajdonos != MasOldal(s)) CelTorles(ht);
    } else if (ht.GepiErtek[kGCelX] >= 0 && ht.GepiErtek[kGSzerep] != kSzerepUldozo) {
      if (!k.InsideMap({ht.GepiErtek[kGCelX], ht.GepiErtek[kGCelY]})) CelTorles(ht);
    }
  }
  return g;
}

void CelKiosztas(Jatek& j, const GepiHelyzet& g) {
  KampanyAllapot& k = j.k;
  const int s = g.oldal;
  // Rest first, then the cities' defence, then pursuits; the rest go for targets.
  std::vector<int> jelolt, szabad;
  for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
    if (Tabori(k.HT(s, h)) && !Pihenes(k, s, h)) jelolt.push_back(h);
  }
  VedelemKiosztas(k, s, jelolt);
  for (int h : jelolt) {
    if (!Uldozes(k, s, h)) szabad.push_back(h);
  }
  CelTabla t = CelTablaKeszit(k, s);
  // The strongest corps choose first.
  std::stable_sort(szabad.begin(), szabad.end(), [&](int a, int b) { return Harcero(k.HT(s, a)) > Harcero(k.HT(s, b)); });
  for (int h : szabad) TamadoCel(k, s, h, t);
}

void CelKereses(Jatek& j, int s, int c) {
  KampanyAllapot& k = j.k;
  if (PihenesVagyUldozes(k, s, c)) return;
  CelTabla t = CelTablaKeszit(k, s);
  for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
    const Hadtest& ht = k.HT(s, h);
    const int v = ht.GepiErtek[kGCelVaros];
    if (h != c && Tabori(ht) && v >= 1 && v <= kVarosSzam) t.kiosztott[static_cast<std::size_t>(v)] += Harcero(ht);
  }
  TamadoCel(k, s, c, t);
}

void Ujracsoportositas(Jatek& j, const GepiHelyzet& g) {
  KampanyAllapot& k = j.k;
  const int s = g.oldal;
  const long long kicsi = g.legnagyobb[MasOldal(s)] / 5;
  for (int vezer : HadtestVezerek(k, s)) {
    const int c = VezerHadtest(k, s, vezer);
    if (c == 0) continue;
    const Hadtest& h = k.HT(s, c);
    if (!Tabori(h) || !(h.CsakTuzer || Harcero(h) < kicsi) || h.GepiErtek[kGAllapot] == kMisszioOstrom) continue;
    // The small corps joins the strongest other field corps of its hex that has room.
    int cel = 0;
    for (int b : HexHadtestLista(k, s, {h.X, h.Y}, true)) {
      const Hadtest& m = k.HT(s, b);
      if (b == c || !Tabori(m) || m.EzredSzam + h.EzredSzam > kEzredFelvetelHatar || m.Osszutoero < h.Osszutoero) continue;
      if (cel == 0 || m.Osszutoero > k.HT(s, cel).Osszutoero) cel = b;
    }
    if (cel == 0 || !h.Parancsok[kPAtadas]) continue;
    for (int i = k.HT(s, c).EzredSzam; i >= 1; --i) {
      UtasitasVegrehajt(j, {kAthelyezes, 0, 0, s, cel, k.HT(s, c).EzredLista[i]});
    }
  }
  // Field corps standing in an own fortress top up a thin garrison.
  for (int vezer : HadtestVezerek(k, s)) {
    const int c = VezerHadtest(k, s, vezer);
    if (c == 0) continue;
    const Hadtest& h = k.HT(s, c);
    const int v = HexVarosa(k, {h.X, h.Y});
    if (!Tabori(h) || v == 0) continue;
    const Varos& varos = k.Varosok[v];
    const int gh = varos.HelyorsegHadtest;
    if (varos.Tulajdonos != s || varos.VarosTipus != kVarosTipusErod || gh < 1 || gh > k.Oldal[s].HadtestSzam) continue;
    const Hadtest& gar = k.HT(s, gh);
    const int hely = varos.Ferohely - gar.Lovassag - gar.Gyalogsag;
    if (gar.Gyalogsag >= varos.Ferohely / 3 || hely < varos.Ferohely / 5 || h.Gyalogsag < 2 * hely) continue;
    GyalogsagAtadasHelyorsegbe(j, s, c, gh, hely);
  }
}

void Ketteosztasok(Jatek& j, const GepiHelyzet& g) {
  KampanyAllapot& k = j.k;
  const int s = g.oldal;
  const long long masik = g.legnagyobb[MasOldal(s)];
  for (int c = 1; c <= k.Oldal[s].HadtestSzam; ++c) {
    const Hadtest& h = k.HT(s, c);
    if (!Ujracsoportosithato(h)) continue;
    if (h.Osszutoero <= (Veletlen(k, 6) + 16) * masik / 10) continue;
    const int general = SzabadTabornok(k, s, h, [](const Tabornok& t) { return Kepesseg(t); });
    if (general == 0 || !h.Parancsok[kPUjHadtest]) return;
    const Hex p{h.X, h.Y};
    UtasitasVegrehajt(j, {kUjHadtest, p.x, p.y, s, 0, general});
    const int uj = k.Oldal[s].HadtestSzam;
    if (uj == c || k.HT(s, uj).Tabornok != general) return;
    // Every second regiment from the end goes, so both corps keep every arm.
    std::vector<int> atmegy;
    const Hadtest& regi = k.HT(s, c);
    for (int i = regi.EzredSzam; i >= 1; i -= 2) atmegy.push_back(regi.EzredLista[i]);
    for (int r : atmegy) UtasitasVegrehajt(j, {kAthelyezes, p.x, p.y, s, uj, r});
    if (k.HT(s, uj).EzredSzam == 0) {
      UtasitasVegrehajt(j, {kFeloszlatas, p.x, p.y, s, uj, 0});
    } else {
      k.HT(s, uj).GepiErtek[kGSzerep] = kSzerepRendes;
    }
    return;
  }
}

void TabornokCserek(Jatek& j, int s) {
  KampanyAllapot& k = j.k;
  for (int c = 1; c <= k.Oldal[s].HadtestSzam; ++c) {
    const Hadtest& h = k.HT(s, c);
    const Tabornok* vezer = HadtestVezere(k, s, h);
    if (vezer == nullptr || h.Osszutoero > 99 || Kepesseg(*vezer) < 16) continue;
    const int uj = SzabadTabornok(k, s, h, [&](const Tabornok& t) { return Kepesseg(t) < 16 ? 100 - Kepesseg(t) : 0; });
    if (uj > 0) UtasitasVegrehajt(j, {kTabornokCsere, h.X, h.Y, s, c, uj});
  }
  for (int c = 1; c <= k.Oldal[s].HadtestSzam; ++c) {
    const Hadtest& h = k.HT(s, c);
    const Tabornok* vezer = HadtestVezere(k, s, h);
    if (vezer == nullptr || h.Osszutoero < 301) continue;
    const int sajat = Kepesseg(*vezer);
    const bool gyenge = (k.Nehezseg == 3 && sajat < 15) || (sajat <= 8 && k.Oldal[s].TabornokSzam >= h.Tabornok);
    if (!gyenge) continue;
    const int uj = SzabadTabornok(k, s, h, [&](const Tabornok& t) { return Kepesseg(t) > sajat ? Kepesseg(t) : 0; });
    if (uj > 0) UtasitasVegrehajt(j, {kTabornokCsere, h.X, h.Y, s, c, uj});
  }
}

void Menetel(Jatek& j, int s, int c) {
  KampanyAllapot& k = j.k;
  const int e = MasOldal(s);
  const int vezer = k.HT(s, c).Tabornok;
  const Hadtest& h = k.HT(s, c);
  if (!Tabori(h)) return;
  Hex cel{h.GepiErtek[kGCelX], h.GepiErtek[kGCelY]};
  if (h.GepiErtek[kGSzerep] == kSzerepUldozo) {
    const int m = h.GepiErtek[kGUldozott];
    if (m < 1 || m > k.Oldal[e].HadtestSzam || !Tabori(k.HT(e, m))) {
      Hadtest& ht = k.HT(s, c);
      ht.GepiErtek[kGUldozott] = 0;
      ht.GepiErtek[kGSzerep] = kSzerepRendes;
      CelKereses(j, s, c);
      cel = {ht.GepiErtek[kGCelX], ht.GepiErtek[kGCelY]};
    } else {
      cel = {k.HT(e, m).X, k.HT(e, m).Y};
    }
  }
  if (h.GepiErtek[kGAllapot] == kMisszioCsatlakozas) {
    const int b = VezerHadtest(k, s, h.GepiErtek[kGCsatlakozik]);
    if (b == 0 || b == c || !Tabori(k.HT(s, b))) {
      CelTorles(k.HT(s, c));
      return;
    }
    cel = {k.HT(s, b).X, k.HT(s, b).Y};
    if (cel == Hex{h.X, h.Y}) {
      Beolvad(j, s, c, b);
      return;
    }
  }
  if (cel.x < 0 || !k.InsideMap(cel)) {
    CelTorles(k.HT(s, c));
    if (EllensegSzomszedos(k, s, {h.X, h.Y})) GepiTamadas(j, s, c, -1);
    else if (h.GepiErtek[kGSzerep] == kSzerepKimelt) GepiAlakzat(j, s, c, kPihenoAlakzat);
    return;
  }
  const Hex hely{h.X, h.Y};
  if (hely == cel) {
    Erkezes(j, s, c);
    return;
  }

  // Against an enemy standing on the target the march goes to the nearest free hex beside
  // it: a path may not lead through enemy corps.
  Hex menetCel = cel;
  if (TaboriHadtestAll(k, e, cel)) {
    if (DirectionTo(hely, cel) != kNincsIrany) {
      menetCel = hely;
    } else {
      int legjobb = 999;
      for (int d = 0; d < 6; ++d) {
        const Hex n = Neighbour(cel, d);
        if (!k.InsideMap(n) || HadtestAHexben(k, e, n)) continue;
        const int est = Estimate(k, hely, n);
        if (est < legjobb) {
          legjobb = est;
          menetCel = n;
        }
      }
    }
  }
  if (menetCel == cel && TaboriHadtestAll(k, e, cel)) {
    CelTorles(k.HT(s, c));
    return;
  }
  const Utvonal ut = menetCel == hely ? Utvonal{} : TervezettUt(j, s, c, hely, menetCel);
  if (menetCel != hely && ut.Koltseg() >= kNincsUt) {
    CelTorles(k.HT(s, c));
    return;
  }
  // Against a defended target the corps waits three hexes off until enough strength is near.
  const long long ell = TaboriEllensegKornyeken(k, s, cel);
  const bool tamado = h.GepiErtek[kGAllapot] != kMisszioVedelem && h.GepiErtek[kGSzerep] != kSzerepKimelt;
  const bool varakozik = tamado && ell > 0 && SajatKozelben(k, s, cel, 3) + (HexTavolsag(hely, cel) > 3 ? Harcero(h) : 0) < ell;
  // Far from the enemy a corps marches in column; nearer, an attacker moves in attack order
  // (the defensive line, rest and siege lines all move slower). Every change costs movement,
  // so a corps keeps a formation that fits.
  if (!EllensegSzomszedos(k, s, hely) && h.GepiErtek[kGSzerep] != kSzerepKimelt) {
    const int menet = std::max(20, h.MaxMozgaspont);
    const int f = h.Formacio;
    if (!EllensegKozelben(k, s, hely, 2 * menet) && ut.Koltseg() > 2 * menet) {
      GepiAlakzat(j, s, c, kMenetAlakzat);
    } else if (tamado && f != kMenetAlakzat && f != kTamadoAlakzat) {
      GepiAlakzat(j, s, c, kTamadoAlakzat);
    } else if (!tamado && (f == kPihenoAlakzat || f == kOstromAlakzat)) {
      GepiAlakzat(j, s, c, kVedoAlakzat);
    }
  }
  const int c2 = VezerHadtest(k, s, vezer);
  if (c2 == 0) return;
  const Hex megall = menetCel == hely ? hely : Megallohely(j, s, c2, ut, cel, varakozik);
  if (megall != hely) UtasitasVegrehajt(j, {kMozgas, megall.x, megall.y, s, c2, 0});
  const int c3 = VezerHadtest(k, s, vezer);
  if (c3 == 0) return;
  const Hadtest& most = k.HT(s, c3);
  const Hex itt{most.X, most.Y};
  if (most.GepiErtek[kGAllapot] == kMisszioCsatlakozas) {
    const int b = VezerHadtest(k, s, most.GepiErtek[kGCsatlakozik]);
    if (b > 0 && itt == Hex{k.HT(s, b).X, k.HT(s, b).Y}) Beolvad(j, s, c3, b);
    return;
  }
  if (itt == cel) {
    Erkezes(j, s, c3);
    return;
  }
  bool harcolt = false;
  if (EllensegSzomszedos(k, s, itt)) {
    const int irany = DirectionTo(itt, cel);
    harcolt = GepiTamadas(j, s, c3, !tamado ? -1 : (irany == kNincsIrany ? FarDirection(itt, cel) : irany));
  }
  if (const int c4 = VezerHadtest(k, s, vezer)) {
    int& elakadt = k.HT(s, c4).GepiErtek[kGElakadt];
    elakadt = (itt == hely && !harcolt && !varakozik) ? elakadt + 1 : 0;
  }
}

}  // namespace kel
