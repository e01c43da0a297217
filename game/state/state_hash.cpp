/*
 * Computes one 64-bit hash over a whole campaign state, so two states can be compared by a single
 * number. Hasito feeds every field of every record, in a fixed order, into its Fnv1a64
 * accumulator, and its Tesz overloads recurse from KampanyAllapot down through sides, corps,
 * regiments, cities and battle state to single numbers and strings. The nezoNelkul flag, fixed
 * when a Hasito is built, leaves out or neutralises the fields that belong to one screen, so that
 * every computer of a game can reach the same value. AllapotHash runs one pass over a state, and
 * Hex16 formats the result as text.
 */
#include "game/state/state_hash.h"

#include <bit>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace kel {

namespace {

// Each record is taken apart by a structured binding that names all of its fields: a field
// added to a record stops this file from compiling until it is added to the hash too.
//
// Left out with nezoNelkul, because each computer of a game holds its own:
// - NezoOldal, NezoEllenfel: the side this screen shows (an e-mail load turns it round);
// - KijeloltOldal, KijeloltHadtest, KijeloltHex: the selection, set by this player's clicks;
// - Hirszalag: the ticker lines, copied from the viewing side's messages;
// - Csata.Naplo, Csata.TamadasiKoltsegSzoveg: the battle screen's log switch and the map
//   screen's text of the attack cost (the cost itself, TamadasiOsszKoltseg, stays in);
// - JatekosTipus: only whether a person or the computer plays the side goes in, not whether
//   the person sits here or over the network;
// - JelszoBeallitva, Jelszo: an e-mail side's password, which each computer learns only from
//   the other's next mail file (hashed as if unset).
// The state holds no map view or scroll position: those live in the window.
class Hasito {
 public:
  // The mode is fixed for the object's lifetime, so a single pass never mixes full and screen-free
  // hashing.
  explicit Hasito(bool nezoNelkul) : nezoNelkul_(nezoNelkul) {}
  // Reads the accumulator without resetting it, so the value covers every byte fed in so far.
  std::uint64_t Ertek() const { return f_.Ertek(); }

  // The comma fold runs left to right, so the argument order of each Mind call is the byte order
  // of the hash. Swapping two arguments changes the hash even when every value stays the same.
  template <class... T>
  void Mind(const T&... ertekek) {
    (Tesz(ertekek), ...);
  }

  // A bool always becomes exactly one byte, 0 or 1, whatever its in-memory representation.
  void Tesz(bool v) { f_.Bajt(v ? 1 : 0); }
  void Tesz(std::uint8_t v) { f_.Bajt(v); }
  // An int is reinterpreted as unsigned before its four bytes are taken, so -1 is fed as
  // 0xFFFFFFFF rather than rejected.
  void Tesz(int v) { f_.Bajtok(static_cast<std::uint32_t>(v), 4); }
  // List lengths also come through this overload, so a vector of three elements starts with the
  // eight bytes of the value 3.
  void Tesz(std::uint64_t v) { f_.Bajtok(v, 8); }
  // Hashes the bit pattern, not the numeric value, so 0.0 and -0.0 give different hashes, as do
  // NaNs with different payloads.
  void Tesz(double v) { f_.Bajtok(std::bit_cast<std::uint64_t>(v), 8); }
  // The length first, so that no two lists of strings run together alike.
  void Tesz(const std::string& s) {
    Tesz(static_cast<std::uint64_t>(s.size()));
    // Each char is fed as an unsigned byte, so characters above 127 hash the same whether char is
    // signed or not.
    for (char c : s) f_.Bajt(static_cast<std::uint8_t>(c));
  }
  // No length is fed, because a Tabla's bounds are part of its type and every state of that type
  // has the same element count.
  template <class T, int Elso, int Utolso>
  void Tesz(const Tabla<T, Elso, Utolso>& t) {
    for (const T& e : t) Tesz(e);
  }
  // Like Tabla, a std::array has its size in the type, so only the elements go in.
  template <class T, std::size_t N>
  void Tesz(const std::array<T, N>& a) {
    for (const T& e : a) Tesz(e);
  }
  // Vectors have a run-time size, so the length goes first. This keeps {1,2},{3} apart from
  // {1},{2,3} when lists are nested.
  template <class T>
  void Tesz(const std::vector<T>& v) {
    Tesz(static_cast<std::uint64_t>(v.size()));
    for (const T& e : v) Tesz(e);
  }
  // Feeds the same bytes as the vector overload, so a deque and a vector with equal contents hash
  // alike.
  template <class T>
  void Tesz(const std::deque<T>& v) {
    Tesz(static_cast<std::uint64_t>(v.size()));
    for (const T& e : v) Tesz(e);
  }

