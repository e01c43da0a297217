// zendor-play as a user runs it.
#include <cmath>
#include <cstdlib>
#include <optional>

#include "fixtures.h"
#include "xm_builder.h"
#include "zendor_test.h"

using namespace zt;

namespace {

// Runs the zendor-play binary through the shell, sending stdout and stderr to stdout.txt. If `out`
// is given, it fills `out` with that file. The arguments are pasted into the command unquoted, so
// every path passed must be free of spaces and shell characters.
class ZendorTool : public Host {
 protected:
  int run(const std::string &args, std::string *out = nullptr) {
    const std::string cmd = std::string(ZENDOR_PLAY) + " " + args + " > " + path("stdout.txt") + " 2>&1";
    const int rc = std::system(cmd.c_str());
    if (out) {
      auto v = readFile(path("stdout.txt"));
      out->assign(v.begin(), v.end());
    }
    // The exit status if the tool exited normally, otherwise -1 (for example when it was killed by
    // a signal).
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
};

TEST_F(ZendorTool, ListsTheNullDeviceFirst) {
  std::string out;
  ASSERT_EQ(0, run("--list", &out));
  // Offset 0: the null device must be the very first line of the list.
  EXPECT_EQ(0u, out.find("0: null\n")) << out;
}

TEST_F(ZendorTool, RendersAFileThroughTheMixer) {
  // 11025 frames at 22050 Hz is 0.5 s of a sawtooth from 0 to 3960 in steps of 40.
  std::vector<int16_t> s(11025);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>((i % 100) * 40);
  writeFile(path("in.wav"), wav16(s, 22050));
  ASSERT_EQ(0, run("--rate 22050 --interp 0 --global 32 --render " + path("out.wav") + " " + path("in.wav")));
  auto f = readFile(path("out.wav"));
  // 44 header bytes, then 4 bytes per frame (16-bit stereo).
  ASSERT_GE(f.size(), 44u + 11025 * 4);
  EXPECT_EQ(22050u, get32(&f[24]));
  // The header fields are read at byte 24 (sample rate) and byte 40 (data size). The data size
  // must equal everything after the 44-byte header.
  EXPECT_EQ(f.size() - 44, get32(&f[40]));
  // G = 32 with 32 voices: half the sample value per channel (ramp settles within one segment)
  const int16_t *pcm = reinterpret_cast<const int16_t *>(&f[44]);
  // Frame 9999 is far from the start, so the ramp has settled. Both channels must carry half the
  // input value.
  EXPECT_EQ(s[9999] / 2, pcm[2 * 9999]);
  EXPECT_EQ(s[9999] / 2, pcm[2 * 9999 + 1]);
}

TEST_F(ZendorTool, LoopingRenderLastsTheGivenTime) {
  writeFile(path("in.wav"), wav16(std::vector<int16_t>(500, 1000)));
  ASSERT_EQ(0, run("--loop --seconds 0.5 --render " + path("out.wav") + " " + path("in.wav")));
  auto f = readFile(path("out.wav"));
  ASSERT_GE(f.size(), 44u);
  // 0.5 s at 44100 Hz is 22050 frames, or data bytes / 4. A difference of up to 2048 frames is
  // allowed.
  EXPECT_NEAR(22050.0, (f.size() - 44) / 4.0, 2048.0);
}

// Rendering through OpenAL Soft's loopback device gives the mixer's output
// bit for bit; an equaliser band lifts its centre by its gain.
TEST_F(ZendorTool, RendersThroughTheDxDeviceWithTheEqualiser) {
  // 2205 frames is 0.05 s at 44100 Hz, which holds exactly 40 periods of 800 Hz. The loop
  // therefore joins on a whole period.
  std::vector<int16_t> s(2205);  // 40 periods of 800 Hz
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(std::lround(std::sin(2 * M_PI * 800.0 * i / 44100) * 6000));
  writeFile(path("in.wav"), wav16(s));
  const std::string in = " " + path("in.wav");
  ASSERT_EQ(0, run("--loop --seconds 1 --render " + path("plain.wav") + in));
  ASSERT_EQ(0, run("--loop --seconds 1 --via-dx --render " + path("dx.wav") + in));
  ASSERT_EQ(0, run("--loop --seconds 1 --eq 2:12 --render " + path("eq.wav") + in));
  const auto plain = readFile(path("plain.wav")), dx = readFile(path("dx.wav")), eq = readFile(path("eq.wav"));
  // One second exactly: 44 + 44100 * 4 bytes.
  ASSERT_EQ(44u + 44100 * 4, plain.size());
  // The render through --via-dx must be byte-identical to the plain render.
  EXPECT_EQ(plain, dx);
  ASSERT_EQ(plain.size(), eq.size());
  // RMS over both channels from frame 22050 on, so the first half-second of start-up is left out.
  auto rms = [](const std::vector<uint8_t> &f) {
    double sum = 0;
    const size_t from = 44 + 22050 * 4;
    for (size_t i = from; i + 1 < f.size(); i += 2) {
      const double v = static_cast<int16_t>(get16(&f[i]));
      sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>((f.size() - from) / 2));
  };
  // The band 2 / gain 12 setting must raise this tone by 12 dB, within 0.5 dB. That is about 3.98
  // times the RMS.
  EXPECT_NEAR(12.0, 20 * std::log10(rms(eq) / rms(plain)), 0.5);
  // Malformed equaliser and reverb options exit with status 2: band 5, gain 16, a missing gain, a
  // non-numeric band, reverb 32 and reverb -2.
  for (const char *bad : {"--eq 5:3", "--eq 1:16", "--eq 1", "--eq x:1", "--reverb 32", "--reverb -2"})
    EXPECT_EQ(2, run(std::string(bad) + in)) << bad;
}

// A burst rendered with the reverb rings on after its end.
TEST_F(ZendorTool, RendersTheReverbThroughTheDxDevice) {
  std::vector<int16_t> s(2000);
  // A 2000-frame sawtooth burst, not looped, so everything after frame 2000 comes from processing
  // alone.
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
  writeFile(path("in.wav"), wav16(s));
  ASSERT_EQ(0, run("--seconds 1 --via-dx --render " + path("dry.wav") + " " + path("in.wav")));
  ASSERT_EQ(0, run("--seconds 1 --reverb 10 --render " + path("wet.wav") + " " + path("in.wav")));
  auto energyAfter = [](const std::vector<uint8_t> &f, size_t frame) {
    double e = 0;
    for (size_t i = 44 + frame * 4; i + 1 < f.size(); i += 2) e += std::pow(static_cast<int16_t>(get16(&f[i])), 2);
    return e;
  };
  const auto dry = readFile(path("dry.wav")), wet = readFile(path("wet.wav"));
  ASSERT_GT(dry.size(), 44u + 10000 * 4);
  ASSERT_EQ(dry.size(), wet.size());
  // The dry render is exactly silent from frame 4000. The reverb render must still carry energy
  // there.
  EXPECT_EQ(0.0, energyAfter(dry, 4000));
  EXPECT_GT(energyAfter(wet, 4000), 1e6);
}

// The hardware modes render through the loopback device: the sound at once
// (no stream to prefill), and mode 4's environment rings on after it.
TEST_F(ZendorTool, RendersTheHardwareModesWithTheirEnvironment) {
  std::vector<int16_t> s(2000);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
  writeFile(path("in.wav"), wav16(s));
  const std::string in = " " + path("in.wav");
  // Sum of squared samples over frames [from, to), both channels.
  auto energy = [](const std::vector<uint8_t> &f, size_t from, size_t to) {
    double e = 0;
    for (size_t i = 44 + from * 4; i + 1 < f.size() && i < 44 + to * 4; i += 2)
      e += std::pow(static_cast<int16_t>(get16(&f[i])), 2);
    return e;
  };
  struct Case {
    const char *args;
    bool tail;
  } cases[] = {{"--mode 3", false}, {"--mode 4 --env 10", true}};
  // A stream in a hardware mode plays through the mixer, after its stream's prefill.
  ASSERT_EQ(0, run("--mode 3 --stream --seconds 1 --render " + path("out.wav") + in));
  EXPECT_GT(energy(readFile(path("out.wav")), 0, 2000), 1e9);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args);
    ASSERT_EQ(0, run(std::string(c.args) + " --seconds 1 --render " + path("out.wav") + in));
    const auto f = readFile(path("out.wav"));
    ASSERT_EQ(44u + 44100 * 4, f.size());
    EXPECT_GT(energy(f, 0, 2000), 1e9) << "sounds from the first frame";
    // The source ends at frame 2000. Only mode 4 with an environment may have energy from frame
    // 6000 on.
    EXPECT_EQ(c.tail, energy(f, 6000, 44100) > 1e6);
  }
  // Rejected with status 2: mode 5, environment 26, an environment with mode 3 or with no mode,
  // environment -1, the equaliser with mode 3, and the reverb with mode 4.
  for (const char *bad : {"--mode 5", "--mode 4 --env 26", "--mode 3 --env 1", "--env 1", "--mode 4 --env -1",
                          "--mode 3 --eq 1:3", "--mode 4 --reverb 2"})
    EXPECT_EQ(2, run(std::string(bad) + " --render " + path("bad.wav") + in)) << bad;
}

