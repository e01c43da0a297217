#include "game/audio/music.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace kel {
namespace {

// The library's folder: in the user folder first, then in the data root.
std::optional<std::filesystem::path> ZendorMappa(const FajlFeloldo& f) {
  const std::string nev = std::string(kZendorMappa) + "\\" + kZendorFajl;
  if (auto p = f.Keres(nev)) return p->parent_path();
  return std::nullopt;
}

}  // namespace

void Zene::Nema(const std::string& ok) {
  hiba_ = ok;
  std::fprintf(stderr, "kelmoria: no music: %s\n", ok.c_str());
}

void Zene::Indit() {
  Leallit();
  const auto mappa = ZendorMappa(f_);
  if (!mappa) return Nema(std::string(kZendorMappa) + "/" + kZendorFajl + " is not in the game data");
  if (!z_.Betolt(*mappa)) return Nema(z_.Hiba());
  const auto zene = f_.Keres(kHatterZene);
  if (!zene) {
    Leallit();
    return Nema(std::string(kHatterZene) + " is not in the game data");
  }
  *z_.DebugInfo = 0;  // no log file of the library's own
  *z_.OutputBufSize = 250;
  *z_.OutputBufSegments = 4;
  z_.Init(nullptr, 0);
  *z_.OutputMode = 1;  // software stereo
  *z_.GlobalVolume = 64;
  ListenerRec& l = *z_.Listener;
  for (int i = 0; i < 3; ++i) l.pos[i] = l.vel[i] = l.front[i] = l.top[i] = 0;
  l.front[2] = 1;
  l.top[1] = 1;
  l.rolloff = 0.5f;
  // Sample 0 is the looping stream (the library copies the name), with its default buffer.
  z_.CreateStreamSample(0, ZENDOR_SMP_LOOP, zene->string().c_str(), 0, 0, 0);
  PresetRec& p = z_.Preset[0];
  p.flags = ZENDOR_PRE_DEFINED;
  p.sample = 0;
  p.baseFreq = 44000;
  p.maxVol = 4096;
  p.mode = 0;
  p.freqSwing = 0;
  p.volSwing = 0;
  z_.UpdateSoundSystem();
  // The library reports nothing to the game; a stream it did not load is the sign of a
  // damaged music file.
  if (!(z_.Sample[0].flags & ZENDOR_SMP_LOADED)) {
    Leallit();
    return Nema(zene->string() + " could not be played");
  }
  hiba_.clear();
  // The library's own recording of what it plays, for the end-to-end tests.
  if (const char* felvetel = std::getenv(kZeneFelvetel); felvetel && *felvetel) {
    z_.StartSave(felvetel);
    felvesz_ = true;
  }
  z_.PlayPreset(0);
  szol_ = true;
  z_.UpdateFrame();
}

void Zene::Leallit() {
  if (z_.Betoltve() && felvesz_) z_.StopSave();
  felvesz_ = false;
  if (z_.Betoltve()) z_.Done();
  z_.Felszabadit();
  szol_ = false;
}

void Zene::Szunet() {
  if (!z_.Betoltve()) return;
  z_.PausePreset(0);
  z_.UpdateFrame();
  szol_ = false;
}

void Zene::Stop() {
  if (!z_.Betoltve()) return;
  z_.StopPreset(0);
  z_.UpdateFrame();
  szol_ = false;
}

void Zene::Folytat() {
  if (!z_.Betoltve()) return;
  z_.PlayPreset(0);
  z_.UpdateFrame();
  szol_ = true;
}

void ZeneKapcsolo(Zene& z, bool be) {
  if (be && z.Betoltve() && !z.Szol()) z.Folytat();
  else if (be && !z.Betoltve()) z.Indit();
  else if (!be && z.Betoltve()) z.Stop();
}

}  // namespace kel
