// The game's sound over a test data root: the sound library copied into its dll folder, a short
// music stream and effect files. Output goes to ALSA's null PCM and SDL's dummy driver, so no
// sound card is needed.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game/audio/effects.h"
#include "game/audio/music.h"
#include "tests/sound/fixtures.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Builds interleaved stereo 16-bit samples of a sine tone at 44100 frames per second with
// amplitude 8000. Each frame pushes the same value twice, so left and right match and the vector
// holds 2 × kockak values. For example, Szinusz(440, 44100) is one second of tone in 88200 values.
std::vector<int16_t> Szinusz(int frekvencia, int kockak) {
  std::vector<int16_t> v;
  for (int i = 0; i < kockak; ++i) {
    const auto x = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265358979 * frekvencia * i / 44100.0));
    v.push_back(x);
    v.push_back(x);
  }
  return v;
}

// Creates the parent folders first, so a file can be planted anywhere under a fresh root. The
// bytes are written raw in binary mode, which is how the damaged files in the tests are made.
void Ir(const fs::path& p, const std::vector<uint8_t>& b) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Whether the library at this path is still mapped into the process.
bool Betoltott(const fs::path& p) {
  // RTLD_NOLOAD returns a handle only if the library is already mapped and never loads it. The
  // dlclose gives back the reference this successful call took, so the check itself does not keep
  // the library resident.
  void* h = dlopen(p.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!h) return false;
  dlclose(h);
  return true;
}

// One data root is shared by the whole suite, because gyoker is static. Each test gets its own
// FajlFeloldo over that root.
class Hang : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Set before any test opens SDL, so effect playback goes to the dummy driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The random suffix gives every run its own root under the temp folder.
    gyoker = fs::temp_directory_path() / ("kel-audio-" + std::to_string(std::random_device{}()));
    fs::create_directories(gyoker / "dll");
    // The test at ShutDownUnloadsTheLibrary checks that this exact path, dll/kZendorFajl, is
    // mapped and later unmapped.
    fs::copy_file(KEL_TEST_ZENDOR, gyoker / "dll" / kZendorFajl);
    Ir(gyoker / "Wave" / "hatterzene.ogg", zt::encodeOgg(Szinusz(440, 44100), 2, 44100));
    for (const KatalogusHang& h : kHangKatalogus) {
      // substr(5) drops the five characters "Wave\\" that the catalogue test requires at the start
      // of every name. Each effect gets its own 0.1 s tone of 200 + 10 × number Hz; for example,
      // number 6 gives 260 Hz.
      std::string nev = std::string(h.nev).substr(5) + kHatasKiterjesztes;
      ASSERT_TRUE(zt::writeSndfile((gyoker / "Wave" / nev).string(), SF_FORMAT_PCM_16, 2, 44100,
                                   Szinusz(200 + 10 * h.szam, 4410)));
    }
    // ALSA's default output is its null PCM.
    const fs::path conf = gyoker / "asound.conf";
    std::ofstream(conf) << "</usr/share/alsa/alsa.conf>\npcm.!default { type null }\n";
    // Stays set for the whole suite and is removed again in TearDownTestSuite.
    setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
  }
  // The error_code overload of remove_all keeps a failed delete from throwing out of teardown.
  static void TearDownTestSuite() {
    unsetenv("ALSA_CONFIG_PATH");
    std::error_code e;
    fs::remove_all(gyoker, e);
  }
  static inline fs::path gyoker;
  // The second folder, gyoker/"nincs", is never created by the suite.
  FajlFeloldo f{gyoker, gyoker / "nincs"};
};

