// Mixer throughput in voices x realtime, beside a plain summing loop (the
// ceiling) and OpenAL Soft's loopback device mixing the same voices.
// Run: bench_zendor_mixer --benchmark_counters_tabular=true
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <benchmark/benchmark.h>
#include <zendor.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/sound/fixtures.h"

namespace {

// 64 voices mixed in blocks of 4096 frames at 44100 Hz; one block is about 92.9 ms of output.
constexpr int kVoices = 64;
constexpr int kRate = 44100;
constexpr uint32_t kBlock = 4096;

// Builds a complete PCM WAVE file in memory: a sine at 220 Hz times the channel number, at 0.8 of
// full scale, with each frame's channels interleaved.
std::vector<uint8_t> wavImage(int channels, int bits, int frames) {
  std::vector<uint8_t> data;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) {
      const double v = std::sin(2 * M_PI * 220.0 * (c + 1) * i / kRate) * 0.8;
      // 8-bit samples are unsigned around 128, so the peak 0.8 becomes 128 + 102 = 230; 16-bit
      // samples are written low byte first.
      if (bits == 8)
        data.push_back(static_cast<uint8_t>(128 + std::lround(v * 127)));
      else {
        const int16_t s = static_cast<int16_t>(std::lround(v * 32767));
        data.push_back(static_cast<uint8_t>(s));
        data.push_back(static_cast<uint8_t>(s >> 8));
      }
    }
  // The RIFF size field starts as zero and is filled in once the whole image is known; the fmt
  // chunk is 16 bytes long.
  std::vector<uint8_t> v = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0};
  auto p16 = [&](uint16_t x) { v.push_back(x & 0xFF), v.push_back(x >> 8); };
  auto p32 = [&](uint32_t x) { p16(x & 0xFFFF), p16(x >> 16); };
  // Format tag 1 (PCM), the channel count, the rate, then the byte rate rate x channels x bits /
  // 8, e.g. 176400 for 16-bit stereo, followed by the block align, 4 for 16-bit stereo.
  p16(1), p16(static_cast<uint16_t>(channels)), p32(kRate), p32(kRate * channels * bits / 8);
  p16(static_cast<uint16_t>(channels * bits / 8)), p16(static_cast<uint16_t>(bits));
  v.insert(v.end(), {'d', 'a', 't', 'a'});
  p32(static_cast<uint32_t>(data.size()));
  v.insert(v.end(), data.begin(), data.end());
  // The RIFF size counts everything after its own 8-byte header.
  const uint32_t riff = static_cast<uint32_t>(v.size() - 8);
  std::memcpy(&v[4], &riff, 4);
  return v;
}

// Each voice's rate is 70 to 129 percent of 44100, truncated: voice 0 gets 30870 and voice 1, at
// 107 percent, 47187.
int pitchOf(int i) { return kRate * (70 + (i * 37) % 60) / 100; }  // 0.70 .. 1.29

// Every voice a looping preset of sample 0 at its own pitch, all playing.
void playVoices() {
  // Every preset is reset to a value-initialised record before its pitch, volume and flags are
  // set; the sound system is updated once before any preset is played.
  for (int i = 0; i < kVoices; ++i) {
    PresetRec &p = zendor_Preset[i];
    p = PresetRec{};
    p.baseFreq = pitchOf(i);
    p.maxVol = 4096;
    p.flags = ZENDOR_PRE_DEFINED;
    p.voice = -1;
  }
  zendor_UpdateSoundSystem();
  for (int i = 0; i < kVoices; ++i) zendor_PlayPreset(static_cast<uint32_t>(i));
}

