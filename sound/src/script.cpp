// Interpreter of scene scripts (samples and presets) and configuration
// scripts (output settings). One error code per run; the run stops at the
// first error and what ran before it stays in effect.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "internal.h"

namespace zendor {

namespace {

enum Err { kEnd = -1, kOk = 0, kSyntax = 1, kMissing = 2, kUnknownCmd = 3, kBadParam = 4, kString = 7, kInvalid = 9 };

struct Param {
  const char *name;
  int64_t at = -1;  // offset of the value's "(" or -1 when absent
};

class Interpreter {
 public:
  Interpreter(const char *text, size_t len, ScriptKind kind) : t_(text), n_(len), kind_(kind) {}

  int run() {
    err_ = kOk;
    size_t p = 0;
    for (;;) {
      p = skipBlanks(p);
      if (p >= n_) break;
      if (t_[p] != '*') {
        word_ = readIdent(p);
        if (!dispatch(p)) break;
      }
      while (p < n_ && t_[p] != ';' && t_[p] != '\r') ++p;
      if (p >= n_) break;
      ++p;
    }
    if (err_ == kEnd) err_ = kOk;
    return err_;
  }

  const std::string &word() const { return word_; }

 private:
  const char *t_;
  size_t n_;
  ScriptKind kind_;
  int err_ = kOk;
  std::string word_;
  std::vector<Param> params_;

  static bool blank(char c) { return static_cast<unsigned char>(c) <= 32; }
  static bool identChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
  size_t skipBlanks(size_t p) const {
    while (p < n_ && blank(t_[p])) ++p;
    return p;
  }
  std::string readIdent(size_t &p) const {
    std::string w;
    while (p < n_ && identChar(t_[p])) {
      char c = t_[p++];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      w += c;
    }
    return w;
  }

  // Returns false when the run must stop.
  bool dispatch(size_t &p) {
    const std::string &w = word_;
    if (w == "REM") return true;
    if (w == "END") {
      err_ = kEnd;
      return false;
    }
    if (kind_ == ScriptKind::Scene) {
      if (w == "SFX") return command(p, {"NUM", "MODE", "SAMPLE", "STREAMBUFSIZE", "STREAMBUFSEGM"}, &Interpreter::sfx);
      if (w == "SFXPRESET")
        return command(p,
                       {"NUM", "SFX", "BASEFREQ", "MAXVOL", "DOPPLERFACTOR", "MAXDIST", "MINDIST", "MODE", "PARM1",
                        "PARM2", "FREQSWING", "VOLSWING"},
                       &Interpreter::sfxpreset);
    } else {
      if (w == "DEVICE") return command(p, {"NUM", "PRIORITY"}, &Interpreter::device);
      if (w == "EFFECTS")
        return command(p,
                       {"MIXFREQ", "BUFSIZE", "BUFSEGMENTS", "MAXCHANS", "SWAPLR", "SWAPFS", "SEPLR", "SEPFS",
                        "DISABLEMAXVIRT", "ENABLEFX", "RAMPMODE", "RAMPLENGTH", "MODE", "INTERP"},
                       &Interpreter::effects);
      if (w == "VOLUME") return command(p, {"EFFECTS"}, &Interpreter::volume);
    }
    err_ = kUnknownCmd;
    return false;
  }

  bool command(size_t &p, std::initializer_list<const char *> names, void (Interpreter::*conv)()) {
    params_.clear();
    for (const char *nm : names) params_.push_back(Param{nm, -1});
    if (!parseList(p)) {
      err_ = kBadParam;
      return false;
    }
    (this->*conv)();
    return err_ == kOk;
  }

  bool parseList(size_t &p) {
    p = skipBlanks(p);
    if (p >= n_ || t_[p] != '(') return false;
    ++p;
    for (;;) {
      p = skipBlanks(p);
      const std::string name = readIdent(p);
      Param *slot = nullptr;
      for (auto &q : params_)
        if (name == q.name) slot = &q;
      if (!slot) return false;
      p = skipBlanks(p);
      if (p >= n_ || t_[p] != '(') return false;
      slot->at = static_cast<int64_t>(p);
      int depth = 0;
      do {
        if (p >= n_) return false;
        const char c = t_[p];
        if (c == '\'') {
          ++p;
          while (p < n_ && t_[p] != '\'') ++p;
          if (p >= n_) return false;
        } else if (c == '(') {
          ++depth;
        } else if (c == ')') {
          --depth;
        }
        ++p;
      } while (depth > 0);
      p = skipBlanks(p);
      if (p >= n_) return false;
      if (t_[p] == ',') {
        ++p;
        continue;
      }
      if (t_[p] == ')') {
        ++p;
        return true;
      }
      return false;
    }
  }

  const Param *param(const char *name) const {
    for (auto &q : params_)
      if (std::strcmp(q.name, name) == 0) return &q;
    return nullptr;
  }

