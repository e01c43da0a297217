// A line the rules show a player, kept apart from its language: the Hungarian format
// (the catalogue's msgid) with named parameters, e.g. "{egyseg} rohamot indít {cel} ellen."
// The display looks each format up in the catalogue and fills it in, so every language
// gets whole sentences of its own and no ending is glued to a translated name.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kel {

struct MondatParameter;

struct Mondat {
  std::string minta;   // a format with {name} parameters, or a single word
  bool fordithato = true;  // false: a name or a number, shown as it is in every language
  std::vector<MondatParameter> parameterek;

  // The members that touch the parameters are defined below MondatParameter: until then its
  // type is incomplete, and a vector of it may only be declared.
  Mondat();
  // A whole line without parameters, translated as it stands.
  Mondat(const char* m);   // NOLINT(google-explicit-constructor)
  Mondat(std::string m);   // NOLINT(google-explicit-constructor)
  Mondat(std::string m, std::vector<MondatParameter> p);
  Mondat(const Mondat&);
  Mondat(Mondat&&) noexcept;
  Mondat& operator=(const Mondat&);
  Mondat& operator=(Mondat&&) noexcept;
  ~Mondat();

  // A value shown as it is: a general's or a city's name, a number.
  static Mondat Szo(std::string ertek);
  static Mondat Szam(long long ertek);
  // A signed number, "+3" or "-2".
  static Mondat Elojeles(long long ertek);

  bool operator==(const Mondat& o) const;
};

struct MondatParameter {
  std::string nev;
  Mondat ertek;
  bool operator==(const MondatParameter&) const = default;
};

inline Mondat::Mondat() = default;
inline Mondat::Mondat(const char* m) : minta(m) {}
inline Mondat::Mondat(std::string m) : minta(std::move(m)) {}
inline Mondat::Mondat(const Mondat&) = default;
inline Mondat::Mondat(Mondat&&) noexcept = default;
inline Mondat& Mondat::operator=(const Mondat&) = default;
inline Mondat& Mondat::operator=(Mondat&&) noexcept = default;
inline Mondat::~Mondat() = default;
inline bool Mondat::operator==(const Mondat& o) const {
  return minta == o.minta && fordithato == o.fordithato && parameterek == o.parameterek;
}

// The catalogue's translation of one format; the identity gives the Hungarian line.
using Fordito = std::function<std::string(const std::string&)>;

// Fills the (translated) format in with the (translated) parameters. A {name} the format
// does not list stays as it is, so a bad translation is visible instead of lost.
std::string Kitolt(const Mondat& m, const Fordito& fordito);
// The Hungarian line.
std::string Magyarul(const Mondat& m);

}  // namespace kel
