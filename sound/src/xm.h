// The XM module player ("velt"): a module structure filled by the loader
// (xm_load.cpp) and a sequencer that reads it and renders its channels through
// the mixer's kernels (xm_player.cpp).
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "internal.h"

namespace zendor::xm {

constexpr int kMaxChannels = 32;
constexpr int kMaxPatterns = 256;
constexpr int kMaxInstruments = 128;
constexpr int kMaxSamplesPerInstrument = 16;
constexpr int kMaxEnvelopePoints = 12;
constexpr int kMaxRows = 256;
constexpr int kMaxOrders = 256;
constexpr int kKeyOff = 97;  // note byte of a key-off cell
// Measuring (and a render without the restart loop) ends here at the latest.
constexpr uint32_t kMaxSongMs = 60u * 60u * 1000u;

// Why a module failed to load (the number the log shows).
enum class LoadFailure : int {
  None = 0,
  Signature = 1,    // not "Extended Module: "
  Truncated = 2,    // the file ends inside a structure
  Header = 3,       // header size, version or a count out of range
  Pattern = 4,      // pattern header, rows or packed data out of range
  Instrument = 5,   // instrument or sample header out of range
  Memory = 6,       // the samples need more memory than a module may take
};
const char *failureText(LoadFailure f);

struct Cell {
  uint8_t note = 0;  // 0 none, 1..96 C-0..B-7, 97 key off
  uint8_t ins = 0;   // 0 none, 1..128
  uint8_t vol = 0;   // volume column byte
  uint8_t fx = 0;    // 0..35 (0..9, A..Z)
  uint8_t param = 0;
};

struct Pattern {
  int rows = 64;
  std::vector<Cell> cells;  // rows x channels; empty = a blank pattern
};

struct Envelope {
  int points = 0;
  uint16_t x[kMaxEnvelopePoints] = {};
  uint8_t y[kMaxEnvelopePoints] = {};
  int sustain = -1;  // point index, -1 none
  int loopStart = -1, loopEnd = -1;
  bool on = false;
};

struct Sample {
  std::vector<uint8_t> data;  // signed PCM with guard bytes after the last frame
  uint32_t length = 0;        // frames (a looping sample ends at its loop end)
  uint32_t loopStart = 0;     // a ping-pong loop is unrolled into a forward one
  bool loop = false;
  bool is16 = false;
  int volume = 64;
  int finetune = 0;  // -128..127
  int pan = 128;
  int relNote = 0;
  std::string name;
};

struct Instrument {
  std::string name;
  uint8_t keymap[96] = {};  // sample index per note; >= samples.size() plays nothing
  Envelope volEnv, panEnv;
  int vibType = 0, vibSweep = 0, vibDepth = 0, vibRate = 0;
  int fadeout = 0;
  std::vector<Sample> samples;
};

struct Module {
  std::string name, tracker;
  int songLength = 1;
  int restart = 0;
  int channels = 1;
  int patternCount = 0;  // as in the file; orders past it play a blank pattern
  int instrumentCount = 0;
  bool linear = true;
  int tempo = 6;
  int bpm = 125;
  uint8_t order[kMaxOrders] = {};
  std::vector<Pattern> patterns;  // patternCount + 1: the last is the blank one
  std::vector<Instrument> instruments;
};

// Parses an XM image; on failure `out` is left empty and the reason is returned.
LoadFailure loadModule(const uint8_t *data, size_t size, Module &out, std::string *why = nullptr);

// Public facts of a loaded module.
struct Info {
  std::string name;
  int channels = 0, patterns = 0, instruments = 0, songLength = 0, restart = 0;
  uint32_t lengthMs = 0;
  uint32_t peak = 0;
};

// One channel of the sequencer.
struct Chan {
  // the sample that sounds
  const Instrument *ins = nullptr;
  const Sample *smp = nullptr;
  int insNum = 0;  // last instrument number of the channel (1-based, 0 none)
  bool active = false;
  int64_t pos = 0;  // 32.32 frames
  int64_t step = 0;
  int32_t ampL = 0, ampR = 0;
  // pitch
  int note = 0;  // note with the sample's relative note, 0 = C-0
  int finetune = 0;
  int period = 0;
  int targetPeriod = 0;
  int periodDelta = 0;  // vibrato / arpeggio of this tick (period units)
  bool glissando = false;
  // volume and panning
  int volume = 0;  // 0..64
  int volDelta = 0;  // tremolo of this tick
  bool muted = false;  // tremor off phase
  int pan = 128;
  bool keyOff = false;
  int fadeout = 32768;
  int volEnvPos = 0, panEnvPos = 0;
  int autoVibPos = 0, autoVibAmp = 0, autoVibSweep = 0;
  // the row
  Cell cell;
  // effect memories
  uint8_t portaUpMem = 0, portaDownMem = 0, tonePortaSpeed = 0;
  uint8_t vibSpeed = 0, vibDepth = 0, vibPos = 0, vibWave = 0;
  uint8_t tremSpeed = 0, tremDepth = 0, tremPos = 0, tremWave = 0;
  uint8_t volSlideMem = 0, fineUpMem = 0, fineDownMem = 0, xfineUpMem = 0, xfineDownMem = 0;
  uint8_t fineVolUpMem = 0, fineVolDownMem = 0, panSlideMem = 0, globalSlideMem = 0;
  uint8_t retrigVol = 0, retrigSpeed = 0, retrigCount = 0;
  uint8_t tremorMem = 0, tremorCount = 0;
  uint8_t offsetMem = 0;
  int loopRow = 0, loopCount = 0;
};

// One module and its sequencer. Host-thread calls and render() take the same
// lock; render() holds it only for one buffer.
class Player {
 public:
  Player() = default;
  Player(const Player &) = delete;
  Player &operator=(const Player &) = delete;

