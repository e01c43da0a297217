// The game music: one looping Ogg Vorbis stream played through the sound library, which is
// loaded when the music starts and unloaded when it is shut down.
#pragma once
#include <string>

#include "game/audio/zendor_binding.h"
#include "game/state/files.h"

namespace kel {

// The library's folder under the data root and the music stream.
inline constexpr const char* kZendorMappa = "dll";
inline constexpr const char* kHatterZene = "wave\\hatterzene.ogg";
// When this environment variable names a file, the library records the music it plays there
// as a WAV file (16-bit stereo at its output rate).
inline constexpr const char* kZeneFelvetel = "KELMORIA_ZENE_FELVETEL";

class Zene {
 public:
  explicit Zene(const FajlFeloldo& f) : f_(f) {}
  ~Zene() { Leallit(); }
  Zene(const Zene&) = delete;
  Zene& operator=(const Zene&) = delete;

  // Loads the library and starts the music from its beginning. Without the library or a
  // playable music file the game stays silent; the reason is one line of the log. (The library
  // does not tell whether its output device opened: the caller asks the effect player, which
  // opens the same sound card and logs its absence.)
  void Indit();
  // Shuts the library down and unloads it.
  void Leallit();
  // Pause (resumed where it stopped), stop (resumed from the beginning), resume; each does
  // nothing while the library is not loaded.
  void Szunet();
  void Stop();
  void Folytat();

  bool Szol() const { return szol_; }
  bool Betoltve() const { return z_.Betoltve(); }
  // The reason of the last start that left the game silent ("" after one that sounded).
  const std::string& Hiba() const { return hiba_; }
  // For tests: the binding, to read the tables the music set up.
  const ZendorKonyvtar& Konyvtar() const { return z_; }

 private:
  void Nema(const std::string& ok);
  const FajlFeloldo& f_;
  ZendorKonyvtar z_;
  bool szol_ = false;
  bool felvesz_ = false;
  std::string hiba_;
};

// The settings' music switch applied at once: on starts the music (from its beginning after
// a stop, loading the library when it is not loaded); off stops it and keeps the library.
void ZeneKapcsolo(Zene& z, bool be);

}  // namespace kel