// A real OpenAL Soft device (its null back end) is fed by the output thread.
TEST_F(ZendorTool, PlaysOnAnOpenAlDevice) {
  writeFile(path("in.wav"), wav16(std::vector<int16_t>(500, 1000)));
  std::string out;
  // Selects OpenAL Soft's null back end. The variable is set only around this run: the child
  // started by std::system inherits it, and later tests do not.
  setenv("ALSOFT_DRIVERS", "null", 1);
  const int rc = run("--log --device 1 --loop --seconds 0.3 " + path("in.wav"), &out);
  unsetenv("ALSOFT_DRIVERS");
  ASSERT_EQ(0, rc) << out;
  EXPECT_NE(std::string::npos, out.find("playing on 1: (dx0) default device")) << out;
  EXPECT_TRUE(logHas("dpl streaming channel playback started"));
  EXPECT_TRUE(logHas("dsnd_Done"));
}

TEST_F(ZendorTool, RefusesDamagedFilesAndBadOptions) {
  writeFile(path("bad.wav"), {'R', 'I', 'F', 'F', 1, 0, 0, 0});
  // A RIFF file cut to 8 bytes fails to load: status 1.
  EXPECT_EQ(1, run("--render " + path("out.wav") + " " + path("bad.wav")));
  // Bad options give status 2 even when a file is given: mode 7, device 15, or no arguments at
  // all.
  EXPECT_EQ(2, run("--mode 7 " + path("bad.wav")));
  EXPECT_EQ(2, run("--device 15 " + path("bad.wav")));
  EXPECT_EQ(2, run(""));
}