  // A hex is fed as x, then y, each through the int overload when they are ints.
  void Tesz(const Hex& h) {
    const auto& [x, y] = h;
    Mind(x, y);
  }
  void Tesz(const Datum& d) {
    const auto& [Ev, Honap, Het] = d;
    Mind(Ev, Honap, Het);
  }
  // The [[maybe_unused]] lets the binding still name Sor, which keeps the compile check on the
  // record's field count, while Sor itself stays out of the hash.
  void Tesz(const Hir& h) {
    // Sor is what Szoveg was made of.
    [[maybe_unused]] const auto& [Oldal, Felderites, Extra, Szoveg, Szin, Sor] = h;
    Mind(Oldal, Felderites, Extra, Szoveg, Szin);
  }

  void Tesz(const Tabornok& t) {
    const auto& [Tamadas, Vedekezes, Kezdemenyezes, Nemzetiseg, Elerheto, Hadtest, Portre, Kepesseg, Vezeteknev,
                 Keresztnev] = t;
    Mind(Tamadas, Vedekezes, Kezdemenyezes, Nemzetiseg, Elerheto, Hadtest, Portre, Kepesseg, Vezeteknev, Keresztnev);
  }

  void Tesz(const Ezred& e) {
    const auto& [Sorszam, Tipus, Fegyvernem, Nemzetiseg, Hadtest, Formacio, Harcertek, Tuzero, HarcertekLetszam,
                 FelderitesiKuszob, Felderithetoseg, Tapasztalat, Veszteseg, Moral, Keszenlet, Ellatmany, Letszam,
                 Szazalek, Mozgaspont, MaxMozgaspont, MozgasHeten, Beolvasztando, Arcvonalban, Harcolt, Cselekedett,
                 CsataAllapot, Nev] = e;
    Mind(Sorszam, Tipus, Fegyvernem, Nemzetiseg, Hadtest, Formacio, Harcertek, Tuzero, HarcertekLetszam,
         FelderitesiKuszob, Felderithetoseg, Tapasztalat, Veszteseg, Moral, Keszenlet, Ellatmany, Letszam, Szazalek,
         Mozgaspont, MaxMozgaspont, MozgasHeten, Beolvasztando, Arcvonalban, Harcolt, Cselekedett, CsataAllapot, Nev);
  }

  void Tesz(const EzredAlap& e) {
    const auto& [Fegyvernem, MozgasFajta, TeljesLetszam, Harcertek, Tuzero, FelderitesiKuszob, Felderithetoseg,
                 Mozgaspont, ZsakmanyErtek, Tapasztalat, Keszenlet, Ellatmany, ToborzasIdo, ToborzoOldal, Nev] = e;
    Mind(Fegyvernem, MozgasFajta, TeljesLetszam, Harcertek, Tuzero, FelderitesiKuszob, Felderithetoseg, Mozgaspont,
         ZsakmanyErtek, Tapasztalat, Keszenlet, Ellatmany, ToborzasIdo, ToborzoOldal, Nev);
  }

  // The largest record. Its Mind list mirrors the binding order field for field, so a new field
  // must be placed in both lists at the same position to keep the order meaningful.
  void Tesz(const Hadtest& h) {
    const auto& [Sprite, Ikon, Jeloles, Mozgekonysag, SzinAllapot, SzinJelzo, Sorrend, Sorszam, Tabornok, Parancs,
                 ParancsIdo, OstromKeszenlet, Helyorseg, Mozgaspont, MaxMozgaspont, X, Y, EllatmanyIgeny,
                 FelderitesiKuszob, Felderithetoseg, FoCsoport, Irany, Formacio, Taktika, EzredSzam, Moral, Keszenlet,
                 Ellatmany, Lovassag, Gyalogsag, Agyu, OstromAgyu, Nepfelkeles6, Osszutoero, TuzeroOsszeg,
                 AtlagMaxMozgaspont, FedezettsegiArany, NincsMozgas0, NincsMozgas1, CsakTuzer, Menetel, FoUton,
                 Felderitettseg, BecsultHiba, BecsultLovas, BecsultGyalogos, BecsultAgyu, Meret, Nev, Parancsok,
                 EzredLista, GepiErtek] = h;
    Mind(Sprite, Ikon, Jeloles, Mozgekonysag, SzinAllapot, SzinJelzo, Sorrend, Sorszam, Tabornok, Parancs, ParancsIdo,
         OstromKeszenlet, Helyorseg, Mozgaspont, MaxMozgaspont, X, Y, EllatmanyIgeny, FelderitesiKuszob,
         Felderithetoseg, FoCsoport, Irany, Formacio, Taktika, EzredSzam, Moral, Keszenlet, Ellatmany, Lovassag,
         Gyalogsag, Agyu, OstromAgyu, Nepfelkeles6, Osszutoero, TuzeroOsszeg, AtlagMaxMozgaspont, FedezettsegiArany,
         NincsMozgas0, NincsMozgas1, CsakTuzer, Menetel, FoUton, Felderitettseg, BecsultHiba, BecsultLovas,
         BecsultGyalogos, BecsultAgyu, Meret, Nev, Parancsok, EzredLista, GepiErtek);
  }

