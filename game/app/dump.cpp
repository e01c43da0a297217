/*
 * Turns a campaign state into an ordered JSON document, so keys keep the order they are written
 * in. One builder per record (date, regiment, corps, general, city, side) copies fields under
 * their own names, and AllapotJson composes them. Every list is read from a 1-based array, bounded
 * both by the count stored in the state and by the array's capacity where the code checks it.
 * Entrenchments are written only for map hexes that have one.
 */
#include "game/app/dump.h"

namespace kel {

namespace {

using Json = nlohmann::ordered_json;

// Field name and value together, so the JSON keys are the record's own names.
#define KEL_MEZO(ki, rekord, mezo) ki[#mezo] = (rekord).mezo

// A date becomes a three-key object, reused for the current, starting and ending dates.
Json DatumJson(const Datum& d) { return Json{{"Ev", d.Ev}, {"Honap", d.Honap}, {"Het", d.Het}}; }

Json EzredJson(const Ezred& e) {
  Json j;
  KEL_MEZO(j, e, Sorszam);
  KEL_MEZO(j, e, Nev);
  KEL_MEZO(j, e, Tipus);
  KEL_MEZO(j, e, Fegyvernem);
  KEL_MEZO(j, e, Nemzetiseg);
  KEL_MEZO(j, e, Hadtest);
  KEL_MEZO(j, e, Formacio);
  KEL_MEZO(j, e, Harcertek);
  KEL_MEZO(j, e, Tuzero);
  KEL_MEZO(j, e, HarcertekLetszam);
  KEL_MEZO(j, e, FelderitesiKuszob);
  KEL_MEZO(j, e, Felderithetoseg);
  KEL_MEZO(j, e, Tapasztalat);
  KEL_MEZO(j, e, Veszteseg);
  KEL_MEZO(j, e, Moral);
  KEL_MEZO(j, e, Keszenlet);
  KEL_MEZO(j, e, Ellatmany);
  KEL_MEZO(j, e, Letszam);
  KEL_MEZO(j, e, Szazalek);
  KEL_MEZO(j, e, Mozgaspont);
  KEL_MEZO(j, e, MaxMozgaspont);
  KEL_MEZO(j, e, MozgasHeten);
  KEL_MEZO(j, e, CsataAllapot);
  return j;
}

Json HadtestJson(const Hadtest& h) {
  Json j;
  KEL_MEZO(j, h, Sorszam);
  KEL_MEZO(j, h, Nev);
  KEL_MEZO(j, h, Tabornok);
  KEL_MEZO(j, h, Helyorseg);
  KEL_MEZO(j, h, X);
  KEL_MEZO(j, h, Y);
  KEL_MEZO(j, h, Irany);
  KEL_MEZO(j, h, Sorrend);
  KEL_MEZO(j, h, Parancs);
  KEL_MEZO(j, h, ParancsIdo);
  KEL_MEZO(j, h, Formacio);
  KEL_MEZO(j, h, Taktika);
  KEL_MEZO(j, h, EzredSzam);
  Json lista = Json::array();
  // Only the regiment numbers are listed, not the regiment records, taken from index 1 up to
  // EzredSzam and never past the table's last index; EzredSzam 3 gives a three-element array.
  for (int i = 1; i <= h.EzredSzam && i <= Tabla<int, 1, 100>::utolso; ++i) lista.push_back(h.EzredLista[i]);
  j["EzredLista"] = lista;
  KEL_MEZO(j, h, Mozgaspont);
  KEL_MEZO(j, h, MaxMozgaspont);
  KEL_MEZO(j, h, AtlagMaxMozgaspont);
  KEL_MEZO(j, h, Moral);
  KEL_MEZO(j, h, Keszenlet);
  KEL_MEZO(j, h, Ellatmany);
  KEL_MEZO(j, h, EllatmanyIgeny);
  KEL_MEZO(j, h, Lovassag);
  KEL_MEZO(j, h, Gyalogsag);
  KEL_MEZO(j, h, Agyu);
  KEL_MEZO(j, h, OstromAgyu);
  KEL_MEZO(j, h, Nepfelkeles6);
  KEL_MEZO(j, h, Osszutoero);
  KEL_MEZO(j, h, TuzeroOsszeg);
  KEL_MEZO(j, h, FedezettsegiArany);
  KEL_MEZO(j, h, Meret);
  KEL_MEZO(j, h, Ikon);
  KEL_MEZO(j, h, Jeloles);
  KEL_MEZO(j, h, FoCsoport);
  KEL_MEZO(j, h, Mozgekonysag);
  KEL_MEZO(j, h, FelderitesiKuszob);
  KEL_MEZO(j, h, Felderithetoseg);
  KEL_MEZO(j, h, Felderitettseg);
  KEL_MEZO(j, h, BecsultHiba);
  KEL_MEZO(j, h, BecsultLovas);
  KEL_MEZO(j, h, BecsultGyalogos);
  KEL_MEZO(j, h, BecsultAgyu);
  KEL_MEZO(j, h, GepiErtek);
  return j;
}

Json TabornokJson(const Tabornok& t) {
  Json j;
  KEL_MEZO(j, t, Vezeteknev);
  KEL_MEZO(j, t, Keresztnev);
  KEL_MEZO(j, t, Tamadas);
  KEL_MEZO(j, t, Vedekezes);
  KEL_MEZO(j, t, Kezdemenyezes);
  KEL_MEZO(j, t, Nemzetiseg);
  KEL_MEZO(j, t, Elerheto);
  KEL_MEZO(j, t, Hadtest);
  KEL_MEZO(j, t, Portre);
  KEL_MEZO(j, t, Kepesseg);
  return j;
}

// The city has no number of its own here, so Sorszam is the array index the caller passes.
Json VarosJson(int index, const Varos& v) {
  Json j;
  j["Sorszam"] = index;
  KEL_MEZO(j, v, VarosNev);
  KEL_MEZO(j, v, X);
  KEL_MEZO(j, v, Y);
  KEL_MEZO(j, v, VarosTipus);
  KEL_MEZO(j, v, Tulajdonos);
  KEL_MEZO(j, v, ZaszloCsoport);
  KEL_MEZO(j, v, FalMax);
  KEL_MEZO(j, v, Fal);
  KEL_MEZO(j, v, Ertek);
  KEL_MEZO(j, v, Kimerules);
  KEL_MEZO(j, v, HelyorsegHadtest);
  KEL_MEZO(j, v, Ferohely);
  KEL_MEZO(j, v, AgyuFerohely);
  KEL_MEZO(j, v, ToborzoOldal);
  KEL_MEZO(j, v, ToborzasTipus);
  KEL_MEZO(j, v, ToborzasIdo);
  KEL_MEZO(j, v, VidekOsztaly);
  // These per-side arrays are written as two elements, side 1 then side 2; index 0 is left out.
  j["EllatmanyForras"] = {v.EllatmanyForras[1], v.EllatmanyForras[2]};
  j["LelkesedesHatas"] = {v.LelkesedesHatas[1], v.LelkesedesHatas[2]};
  KEL_MEZO(j, v, GepiAdat);
  return j;
}

Json OldalJson(const OldalAllapot& o) {
  Json j;
  KEL_MEZO(j, o, JatekosTipus);
  KEL_MEZO(j, o, HadtestSzam);
  KEL_MEZO(j, o, EzredSzamlalo);
  KEL_MEZO(j, o, TabornokSzam);
  KEL_MEZO(j, o, KezdoTabornokSzam);
  KEL_MEZO(j, o, Lelkesedes);
  KEL_MEZO(j, o, NyertUtkozet);
  KEL_MEZO(j, o, NyertCsata);
  KEL_MEZO(j, o, CsataGyozelmiPont);
  // Index 0 is left out, so the three entries are indices 1 to 3.
  j["Vesztesegek"] = {o.Vesztesegek[1], o.Vesztesegek[2], o.Vesztesegek[3]};
  KEL_MEZO(j, o, VarosPont);
  // Whether a password is set; the password itself stays private.
  KEL_MEZO(j, o, JelszoBeallitva);
  Json hadtestek = Json::array();
  // Corps, regiments and generals are each bounded by the side's own count and by the array's
  // capacity, so an oversized count stops at the capacity.
  for (int h = 1; h <= o.HadtestSzam && h <= kMaxHadtest; ++h) hadtestek.push_back(HadtestJson(o.Hadtestek[h]));
  j["Hadtestek"] = hadtestek;
  Json ezredek = Json::array();
  for (int e = 1; e <= o.EzredSzamlalo && e <= kMaxEzred; ++e) ezredek.push_back(EzredJson(o.Ezredek[e]));
  j["Ezredek"] = ezredek;
  Json tabornokok = Json::array();
  for (int t = 1; t <= o.TabornokSzam && t <= kMaxTabornok; ++t) tabornokok.push_back(TabornokJson(o.Tabornokok[t]));
  j["Tabornokok"] = tabornokok;
  return j;
}

#undef KEL_MEZO

}  // namespace

// Scalars go at the top level, weather and ground values are grouped under one object, and the
// larger collections follow as arrays.
Json AllapotJson(const KampanyAllapot& k) {
  Json j;
  j["PalyaSzam"] = k.PalyaSzam;
  j["HadjaratTipus"] = k.HadjaratTipus;
  j["EmailJatek"] = k.EmailJatek;
  j["SorosOldal"] = k.SorosOldal;
  j["MasikOldal"] = k.MasikOldal;
  j["NezoOldal"] = k.NezoOldal;
  j["NezoEllenfel"] = k.NezoEllenfel;
  j["Felderites"] = k.Felderites;
  j["OroszBeavatkozas"] = k.OroszBeavatkozas;
  j["LengyelBeavatkozas"] = k.LengyelBeavatkozas;
  j["Nehezseg"] = k.Nehezseg;
  j["ErositesMod"] = k.ErositesMod;
  j["Tartalek"] = k.Tartalek;
  j["KalvorinUt"] = k.KalvorinUt;
  j["KalvorinHet"] = k.KalvorinHet;
  j["Datum"] = DatumJson(k.Most);
  j["KezdoDatum"] = DatumJson(k.KezdoDatum);
  j["VegDatum"] = DatumJson(k.VegDatum);
  j["CsataPont"] = k.CsataPont;
  j["UtkozetPont"] = k.UtkozetPont;
  j["Idojaras"] = Json{{"Folyok", k.Folyok},
                       {"Duna", k.Duna},
                       {"Talaj", k.Talaj},
                       {"Homerseklet", k.Homerseklet},
                       {"Idojaras", k.Idojaras},
                       {"ElozoHomerseklet", k.ElozoHomerseklet},
                       {"ElozoIdojaras", k.ElozoIdojaras},
                       {"ElozoTalaj", k.ElozoTalaj}};
  j["VeletlenMutato"] = k.VeletlenMutato;
  j["VeletlenLepes"] = k.VeletlenLepes;
  j["Statisztika"] = Json{{"DontetlenUtkozet", k.DontetlenUtkozet}, {"DontetlenCsata", k.DontetlenCsata}};
  // Element 0 is side 1 and element 1 is side 2, one below the index the state uses.
  j["Oldal"] = Json::array({OldalJson(k.Oldal[1]), OldalJson(k.Oldal[2])});
  Json varosok = Json::array();
  // Every city from 1 to kVarosSzam is written, with no count from the state involved.
  for (int v = 1; v <= kVarosSzam; ++v) varosok.push_back(VarosJson(v, k.Varosok[v]));
  j["Varosok"] = varosok;
  Json sancok = Json::array();
  // Both bounds are inclusive, so the scan covers columns 0 to kUtolsoOszlop and rows 0 to
  // kUtolsoSor, column by column; only hexes with a positive Sanc are kept, so the array lists
  // each fortified hex once.
  for (int x = 0; x <= kUtolsoOszlop; ++x) {
    for (int y = 0; y <= kUtolsoSor; ++y) {
      const HexMezo& m = k.Terkep[x][y];
      if (m.Sanc > 0) sancok.push_back(Json{{"X", x}, {"Y", y}, {"Sanc", m.Sanc}, {"SancOldal", m.SancOldal}});
    }
  }
  j["Sancok"] = sancok;
  Json erositesek = Json::array();
  // Each reinforcement slot from 1 to kMaxErosites gives one flag, whether or not it has arrived.
  for (int e = 1; e <= kMaxErosites; ++e) erositesek.push_back(k.Erositesek[e].Megerkezett);
  j["ErositesMegerkezett"] = erositesek;
  Json tipusok = Json::array();
  // Only the name and recruiting time of each regiment type are written, bounded by the stored
  // count and kMaxEzredTipus.
  for (int t = 1; t <= k.EzredTipusSzam && t <= kMaxEzredTipus; ++t) {
    tipusok.push_back(Json{{"Nev", k.EzredTipusok[t].Nev}, {"ToborzasIdo", k.EzredTipusok[t].ToborzasIdo}});
  }
  j["EzredTipusok"] = tipusok;
  return j;
}

}  // namespace kel