TEST_F(ZendorTool, DamagedInputsAreRefusedWithTheReason) {
  const auto ogg = encodeOgg(sine(5000, 1, 440, 22050), 1, 22050);
  // A valid Ogg stream missing only its last byte.
  writeFile(path("cut.ogg"), std::vector<uint8_t>(ogg.begin(), ogg.end() - 1));
  writeFile(path("empty.wav"), {});
  writeFile(path("nodata.wav"), wav16({}));
  std::filesystem::create_directory(path("dir.wav"));
  struct Case {
    std::string file;
    std::string reason;
  } cases[] = {{path("cut.ogg"), "truncated Ogg stream"},
               {path("empty.wav"), "empty file"},
               {path("nodata.wav"), "no audio frames (load error 0xe)"},
               {path("dir.wav"), "is a directory (load error 0x2)"},
               {path("pipe.ogg"), "is a named pipe, not a regular file"},
               {"/dev/zero", "is a character device, not a regular file"},
               {path("missing.ogg"), "file not found"}};
  for (const auto &c : cases) {
    // Each input is tried both loaded whole and streamed. Both must fail with status 1 and the
    // same "could not be loaded" message.
    for (const char *how : {"--render " , "--stream --render "}) {
      SCOPED_TRACE(std::string(how) + c.file);
      std::optional<PipeWatch> pipe;
      if (c.file == path("pipe.ogg")) {
        // The named pipe exists only for its own case.
        ASSERT_TRUE(pipe.emplace(c.file).created());
      }
      std::string out;
      EXPECT_EQ(1, run(how + path("out.wav") + " " + c.file, &out));
      EXPECT_NE(std::string::npos, out.find(c.file + " could not be loaded: " + c.reason)) << out;
      if (pipe) {
        // The tool must reject the pipe without having opened it, as PipeWatch reports.
        EXPECT_FALSE(pipe->opened());
        // Releasing the pipe before removing the path lets the second pass create it again.
        pipe.reset();
        std::filesystem::remove(c.file);
      }
    }
  }
}