  void Tesz(const HexMezo& m) {
    const auto& [Terep, Sanc, SancOldal, HexVaros, HadtestekSzama, HexEllatmany, FolyoEl, UtEl] = m;
    Mind(Terep, Sanc, SancOldal, HexVaros, HadtestekSzama, HexEllatmany, FolyoEl, UtEl);
  }

  void Tesz(const Varos& v) {
    const auto& [VarosNev, EllatmanyForras, Tulajdonos, ZaszloCsoport, X, Y, VarosTipus, FalMax, Fal, Ertek, Kimerules,
                 VidekOsztaly, HelyorsegHadtest, Ferohely, AgyuFerohely, ToborzoOldal, ToborzasTipus, ToborzasIdo,
                 GepiAdat, GepiVeszely, GepiVeszelyHadtest, GepiVeszelyIrany, LelkesedesHatas] = v;
    Mind(VarosNev, EllatmanyForras, Tulajdonos, ZaszloCsoport, X, Y, VarosTipus, FalMax, Fal, Ertek, Kimerules,
         VidekOsztaly, HelyorsegHadtest, Ferohely, AgyuFerohely, ToborzoOldal, ToborzasTipus, ToborzasIdo, GepiAdat,
         GepiVeszely, GepiVeszelyHadtest, GepiVeszelyIrany, LelkesedesHatas);
  }

  void Tesz(const Erosites& e) {
    const auto& [Ev, Honap, Het, Oldal, Korlatozott, Sablon, Megerkezett, Szazalek] = e;
    Mind(Ev, Honap, Het, Oldal, Korlatozott, Sablon, Megerkezett, Szazalek);
  }

  void Tesz(const IdojarasHonap& i) {
    const auto& [EgTabla, HoTabla, AradasHonap] = i;
    Mind(EgTabla, HoTabla, AradasHonap);
  }

  void Tesz(const Formacio& f) {
    const auto& [Nev, MenetKeszenlet, MenetSzazalek, HarcSzazalek, VedoSzazalek] = f;
    Mind(Nev, MenetKeszenlet, MenetSzazalek, HarcSzazalek, VedoSzazalek);
  }

  void Tesz(const KronikaBejegyzes& b) {
    const auto& [Kulcs, Szoveg] = b;
    Mind(Kulcs, Szoveg);
  }

  void Tesz(const Visszavonas& v) {
    const auto& [Kod, Oldal, Hadtest, Hely, Formacio, Mozgas, Keszenlet, Ellatmany, Lehetseges] = v;
    Mind(Kod, Oldal, Hadtest, Hely, Formacio, Mozgas, Keszenlet, Ellatmany, Lehetseges);
  }

  void Tesz(const ForgatokonyviEsemeny& e) {
    const auto& [Fajta, Hely, Varos, Oldal, Mikor] = e;
    Mind(Fajta, Hely, Varos, Oldal, Mikor);
  }

  void Tesz(const SegitoHadtest& s) {
    const auto& [Hadtest, Esely, X, Y, Koltseg, Csatlakozott] = s;
    Mind(Hadtest, Esely, X, Y, Koltseg, Csatlakozott);
  }

