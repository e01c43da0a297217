// Test helpers: a host of libzendor with the null device, and builders of
// WAVE / IMPS images.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zendor.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zt {

inline void put16(std::vector<uint8_t> &v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
inline void put32(std::vector<uint8_t> &v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
inline uint32_t get32(const uint8_t *p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
inline uint16_t get16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// A canonical PCM WAVE image.
inline std::vector<uint8_t> wav(int channels, int rate, int bits, const std::vector<uint8_t> &data) {
  std::vector<uint8_t> v;
  v.insert(v.end(), {'R', 'I', 'F', 'F'});
  put32(v, static_cast<uint32_t>(36 + data.size() + (data.size() & 1)));
  v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(v, 16);
  put16(v, 1);
  put16(v, static_cast<uint16_t>(channels));
  put32(v, static_cast<uint32_t>(rate));
  put32(v, static_cast<uint32_t>(rate * channels * bits / 8));
  put16(v, static_cast<uint16_t>(channels * bits / 8));
  put16(v, static_cast<uint16_t>(bits));
  v.insert(v.end(), {'d', 'a', 't', 'a'});
  put32(v, static_cast<uint32_t>(data.size()));
  v.insert(v.end(), data.begin(), data.end());
  if (data.size() & 1) v.push_back(0);
  return v;
}

inline std::vector<uint8_t> pcm16(const std::vector<int16_t> &s) {
  std::vector<uint8_t> v;
  for (int16_t x : s) put16(v, static_cast<uint16_t>(x));
  return v;
}
inline std::vector<uint8_t> wav16(const std::vector<int16_t> &s, int rate = 44100, int channels = 1) {
  return wav(channels, rate, 16, pcm16(s));
}

inline void writeFile(const std::string &path, const std::vector<uint8_t> &v) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char *>(v.data()), static_cast<std::streamsize>(v.size()));
}
inline std::vector<uint8_t> readFile(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// A named pipe with a writer waiting on it. The writer gets through only when
// something opens the pipe for reading, which a refused load must never do.
// Should the library open it, the writer closes again at once and the load
// reads the end of the data, so the test fails on opened() instead of
// hanging. The destructor opens the pipe itself to let the writer go.
class PipeWatch {
 public:
  explicit PipeWatch(std::string path) : path_(std::move(path)) {
    created_ = mkfifo(path_.c_str(), 0600) == 0;
    if (created_)
      writer_ = std::thread([this] {
        while (!stop_) {
          const int fd = ::open(path_.c_str(), O_WRONLY);  // waits for a reader
          if (stop_) {
            if (fd >= 0) ::close(fd);
            break;
          }
          opened_ = true;
          if (fd >= 0) ::close(fd);
        }
      });
  }
  PipeWatch(const PipeWatch &) = delete;
  PipeWatch &operator=(const PipeWatch &) = delete;
  ~PipeWatch() {
    if (!created_) return;
    stop_ = true;
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    writer_.join();
    if (fd >= 0) ::close(fd);
  }
  bool created() const { return created_; }
  bool opened() const { return opened_; }

 private:
  std::string path_;
  bool created_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> opened_{false};
  std::thread writer_;
};

inline void setDefaults() {
  zendor_DeviceID = 0;
  zendor_OutputMode = 1;
  zendor_OutputMixFreq = 44100;
  zendor_OutputBufSize = 250;
  zendor_OutputBufSegments = 4;
  zendor_MaxChannels = 32;
  zendor_Interpolation = 1;
  zendor_RampMode = 3;
  zendor_RampLength = 5;
  zendor_StereoSeparation = 100;
  zendor_SurroundSeparation = 100;
  zendor_SurroundDelay = 20;
  zendor_SwapLR = 0;
  zendor_SwapFS = 0;
  zendor_GlobalVolume = 16;
  zendor_OutputPriority = 5;
  zendor_DisableMaxVirt = 0;
  zendor_EnableOutputFX = 0;
  zendor_Listener = ListenerRec{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.5f, 0};
}

// Runs every test in its own temporary directory (the log is written to the
// current directory) with a freshly initialised library on the null device.
class Host : public ::testing::Test {
 protected:
  std::filesystem::path dir, oldDir;
  void SetUp() override {
    oldDir = std::filesystem::current_path();
    char tmpl[] = "/tmp/zendor-test-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::current_path(dir);
    setDefaults();
    zendor_DebugInfo = 1;
    zendor_Path[0] = 0;
    zendor_Init(nullptr, 0x2);
    zendor_DeviceID = 0;
  }
  void TearDown() override {
    zendor_StopSave();
    zendor_Done();
    zendor_DebugInfo = 0;
    std::filesystem::current_path(oldDir);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string log() const {
    auto v = readFile((dir / "zendor.log").string());
    return std::string(v.begin(), v.end());
  }
  bool logHas(const std::string &s) const { return log().find(s) != std::string::npos; }
  std::string path(const std::string &name) const { return (dir / name).string(); }

  // A preset for sample `s` at full volume.
  static void preset(int p, int s, int freq = 44100, int vol = 4096) {
    PresetRec &r = zendor_Preset[p];
    r = PresetRec{};
    r.sample = s;
    r.baseFreq = freq;
    r.maxVol = vol;
    r.dopplerFactor = 1.0f;
    r.maxDist = 100.0f;
    r.maxDist2 = 10000.0f;
    r.minDist = 1.0f;
    r.flags = ZENDOR_PRE_DEFINED;
    r.voice = -1;
  }
  // An enabled source of preset 0 at full gain, at (x, y, z).
  static SourceRec &source(int i, float x, float y, float z) {
    SourceRec &s = zendor_Source[i];
    s = SourceRec{};
    s.preset = 0;
    s.gain = 4096;
    s.freq = 44100;
    s.voice = -1;
    s.flags = ZENDOR_SRC_DEFINED | ZENDOR_SRC_ENABLED;
    s.pos[0] = x, s.pos[1] = y, s.pos[2] = z;
    return s;
  }
  // Defines sample s from a memory image kept alive by the test.
  static void memSample(int s, const std::vector<uint8_t> &img, uint32_t flags = 0) {
    ASSERT_EQ(0u, zendor_CreateSample(static_cast<uint32_t>(s), flags | ZENDOR_SMP_MEMORY, img.data(),
                                      static_cast<uint32_t>(img.size())));
  }
  static std::vector<int16_t> mix(uint32_t frames) {
    std::vector<int16_t> out(frames * 2, 0x5555);
    EXPECT_EQ(static_cast<int32_t>(frames), zendor_MixOutputSample(out.data(), frames));
    return out;
  }
};

}  // namespace zt
