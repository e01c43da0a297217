// XM sequencer: order list, rows and ticks, instruments, envelopes and
// effects as FastTracker 2 plays them, mixing each channel through the
// mixer's kernel family into a 32-bit accumulator.
//
// Choices where the format leaves behaviour open (each noted where it is made):
// speed/BPM 0 in the header take the defaults; F00 is ignored; a jump past
// the last order ends the song as its end does; E9x/Rxy with interval 0 do
// nothing; a period at or below 0 silences the channel for that tick; a
// sample offset past the sample's end silences the note.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "xm.h"

namespace zendor::xm {

namespace {

constexpr uint8_t kSine[32] = {0,   24,  49,  74,  97,  120, 141, 161, 180, 197, 212, 224, 235, 244, 250, 253,
                               255, 253, 250, 244, 235, 224, 212, 197, 180, 161, 141, 120, 97,  74,  49,  24};
constexpr uint32_t kBlock = 2048;  // frames mixed per accumulator pass
constexpr int kMaxPeriod = 0x7FFF;

// Vibrato and tremolo waveforms over a 64-step cycle, -255..255.
int waveform(int wave, int pos) {
  pos &= 63;
  switch (wave & 3) {
    case 1: {  // ramp down
      const int v = (pos & 31) * 8;
      return pos < 32 ? 255 - v : -v;
    }
    case 2:  // square
      return pos < 32 ? 255 : -255;
    default:  // sine (3, "random", is played as sine)
      return pos < 32 ? kSine[pos] : -kSine[pos & 31];
  }
}

// Instrument auto-vibrato: 256 steps per cycle, -64..64.
int autoWave(int type, int pos) {
  pos &= 255;
  switch (type) {
    case 1:
      return pos < 128 ? 64 : -64;
    case 2:
      return (((pos >> 1) + 64) & 127) - 64;
    case 3:
      return ((64 - (pos >> 1)) & 127) - 64;
    default:
      return static_cast<int>(std::lround(64.0 * std::sin(pos * 2.0 * M_PI / 256.0)));
  }
}

int envelopeValue(const Envelope &e, int pos) {
  if (e.points == 0) return 0;
  if (pos <= e.x[0] || e.points == 1) return e.y[0];
  for (int i = 0; i + 1 < e.points; ++i) {
    if (pos < e.x[i + 1]) {
      const int dx = e.x[i + 1] - e.x[i];
      return e.y[i] + (e.y[i + 1] - e.y[i]) * (pos - e.x[i]) / dx;
    }
  }
  return e.y[e.points - 1];
}

void advanceEnvelope(const Envelope &e, int &pos, bool keyOff) {
  if (e.sustain >= 0 && !keyOff && pos == e.x[e.sustain]) return;  // held while the key is down
  ++pos;
  if (e.loopEnd >= 0 && pos == e.x[e.loopEnd]) pos = e.x[e.loopStart];
  if (pos > 0xFFFF) pos = 0xFFFF;
}

// After the position passed a sample's end: wraps into the loop or stops.
inline void wrapSample(Chan &c) {
  const Sample &s = *c.smp;
  const int64_t end = static_cast<int64_t>(s.length) << 32;
  if (c.pos < end) return;
  if (!s.loop) {
    c.active = false;
    return;
  }
  const int64_t ls = static_cast<int64_t>(s.loopStart) << 32;
  c.pos = ls + (c.pos - ls) % (end - ls);
}

inline int clampVol(int v) { return std::clamp(v, 0, 64); }

}  // namespace

// ---- loading and settings ----------------------------------------------------

LoadFailure Player::load(const uint8_t *data, size_t size, std::string *why) {
  std::lock_guard lock(mtx_);
  loaded_ = false;
  ended_ = true;
  const LoadFailure f = loadModule(data, size, mod_, why);
  if (f != LoadFailure::None) return f;
  loaded_ = true;
  chans_.assign(static_cast<size_t>(mod_.channels), Chan{});
  visited_.assign(static_cast<size_t>(mod_.songLength) * kMaxRows, 0);
  visitTime_.assign(visited_.size(), 0.0);
  lengthMs_ = 0;
  peak_ = 0;
  rewind();
  return f;
}

void Player::setAmplification(uint32_t a) {
  std::lock_guard lock(mtx_);
  if (a == 0) {
    ampMul_ = 0, ampShift_ = 1;
    return;
  }
  // shift = ceil(log2(A / 4096)), multiplier = A / (64 x 2^shift). Below
  // unity the shift is negative and becomes a further right shift of the
  // output, the multiplier keeping 6 significant bits.
  int shift = 0;
  while ((uint64_t{4096} << shift) < a) ++shift;
  while (shift > -12 && (uint64_t{4096} << 12 >> (12 - (shift - 1))) >= a) --shift;
  ampShift_ = shift;
  ampMul_ = shift >= 0 ? static_cast<uint32_t>(a / (uint64_t{64} << shift))
                       : static_cast<uint32_t>((uint64_t{a} << -shift) / 64);
}

uint32_t Player::estimatedAmplification() const {
  const uint64_t n = static_cast<uint64_t>(mod_.channels);
  if (peak_ == 0) return 4096;
  uint64_t a;
  if (n < 7)
    a = (n << 24) / peak_;
  else if (n < 15)
    a = 3 * (n << 24) / (2 * uint64_t{peak_});
  else
    a = (n << 25) / peak_;
  return static_cast<uint32_t>(std::clamp<uint64_t>(a, 1, 0xFFFFFFFFu));
}

void Player::setQuality(int rate, bool interpolation) {
  std::lock_guard lock(mtx_);
  rate = std::clamp(rate, 1000, 192000);
  interp_ = interpolation;
  if (rate == rate_) return;
  // keep the time left in the current tick
  framesToTick_ = static_cast<uint32_t>(uint64_t{framesToTick_} * rate / rate_);
  tickRem_ = 0;
  rate_ = rate;
  for (Chan &c : chans_) updateStep(c);
}

void Player::start(bool loop) {
  std::lock_guard lock(mtx_);
  loop_ = loop;
  rewind();
}

Info Player::info() {
  std::lock_guard lock(mtx_);
  Info i;
  i.name = mod_.name;
  i.channels = mod_.channels;
  i.patterns = mod_.patternCount;
  i.instruments = mod_.instrumentCount;
  i.songLength = mod_.songLength;
  i.restart = mod_.restart;
  i.lengthMs = lengthMs_;
  i.peak = peak_;
  return i;
}

uint32_t Player::positionMs() {
  std::lock_guard lock(mtx_);
  return static_cast<uint32_t>(seconds_ * 1000.0);
}
bool Player::ended() {
  std::lock_guard lock(mtx_);
  return ended_;
}
int Player::order() {
  std::lock_guard lock(mtx_);
  return order_;
}
int Player::row() {
  std::lock_guard lock(mtx_);
  return row_;
}

// ---- pitch -------------------------------------------------------------------

int Player::periodOf(int note, int finetune) const {
  if (mod_.linear) return 7680 - note * 64 - finetune / 2;
  // Amiga periods: 1712 at C-4 (note 48), an octave halves them; the
  // finetune is 1/128 of a semitone as in the linear table.
  const double p = 1712.0 * std::exp2((48.0 - note - finetune / 128.0) / 12.0);
  return static_cast<int>(std::lround(std::min(p, double{kMaxPeriod})));
}

int64_t Player::stepOf(int period) const {
  if (period <= 0) return 0;  // at or below 0: silent for this tick
  const double freq = mod_.linear ? 8363.0 * std::exp2((4608.0 - period) / 768.0) : 8363.0 * 1712.0 / period;
  const double step = freq / rate_ * 4294967296.0;
  return static_cast<int64_t>(std::min(step, 1099511627775.0));  // below 256 frames per output frame
}

// ---- sequencer -----------------------------------------------------------------

void Player::rewind() {
  for (Chan &c : chans_) c = Chan{};
  std::fill(visited_.begin(), visited_.end(), 0);
  order_ = 0, row_ = 0, tick_ = 0;
  speed_ = mod_.tempo;
  bpm_ = mod_.bpm;
  globalVol_ = 64;
  nextOrder_ = 0, nextRow_ = 0;
  jump_ = loopJump_ = false;
  patDelay_ = 0;
  inDelay_ = delaySet_ = false;
  framesToTick_ = 0;
  tickRem_ = 0;
  seconds_ = 0;
  ended_ = !loaded_;
}

// Moves to the pending position; false when the song has ended.
bool Player::enterRow() {
  int order = nextOrder_, row = nextRow_;
  if (order >= mod_.songLength) {
    if (!loop_ || measuring_) return false;
    order = mod_.restart;
    row = 0;
  }
  const Pattern &p = mod_.patterns[mod_.order[order]];
  if (row >= p.rows) row = 0;  // a break past the pattern's end goes to its first row
  order_ = order;
  row_ = row;
  // a song that never comes round is cut at the time cap
  if ((!loop_ || measuring_) && seconds_ * 1000.0 >= kMaxSongMs) return false;
  const size_t key = static_cast<size_t>(order) * kMaxRows + static_cast<size_t>(row);
  if (visited_[key]) {
    // The song has come round: one pass is over. Looping, the position
    // continues from the time of the first visit.
    if (!loop_ || measuring_) return false;
    seconds_ = visitTime_[key];
  } else {
    visited_[key] = 1;
    visitTime_[key] = seconds_;
  }
  // what follows this row unless an effect says otherwise
  nextOrder_ = order;
  nextRow_ = row + 1;
  if (nextRow_ >= p.rows) nextOrder_ = order + 1, nextRow_ = 0;
  jump_ = loopJump_ = false;
  delaySet_ = false;
  return true;
}

void Player::readRow() {
  const Pattern &p = mod_.patterns[mod_.order[order_]];
  for (size_t ch = 0; ch < chans_.size(); ++ch) {
    const Cell cell = p.cells.empty() ? Cell{} : p.cells[static_cast<size_t>(row_) * chans_.size() + ch];
    rowChannel(chans_[ch], cell);
  }
}

void Player::restartInstrument(Chan &c) {
  c.volEnvPos = c.panEnvPos = 0;
  c.keyOff = false;
  c.fadeout = 32768;
  c.autoVibPos = 0;
  if (c.ins && c.ins->vibSweep > 0) {
    c.autoVibAmp = 0;
    c.autoVibSweep = (c.ins->vibDepth << 8) / c.ins->vibSweep;
  } else {
    c.autoVibAmp = c.ins ? c.ins->vibDepth << 8 : 0;
    c.autoVibSweep = 0;
  }
}

void Player::triggerNote(Chan &c, int note) {
  // An instrument that does not exist, or a note its keymap leaves empty, silences the channel.
  if (c.insNum < 1 || c.insNum > mod_.instrumentCount) {
    c.active = false;
    return;
  }
  const Instrument &ins = mod_.instruments[static_cast<size_t>(c.insNum - 1)];
  const int si = ins.keymap[note - 1];
  if (si >= static_cast<int>(ins.samples.size()) || ins.samples[static_cast<size_t>(si)].length == 0) {
    c.active = false;
    return;
  }
  const Sample &s = ins.samples[static_cast<size_t>(si)];
  const int real = note - 1 + s.relNote;
  if (real < 0 || real > 118) return;  // outside the playable range the note is ignored
  c.ins = &ins;
  c.smp = &s;
  c.note = real;
  c.finetune = s.finetune;
  c.period = periodOf(real, s.finetune);
  c.pos = 0;
  c.active = true;
  c.retrigCount = 0;
  c.tremorCount = 0;
  if (!(c.vibWave & 4)) c.vibPos = 0;
  if (!(c.tremWave & 4)) c.tremPos = 0;
}

void Player::rowChannel(Chan &c, const Cell &cell) {
  c.cell = cell;
  const int vcmd = cell.vol >> 4;
  const bool porta = cell.fx == 3 || cell.fx == 5 || vcmd == 0xF;
  if (cell.ins) c.insNum = cell.ins;
  if (cell.note == kKeyOff) {
    c.keyOff = true;
    // without a volume envelope a key-off silences the note at once
    if (!c.ins || !c.ins->volEnv.on) c.volume = 0;
  } else if (cell.note >= 1 && cell.note <= 96) {
    if (porta && c.active && c.smp) {
      const int real = cell.note - 1 + c.smp->relNote;
      if (real >= 0 && real <= 118) c.targetPeriod = periodOf(real, c.finetune);
    } else {
      triggerNote(c, cell.note);
      if (cell.fx == 9 && c.active) {
        if (cell.param) c.offsetMem = cell.param;
        const uint32_t off = uint32_t{c.offsetMem} * 256;
        // an offset past the end leaves the note silent
        if (off >= c.smp->length)
          c.active = false;
        else
          c.pos = static_cast<int64_t>(off) << 32;
      }
    }
  }
  // An instrument number resets the volume and panning to its sample's and
  // restarts the envelopes (with or without a note).
  if (cell.ins && cell.note != kKeyOff && c.insNum <= mod_.instrumentCount) {
    if (c.smp) {
      c.volume = c.smp->volume;
      c.pan = c.smp->pan;
    }
    restartInstrument(c);
  }
  c.periodDelta = 0;
  c.volDelta = 0;
  c.muted = false;
  volumeColumn(c, true);
  rowEffect(c, cell.fx, cell.param);
}

namespace {
void volSlide(Chan &c, int param) {
  if (param) c.volSlideMem = static_cast<uint8_t>(param);
  const int x = c.volSlideMem >> 4, y = c.volSlideMem & 0x0F;
  c.volume = clampVol(x ? c.volume + x : c.volume - y);
}
void tonePorta(Chan &c) {
  if (c.targetPeriod <= 0 || c.period == c.targetPeriod) return;
  const int sp = c.tonePortaSpeed * 4;
  c.period = c.period < c.targetPeriod ? std::min(c.period + sp, c.targetPeriod) : std::max(c.period - sp, c.targetPeriod);
}
void vibrato(Chan &c) {
  c.periodDelta = waveform(c.vibWave, c.vibPos) * c.vibDepth >> 5;
  c.vibPos = static_cast<uint8_t>((c.vibPos + c.vibSpeed) & 63);
}
void setVibrato(Chan &c, int param) {
  if (param >> 4) c.vibSpeed = static_cast<uint8_t>(param >> 4);
  if (param & 0x0F) c.vibDepth = static_cast<uint8_t>(param & 0x0F);
}
}  // namespace

void Player::volumeColumn(Chan &c, bool first) {
  const int v = c.cell.vol;
  const int cmd = v >> 4, x = v & 0x0F;
  if (first) {
    if (v >= 0x10 && v <= 0x50) c.volume = v - 0x10;
    else if (cmd == 0x8) c.volume = clampVol(c.volume - x);
    else if (cmd == 0x9) c.volume = clampVol(c.volume + x);
    else if (cmd == 0xC) c.pan = x << 4;
    else if (cmd == 0xF && x) c.tonePortaSpeed = static_cast<uint8_t>(x << 4);
    // 0xA (vibrato speed) and 0xB (vibrato depth) have no effect
    return;
  }
  switch (cmd) {
    case 0x6:
      c.volume = clampVol(c.volume - x);
      break;
    case 0x7:
      c.volume = clampVol(c.volume + x);
      break;
    case 0xD:
      c.pan = std::max(0, c.pan - x);
      break;
    case 0xE:
      c.pan = std::min(255, c.pan + x);
      break;
    case 0xF:
      tonePorta(c);
      break;
    default:
      break;
  }
}


// Effects of the row's first tick.
void Player::rowEffect(Chan &c, int fx, int param) {
  const int x = param >> 4, y = param & 0x0F;
  switch (fx) {
    case 0x1:
      if (param) c.portaUpMem = static_cast<uint8_t>(param);
      break;
    case 0x2:
      if (param) c.portaDownMem = static_cast<uint8_t>(param);
      break;
    case 0x3:
      if (param) c.tonePortaSpeed = static_cast<uint8_t>(param);
      break;
    case 0x4:
      setVibrato(c, param);
      break;
    case 0x5:
    case 0x6:
    case 0xA:
      if (param) c.volSlideMem = static_cast<uint8_t>(param);
      break;
    case 0x7:
      if (x) c.tremSpeed = static_cast<uint8_t>(x);
      if (y) c.tremDepth = static_cast<uint8_t>(y);
      break;
    case 0x8:
      c.pan = param;
      break;
    case 0xB:
      // a jump past the last order ends the song as its end does; with a
      // break on the same row the later one in channel order sets the row
      nextOrder_ = param;
      nextRow_ = 0;
      jump_ = true;
      loopJump_ = false;
      break;
    case 0xC:
      c.volume = std::min(param, 64);
      break;
    case 0xD: {
      const int target = x * 10 + y;  // decimal digits, as the trackers show it
      if (!jump_ || loopJump_) nextOrder_ = order_ + 1;
      nextRow_ = target;  // past the next pattern's end: its first row
      jump_ = true;
      loopJump_ = false;
      break;
    }
    case 0xE:
      switch (x) {
        case 0x1:
          if (y) c.fineUpMem = static_cast<uint8_t>(y);
          c.period = std::max(1, c.period - c.fineUpMem * 4);
          break;
        case 0x2:
          if (y) c.fineDownMem = static_cast<uint8_t>(y);
          c.period = std::min(kMaxPeriod, c.period + c.fineDownMem * 4);
          break;
        case 0x3:
          c.glissando = y != 0;
          break;
        case 0x4:
          c.vibWave = static_cast<uint8_t>(y & 7);
          break;
        case 0x6:
          if (y == 0) {
            c.loopRow = row_;
          } else {
            bool again;
            if (c.loopCount == 0)
              c.loopCount = y, again = true;
            else
              again = --c.loopCount > 0;
            if (again && !jump_) {
              nextOrder_ = order_;
              nextRow_ = c.loopRow;
              jump_ = loopJump_ = true;
              // the rows of the loop are played again: not a repeat of the song
              for (int r = c.loopRow; r <= row_; ++r) visited_[static_cast<size_t>(order_) * kMaxRows + r] = 0;
            }
          }
          break;
        case 0x7:
          c.tremWave = static_cast<uint8_t>(y & 7);
          break;
        case 0xA:
          if (y) c.fineVolUpMem = static_cast<uint8_t>(y);
          c.volume = clampVol(c.volume + c.fineVolUpMem);
          break;
        case 0xB:
          if (y) c.fineVolDownMem = static_cast<uint8_t>(y);
          c.volume = clampVol(c.volume - c.fineVolDownMem);
          break;
        case 0xC:
          if (y == 0) c.volume = 0;
          break;
        case 0xE:
          // the first delay of a row counts
          if (!delaySet_ && !inDelay_) patDelay_ = y, delaySet_ = true;
          break;
        default:  // E0, E5, E8, E9 (tick effect), ED, EF
          break;
      }
      break;
    case 0xF:
      if (param == 0) {
        // F00 is no speed (the trackers set 1..31): it changes nothing
      } else if (param < 32) {
        speed_ = param;
      } else {
        bpm_ = param;
      }
      break;
    case 16:  // G
      globalVol_ = std::min(param, 64);
      break;
    case 17:  // H
      if (param) c.globalSlideMem = static_cast<uint8_t>(param);
      break;
    case 20:  // K
      if (param == 0) {
        c.keyOff = true;
        if (!c.ins || !c.ins->volEnv.on) c.volume = 0;
      }
      break;
    case 21:  // L
      c.volEnvPos = c.panEnvPos = param;
      break;
    case 25:  // P
      if (param) c.panSlideMem = static_cast<uint8_t>(param);
      break;
    case 27:  // R
      if (x) c.retrigVol = static_cast<uint8_t>(x);
      if (y) c.retrigSpeed = static_cast<uint8_t>(y);
      break;
    case 29:  // T
      if (param) c.tremorMem = static_cast<uint8_t>(param);
      break;
    case 33:  // X
      if (x == 1) {
        if (y) c.xfineUpMem = static_cast<uint8_t>(y);
        c.period = std::max(1, c.period - c.xfineUpMem);
      } else if (x == 2) {
        if (y) c.xfineDownMem = static_cast<uint8_t>(y);
        c.period = std::min(kMaxPeriod, c.period + c.xfineDownMem);
      }
      break;
    default:
      break;
  }
}

// Effects of the ticks after the first.
void Player::tickChannel(Chan &c) {
  c.periodDelta = 0;
  c.volDelta = 0;
  c.muted = false;
  volumeColumn(c, false);
  const int param = c.cell.param, x = param >> 4, y = param & 0x0F;
  switch (c.cell.fx) {
    case 0x0:
      if (param) {
        const int semis = (tick_ % 3 == 1) ? x : (tick_ % 3 == 2 ? y : 0);
        if (mod_.linear)
          c.periodDelta = -semis * 64;
        else
          c.periodDelta = static_cast<int>(std::lround(c.period * std::exp2(-semis / 12.0))) - c.period;
      }
      break;
    case 0x1:
      c.period = std::max(1, c.period - c.portaUpMem * 4);
      break;
    case 0x2:
      c.period = std::min(kMaxPeriod, c.period + c.portaDownMem * 4);
      break;
    case 0x3:
      tonePorta(c);
      break;
    case 0x4:
      vibrato(c);
      break;
    case 0x5:
      tonePorta(c);
      volSlide(c, 0);
      break;
    case 0x6:
      vibrato(c);
      volSlide(c, 0);
      break;
    case 0x7:
      c.volDelta = waveform(c.tremWave, c.tremPos) * c.tremDepth >> 6;
      c.tremPos = static_cast<uint8_t>((c.tremPos + c.tremSpeed) & 63);
      break;
    case 0xA:
      volSlide(c, 0);
      break;
    case 0xE:
      if (x == 0x9 && y > 0 && tick_ % y == 0 && c.smp) {  // E90 does nothing
        c.pos = 0;
        c.active = true;
        restartInstrument(c);
      } else if (x == 0xC && tick_ == y) {
        c.volume = 0;
      }
      break;
    case 17: {  // H
      const int gx = c.globalSlideMem >> 4, gy = c.globalSlideMem & 0x0F;
      globalVol_ = clampVol(gx ? globalVol_ + gx : globalVol_ - gy);
      break;
    }
    case 20:  // K
      if (tick_ == param) {
        c.keyOff = true;
        if (!c.ins || !c.ins->volEnv.on) c.volume = 0;
      }
      break;
    case 25: {  // P
      const int px = c.panSlideMem >> 4, py = c.panSlideMem & 0x0F;
      c.pan = std::clamp(px ? c.pan + px : c.pan - py, 0, 255);
      break;
    }
    case 27:  // R: an interval of 0 does nothing
      if (c.retrigSpeed > 0 && ++c.retrigCount >= c.retrigSpeed && c.smp) {
        c.retrigCount = 0;
        int v = c.volume;
        switch (c.retrigVol) {
          case 1: case 2: case 3: case 4: case 5:
            v -= 1 << (c.retrigVol - 1);
            break;
          case 6:
            v = v * 2 / 3;
            break;
          case 7:
            v >>= 1;
            break;
          case 9: case 10: case 11: case 12: case 13:
            v += 1 << (c.retrigVol - 9);
            break;
          case 14:
            v = v * 3 / 2;
            break;
          case 15:
            v *= 2;
            break;
          default:
            break;
        }
        c.volume = clampVol(v);
        c.pos = 0;
        c.active = true;
      }
      break;
    case 29: {  // T: on for x+1 ticks, off for y+1
      const int on = (c.tremorMem >> 4) + 1, off = (c.tremorMem & 0x0F) + 1;
      c.muted = (c.tremorCount % (on + off)) >= on;
      c.tremorCount = static_cast<uint8_t>((c.tremorCount + 1) % (on + off));
      break;
    }
    default:
      break;
  }
}

// Envelopes, fadeout and auto-vibrato of one tick, then the amplitudes and step.
void Player::finishTick(Chan &c) {
  int envVol = 64, envPan = 32;
  if (c.ins) {
    const Instrument &ins = *c.ins;
    if (ins.volEnv.on) {
      envVol = envelopeValue(ins.volEnv, c.volEnvPos);
      advanceEnvelope(ins.volEnv, c.volEnvPos, c.keyOff);
    }
    if (ins.panEnv.on) {
      envPan = envelopeValue(ins.panEnv, c.panEnvPos);
      advanceEnvelope(ins.panEnv, c.panEnvPos, c.keyOff);
    }
    if (c.keyOff) c.fadeout = std::max(0, c.fadeout - ins.fadeout);
  }
  const int vol = c.muted ? 0 : clampVol(c.volume + c.volDelta);
  const int64_t amp = (static_cast<int64_t>(vol) * envVol * globalVol_ * c.fadeout) >> 21;  // 0..4096
  const int p = std::clamp(c.pan + (envPan - 32) * (128 - std::abs(c.pan - 128)) / 32, 0, 255);
  c.ampL = static_cast<int32_t>(amp * (256 - p) >> 8);
  c.ampR = static_cast<int32_t>(amp * p >> 8);
  updateStep(c);
  if (c.ins && c.ins->vibDepth > 0) {
    if (c.autoVibSweep > 0 && !c.keyOff) {
      c.autoVibAmp = std::min(c.autoVibAmp + c.autoVibSweep, c.ins->vibDepth << 8);
      if (c.autoVibAmp >= c.ins->vibDepth << 8) c.autoVibSweep = 0;
    }
    c.autoVibPos = (c.autoVibPos + c.ins->vibRate) & 255;
  }
}

void Player::updateStep(Chan &c) {
  int period = c.period + c.periodDelta;
  if (c.glissando && c.cell.fx == 3 && mod_.linear) {
    // glissando: the tone portamento moves in semitones
    const int base = 7680 - c.finetune / 2;
    period = base - ((base - period + 32) / 64) * 64;
  }
  if (c.ins && c.ins->vibDepth > 0) period -= autoWave(c.ins->vibType, c.autoVibPos) * c.autoVibAmp >> 14;
  c.step = stepOf(period);
}

uint32_t Player::nextTickFrames() {
  // rate x 2.5 / BPM frames per tick, the fraction carried to the next tick
  const uint64_t den = 2 * static_cast<uint64_t>(bpm_);
  tickRem_ += static_cast<uint64_t>(rate_) * 5;
  const uint64_t n = tickRem_ / den;
  tickRem_ %= den;
  return static_cast<uint32_t>(n);
}

void Player::processTick() {
  if (ended_) return;
  if (tick_ == 0 && !inDelay_) {
    if (!enterRow()) {
      ended_ = true;
      for (Chan &c : chans_) c.active = false;
      return;
    }
    readRow();
  } else {
    for (Chan &c : chans_) tickChannel(c);
  }
  for (Chan &c : chans_) finishTick(c);
  if (++tick_ >= speed_) {
    tick_ = 0;
    if (patDelay_ > 0) {
      --patDelay_;
      inDelay_ = true;
    } else {
      inDelay_ = false;
    }
  }
}

// ---- rendering -------------------------------------------------------------------

void Player::skipFrames(uint32_t n) {
  for (Chan &c : chans_) {
    if (!c.active || c.step <= 0) continue;
    c.pos += c.step * n;
    wrapSample(c);
  }
}

void Player::mixFrames(int16_t *dest, uint32_t n) {
  const size_t words = static_cast<size_t>(n) * 2;
  if (acc_.size() < words) acc_.resize(words), acc64_.resize(words);
  std::memset(acc_.data(), 0, words * sizeof(int32_t));
  int passes = 0;
  bool folded = false;
  auto fold = [&] {
    for (size_t i = 0; i < words; ++i) acc64_[i] = (folded ? acc64_[i] : 0) + acc_[i];
    std::memset(acc_.data(), 0, words * sizeof(int32_t));
    folded = true;
    passes = 0;
  };
  for (Chan &c : chans_) {
    if (!c.active || c.step <= 0) continue;
    if (c.ampL == 0 && c.ampR == 0) {
      c.pos += c.step * n;
      wrapSample(c);
      continue;
    }
    // one full-scale channel adds at most 2^27: sixteen fit a 32-bit word
    if (passes == 16) fold();
    ++passes;
    const Sample &s = *c.smp;
    const int64_t end = static_cast<int64_t>(s.length) << 32;
    uint32_t done = 0;
    while (done < n && c.active) {
      const uint32_t k = static_cast<uint32_t>(std::min<uint64_t>(n - done, mixer::framesBefore(c.pos, end, c.step)));
      if (k > 0) mixer::addRun(acc_.data() + 2 * done, s.data.data(), s.is16, interp_, c.pos, c.step, k, c.ampL, c.ampR);
      done += k;
      wrapSample(c);
    }
  }
  if (folded) fold();
  const int sh = 18 - ampShift_;
  const int64_t mul = ampMul_;
  for (size_t i = 0; i < words; ++i) {
    const int64_t a = (folded ? acc64_[i] : acc_[i]) * mul;
    const int64_t v = sh >= 0 ? a >> sh : a * (int64_t{1} << -sh);
    dest[i] = static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767));
  }
}