  // Number text "(" [-] digits [. digits] ")" at the parameter; false = syntax error.
  bool numberText(const Param &q, double &out) const {
    size_t p = static_cast<size_t>(q.at) + 1;
    p = skipBlanks(p);
    const size_t start = p;
    if (p < n_ && t_[p] == '-') ++p;
    const size_t digits = p;
    while (p < n_ && t_[p] >= '0' && t_[p] <= '9') ++p;
    if (p == digits) return false;
    if (p < n_ && t_[p] == '.') {
      ++p;
      const size_t frac = p;
      while (p < n_ && t_[p] >= '0' && t_[p] <= '9') ++p;
      if (p == frac) return false;
    }
    const std::string tok(t_ + start, p - start);
    p = skipBlanks(p);
    if (p >= n_ || t_[p] != ')') return false;
    out = std::strtod(tok.c_str(), nullptr);
    return true;
  }

  // Integer parameter; returns false (with the error set) when the command must stop.
  bool integer(const char *name, bool required, int64_t &out, int64_t lo = INT32_MIN, int64_t hi = INT32_MAX,
               bool *given = nullptr) {
    const Param *q = param(name);
    if (!q || q->at < 0) {
      if (given) *given = false;
      if (required) err_ = kMissing;
      return !required;
    }
    if (given) *given = true;
    double v;
    if (!numberText(*q, v)) {
      err_ = kSyntax;
      return false;
    }
    const double r = std::nearbyint(v);
    if (!(r >= static_cast<double>(lo) && r <= static_cast<double>(hi))) {
      err_ = kInvalid;
      return false;
    }
    out = static_cast<int64_t>(r);
    return true;
  }

  bool real(const char *name, bool required, float &out) {
    const Param *q = param(name);
    if (!q || q->at < 0) {
      if (required) err_ = kMissing;
      return !required;
    }
    double v;
    if (!numberText(*q, v)) {
      err_ = kSyntax;
      return false;
    }
    out = static_cast<float>(v);
    return true;
  }

  bool string(const char *name, std::string &out) {
    const Param *q = param(name);
    if (!q || q->at < 0) {
      err_ = kMissing;
      return false;
    }
    size_t p = static_cast<size_t>(q->at) + 1;
    while (p < n_ && t_[p] == ' ') ++p;
    if (p >= n_ || t_[p] != '\'') return err_ = kString, false;
    ++p;
    const size_t start = p;
    while (p < n_ && t_[p] != '\'') {
      if (static_cast<unsigned char>(t_[p]) < 32) return err_ = kString, false;
      ++p;
    }
    if (p >= n_) return err_ = kString, false;
    out.assign(t_ + start, p - start);
    ++p;
    while (p < n_ && t_[p] == ' ') ++p;
    if (p >= n_ || t_[p] != ')') return err_ = kString, false;
    return true;
  }

  // ---- scene commands ----
  void sfx() {
    int64_t num, mode, v;
    if (!integer("NUM", true, num)) return;
    if (num < 0 || num >= ZENDOR_MAX_SAMPLES) {
      err_ = kInvalid;
      return;
    }
    SampleRec &r = zendor_Sample[num];
    if (!integer("MODE", true, mode)) return;
    // Scenes name files: a memory-image flag would point at stale memory.
    r.flags = (static_cast<uint32_t>(mode) & ~(ZENDOR_SMP_MEMORY | ZENDOR_SMP_LOADED)) | ZENDOR_SMP_DEFINED;
    std::string name;
    if (!string("SAMPLE", name)) return;
    std::snprintf(r.fileName, sizeof r.fileName, "%s%s", g.scenePath.c_str(), name.c_str());
    const bool streamed = (mode & ZENDOR_SMP_STREAMED) != 0;
    bool given = false;
    if (!integer("STREAMBUFSIZE", streamed, v, INT32_MIN, INT32_MAX, &given)) return;
    if (given) r.streamMs = static_cast<uint32_t>(v);
    if (!integer("STREAMBUFSEGM", streamed, v, INT32_MIN, INT32_MAX, &given)) return;
    if (given) r.streamParts = static_cast<uint32_t>(v);
  }

