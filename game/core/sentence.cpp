/*
 * Kitolt translates a sentence's format unless it is a plain word or empty, then replaces each
 * {name} with its parameter's value, filled in recursively with the same translator. Magyarul
 * fills in with the identity, and Szo, Szam and Elojeles make words that are never translated.
 */
#include "game/core/sentence.h"

#include <utility>

namespace kel {

Mondat::Mondat(std::string m, std::vector<MondatParameter> p) : minta(std::move(m)), parameterek(std::move(p)) {}

Mondat Mondat::Szo(std::string ertek) {
  Mondat m(std::move(ertek));
  m.fordithato = false;
  return m;
}

Mondat Mondat::Szam(long long ertek) { return Szo(std::to_string(ertek)); }

// Zero gets no sign and negatives keep the minus of to_string: 3 gives "+3", 0 gives "0", -2 gives
// "-2".
Mondat Mondat::Elojeles(long long ertek) { return Szo((ertek > 0 ? "+" : "") + std::to_string(ertek)); }

std::string Kitolt(const Mondat& m, const Fordito& fordito) {
  const std::string minta = m.fordithato && !m.minta.empty() ? fordito(m.minta) : m.minta;
  if (m.parameterek.empty()) return minta;
  std::string ki;
  std::size_t i = 0;
  while (i < minta.size()) {
    const std::size_t nyit = minta.find('{', i);
    const std::size_t zar = nyit == std::string::npos ? std::string::npos : minta.find('}', nyit);
    // A '{' with no '}' after it ends the scan, and the rest is copied unchanged.
    if (zar == std::string::npos) {
      ki.append(minta, i, std::string::npos);
      break;
    }
    ki.append(minta, i, nyit - i);
    const std::string nev = minta.substr(nyit + 1, zar - nyit - 1);
    const MondatParameter* p = nullptr;
    for (const MondatParameter& q : m.parameterek) {
      // There is no break, so with two parameters of one name the last one wins.
      if (q.nev == nev) p = &q;
    }
    if (p) ki += Kitolt(p->ertek, fordito);
    else ki.append(minta, nyit, zar - nyit + 1);
    i = zar + 1;
  }
  return ki;
}

std::string Magyarul(const Mondat& m) {
  return Kitolt(m, [](const std::string& s) { return s; });
}

}  // namespace kel