uint32_t Player::renderLocked(int16_t *dest, uint32_t frames) {
  uint32_t done = 0;
  while (done < frames) {
    if (framesToTick_ == 0) {
      processTick();
      if (ended_) break;
      framesToTick_ = nextTickFrames();
      continue;
    }
    const uint32_t n = std::min({frames - done, framesToTick_, kBlock});
    if (dest)
      mixFrames(dest + 2 * static_cast<size_t>(done), n);
    else
      skipFrames(n);
    framesToTick_ -= n;
    seconds_ += static_cast<double>(n) / rate_;
    done += n;
  }
  if (dest && done < frames) std::memset(dest + 2 * static_cast<size_t>(done), 0, (frames - done) * 4u);
  return done;
}

uint32_t Player::render(int16_t *dest, uint32_t frames) {
  std::lock_guard lock(mtx_);
  if (!loaded_) {
    if (dest) std::memset(dest, 0, frames * 4u);
    return 0;
  }
  return renderLocked(dest, frames);
}

void Player::seekMs(uint32_t ms) {
  std::lock_guard lock(mtx_);
  rewind();
  if (!loaded_) return;
  // Run the sequencer silently for that much time from the start; channel
  // positions move with it. Counted in frames, not in song time, which a
  // looping song sets back at its restart.
  uint64_t left = uint64_t{ms} * static_cast<uint64_t>(rate_) / 1000;
  while (left > 0 && !ended_) {
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(left, 1u << 20));
    if (renderLocked(nullptr, n) < n) break;
    left -= n;
  }
}

void Player::measure() {
  std::lock_guard lock(mtx_);
  if (!loaded_) return;
  const bool loop = loop_;
  rewind();
  measuring_ = true;
  uint64_t peak = 0;
  while (!ended_ && seconds_ * 1000.0 < kMaxSongMs) {
    processTick();
    if (ended_) break;
    uint64_t level = 0;
    for (const Chan &c : chans_)
      if (c.active && c.step > 0) level += static_cast<uint64_t>(c.ampL + c.ampR) / 4;
    peak = std::max(peak, level);
    const uint32_t n = nextTickFrames();
    skipFrames(n);
    seconds_ += static_cast<double>(n) / rate_;
  }
  measuring_ = false;
  lengthMs_ = static_cast<uint32_t>(std::lround(std::min(seconds_ * 1000.0, double{kMaxSongMs})));
  peak_ = static_cast<uint32_t>(peak);
  loop_ = loop;
  rewind();
}

}  // namespace zendor::xm