  // Every battle field except the two screen-only ones is fed first, in binding order. The two
  // screen-only fields follow only in full mode.
  void Tesz(const CsataAllapot& c) {
    const auto& [CsataTipus, TamadoOldal, VedoOldal, TamadoSereg, VedoSereg, CelHex, KiinduloHex, HatralasHex,
                 UtKoltseg, TamadasKoltseg, TamadasiOsszKoltseg, TamadasiKoltsegSzoveg, CsataMeret, CsataErtek,
                 FolyoAtkeles, VarosAHexen, SancSzint, CsataTerep, TabornokTeljesitmeny, VezerKepesseg,
                 EllensegHexEro, HatbaTamadas, Lerohanas, SzazalekOsszeg, SegitoHadtestek, CsataKor, MaxKor, TuzKorok,
                 TuzersegiParbaj, CsataHang, MoralValtozas, TalalatOsszeg, MegfutottEzredek, LovassagiFoleny,
                 TuleroLevonas, Osszecsapasok, Visszavonult, Uldozes, Gyoztes, Vesztes, Dontetlen, Szetvert,
                 GyoztesMasolat, VesztesMasolat, CsataVeszteseg, TipusVeszteseg, MasodikHatralas, ZsakmanyAgyu, Naplo,
                 UtolsoEsely, EselyEredmeny] = c;
    Mind(CsataTipus, TamadoOldal, VedoOldal, TamadoSereg, VedoSereg, CelHex, KiinduloHex, HatralasHex, UtKoltseg,
         TamadasKoltseg, TamadasiOsszKoltseg, CsataMeret, CsataErtek, FolyoAtkeles, VarosAHexen, SancSzint, CsataTerep,
         TabornokTeljesitmeny, VezerKepesseg, EllensegHexEro, HatbaTamadas, Lerohanas, SzazalekOsszeg,
         SegitoHadtestek, CsataKor, MaxKor, TuzKorok, TuzersegiParbaj, CsataHang, MoralValtozas, TalalatOsszeg,
         MegfutottEzredek, LovassagiFoleny, TuleroLevonas, Osszecsapasok, Visszavonult, Uldozes, Gyoztes, Vesztes,
         Dontetlen, Szetvert, GyoztesMasolat, VesztesMasolat, CsataVeszteseg, TipusVeszteseg, MasodikHatralas,
         ZsakmanyAgyu, UtolsoEsely, EselyEredmeny);
    // Appended at the very end, so a full hash equals the screen-free stream with these extra
    // trailing bytes.
    if (!nezoNelkul_) Mind(TamadasiKoltsegSzoveg, Naplo);
  }

  void Tesz(const KorEsemeny& e) {
    // Sor is what Szoveg was made of.
    [[maybe_unused]] const auto& [Oldal, Privat, Szoveg, Sor] = e;
    Mind(Oldal, Privat, Szoveg);
  }

  void Tesz(const KorAllapot& a) {
    const auto& [Esemenyek, JelentesNyitva, JatekKezdes, EppBetoltve, KorKezdesFuggo, FoKepernyoZarva, Latogatas,
                 Eredmeny] = a;
    Mind(Esemenyek, JelentesNyitva, JatekKezdes, EppBetoltve, KorKezdesFuggo, FoKepernyoZarva, Latogatas, Eredmeny);
  }

  // One side's record. It is hashed once per side through the Tabla of sides in KampanyAllapot.
  void Tesz(const OldalAllapot& o) {
    const auto& [Tabornokok, Ezredek, Hadtestek, HadtestSzam, EzredSzamlalo, TabornokSzam, KezdoTabornokSzam,
                 TipusSorszam, JatekosTipus, Lelkesedes, LelkesedesAlso, NyertUtkozet, NyertCsata, CsataGyozelmiPont,
                 Vesztesegek, VarosPont, OsszPont, NepfelkelesSzam, NepfelkelesEsely, NepfelkelesHatar, Hirek,
                 HirSzamlalo, HirOlvasatlan, JelszoBeallitva, Jelszo] = o;
    // In screen-free mode, any value other than kGepiJatekos is folded to kEmberJatekos. A side
    // played here and one played over the network then both hash as kEmberJatekos, while a
    // computer side keeps kGepiJatekos.
    const int jatekos = nezoNelkul_ && JatekosTipus != kGepiJatekos ? kEmberJatekos : JatekosTipus;  // here or at the peer, a person
    Mind(Tabornokok, Ezredek, Hadtestek, HadtestSzam, EzredSzamlalo, TabornokSzam, KezdoTabornokSzam, TipusSorszam,
         jatekos, Lelkesedes, LelkesedesAlso, NyertUtkozet, NyertCsata, CsataGyozelmiPont, Vesztesegek, VarosPont,
         OsszPont, NepfelkelesSzam, NepfelkelesEsely, NepfelkelesHatar, Hirek, HirSzamlalo, HirOlvasatlan);
    // Instead of the password fields, an int 0 and an empty string are fed. This keeps a fixed
    // number of bytes in this slot, so the next side's record starts at the same place on every
    // computer.
    if (nezoNelkul_) Mind(0, std::string());
    else Mind(JelszoBeallitva, Jelszo);
  }