  LoadFailure load(const uint8_t *data, size_t size, std::string *why = nullptr);
  bool loaded() const { return loaded_; }
  // Plays one pass silently from the start: length in ms, peak level.
  void measure();
  // Amplification A (4096 = unity): the multiplier and shift of the output conversion.
  void setAmplification(uint32_t a);
  // The amplification with which the module's channel count at the measured
  // peak fills the output.
  uint32_t estimatedAmplification() const;
  void setQuality(int rate, bool interpolation);
  // Rewinds to the start; with loop the song wraps to its restart position.
  void start(bool loop);
  // Fills frames of 16-bit stereo and returns the frames before the song
  // ended (all of them while it plays); the rest is silence.
  uint32_t render(int16_t *dest, uint32_t frames);
  void seekMs(uint32_t ms);
  uint32_t positionMs();
  bool ended();
  int order();
  int row();
  Info info();

 private:
  void rewind();
  bool enterRow();
  void readRow();
  void rowChannel(Chan &c, const Cell &cell);
  void triggerNote(Chan &c, int note);
  void restartInstrument(Chan &c);
  void tickChannel(Chan &c);
  void rowEffect(Chan &c, int fx, int param);
  void volumeColumn(Chan &c, bool first);
  void finishTick(Chan &c);
  void updateStep(Chan &c);
  void processTick();
  uint32_t nextTickFrames();
  void mixFrames(int16_t *dest, uint32_t frames);
  void skipFrames(uint32_t frames);
  uint32_t renderLocked(int16_t *dest, uint32_t frames);
  int periodOf(int note, int finetune) const;
  int64_t stepOf(int period) const;

  std::mutex mtx_;
  Module mod_;
  std::vector<Chan> chans_;
  bool loaded_ = false;
  int rate_ = 44100;
  bool interp_ = true;
  uint32_t ampMul_ = 64;
  int ampShift_ = 0;
  uint32_t lengthMs_ = 0;
  uint32_t peak_ = 0;
  // song position
  bool loop_ = false;
  bool ended_ = true;
  bool measuring_ = false;
  int order_ = 0, row_ = 0, tick_ = 0;
  int speed_ = 6, bpm_ = 125, globalVol_ = 64;
  int nextOrder_ = 0, nextRow_ = 0;
  bool jump_ = false;       // a jump or break is pending for the row's end
  bool loopJump_ = false;   // the pending jump is a pattern loop's
  int patDelay_ = 0;        // repeats of the row still to play
  bool inDelay_ = false;
  bool delaySet_ = false;
  uint32_t framesToTick_ = 0;
  uint64_t tickRem_ = 0;
  double seconds_ = 0;
  std::vector<uint8_t> visited_;     // order x 256 rows
  std::vector<double> visitTime_;    // seconds at the first visit of a row
  std::vector<int32_t> acc_;
  std::vector<int64_t> acc64_;
};

}  // namespace zendor::xm
