// XM module rendering: zendor's module player beside libxmp on the same
// generated modules, 44.1 kHz 16-bit stereo with linear interpolation, in one
// run. Each benchmark renders one pass of the song; the summary after the
// benchmarks times both players in alternating rounds (best of each) and
// gives the speed ratio and the song lengths each player finds.
// Run: bench_zendor_module --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <xmp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/sound/xm_builder.h"
#include "xm.h"

namespace {

// Builds four seeded pseudo-random XM songs once, then renders each with both players through the
// same 4096-frame block loop. Zendor must load, set quality and measure before its length and
// amplification are read. That length, in frames, also bounds the libxmp render, so both players
// produce the same amount of audio. Each render pass sums the first sample of every block and
// hands the sum to DoNotOptimize, and summary() runs only after all registered benchmarks.
constexpr int kRate = 44100;
// Buffers hold kBlock*2 int16 values as interleaved stereo frames, which is why libxmp is asked
// for n*4 bytes per call.
constexpr uint32_t kBlock = 4096;  // frames per render call

// Linear congruential generator: next(n) drops the low 8 bits of the new state and returns a value
// in [0, n); n must not be zero.
struct Lcg {
  uint32_t s;
  uint32_t next(uint32_t n) {
    s = s * 1103515245u + 12345u;
    return (s >> 8) % n;
  }
};

// Sample kind picks the shape: 0 is 16-bit with loop type 1 and a decaying envelope, 1 is 8-bit
// with no loop, 2 is 16-bit with loop type 2 and no decay.
xmb::Sample makeSample(Lcg &r, int kind) {
  xmb::Sample s;
  // Length is 2000 to 7999 frames, and f is 2 to 41 cycles over the whole sample.
  const int frames = 2000 + static_cast<int>(r.next(6000));
  const double f = 2.0 + r.next(40);
  for (int i = 0; i < frames; ++i) {
    // Linear decay floored at 0.2: at i = frames/2 the envelope is 0.5, and from 80% of the sample
    // on it stays at 0.2.
    const double env = kind == 2 ? 1.0 : std::max(0.2, 1.0 - static_cast<double>(i) / frames);
    // Peak |v| is at most 0.8, so after scaling by 30000 every value stays within ±24000 and fits
    // int16.
    const double v = std::sin(2 * M_PI * f * i / frames) * 0.6 + std::sin(2 * M_PI * f * 3.01 * i / frames) * 0.2;
    s.pcm.push_back(static_cast<int16_t>(std::lround(v * env * 30000)));
  }
  s.is16 = kind != 1;
  s.loopType = kind == 0 ? 1 : (kind == 2 ? 2 : 0);
  // For frames = 4000 the loop starts at 1000 and runs 2000 frames, covering the middle half.
  s.loopStart = static_cast<uint32_t>(frames / 4);
  s.loopLength = s.loopType ? static_cast<uint32_t>(frames / 2) : 0;
  s.volume = 40 + static_cast<int>(r.next(25));
  s.relNote = static_cast<int>(r.next(13)) - 6;
  s.finetune = static_cast<int>(r.next(64)) - 32;
  return s;
}

// A song of `patterns` patterns of 64 rows on `channels` channels: notes on
// about every fourth row of each channel and a common mix of effects.
xmb::Song makeSong(int channels, int patterns, int instruments, bool linear, uint32_t seed) {
  // A fixed seed makes every run build the identical song.
  Lcg r{seed};
  xmb::Song s;
  s.name = "bench " + std::to_string(channels) + "ch";
  s.channels = channels;
  s.linear = linear;
  s.tempo = 6;
  s.bpm = 125 + static_cast<int>(r.next(30));
  s.patterns.clear();
  s.order.clear();
  for (int i = 0; i < instruments; ++i) {
    xmb::Instrument ins = xmb::instrument(makeSample(r, i % 3));
    // Even instruments get a volume envelope sustained at point 2 with fadeout, multiples of 3 a
    // pan envelope, and i%4 == 1 auto-vibrato; i%3 cycles the sample kinds.
    if (i % 2 == 0) {
      ins.vol.points = {{0, 64}, {10, 48}, {40, 30}, {120, 0}};
      ins.vol.sustain = 2;
      ins.fadeout = 0x200;
    }
    if (i % 3 == 0) ins.pan.points = {{0, 20}, {30, 44}, {60, 32}};
    if (i % 4 == 1) ins.vibDepth = 4, ins.vibRate = 8, ins.vibSweep = 20;
    s.instruments.push_back(ins);
  }
  const uint8_t effects[][2] = {{0x0, 0x37}, {0x1, 0x04}, {0x2, 0x03}, {0x3, 0x10}, {0x4, 0x46}, {0xA, 0x02},
                                {0xA, 0x20}, {0xC, 0x30}, {0x8, 0x40}, {0x7, 0x34}, {25, 0x02}, {0xE, 0x93}};
  for (int p = 0; p < patterns; ++p) {
    xmb::Pattern pat;
    pat.rows = 64;
    for (int ch = 0; ch < channels; ++ch)
      for (int row = static_cast<int>(r.next(4)); row < 64; row += 2 + static_cast<int>(r.next(5))) {
        xmb::Cell c;
        c.row = row;
        c.ch = ch;
        // Two thirds of the cells get a note 37..72 and an instrument 1..instruments, so
        // instruments must be at least 1.
        if (r.next(3) != 0) {
          c.note = static_cast<uint8_t>(37 + r.next(36));
          c.ins = static_cast<uint8_t>(1 + r.next(static_cast<uint32_t>(instruments)));
        }
        if (r.next(2) == 0) {
          const auto &e = effects[r.next(sizeof effects / sizeof effects[0])];
          c.fx = e[0], c.param = e[1];
        }
        // A quarter of the cells get a volume-column value from 0x10 to 0x50.
        if (r.next(4) == 0) c.vol = static_cast<uint8_t>(0x10 + r.next(0x41));
        pat.cells.push_back(c);
      }
    s.patterns.push_back(pat);
    // The order list plays each pattern once, in sequence.
    s.order.push_back(p);
  }
  return s;
}

struct Module {
  std::string name;
  std::vector<uint8_t> image;
};

// Built once on first use; main registers pointers into this vector, so it must stay unchanged for
// the whole run.
const std::vector<Module> &modules() {
  static const std::vector<Module> m = {
      {"4ch_amiga", xmb::build(makeSong(4, 6, 6, false, 11))},
      {"8ch_linear", xmb::build(makeSong(8, 6, 8, true, 22))},
      {"16ch_linear", xmb::build(makeSong(16, 4, 12, true, 33))},
      {"32ch_linear", xmb::build(makeSong(32, 3, 16, true, 44))},
  };
  return m;
}

// ---- the two players -----------------------------------------------------------

struct Zendor {
  zendor::xm::Player p;
  uint32_t frames = 0;
  explicit Zendor(const Module &m) {
    p.load(m.image.data(), m.image.size());
    p.setQuality(kRate, true);
    p.measure();
    p.setAmplification(p.estimatedAmplification());
    // The product is taken in 64 bits: 30000 ms gives 1,323,000 frames.
    frames = static_cast<uint32_t>(uint64_t{p.info().lengthMs} * kRate / 1000);
  }
  uint32_t lengthMs() { return p.info().lengthMs; }
  // One pass of the song.
  int64_t renderAll(std::vector<int16_t> &buf) {
    // Restarting at the song start lets every benchmark iteration render the same single pass.
    p.start(false);
    int64_t sum = 0;
    for (uint32_t done = 0; done < frames; done += kBlock) {
      // The last block is short: 10000 frames render as 4096, 4096 and 1808.
      const uint32_t n = std::min(kBlock, frames - done);
      p.render(buf.data(), n);
      sum += buf[0];
    }
    return sum;
  }
};

struct Libxmp {
  // The context is created before the load in the constructor; the destructor releases the module
  // only when the load succeeded.
  xmp_context ctx = xmp_create_context();
  bool ok = false;
  explicit Libxmp(const Module &m) {
    ok = xmp_load_module_from_memory(ctx, m.image.data(), static_cast<long>(m.image.size())) == 0;
  }
  ~Libxmp() {
    if (ok) xmp_release_module(ctx);
    xmp_free_context(ctx);
  }
  int lengthMs() {
    xmp_module_info mi;
    xmp_get_module_info(ctx, &mi);
    // Length of the first sequence, in milliseconds.
    return mi.seq_data[0].duration;
  }
  int64_t renderAll(std::vector<int16_t> &buf, uint32_t frames) {
    xmp_start_player(ctx, kRate, 0);
    xmp_set_player(ctx, XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
    int64_t sum = 0;
    for (uint32_t done = 0; done < frames; done += kBlock) {
      const uint32_t n = std::min(kBlock, frames - done);
      xmp_play_buffer(ctx, buf.data(), static_cast<int>(n * 4), 0);
      sum += buf[0];
    }
    // Ending the player after each pass lets the next call start from the beginning.
    xmp_end_player(ctx);
    return sum;
  }
};

void BM_Zendor(benchmark::State &state, const Module *m) {
  Zendor z(*m);
  std::vector<int16_t> buf(kBlock * 2);
  for (auto _ : state) benchmark::DoNotOptimize(z.renderAll(buf));
  // Iteration-invariant rate: seconds of audio times iterations divided by elapsed time, so 50
  // means fifty times realtime.
  state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(z.frames) / kRate,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Libxmp(benchmark::State &state, const Module *m) {
  // Only its frame count is used.
  Zendor z(*m);  // the same number of frames
  Libxmp x(*m);
  if (!x.ok) return state.SkipWithError("libxmp cannot load the module");
  std::vector<int16_t> buf(kBlock * 2);
  for (auto _ : state) benchmark::DoNotOptimize(x.renderAll(buf, z.frames));
  state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(z.frames) / kRate,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

// Alternating rounds, the best time of each player; ratio > 1: zendor is faster.
void summary() {
  std::printf("\n%-12s %10s %10s %7s %10s %10s %8s\n", "module", "zendor_ms", "libxmp_ms", "speed", "len_ms",
              "libxmp_len", "len_diff");
  for (const Module &m : modules()) {
    Zendor z(m);
    Libxmp x(m);
    if (!x.ok) {
      std::printf("%-12s libxmp cannot load it\n", m.name.c_str());
      continue;
    }
    std::vector<int16_t> buf(kBlock * 2);
    // Five alternating rounds keep the best time of each player.
    double bestZ = 1e30, bestX = 1e30;
    for (int round = 0; round < 5; ++round) {
      auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(z.renderAll(buf));
      auto t1 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(x.renderAll(buf, z.frames));
      auto t2 = std::chrono::steady_clock::now();
      bestZ = std::min(bestZ, std::chrono::duration<double, std::milli>(t1 - t0).count());
      bestX = std::min(bestX, std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const double ours = z.lengthMs(), ref = x.lengthMs();
    // For zendor 30500 ms against libxmp 30000 ms, len_diff is 1.67%; it is 0 when libxmp reports
    // no length.
    std::printf("%-12s %10.2f %10.2f %6.2fx %10.0f %10.0f %7.2f%%\n", m.name.c_str(), bestZ, bestX, bestX / bestZ, ours,
                ref, ref > 0 ? 100.0 * (ours - ref) / ref : 0.0);
  }
}

}  // namespace

int main(int argc, char **argv) {
  for (const Module &m : modules()) {
    benchmark::RegisterBenchmark(("zendor/" + m.name).c_str(), BM_Zendor, &m)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("libxmp/" + m.name).c_str(), BM_Libxmp, &m)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  // An unknown command-line option ends the run with status 1 before anything is timed.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  summary();
  return 0;
}
