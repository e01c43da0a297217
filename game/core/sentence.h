// A line the rules show a player, kept apart from its language: the Hungarian format
// (the catalogue's msgid) with named parameters, e.g. "{egyseg} rohamot indít {cel} ellen."
// The display looks each format up in the catalogue and fills it in, so every language
// gets whole sentences of its own and no ending is glued to a translated name.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace kel {

struct MondatParameter;

struct Mondat {
  std::string minta;   // a format with {name} parameters, or a single word
  bool fordithato = true;  // false: a name or a number, shown as it is in every language
  std::vector<MondatParameter> parameterek;

  Mondat() = default;
  // A whole line without parameters, translated as it stands.
  Mondat(const char* m) : minta(m) {}                 // NOLINT(google-explicit-constructor)
  Mondat(std::string m) : minta(std::move(m)) {}      // NOLINT(google-explicit-constructor)
  Mondat(std::string m, std::vector<MondatParameter> p);

  // A value shown as it is: a general's or a city's name, a number.
  static Mondat Szo(std::string ertek);
  static Mondat Szam(long long ertek);
  // A signed number, "+3" or "-2".
  static Mondat Elojeles(long long ertek);

  bool operator==(const Mondat&) const = default;
};

struct MondatParameter {
  std::string nev;
  Mondat ertek;
  bool operator==(const MondatParameter&) const = default;
};

// The catalogue's translation of one format; the identity gives the Hungarian line.
using Fordito = std::function<std::string(const std::string&)>;

// Fills the (translated) format in with the (translated) parameters. A {name} the format
// does not list stays as it is, so a bad translation is visible instead of lost.
std::string Kitolt(const Mondat& m, const Fordito& fordito);
// The Hungarian line.
std::string Magyarul(const Mondat& m);

}  // namespace kel