  // The root of the walk. It is called once by AllapotHash, and every other overload is reached
  // from here.
  void Tesz(const KampanyAllapot& k) {
    const auto& [PalyaSzam, HadjaratTipus, SzovegKeszlet, SorosOldal, MasikOldal, NezoOldal, NezoEllenfel, EmailJatek,
                 HalozatiJatek, Felderites, OroszBeavatkozas, LengyelBeavatkozas, Nehezseg, ErositesMod, Tartalek, Most,
                 KezdoDatum, VegDatum, CsataPont, UtkozetPont, Folyok, Duna, Talaj, Homerseklet, Idojaras,
                 ElozoHomerseklet, ElozoIdojaras, ElozoTalaj, KalvorinUt, KalvorinHet, DontetlenUtkozet,
                 DontetlenCsata, ElsoKor, Oldal, KijeloltOldal, KijeloltHadtest, KijeloltHex, UtolsoOszlop, UtolsoSor,
                 Terkep, Varosok, AlapTerepKoltseg, TerepKoltseg, FolyoKoltseg, DunaKoltseg, BecslesEgyseg,
                 EzredTipusSzam, NemzetisegSzam, EzredTipusok, ToborzasIdoEredeti, NemzetisegNev, CsaladNevek,
                 KeresztNevek, Erositesek, ErositesSzam, IdojarasTabla, Formaciok, AiBonusz, TerkepNevek, SancNev,
                 IdojarasNev, TalajNev, HomersekletNev, FolyoNev, DunaNev, TaktikaNev, MeretSzo, ParancsNev,
                 EgyebNevek, KepessegNev, KepessegLeiras, Kronika, TutorialSorok, TutorialKovetkezo, Forgatokonyv,
                 ForgatokonyvMutato, VeletlenTabla, VeletlenMutato, VeletlenLepes, Hirszalag, Undo, UjFelderites,
                 BetoltesAlatt, Csata, Kor] = k;
    // TutorialKovetkezo is cast so it takes the eight-byte overload. The screen fields NezoOldal,
    // NezoEllenfel, the selection and Hirszalag are skipped here.
    Mind(PalyaSzam, HadjaratTipus, SzovegKeszlet, SorosOldal, MasikOldal, EmailJatek, HalozatiJatek, Felderites,
         OroszBeavatkozas, LengyelBeavatkozas, Nehezseg, ErositesMod, Tartalek, Most, KezdoDatum, VegDatum, CsataPont,
         UtkozetPont, Folyok, Duna, Talaj, Homerseklet, Idojaras, ElozoHomerseklet, ElozoIdojaras, ElozoTalaj,
         KalvorinUt, KalvorinHet, DontetlenUtkozet, DontetlenCsata, ElsoKor, Oldal, UtolsoOszlop, UtolsoSor, Terkep,
         Varosok, AlapTerepKoltseg, TerepKoltseg, FolyoKoltseg, DunaKoltseg, BecslesEgyseg, EzredTipusSzam,
         NemzetisegSzam, EzredTipusok, ToborzasIdoEredeti, NemzetisegNev, CsaladNevek, KeresztNevek, Erositesek,
         ErositesSzam, IdojarasTabla, Formaciok, AiBonusz, TerkepNevek, SancNev, IdojarasNev, TalajNev,
         HomersekletNev, FolyoNev, DunaNev, TaktikaNev, MeretSzo, ParancsNev, EgyebNevek, KepessegNev,
         KepessegLeiras, Kronika, TutorialSorok, static_cast<std::uint64_t>(TutorialKovetkezo), Forgatokonyv,
         ForgatokonyvMutato, VeletlenTabla, VeletlenMutato, VeletlenLepes, Undo, UjFelderites, BetoltesAlatt, Csata,
         Kor);
    // The screen fields are appended last, and only in full mode, matching the layout used for the
    // battle record.
    if (!nezoNelkul_) Mind(NezoOldal, NezoEllenfel, KijeloltOldal, KijeloltHadtest, KijeloltHex, Hirszalag);
  }

 private:
  // Accumulates every byte fed by the Tesz overloads. Ertek reads it.
  Fnv1a64 f_;
  // When true, the per-computer fields listed above the class are skipped or replaced by fixed
  // values.
  bool nezoNelkul_;
};

}  // namespace

// Builds a fresh Hasito on each call, so nothing carries over between calls. The same state and
// flag always give the same number.
std::uint64_t AllapotHash(const KampanyAllapot& k, bool nezoNelkul) {
  Hasito h(nezoNelkul);
  h.Tesz(k);
  return h.Ertek();
}

// Formats the value as 16 zero-padded lowercase hex digits. For example, 255 gives
// "00000000000000ff". The 17-byte buffer holds the 16 digits plus the terminating null.
std::string Hex16(std::uint64_t v) {
  char s[17];
  std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
  return s;
}

}  // namespace kel
