// zendor-play: list the output devices, play a WAV/Ogg file or an XM module
// on one, render it through the software mixer into a WAV file, or describe
// it. Uses only zendor.h.
#include <zendor.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Set only by the SIGINT handler installed for live play and polled by that playback loop; being
// atomic, the handler's store is seen by the loop on the main thread.
std::atomic<bool> interrupted{false};

// Writes to stderr; main returns 0 after it for -h/--help and 2 for a bad or missing argument.
void usage() {
  std::fprintf(stderr,
               "usage: zendor-play --list\n"
               "       zendor-play [options] FILE\n"
               "       zendor-play [options] --render OUT.wav FILE\n"
               "       zendor-play --info FILE\n"
               "options:\n"
               "  --device N      output device id (see --list; 0 = null)\n"
               "  --mode M        0 mono-centred, 1 stereo, 2 surround (default 1); 3 hardware 3D,\n"
               "                  4 hardware 3D with environments: a dx device, or --render (implies --via-dx)\n"
               "  --env N         mode 4's environment N (0..25) around the sound, played one unit ahead\n"
               "  --rate HZ       mixing rate (default 44100)\n"
               "  --interp 0|1    linear interpolation (default 1)\n"
               "  --volume V      sample volume 0..4096 (default 4096)\n"
               "  --global G      master volume 1..255 (default 16)\n"
               "  --channels N    mixer voices (default 32)\n"
               "  --freq HZ       playback frequency (default: the file's rate)\n"
               "  --loop          loop the sample\n"
               "  --stream        stream the file instead of loading it whole (modules always stream)\n"
               "  --seconds S     stop after S seconds (default: end of data, for a module one pass\n"
               "                  of the song; 10 when looping)\n"
               "  --eq B:DB       equaliser band B (0..4: 80, 260, 800, 2500, 8000 Hz) at DB dB (-15..15);\n"
               "                  repeatable; needs a dx device or --render\n"
               "  --reverb N      output reverb in I3DL2 environment N (0..31); needs a dx device or --render\n"
               "  --via-dx        with --render: render through OpenAL Soft's loopback device (the\n"
               "                  dx device kind) instead of the null device; implied by --eq and --reverb\n"
               "  --log           write zendor.log\n");
}

// XM modules are recognised by their signature.
bool isModuleFile(const std::string &path) {
  // Anything that is not a regular file, or that cannot be checked, counts as not a module and
  // goes on to the sample loaders.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;  // a pipe or device is left to the library to refuse
  std::ifstream in(path, std::ios::binary);
  char head[17] = {};
  in.read(head, sizeof head);
  // The signature is compared as 17 raw bytes without a terminator, so a file shorter than 17
  // bytes is never a module.
  return in.gcount() == sizeof head && std::memcmp(head, "Extended Module: ", sizeof head) == 0;
}

// Base-10 parse that succeeds only when the whole string is consumed and is not empty: "12"
// passes, while "12x" and "" fail.
bool number(const char *s, long &out) {
  char *end = nullptr;
  out = std::strtol(s, &end, 10);
  return end && *end == 0 && end != s;
}