// Expects Indit to load the library and start the music, and the library's own exported variables
// and records to hold the settings the game gives them; Konyvtar exposes those exports.
TEST_F(Hang, MusicStartsTheLoopingStreamWithTheGamesSettings) {
  Zene z(f);
  z.Indit();
  ASSERT_TRUE(z.Betoltve()) << z.Hiba();
  EXPECT_TRUE(z.Szol());
  EXPECT_EQ("", z.Hiba());
  const ZendorKonyvtar& k = z.Konyvtar();
  EXPECT_EQ(0, *k.DebugInfo);
  EXPECT_EQ(250, *k.OutputBufSize);
  EXPECT_EQ(4, *k.OutputBufSegments);
  EXPECT_EQ(1, *k.OutputMode);
  EXPECT_EQ(64, *k.GlobalVolume);
  const SampleRec& s = k.Sample[0];
  // The flags are masked to the four expected bits, so other bits the library may set do not fail
  // the comparison.
  EXPECT_EQ(ZENDOR_SMP_DEFINED | ZENDOR_SMP_LOOP | ZENDOR_SMP_STREAMED | ZENDOR_SMP_LOADED,
            s.flags & (ZENDOR_SMP_DEFINED | ZENDOR_SMP_LOOP | ZENDOR_SMP_STREAMED | ZENDOR_SMP_LOADED));
  EXPECT_TRUE(std::string(s.fileName).ends_with("hatterzene.ogg")) << s.fileName;
  EXPECT_EQ(ZENDOR_FMT_OGG, s.info.format);
  EXPECT_EQ(44100u, s.info.rate);
  const PresetRec& p = k.Preset[0];
  EXPECT_EQ(0, p.sample);
  EXPECT_EQ(44000, p.baseFreq);
  EXPECT_EQ(4096, p.maxVol);
  EXPECT_EQ(0, p.mode);
  EXPECT_TRUE(p.flags & ZENDOR_PRE_DEFINED);
  EXPECT_TRUE(p.flags & ZENDOR_PRE_PLAYING);
  const ListenerRec& l = *k.Listener;
  // A sum of zero is expected for the listener's position and velocity.
  EXPECT_EQ(0.0f, l.pos[0] + l.pos[1] + l.pos[2] + l.vel[0] + l.vel[1] + l.vel[2]);
  EXPECT_EQ(1.0f, l.front[2]);
  EXPECT_EQ(0.0f, l.front[0] + l.front[1]);
  EXPECT_EQ(1.0f, l.top[1]);
  EXPECT_EQ(0.0f, l.top[0] + l.top[2]);
  EXPECT_EQ(0.5f, l.rolloff);
}

TEST_F(Hang, PauseStopAndResume) {
  Zene z(f);
  z.Indit();
  ASSERT_TRUE(z.Szol()) << z.Hiba();
  const PresetRec& p = z.Konyvtar().Preset[0];
  // Around a battle: paused, then resumed where it stopped.
  z.Szunet();
  EXPECT_FALSE(z.Szol());
  EXPECT_TRUE(p.flags & ZENDOR_PRE_PAUSED);
  z.Folytat();
  EXPECT_TRUE(z.Szol());
  EXPECT_TRUE(p.flags & ZENDOR_PRE_PLAYING);
  EXPECT_FALSE(p.flags & ZENDOR_PRE_PAUSED);
  // Music switched off in the settings: stopped, the library stays loaded.
  z.Stop();
  EXPECT_FALSE(z.Szol());
  EXPECT_FALSE(p.flags & (ZENDOR_PRE_PLAYING | ZENDOR_PRE_PAUSED));
  EXPECT_TRUE(z.Betoltve());
  // Folytat after Stop starts the music playing again.
  z.Folytat();
  EXPECT_TRUE(p.flags & ZENDOR_PRE_PLAYING);
}

TEST_F(Hang, ShutDownUnloadsTheLibrary) {
  const fs::path lib = gyoker / "dll" / kZendorFajl;
  {
    Zene z(f);
    z.Indit();
    ASSERT_TRUE(z.Betoltve()) << z.Hiba();
    EXPECT_TRUE(Betoltott(lib));
    // After Leallit the shared object must no longer be mapped at all, not just marked unloaded.
    z.Leallit();
    EXPECT_FALSE(z.Betoltve());
    EXPECT_FALSE(z.Szol());
    EXPECT_FALSE(Betoltott(lib));
    // Without the library these do nothing.
    z.Szunet();
    z.Stop();
    z.Folytat();
    EXPECT_FALSE(z.Szol());
    // Started again, from the beginning.
    z.Indit();
    EXPECT_TRUE(z.Szol());
  }
  EXPECT_FALSE(Betoltott(lib));  // the destructor shuts it down too
}

TEST_F(Hang, SettingsSwitchActsAtOnce) {
  Zene z(f);
  // Music off at the start: the library is never loaded.
  ZeneKapcsolo(z, false);
  EXPECT_FALSE(z.Betoltve());
  // Turned on: loaded and started.
  ZeneKapcsolo(z, true);
  EXPECT_TRUE(z.Szol()) << z.Hiba();
  // Off: stopped, the library stays; on again: from the beginning.
  ZeneKapcsolo(z, false);
  EXPECT_FALSE(z.Szol());
  EXPECT_TRUE(z.Betoltve());
  ZeneKapcsolo(z, true);
  EXPECT_TRUE(z.Szol());
  EXPECT_TRUE(z.Konyvtar().Preset[0].flags & ZENDOR_PRE_PLAYING);
}