  void sfxpreset() {
    int64_t num, v;
    float f;
    if (!integer("NUM", true, num)) return;
    if (num < 0 || num >= ZENDOR_MAX_PRESETS) {
      err_ = kInvalid;
      return;
    }
    PresetRec &r = zendor_Preset[num];
    if (!integer("SFX", true, v)) return;
    r.sample = static_cast<int32_t>(v);
    if (!integer("BASEFREQ", true, v)) return;
    r.baseFreq = static_cast<int32_t>(v);
    if (!integer("MAXVOL", true, v)) return;
    r.maxVol = static_cast<int32_t>(v);
    f = 1.0001f;
    if (!real("DOPPLERFACTOR", false, f)) return;
    r.dopplerFactor = f;
    if (!real("MAXDIST", true, f)) return;
    r.maxDist = f;
    r.maxDist2 = f * f;
    f = 1.0f;
    if (!real("MINDIST", false, f)) return;
    r.minDist = f;
    if (!integer("MODE", true, v)) return;
    r.mode = static_cast<int32_t>(v);
    v = 0;
    if (!integer("PARM1", false, v)) return;
    r.parm1 = static_cast<int32_t>(v);
    v = 0;
    if (!integer("PARM2", false, v)) return;
    r.parm2 = static_cast<int32_t>(v);
    v = 0;
    if (!integer("FREQSWING", false, v)) return;
    r.freqSwing = static_cast<int32_t>(v);
    v = 0;
    if (!integer("VOLSWING", false, v)) return;
    r.volSwing = static_cast<int32_t>(v);
    r.flags = ZENDOR_PRE_DEFINED;
    r.voice = -1;
  }

  // ---- configuration commands ----
  void device() {
    int64_t v;
    if (!integer("NUM", true, v)) return;
    zendor_DeviceID = static_cast<int32_t>(v);
    if (!integer("PRIORITY", true, v)) return;
    zendor_OutputPriority = static_cast<int32_t>(v);
  }

  void effects() {
    int64_t v;
    if (!integer("MIXFREQ", true, v)) return;
    zendor_OutputMixFreq = static_cast<int32_t>(v);
    if (!integer("BUFSIZE", true, v)) return;
    zendor_OutputBufSize = static_cast<int32_t>(v);
    if (!integer("BUFSEGMENTS", true, v, 0, 8)) return;
    zendor_OutputBufSegments = static_cast<uint8_t>(v);
    if (!integer("MAXCHANS", true, v, 0, 64)) return;
    zendor_MaxChannels = static_cast<int32_t>(v);
    if (!integer("SWAPLR", true, v)) return;
    zendor_SwapLR = static_cast<uint8_t>(v & 0xFF);
    if (!integer("SWAPFS", true, v)) return;
    zendor_SwapFS = static_cast<uint8_t>(v & 0xFF);
    if (!integer("SEPLR", true, v)) return;
    zendor_StereoSeparation = static_cast<int32_t>(v);
    if (!integer("SEPFS", true, v)) return;
    zendor_SurroundSeparation = static_cast<int32_t>(v);
    if (!integer("DISABLEMAXVIRT", true, v)) return;
    zendor_DisableMaxVirt = static_cast<uint8_t>(v & 0xFF);
    if (!integer("ENABLEFX", true, v)) return;
    zendor_EnableOutputFX = static_cast<uint8_t>(v & 0xFF);
    if (!integer("RAMPMODE", true, v)) return;
    zendor_RampMode = static_cast<uint8_t>(v & 0xFF);
    if (!integer("RAMPLENGTH", true, v)) return;
    zendor_RampLength = static_cast<int32_t>(v);
    if (!integer("MODE", true, v, 0, 4)) return;
    zendor_OutputMode = static_cast<uint8_t>(v);
    v = 0;
    if (!integer("INTERP", false, v)) return;
    zendor_Interpolation = static_cast<uint8_t>(v & 0xFF);
  }

  void volume() {
    int64_t v;
    if (!integer("EFFECTS", true, v, 0, INT32_MAX)) return;
    zendor_GlobalVolume = static_cast<uint8_t>(v & 0xFF);
  }
};

void report(int err, const std::string &word) {
  switch (err) {
    case 0:
      logLine("no error(s)");
      break;
    case 1:
      logLine("*** syntax error");
      logLine("%s", word.c_str());
      break;
    case 2:
      logLine("*** required parameter missing");
      break;
    case 3:
      logLine("*** unrecognised command:");
      logLine("%s", word.c_str());
      break;
    case 4:
      logLine("*** unrecognised parameter");
      break;
    case 5:
      logLine("*** '(' expected");
      break;
    case 6:
      logLine("*** ')' expected");
      break;
    case 7:
      logLine("*** error in string");
      break;
    case 8:
      logLine("*** file loading error");
      break;
    case 9:
      logLine("*** invalid value");
      break;
    default:
      break;
  }
}

}  // namespace

int runScriptText(const char *text, size_t len, ScriptKind kind) {
  Interpreter in(text, len, kind);
  const int e = in.run();
  report(e, in.word());
  return e;
}

uint32_t runScriptFile(const char *path, ScriptKind kind) {
  std::vector<unsigned char> buf;
  LoadError why;
  int step = 0;
  if (!readWholeFile(path, buf, why, &step)) {
    logLine("*** %d %s", step, why.sysError ? std::strerror(why.sysError) : why.reason.c_str());
    return 1;
  }
  runScriptText(reinterpret_cast<const char *>(buf.data()), buf.size(), kind);
  return 0;
}

}  // namespace zendor