// The library tells why a load failed only in its log. Without --log the load
// is logged to a private temporary file (ZENDOR_LOG), removed at exit.
class LoadLog {
 public:
  // With --log, the library's own log is read: ZENDOR_LOG if it is set and non-empty, else
  // zendor.log. Otherwise mkstemps creates a unique file whose 4-character suffix is ".log", and
  // ZENDOR_LOG is pointed at it. If creation fails, path_ stays empty and private_ false, so
  // loading() does nothing and failure() finds no lines.
  LoadLog() {
    if (zendor_DebugInfo) {
      const char *named = std::getenv("ZENDOR_LOG");
      path_ = named && *named ? named : "zendor.log";
      return;
    }
    std::error_code ec;
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / "zendor-play-XXXXXX.log").string();
    const int fd = mkstemps(tmpl.data(), 4);
    if (fd < 0) return;
    close(fd);
    path_ = tmpl;
    private_ = true;
    setenv("ZENDOR_LOG", path_.c_str(), 1);
  }
  // Only a file this object created is removed; a user's zendor.log is kept.
  ~LoadLog() {
    if (private_) std::remove(path_.c_str());
  }
  LoadLog(const LoadLog &) = delete;
  LoadLog &operator=(const LoadLog &) = delete;
  // Logging on for the load only when the log is ours.
  void loading(bool on) const {
    // Under --log, debugging stays on for the whole run; toggling it here would switch the user's
    // logging off.
    if (private_) zendor_DebugInfo = on ? 1 : 0;
  }
  // The reason of the last failed load: the line after "*** failed to load
  // sample:" ("*** CODE REASON"), else the last error line.
  std::string failure() const {
    // Every pass overwrites the results, so the last failure in the log wins.
    std::ifstream in(path_, std::ios::binary);
    std::string line, reason, lastError;
    bool next = false;
    while (std::getline(in, line)) {
      // Drops a trailing CR so CRLF logs parse the same as LF logs.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const bool error = line.rfind("*** ", 0) == 0;
      if (next && error) {
        // Example: "*** 0007 bad header" after the marker line gives "bad header (load error
        // 0x0007)"; "*** truncated", with no second space, gives "truncated".
        const size_t space = line.find(' ', 4);
        reason = space == std::string::npos
                     ? line.substr(4)
                     : line.substr(space + 1) + " (load error 0x" + line.substr(4, space - 4) + ")";
      } else if (error && line.rfind("*** failed to load sample:", 0) != 0) {
        // The marker line itself is excluded, so lastError holds a real error line.
        lastError = line.substr(4);
      }
      // Updated after the checks above, so only the line immediately following a marker is taken
      // as its reason.
      next = line.rfind("*** failed to load sample:", 0) == 0;
    }
    if (!reason.empty()) return reason;
    return lastError.empty() ? "no reason logged" : lastError;
  }

 private:
  std::string path_;
  bool private_ = false;
};

}  // namespace