// The partial library goes into its own folder so the suite's full copy stays untouched. It
// exports only zendor_Init, zendor_UpdateFrame and zendor_Source. The load must fail and close the
// library, and it must leave Init null, because the exports are refused as a whole.
TEST_F(Hang, LibraryLackingAnExportIsClosedAndAbsent) {
  ZendorKonyvtar k;
  const fs::path mappa = gyoker / "reszleges";
  fs::create_directories(mappa);
  fs::copy_file(KEL_TEST_ZENDOR_PARTIAL, mappa / kZendorFajl, fs::copy_options::overwrite_existing);
  EXPECT_FALSE(k.Betolt(mappa));
  EXPECT_FALSE(k.Betoltve());
  EXPECT_EQ(nullptr, k.Init);
  EXPECT_NE(std::string::npos, k.Hiba().find("lacks zendor_Done")) << k.Hiba();
  EXPECT_FALSE(Betoltott(mappa / kZendorFajl));
  // Felszabadit reports false when there is nothing to free.
  EXPECT_FALSE(k.Felszabadit());
}

// Each way the music can be missing leaves the game silent with the reason.
TEST_F(Hang, WithoutLibraryOrMusicTheGameIsSilent) {
  enum Konyvtar { Nincs, Szemet, Jo };
  enum ZeneFajl { Hianyzik, Serult, Van };
  struct Eset {
    const char* mi;
    Konyvtar konyvtar;
    ZeneFajl zene;
    const char* ok;
  };
  // The "not a library" case requires only the file name in the message.
  const std::vector<Eset> esetek{
      {"no library", Nincs, Van, "dll/libzendor.so is not in the game data"},
      {"not a library", Szemet, Van, "libzendor.so"},
      {"no music", Jo, Hianyzik, "hatterzene.ogg is not in the game data"},
      {"damaged music", Jo, Serult, "hatterzene.ogg could not be played"},
  };
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.mi);
    const fs::path gy = gyoker / "eset";
    // Clears the previous case's files so that none carries over into the next case.
    fs::remove_all(gy);
    fs::create_directories(gy / "dll");
    fs::create_directories(gy / "wave");
    if (e.konyvtar == Szemet) Ir(gy / "dll" / kZendorFajl, {'n', 'o', 't', '\n'});
    if (e.konyvtar == Jo) fs::copy_file(KEL_TEST_ZENDOR, gy / "dll" / kZendorFajl);
    if (e.zene == Van) fs::copy_file(gyoker / "Wave" / "hatterzene.ogg", gy / "wave" / "hatterzene.ogg");
    // The file starts with the Ogg marker "OggS" and then stops after two bytes, so it looks like
    // Ogg but cannot be played.
    if (e.zene == Serult) Ir(gy / "wave" / "hatterzene.ogg", {'O', 'g', 'g', 'S', 0, 1});
    FajlFeloldo ff{gy, gy / "nincs"};
    Zene z(ff);
    z.Indit();
    EXPECT_FALSE(z.Betoltve());
    EXPECT_FALSE(z.Szol());
    EXPECT_NE(std::string::npos, z.Hiba().find(e.ok)) << z.Hiba();
    // Even a load that fails partway must leave the library unmapped.
    EXPECT_FALSE(Betoltott(gy / "dll" / kZendorFajl));
    // With nothing loaded, Szunet and Folytat must do nothing.
    z.Szunet();
    z.Folytat();
    EXPECT_FALSE(z.Szol());
  }
}

TEST(HangKatalogus, NumbersAreUniqueAndLeaveOutTheMarks) {
  // Because elozo starts at 0 and each number must be greater than the one before, the numbers are
  // unique, ascending and start at least at 1.
  int elozo = 0;
  for (const KatalogusHang& h : kHangKatalogus) {
    EXPECT_GT(h.szam, elozo);
    EXPECT_NE(2, h.szam);
    EXPECT_NE(19, h.szam);
    EXPECT_LE(h.szam, 25);
    EXPECT_TRUE(std::string(h.nev).starts_with("Wave\\"));
    elozo = h.szam;
  }
  // KatalogusKeres returns nullptr both for the numbers left out of the catalogue and for numbers
  // outside 1..25.
  EXPECT_EQ(nullptr, KatalogusKeres(2));
  EXPECT_EQ(nullptr, KatalogusKeres(19));
  EXPECT_EQ(nullptr, KatalogusKeres(0));
  EXPECT_EQ(nullptr, KatalogusKeres(26));
}