TEST_F(ZendorTool, ModulesShowTheirFactsAndRenderOnePass) {
  xmb::Song song;
  song.name = "tool song";
  song.channels = 2;
  // At tempo 6 and 125 bpm, a tick is 2.5 / 125 s = 20 ms and a row is 6 ticks = 120 ms. So 16
  // rows last 1920 ms.
  song.patterns[0].rows = 16;  // 1920 ms
  // A C-4 note with instrument 1 on row 0, channel 0. Effect 0xB (position jump) with parameter 0
  // on the last row, channel 1, jumps back to order 0.
  song.patterns[0].cells = {{0, 0, xmb::kC4, 1, 0, 0, 0}, {15, 1, 0, 0, 0, 0xB, 0}};
  song.instruments.push_back(xmb::instrument(xmb::level(12000)));
  const auto img = xmb::build(song);
  writeFile(path("song.xm"), img);
  std::string out;
  ASSERT_EQ(0, run("--info " + path("song.xm"), &out));
  for (const char *line : {"name tool song\n", "channels 2\n", "patterns 1\n", "instruments 1\n", "length 1920 ms\n"})
    EXPECT_NE(std::string::npos, out.find(line)) << out;
  // one pass without the restart loop: exactly the song's length
  ASSERT_EQ(0, run("--render " + path("out.wav") + " " + path("song.xm"), &out));
  auto f = readFile(path("out.wav"));
  ASSERT_GE(f.size(), 44u);
  // 1920 ms * 44.1 frames/ms = 84672 frames, times 4 bytes = 338688 data bytes. The render stops
  // after one pass, at the jump.
  EXPECT_EQ(1920u * 441 / 10 * 4, get32(&f[40]));
  EXPECT_NE(std::string::npos, out.find("\"tool song\", 2 channels, 1 patterns, 1 instruments, 1.920 s")) << out;
  // a module that does not load: a clear message and status 2
  writeFile(path("cut.xm"), std::vector<uint8_t>(img.begin(), img.begin() + 300));
  EXPECT_EQ(2, run("--info " + path("cut.xm"), &out));
  EXPECT_NE(std::string::npos, out.find("cut.xm could not be loaded: tracker module: the file is cut short")) << out;
  EXPECT_EQ(2, run("--render " + path("out.wav") + " " + path("cut.xm"), &out));
  // A module that fails to load gives status 2 for --info, for --render and for playing on a
  // device.
  EXPECT_EQ(2, run("--device 0 --seconds 0.1 " + path("cut.xm"), &out));
}

}  // namespace