// 64 looping voices of one family, mixed through zendor_MixOutputSample.
void runZendor(benchmark::State &state, int channels, int bits, int interp, bool ramp, bool pingpong) {
  // Each run initialises its own mixer session and closes it with zendor_Done at the end.
  zendor_DebugInfo = 0;
  zendor_Init(nullptr, 0x2);
  zendor_DeviceID = 0;
  zendor_MaxChannels = kVoices;
  zendor_Interpolation = static_cast<uint8_t>(interp);
  // With ramping on, ramp mode 2 is used and the ramp spans a whole block.
  zendor_RampMode = ramp ? 2 : 0;
  zendor_RampLength = static_cast<int32_t>(kBlock);
  // Ping-pong uses a 3000-frame sample, about 68 ms, so reversals come often: even at the lowest
  // pitch of 0.7 a 4096-frame block walks about 2870 sample frames.
  const auto img = wavImage(channels, bits, pingpong ? 3000 : 20000);
  zendor_CreateSample(0, ZENDOR_SMP_MEMORY | ZENDOR_SMP_LOOP | (pingpong ? ZENDOR_SMP_PINGPONG : 0), img.data(),
                      static_cast<uint32_t>(img.size()));
  playVoices();
  std::vector<int16_t> out(kBlock * 2);
  int flip = 0;
  for (auto _ : state) {
    if (ramp) {  // a new volume every block keeps every voice ramping
      // Alternate blocks set maxVol 4096 and 1024, and zendor_UpdateFrame passes the new volumes
      // on before the mix.
      for (int i = 0; i < kVoices; ++i) zendor_Preset[i].maxVol = (flip & 1) ? 4096 : 1024;
      ++flip;
      zendor_UpdateFrame();
    }
    zendor_MixOutputSample(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  // kIsIterationInvariantRate multiplies the per-iteration value by the iteration count and
  // divides by time; each block carries 4096 x 64 / 44100, about 5.94 voice-seconds, so the
  // counter reads as voices times real time.
  state.counters["voices_x_realtime"] =
      benchmark::Counter(static_cast<double>(kBlock) * kVoices / kRate, benchmark::Counter::kIsIterationInvariantRate);
  zendor_Done();
}

void BM_Zendor(benchmark::State &state) {
  const int channels = static_cast<int>(state.range(0)), bits = static_cast<int>(state.range(1));
  runZendor(state, channels, bits, static_cast<int>(state.range(2)), state.range(3) != 0, state.range(4) != 0);
}
// The product gives 8 plain rows over channels, bits and interpolation; three extra rows add
// ramping or ping-pong with 16-bit input and interpolation 1.
BENCHMARK(BM_Zendor)
    ->ArgNames({"ch", "bits", "interp", "ramp", "pingpong"})
    ->ArgsProduct({{1, 2}, {8, 16}, {0, 1}, {0}, {0}})
    ->Args({1, 16, 1, 1, 0})
    ->Args({1, 16, 1, 0, 1})
    ->Args({2, 16, 1, 1, 0})
    ->Unit(benchmark::kMicrosecond);

// The ceiling: the same 64 voices stepped through their samples in 32.32,
// only summing the raw samples into a stereo accumulator.
void BM_CeilingSumOnly(benchmark::State &state) {
  std::vector<int16_t> data(20001);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<int16_t>(std::lround(std::sin(i * 0.03) * 26000));
  std::vector<int64_t> pos(kVoices, 0), step(kVoices);
  // The step is 32.32 fixed point but keeps only 13 fraction bits: voice 0 gives (30870 << 13) /
  // 44100 = 5734, shifted up 19 bits, about 0.69995 frames per output frame.
  for (int i = 0; i < kVoices; ++i) step[i] = ((static_cast<int64_t>(pitchOf(i)) << 13) / kRate) << 19;
  std::vector<int32_t> acc(kBlock * 2);
  const int64_t len = static_cast<int64_t>(20000) << 32;
  for (auto _ : state) {
    std::memset(acc.data(), 0, acc.size() * 4);
    for (int v = 0; v < kVoices; ++v) {
      int64_t p = pos[v];
      const int64_t s = step[v];
      for (uint32_t i = 0; i < kBlock; ++i) {
        // The integer half of the position indexes the sample directly, with no interpolation.
        const int32_t x = data[p >> 32];
        acc[2 * i] += x;
        acc[2 * i + 1] += x;
        p += s;
        // One subtraction suffices since every step is under 1.3 frames, far below the 20000-frame
        // loop.
        if (p >= len) p -= len;
      }
      // Positions carry over, so each iteration continues where the last one stopped.
      pos[v] = p;
    }
    benchmark::DoNotOptimize(acc.data());
  }
  state.counters["voices_x_realtime"] =
      benchmark::Counter(static_cast<double>(kBlock) * kVoices / kRate, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CeilingSumOnly)->Unit(benchmark::kMicrosecond);

// OpenAL Soft: 64 looping 16-bit mono sources at the same pitches, linear
// resampler, rendered by the loopback device into 16-bit stereo at 44.1 kHz.
void BM_OpenALSoftLoopback(benchmark::State &state) {
  // The loopback entry points are looked up by name; without them the benchmark is skipped.
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoopback || !render) {
    state.SkipWithError("no ALC_SOFT_loopback");
    return;
  }
  ALCdevice *dev = openLoopback(nullptr);
  if (!dev) {
    state.SkipWithError("loopback device refused");
    return;
  }
  // Stereo 16-bit output at 44100 Hz, room for 64 mono sources and HRTF off; the list ends with 0.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          ALC_SHORT_SOFT,
                          ALC_FREQUENCY,
                          kRate,
                          ALC_MONO_SOURCES,
                          kVoices,
                          ALC_HRTF_SOFT,
                          ALC_FALSE,
                          0};
  ALCcontext *ctx = alcCreateContext(dev, attrs);
  alcMakeContextCurrent(ctx);
  std::vector<int16_t> data(20000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<int16_t>(std::lround(std::sin(i * 0.03) * 26000));
  ALuint buf;
  alGenBuffers(1, &buf);
  // The size is in bytes: 20000 frames x 2.
  alBufferData(buf, AL_FORMAT_MONO16, data.data(), static_cast<ALsizei>(data.size() * 2), kRate);
  ALint linear = -1;
  // Picks the last resampler whose name contains Linear; when the extension or the lookup is
  // missing, linear stays -1, sources keep the default, and the label says so.
  if (alIsExtensionPresent("AL_SOFT_source_resampler")) {
    auto getStringi = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
    const ALint n = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    for (ALint i = 0; i < n && getStringi; ++i)
      if (std::strstr(getStringi(AL_RESAMPLER_NAME_SOFT, i), "Linear")) linear = i;
  }
  std::vector<ALuint> src(kVoices);
  alGenSources(kVoices, src.data());
  for (int i = 0; i < kVoices; ++i) {
    alSourcei(src[i], AL_BUFFER, static_cast<ALint>(buf));
    alSourcei(src[i], AL_LOOPING, AL_TRUE);
    // Source-relative at the origin puts every source on the listener, so distance and panning are
    // the same for all voices.
    alSourcei(src[i], AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(src[i], AL_POSITION, 0, 0, 0);
    // Pitch is the same ratio the mixer voices use, 0.7 for voice 0.
    alSourcef(src[i], AL_PITCH, static_cast<float>(pitchOf(i)) / kRate);
    if (linear >= 0) alSourcei(src[i], AL_SOURCE_RESAMPLER_SOFT, linear);
  }
  alSourcePlayv(kVoices, src.data());
  std::vector<int16_t> out(kBlock * 2);
  for (auto _ : state) {
    render(dev, out.data(), static_cast<ALCsizei>(kBlock));
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices_x_realtime"] =
      benchmark::Counter(static_cast<double>(kBlock) * kVoices / kRate, benchmark::Counter::kIsIterationInvariantRate);
  state.SetLabel(linear >= 0 ? "linear resampler" : "default resampler");
  // Sources are deleted before the buffer they play, and the context is released before the device
  // closes.
  alDeleteSources(kVoices, src.data());
  alDeleteBuffers(1, &buf);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(ctx);
  alcCloseDevice(dev);
}
BENCHMARK(BM_OpenALSoftLoopback)->Unit(benchmark::kMicrosecond);

// Stereo test tones encoded as Ogg Vorbis in memory.
std::vector<uint8_t> oggImage(int seconds) { return zt::encodeOgg(zt::sine(seconds * kRate, 2, 330.0, kRate), 2, kRate); }

// One looping stereo Ogg stream played through the mixer: the cost of a
// second of streamed audio (decoding plus mixing one voice).
void BM_OggStreamPerSecond(benchmark::State &state) {
  // Encoded once and kept across every run of this benchmark.
  static const std::vector<uint8_t> ogg = oggImage(5);
  zendor_DebugInfo = 0;
  zendor_Init(nullptr, 0x2);
  zendor_DeviceID = 0;
  zendor_RampMode = 0;
  zendor_CreateStreamSample(0, ZENDOR_SMP_MEMORY | ZENDOR_SMP_LOOP, ogg.data(), static_cast<uint32_t>(ogg.size()), 0,
                            0);
  PresetRec &p = zendor_Preset[0];
  p = PresetRec{};
  // A base rate of 44100 plays the stream at its own speed.
  p.baseFreq = kRate;
  p.maxVol = 4096;
  p.flags = ZENDOR_PRE_DEFINED;
  p.voice = -1;
  zendor_UpdateSoundSystem();
  // Both the loaded flag and a zero return from zendor_PlayPreset are required; on failure the
  // session is closed before returning.
  if (!(zendor_Sample[0].flags & ZENDOR_SMP_LOADED) || zendor_PlayPreset(0) != 0) {
    state.SkipWithError("stream did not load");
    zendor_Done();
    return;
  }
  // 44100 stereo frames, one second per mix call.
  std::vector<int16_t> out(kRate * 2);
  for (auto _ : state) {
    zendor_MixOutputSample(out.data(), kRate);  // one second
    benchmark::DoNotOptimize(out.data());
  }
  // A value of 1 per iteration, as a rate, reads as seconds of audio mixed per second.
  state.counters["x_realtime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
  zendor_Done();
}
BENCHMARK(BM_OggStreamPerSecond)->Unit(benchmark::kMillisecond);

// The software mix of 64 voices played on the dx device kind: OpenAL Soft's
// loopback device passes the mixer's one stream through (the mixer's cost
// plus one direct-channel source).
void BM_ZendorThroughDxLoopback(benchmark::State &state) {
  zendor_DebugInfo = 0;
  zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_LOOPBACK);
  zendor_DeviceID = zendor_FirstDSDeviceID;
  zendor_MaxChannels = kVoices;
  zendor_RampMode = 0;
  const auto img = wavImage(1, 16, 20000);
  zendor_CreateSample(0, ZENDOR_SMP_MEMORY | ZENDOR_SMP_LOOP, img.data(), static_cast<uint32_t>(img.size()));
  playVoices();
  std::vector<int16_t> out(kBlock * 2);
  for (auto _ : state) {
    // Any frame count other than a full block ends the run with an error and leaves the loop.
    if (zendor_RenderDevice(out.data(), kBlock) != static_cast<int32_t>(kBlock)) {
      state.SkipWithError("no loopback device");
      break;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices_x_realtime"] =
      benchmark::Counter(static_cast<double>(kBlock) * kVoices / kRate, benchmark::Counter::kIsIterationInvariantRate);
  zendor_Done();
}
BENCHMARK(BM_ZendorThroughDxLoopback)->Unit(benchmark::kMicrosecond);

// The output equaliser's cost: one second of stereo output from one voice on
// the dx loopback device with `bands` equaliser bands active (0 = flat, the
// bypass). The difference between the rows is the equaliser's cost per second.
void BM_EqualiserPerSecond(benchmark::State &state) {
  const int bands = static_cast<int>(state.range(0));
  zendor_DebugInfo = 0;
  zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_LOOPBACK);
  zendor_DeviceID = zendor_FirstDSDeviceID;
  // Output effects are enabled before any band is set, and this global is switched off again
  // before zendor_Done.
  zendor_EnableOutputFX = 1;
  zendor_RampMode = 0;
  const auto img = wavImage(2, 16, 20000);
  zendor_CreateSample(0, ZENDOR_SMP_MEMORY | ZENDOR_SMP_LOOP, img.data(), static_cast<uint32_t>(img.size()));
  PresetRec &p = zendor_Preset[0];
  p = PresetRec{};
  p.baseFreq = kRate;
  p.maxVol = 4096;
  p.flags = ZENDOR_PRE_DEFINED;
  p.voice = -1;
  zendor_UpdateSoundSystem();
  // Centres for up to five bands, matching the largest argument.
  static const float kCentre[5] = {80, 260, 800, 2500, 8000};
  for (int b = 0; b < bands; ++b)
    if (zendor_SetOutputEQBand(static_cast<uint32_t>(b), kCentre[b], 36.0f, 6.0f) != 0) {
      state.SkipWithError("no equaliser");
      zendor_Done();
      return;
    }
  zendor_PlayPreset(0);
  std::vector<int16_t> out(kRate * 2);
  for (auto _ : state) {
    zendor_RenderDevice(out.data(), kRate);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["x_realtime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
  zendor_EnableOutputFX = 0;
  zendor_Done();
}
BENCHMARK(BM_EqualiserPerSecond)->ArgName("bands")->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

// The same 64 looping sources placed around the listener: mode 3's OpenAL
// voices rendered through the loopback device (arg 3) against the software
// mixer's stereo mode on the null device (arg 1). One frame update a block.
void BM_SourcesByMode(benchmark::State &state) {
  const int mode = static_cast<int>(state.range(0));
  zendor_DebugInfo = 0;
  zendor_Init(nullptr, ZENDOR_INIT_NO_WO | ZENDOR_INIT_LOOPBACK);
  // Mode 3 and above render through the first DS device with zendor_RenderDevice; lower modes mix
  // on device 0 with zendor_MixOutputSample.
  zendor_DeviceID = mode >= 3 ? zendor_FirstDSDeviceID : 0;
  zendor_OutputMode = static_cast<uint8_t>(mode);
  zendor_MaxChannels = kVoices;
  zendor_Interpolation = 1;
  zendor_RampMode = 0;
  zendor_GlobalVolume = 16;
  zendor_Listener = ListenerRec{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.5f, 0};
  const auto img = wavImage(1, 16, 20000);
  zendor_CreateSample(0, ZENDOR_SMP_MEMORY | ZENDOR_SMP_LOOP, img.data(), static_cast<uint32_t>(img.size()));
  PresetRec &p = zendor_Preset[0];
  p = PresetRec{};
  p.sample = 0;
  p.baseFreq = kRate;
  p.maxVol = 4096;
  p.dopplerFactor = 1.0f;
  p.minDist = 1.0f;
  p.maxDist = 100.0f;
  // maxDist2 is maxDist squared, 100 x 100.
  p.maxDist2 = 10000.0f;
  p.flags = ZENDOR_PRE_DEFINED;
  p.voice = -1;
  for (int i = 0; i < kVoices; ++i) {
    SourceRec &s = zendor_Source[i];
    s = SourceRec{};
    s.preset = 0;
    s.gain = 4096;
    s.freq = pitchOf(i);
    s.voice = -1;
    s.flags = ZENDOR_SRC_DEFINED | ZENDOR_SRC_ENABLED;
    // Sources sit 5 units out on a circle in the x-z plane, 5.625 degrees apart; source 16 is at
    // angle pi/2, so x near 0 and z 5.
    const double a = 2 * M_PI * i / kVoices;
    s.pos[0] = static_cast<float>(5 * std::cos(a)), s.pos[2] = static_cast<float>(5 * std::sin(a));
  }
  zendor_UpdateSoundSystem();
  zendor_UpdateFrame();  // starts them
  std::vector<int16_t> out(kBlock * 2);
  for (auto _ : state) {
    zendor_UpdateFrame();
    const int32_t n = mode >= 3 ? zendor_RenderDevice(out.data(), kBlock) : zendor_MixOutputSample(out.data(), kBlock);
    // Any short render ends the run with an error and leaves the loop.
    if (n != static_cast<int32_t>(kBlock)) {
      state.SkipWithError("the output did not render");
      break;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices_x_realtime"] =
      benchmark::Counter(static_cast<double>(kBlock) * kVoices / kRate, benchmark::Counter::kIsIterationInvariantRate);
  zendor_Done();
}
BENCHMARK(BM_SourcesByMode)->ArgName("mode")->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
