/*
 * Plays one sound at a time through SDL_mixer on a single mixer channel. Nyit opens the audio
 * subsystem and the mixer at most once per object, so a machine without a device is logged once.
 * Lejatszik resolves the file, opens the device on demand, frees the previous chunk and plays the
 * new one; the destructor stops it and closes what Nyit opened.
 */
#include "game/audio/wave_player.h"

#include <cstdio>
#include <string>

namespace kel {
namespace {

constexpr int kHangFrekvencia = 44100;
constexpr int kHangCsatornak = 2;
constexpr int kHangPuffer = 2048;

}  // namespace

int KeveroNyitas() { return Mix_OpenAudio(kHangFrekvencia, MIX_DEFAULT_FORMAT, kHangCsatornak, kHangPuffer); }

Mix_Chunk* HangBetolt(const std::string& ut, std::string_view nev) {
  Mix_Chunk* h = Mix_LoadWAV(ut.c_str());
  if (!h) throw FajlHiba(FajlHiba::Fajta::Serult, std::string(nev), Mix_GetError());
  return h;
}

Hangszoro::~Hangszoro() {
  Leallit();
  if (nyitva_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool Hangszoro::Nyit() {
  // Later calls return the first attempt's result without retrying.
  if (probalt_) return nyitva_;
  probalt_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "kelmoria: no sound: %s\n", SDL_GetError());
    return false;
  }
  if (KeveroNyitas() != 0) {
    std::fprintf(stderr, "kelmoria: no sound: %s\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(1);
  nyitva_ = true;
  return true;
}

void Hangszoro::Lejatszik(std::string_view nev, bool ismetel) {
  const auto ut = f_.Keres(nev);
  // A missing file throws even when no device is open.
  if (!ut) throw FajlHiba(FajlHiba::Fajta::Hianyzik, std::string(nev));
  if (!Nyit()) return;
  Leallit();
  hang_ = HangBetolt(ut->string(), nev);
  // A loop count of -1 repeats until halted; 0 plays once.
  Mix_PlayChannel(0, hang_, ismetel ? -1 : 0);
  ismetel_ = ismetel;
}

void Hangszoro::Leallit() {
  if (!nyitva_) return;
  Mix_HaltChannel(-1);
  if (hang_) Mix_FreeChunk(hang_);
  hang_ = nullptr;
  ismetel_ = false;
}

void Hangszoro::IsmetlesKi() {
  // SDL_mixer cannot end a loop at the end of its pass; a short fade ends it without a click.
  if (nyitva_ && ismetel_ && Mix_Playing(0)) Mix_FadeOutChannel(0, 400);
  ismetel_ = false;
}

bool Hangszoro::Szol() const { return nyitva_ && Mix_Playing(0) != 0; }

}  // namespace kel