// Parses and validates the options, initialises the library, defines and loads the file as sample
// 0, and then either prints its info, renders it through the loopback device or the software
// mixer, or plays it live.
int main(int argc, char **argv) {
  bool list = false, loop = false, stream = false, showInfo = false, viaDx = false;
  struct EqSetting {
    long band, db;
  };
  std::vector<EqSetting> eq;
  long reverb = -1, env = 0;
  bool envGiven = false;
  long device = -1, mode = 1, rate = 44100, interp = 1, volume = 4096, global = 16, channels = 32, freq = 0;
  double seconds = -1;
  std::string render, file;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Consumes the following argument as a number; a missing or malformed value exits with status
    // 2.
    auto next = [&](long &v) {
      if (i + 1 >= argc || !number(argv[i + 1], v)) {
        std::fprintf(stderr, "zendor-play: %s needs a number\n", a.c_str());
        std::exit(2);
      }
      ++i;
    };
    if (a == "--list")
      list = true;
    else if (a == "--loop")
      loop = true;
    else if (a == "--stream")
      stream = true;
    else if (a == "--info")
      showInfo = true;
    else if (a == "--log")
      zendor_DebugInfo = 1;
    else if (a == "--via-dx")
      viaDx = true;
    else if (a == "--reverb")
      next(reverb);
    else if (a == "--env")
      next(env), envGiven = true;
    else if (a == "--eq" && i + 1 < argc) {
      // A trailing --eq with no value falls through to usage and status 2.
      const std::string v = argv[++i];
      const size_t colon = v.find(':');
      long band = -1, db = 99;
      if (colon == std::string::npos || !number(v.substr(0, colon).c_str(), band) ||
          !number(v.substr(colon + 1).c_str(), db) || band < 0 || band > 4 || db < -15 || db > 15) {
        std::fprintf(stderr, "zendor-play: --eq takes BAND:DB with BAND 0..4 and DB -15..15\n");
        return 2;
      }
      eq.push_back({band, db});
    }
    else if (a == "--device")
      next(device);
    else if (a == "--mode")
      next(mode);
    else if (a == "--rate")
      next(rate);
    else if (a == "--interp")
      next(interp);
    else if (a == "--volume")
      next(volume);
    else if (a == "--global")
      next(global);
    else if (a == "--channels")
      next(channels);
    else if (a == "--freq")
      next(freq);
    else if (a == "--seconds" && i + 1 < argc)
      seconds = std::atof(argv[++i]);
    else if (a == "--render" && i + 1 < argc)
      render = argv[++i];
    else if (a == "-h" || a == "--help")
      return usage(), 0;
    else if (!a.empty() && a[0] != '-' && file.empty())
      file = a;
    else
      return usage(), 2;
  }
  // --interp, --freq and --device are not range-checked here; the device is checked against
  // zendor_Devices further down.
  if (mode < 0 || mode > 4 || rate < 1000 || rate > 192000 || global < 1 || global > 255 || channels < 1 ||
      channels > 64 || volume < 0) {
    std::fprintf(stderr, "zendor-play: option out of range\n");
    return 2;
  }
  // -1 is the default, meaning no reverb.
  if (reverb > 31 || (reverb < 0 && reverb != -1)) {
    std::fprintf(stderr, "zendor-play: --reverb takes an environment 0..31\n");
    return 2;
  }
  // Modes 3 and 4 play through a positioned source instead of a preset.
  const bool hardware = mode >= 3;
  if (envGiven && (mode != 4 || env < 0 || env > 25)) {
    std::fprintf(stderr, "zendor-play: --env takes an environment 0..25 with --mode 4\n");
    return 2;
  }
  if (hardware && (!eq.empty() || reverb >= 0)) {
    std::fprintf(stderr, "zendor-play: --eq and --reverb act on the software modes' output (--mode 0..2)\n");
    return 2;
  }
  // Forcing viaDx matters only when rendering: live play keeps the chosen device, and EQ on a
  // non-dx device fails later at zendor_SetOutputEQBand.
  if (!eq.empty() || reverb >= 0 || hardware) viaDx = true;
  const bool loopback = viaDx && !render.empty();
  // The loopback flag is chosen before --list is handled, so --list combined with --render and a
  // dx option lists devices under loopback initialisation.
  zendor_Init(nullptr, loopback ? ZENDOR_INIT_LOOPBACK : 0);
  if (list) {
    for (int i = 0; i < zendor_Devices; ++i) std::printf("%d: %s\n", i, zendor_DeviceName[i]);
    zendor_Done();
    return 0;
  }
  if (file.empty()) return usage(), 2;

  const bool module = isModuleFile(file);
  if (module) stream = true;
  // Rendering and --info use device 0, the null device; live play uses --device or defaults to 1.
  // A negative --device is treated as not given.
  zendor_DeviceID = render.empty() && !showInfo ? (device >= 0 ? static_cast<int32_t>(device) : 1) : 0;
  // --info keeps device 0 even when loopback was requested.
  if (loopback && !showInfo) {
    if (zendor_DSDevices < 1) return std::fprintf(stderr, "zendor-play: no OpenAL Soft device\n"), 1;
    zendor_DeviceID = zendor_FirstDSDeviceID;
  }
  // This must be a plain assignment placed before the |= 2 below; in the other order, the reverb
  // bit would be overwritten.
  if (!eq.empty()) zendor_EnableOutputFX = 1;
  if (reverb >= 0) {
    zendor_EnableOutputFX |= 2;
    zendor_Listener.environment = static_cast<int32_t>(reverb);  // the reverb starts in it
  }
  // This can only apply in mode 4, where --reverb was already refused, so it never conflicts with
  // the reverb environment set above.
  if (envGiven) zendor_Listener.environment = static_cast<int32_t>(env);
  if (zendor_DeviceID >= zendor_Devices) {
    std::fprintf(stderr, "zendor-play: no device %d (see --list)\n", zendor_DeviceID);
    return 2;
  }
  zendor_OutputMode = static_cast<uint8_t>(mode);
  zendor_OutputMixFreq = static_cast<int32_t>(rate);
  zendor_Interpolation = static_cast<uint8_t>(interp);
  zendor_GlobalVolume = static_cast<uint8_t>(global);
  zendor_MaxChannels = static_cast<int32_t>(channels);
  // The path plus its terminator must fit the library's fixed name field. For example, a 256-byte
  // field takes at most 255 characters.
  if (file.size() >= sizeof zendor_Sample[0].fileName) {
    std::fprintf(stderr, "zendor-play: %s: path too long (the library takes %zu characters)\n", file.c_str(),
                 sizeof zendor_Sample[0].fileName - 1);
    zendor_Done();
    return 1;
  }
  const uint32_t flags = loop ? ZENDOR_SMP_LOOP : 0;
  // Both calls only define slot 0; the file is read by zendor_UpdateSoundSystem below.
  const uint32_t r = stream ? zendor_CreateStreamSample(0, flags, file.c_str(), 0, 0, 0)
                            : zendor_CreateSample(0, flags, file.c_str(), 0);
  if (r != 0) return std::fprintf(stderr, "zendor-play: cannot define the sample (%x)\n", r), 1;
  // a module renders at the mixing rate and plays at it
  if (module) zendor_SetSampleQuality(0, static_cast<uint32_t>(rate));
  // Created after the sample is defined, so ZENDOR_LOG points at the private file before the load
  // that is logged.
  const LoadLog loadLog;
  loadLog.loading(true);
  zendor_UpdateSoundSystem();
  loadLog.loading(false);
  if (!(zendor_Sample[0].flags & ZENDOR_SMP_LOADED)) {
    std::fprintf(stderr, "zendor-play: %s could not be loaded: %s\n", file.c_str(), loadLog.failure().c_str());
    zendor_Done();
    // A failed module or --info load returns 2; other load failures return 1.
    return module || showInfo ? 2 : 1;
  }
  for (const EqSetting &e : eq) {
    // The same centres the usage text lists for bands 0..4, each given a width of 36.
    static const float kCentre[5] = {80, 260, 800, 2500, 8000};
    if (zendor_SetOutputEQBand(static_cast<uint32_t>(e.band), kCentre[e.band], 36.0f, static_cast<float>(e.db)) != 0) {
      std::fprintf(stderr, "zendor-play: the equaliser needs a dx device\n");
      zendor_Done();
      return 1;
    }
  }
  // A reference into the library's slot 0, filled in by the load.
  const SampleInfo &info = zendor_Sample[0].info;
  ZendorModuleInfo mi{};
  if (module) zendor_GetModuleInfo(0, &mi);
  if (showInfo) {
    if (module) {
      std::printf("name %s\nchannels %u\npatterns %u\ninstruments %u\norders %u\nrestart %u\n", mi.name,
                  mi.channels, mi.patterns, mi.instruments, mi.songLength, mi.restart);
      std::printf("length %u ms\n", mi.lengthMs);
    } else {
      std::printf("format %u\nchannels %u\nrate %u\nbits %u\nframes %u\n", info.format, info.channels, info.rate,
                  info.bits, info.length);
      // The multiplication is widened to 64 bits: 10,000,000 frames × 1000 would overflow 32 bits.
      // For example, 441000 frames at 44100 Hz gives 10000 ms; a rate of 0 gives 0.
      std::printf("length %u ms\n", info.rate ? static_cast<uint32_t>(uint64_t{info.length} * 1000 / info.rate) : 0);
    }
    zendor_Done();
    return 0;
  }
  std::fprintf(stderr, "%s: %u Hz, %u bits, %u channel(s), %u frames\n", file.c_str(), info.rate, info.bits,
               info.channels, info.length);
  PresetRec &p = zendor_Preset[0];
  // Resets preset 0 so nothing is carried over from earlier use of the slot.
  p = PresetRec{};
  p.sample = 0;
  // --freq wins; otherwise a module plays at the mixing rate it was rendered at, and any other
  // file plays at its own rate.
  p.baseFreq = freq > 0 ? static_cast<int32_t>(freq) : module ? static_cast<int32_t>(rate) : static_cast<int32_t>(info.rate);
  p.maxVol = static_cast<int32_t>(volume);
  p.flags = ZENDOR_PRE_DEFINED;
  p.voice = -1;
  // The hardware modes place the sound: a source one unit ahead of the
  // listener, at full volume, that the environment surrounds.
  p.minDist = 1.0f;
  p.maxDist = 1000.0f;
  // The squared maximum distance is stored alongside the maximum distance itself.
  p.maxDist2 = p.maxDist * p.maxDist;
  // Software modes play preset 0 directly. Hardware modes build source 0 from the preset and mark
  // it as the only source. Returns 0 if the playing flag is set after the first update, else 1.
  auto start = [&]() -> uint32_t {
    if (!hardware) return zendor_PlayPreset(0);
    SourceRec &s = zendor_Source[0];
    s = SourceRec{};
    s.preset = 0;
    s.gain = 4096;
    s.freq = p.baseFreq;
    s.vol = p.maxVol;
    s.voice = -1;
    s.pos[2] = 1.0f;
    s.flags = ZENDOR_SRC_DEFINED | ZENDOR_SRC_ENABLED | ZENDOR_SRC_INITIALISED;
    zendor_Sources = 1;
    zendor_PlaySource(0);
    zendor_UpdateFrame();  // its volume and place before the first frame
    return (s.flags & ZENDOR_SRC_PLAYING) ? 0u : 1u;
  };
  // Reads the playing flag of whichever object start() used, preset or source.
  auto sounding = [&]() {
    return hardware ? (zendor_Source[0].flags & ZENDOR_SRC_PLAYING) != 0 : (zendor_Preset[0].flags & ZENDOR_PRE_PLAYING) != 0;
  };
  if (seconds < 0) {
    // Reduces to length / baseFreq seconds. For example, 88200 frames played at --freq 88200 give
    // 1 s, and the default becomes 2 s after adding one second of tail.
    const double len = info.rate ? static_cast<double>(info.length) / info.rate * info.rate / p.baseFreq : 0;
    // one pass of a module's song is its measured length (in 44.1 kHz frames)
    seconds = loop ? 10.0 : module ? static_cast<double>(info.length) / 44100 : len + 1.0;
  }
  if (module)
    std::fprintf(stderr, "%s: \"%s\", %u channels, %u patterns, %u instruments, %u.%03u s\n", file.c_str(), mi.name,
                 mi.channels, mi.patterns, mi.instruments, mi.lengthMs / 1000, mi.lengthMs % 1000);
  if (loopback) {
    // The device's output, equalised, after the silent segments queued when
    // its stream started.
    FILE *out = std::fopen(render.c_str(), "wb");
    if (!out) return std::fprintf(stderr, "zendor-play: cannot write %s\n", render.c_str()), 1;
    uint8_t header[44] = {};
    std::fwrite(header, 1, 44, out);
    // (A whole sample in the hardware modes is the device's voice: it sounds at once.)
    const uint32_t prefill =
        hardware && !stream ? 0 : (static_cast<uint32_t>(zendor_OutputBufSize * rate / 250) & ~255u) / 4;
    std::vector<int16_t> skip(static_cast<size_t>(prefill) * 2 + 2);
    // Playback starts before the prefill is drained, so what is thrown away is the silence queued
    // ahead of the sound.
    if (start() != 0) return std::fclose(out), std::fprintf(stderr, "zendor-play: cannot play\n"), 1;
    if (prefill) zendor_RenderDevice(skip.data(), prefill);
    // The target length in frames, rounded from seconds; for example, 2.5 s at 44100 Hz is 110250
    // frames.
    const uint32_t total = static_cast<uint32_t>(std::lround(seconds * rate));
    std::vector<int16_t> buf(2048 * 2);
    uint32_t done = 0;
    // The whole time: the device's reverb rings on after the sound ended.
    while (done < total) {
      const uint32_t n = std::min<uint32_t>(2048, total - done);
      // A short render ends the recording; done counts only chunks that were fully written.
      if (zendor_RenderDevice(buf.data(), n) != static_cast<int32_t>(n)) break;
      // Each stereo 16-bit sample is written low byte first, giving little-endian output whatever
      // the host's byte order.
      for (uint32_t k = 0; k < n * 2; ++k) {
        const uint16_t u = static_cast<uint16_t>(buf[k]);
        const uint8_t b[2] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8)};
        std::fwrite(b, 1, 2, out);
      }
      // The library is advanced once per chunk, about every 46 ms at 44100 Hz.
      zendor_UpdateFrame();
      done += n;
    }
    // Little-endian writer at an absolute offset; each call moves the file position.
    auto put = [&](long at, uint32_t v, int bytes) {
      uint8_t b[4];
      for (int k = 0; k < bytes; ++k) b[k] = static_cast<uint8_t>(v >> (8 * k));
      std::fseek(out, at, SEEK_SET);
      std::fwrite(b, 1, static_cast<size_t>(bytes), out);
    };
    std::fseek(out, 0, SEEK_SET);
    // Writes "RIFF", four zero bytes for the size and "WAVEfmt ": 16 bytes.
    std::fwrite("RIFF\0\0\0\0WAVEfmt ", 1, 16, out);
    // The header describes 16-bit stereo PCM. For example, done = 44100 frames gives a data size
    // of 176400 and a RIFF size of 176436, with a byte rate of rate × 4 and a block align of 4.
    put(4, 36 + done * 4, 4), put(16, 16, 4), put(20, 1, 2), put(22, 2, 2), put(24, static_cast<uint32_t>(rate), 4);
    put(28, static_cast<uint32_t>(rate) * 4, 4), put(32, 4, 2), put(34, 16, 2);
    std::fseek(out, 36, SEEK_SET);
    std::fwrite("data", 1, 4, out);
    put(40, done * 4, 4);
    std::fclose(out);
    std::fprintf(stderr, "rendered %.2f s through OpenAL Soft to %s\n", static_cast<double>(done) / rate,
                 render.c_str());
  } else if (!render.empty()) {
    // This branch is reached only in the software modes, because hardware modes force viaDx and
    // therefore take the loopback branch.
    zendor_StartSave(render.c_str());
    if (zendor_PlayPreset(0) != 0) return std::fprintf(stderr, "zendor-play: cannot play\n"), 1;
    const uint32_t total = static_cast<uint32_t>(std::lround(seconds * rate));
    std::vector<int16_t> buf(2048 * 2);
    uint32_t done = 0;
    // Ends at the frame target or as soon as the preset stops, so no tail is rendered.
    while (done < total && (zendor_Preset[0].flags & ZENDOR_PRE_PLAYING)) {
      const uint32_t n = std::min<uint32_t>(2048, total - done);
      // buf is only the mix target; nothing in this loop writes it.
      zendor_MixOutputSample(buf.data(), n);
      zendor_UpdateFrame();
      done += n;
    }
    zendor_StopSave();
    std::fprintf(stderr, "rendered %.2f s to %s\n", static_cast<double>(done) / rate, render.c_str());
  } else {
    // The handler captures nothing, so the lambda converts to the plain function pointer that
    // std::signal takes.
    std::signal(SIGINT, [](int) { interrupted = true; });
    std::printf("playing on %d: %s\n", zendor_DeviceID, zendor_DeviceName[zendor_DeviceID]);
    // A failed start exits before any of the timed loop runs.
    if (start() != 0) return std::fprintf(stderr, "zendor-play: cannot play (device busy?)\n"), 1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // UINT32_MAX matches no real position, so the first reading is always shown.
    uint32_t shownRow = UINT32_MAX;
    while (!interrupted && std::chrono::steady_clock::now() < end && sounding()) {
      // Polls every 20 ms. The loop ends on Ctrl-C, at the deadline, or when the sound stops.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      zendor_UpdateFrame();
      // the player's position runs a stream buffer ahead of what is heard
      if (module && zendor_GetModuleInfo(0, &mi) == 0 && (mi.order << 8 | mi.row) != shownRow) {
        shownRow = mi.order << 8 | mi.row;
        // Printed as m:ss.tenths: 83456 ms shows as 1:23.4.
        std::fprintf(stderr, "\rorder %3u row %3u  %u:%02u.%u ", mi.order, mi.row, mi.positionMs / 60000,
                     mi.positionMs / 1000 % 60, mi.positionMs / 100 % 10);
      }
    }
    // Ends the status line, which was redrawn in place with \r.
    if (module) std::fprintf(stderr, "\n");
  }
  // Reached after every completed play or render, including one ended by Ctrl-C; each of these
  // returns 0.
  zendor_Done();
  return 0;
}