TEST_F(Hang, EffectsPlayTheCatalogueOneAtATime) {
  struct Eset {
    int szam;
    const char* nev;
    bool ismetel;
  };
  // Each number plays its file; a number outside the catalogue replays the last one.
  const std::vector<Eset> esetek{
      {1, "Wave\\csatakezdete.wav", false}, {6, "Wave\\gyalogcsata.wav", true},   {19, "Wave\\gyalogcsata.wav", true},
      {8, "Wave\\gyozelemzene.wav", false}, {2, "Wave\\gyozelemzene.wav", false}, {10, "Wave\\lovascsata.wav", true},
      {16, "Wave\\hosszucsata.wav", true},  {21, "Wave\\Csatazaj3001.wav", true}, {24, "Wave\\csatazaj.wav", true},
      {99, "Wave\\csatazaj.wav", true},     {17, "Wave\\vonat.wav", false},       {20, "Wave\\Sancepites.wav", false},
      {25, "Wave\\Erodepites.wav", false},  {-3, "Wave\\Erodepites.wav", false},  {4, "Wave\\eso.wav", false},
  };
  Hangszoro h(f);
  Hatasok hat(h);
  hat.Lejatszik(19);  // nothing played yet: nothing to replay
  EXPECT_EQ("", hat.Nev());
  EXPECT_FALSE(h.Szol());
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.szam);
    hat.Lejatszik(e.szam);
    EXPECT_EQ(e.nev, hat.Nev());
    EXPECT_EQ(e.ismetel, hat.Ismetel());
    EXPECT_TRUE(h.Szol());
  }
  // VanEszkoz confirms the dummy device opened, so the loop below proves that every generated
  // effect file plays.
  ASSERT_TRUE(h.VanEszkoz());
  for (const KatalogusHang& k : kHangKatalogus) {
    hat.Lejatszik(k.szam);
    EXPECT_TRUE(h.Szol()) << k.nev;
  }
}

TEST_F(Hang, EffectsSwitchActsAtOnce) {
  Hangszoro h(f);
  // The false argument starts with effects off; Lejatszik then neither plays nor records a name.
  Hatasok hat(h, false);
  hat.Lejatszik(1);
  EXPECT_EQ("", hat.Nev());
  EXPECT_FALSE(h.Szol());
  hat.Bekapcsol(true);
  hat.Lejatszik(6);
  EXPECT_TRUE(h.Szol());
  hat.Bekapcsol(false);  // the looping battle noise stops with the switch
  EXPECT_FALSE(h.Szol());
  // While the switch is off, Lejatszik leaves Nev at the last name played.
  hat.Lejatszik(10);
  EXPECT_FALSE(h.Szol());
  EXPECT_EQ("Wave\\gyalogcsata.wav", hat.Nev());
}

TEST_F(Hang, WithoutASoundDeviceEffectsAreSilent) {
  // A driver name SDL does not know makes Nyit fail. Lejatszik still records the name it was asked
  // for.
  setenv("SDL_AUDIODRIVER", "nincs-ilyen", 1);
  {
    Hangszoro h(f);
    Hatasok hat(h);
    EXPECT_FALSE(h.Nyit());
    hat.Lejatszik(6);
    EXPECT_FALSE(h.Szol());
    EXPECT_EQ("Wave\\gyalogcsata.wav", hat.Nev());
  }
  // Restored after the inner scope has closed the Hangszoro, so later tests in the suite get the
  // dummy device again.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(Hang, AMissingEffectFileIsSilent) {
  const fs::path gy = gyoker / "ures";
  fs::create_directories(gy);
  FajlFeloldo ff{gy, gy / "nincs"};
  Hangszoro h(ff);
  Hatasok hat(h);
  // Called twice to show that a file that failed to open stays silent when asked again.
  hat.Lejatszik(3);
  hat.Lejatszik(3);
  EXPECT_FALSE(h.Szol());
  EXPECT_EQ("Wave\\erodagyuzasa.wav", hat.Nev());
}

}  // namespace
}  // namespace kel
