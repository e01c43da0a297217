// Damaged and unusual sound files as a table: every truncation class of a
// small Ogg Vorbis and WAVE file, data that decodes to nothing, garbage, and
// paths that are not regular files. Each fails to load (static or streamed,
// from a file or a memory image, and through zendor_LoadWAV where it reads
// the input) with the code of zendor.h, and the log line names the reason.
#include <ogg/ogg.h>

#include <optional>

#include "fixtures.h"
#include "zendor_test.h"

using namespace zt;

namespace {

enum class Input { Bytes, Missing, Directory, Pipe, DevZero, TooLarge };

constexpr uint32_t kSame = 0;             // the code of the static load
constexpr uint32_t kNotRead = 0xFFFFFFFF;  // this way of loading does not apply

struct Damaged {
  std::string name;
  Input input;
  std::vector<uint8_t> bytes;
  uint32_t code;           // static sample
  std::string reason;      // part of the log line "*** CODE REASON"
  uint32_t streamCode;     // kSame, another code, or kNotRead: found only while playing
  uint32_t wavCode;        // zendor_LoadWAV of the file, or kNotRead
  const char *wavReason = nullptr;  // when zendor_LoadWAV says it otherwise
};

std::vector<uint8_t> cut(const std::vector<uint8_t> &v, size_t n) {
  return std::vector<uint8_t>(v.begin(), v.begin() + static_cast<ptrdiff_t>(std::min(n, v.size())));
}

struct OggPage {
  size_t begin, end;
  int64_t granule;
};
std::vector<OggPage> oggPages(const std::vector<uint8_t> &ogg) {
  ogg_sync_state oy;
  ogg_sync_init(&oy);
  char *buf = ogg_sync_buffer(&oy, static_cast<long>(ogg.size()));
  std::memcpy(buf, ogg.data(), ogg.size());
  ogg_sync_wrote(&oy, static_cast<long>(ogg.size()));
  std::vector<OggPage> pages;
  size_t at = 0;
  ogg_page pg;
  for (long r; (r = ogg_sync_pageseek(&oy, &pg)) != 0;) {
    if (r > 0) pages.push_back({at, at + static_cast<size_t>(r), ogg_page_granulepos(&pg)});
    at += static_cast<size_t>(r < 0 ? -r : r);
  }
  ogg_sync_clear(&oy);
  return pages;
}

// One complete, finished Ogg stream whose packet is not Vorbis.
std::vector<uint8_t> oggNotVorbis() {
  ogg_stream_state os;
  ogg_stream_init(&os, 77);
  unsigned char head[19] = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2, 0, 0, 0x80, 0xBB, 0, 0, 0, 0, 0};
  ogg_packet op{};
  op.packet = head;
  op.bytes = sizeof head;
  op.b_o_s = 1;
  op.e_o_s = 1;
  ogg_stream_packetin(&os, &op);
  std::vector<uint8_t> out;
  ogg_page pg;
  while (ogg_stream_flush(&os, &pg)) {
    out.insert(out.end(), pg.header, pg.header + pg.header_len);
    out.insert(out.end(), pg.body, pg.body + pg.body_len);
  }
  ogg_stream_clear(&os);
  return out;
}

std::vector<Damaged> damagedInputs(const std::string &dir) {
  std::vector<Damaged> d;
  // Ogg Vorbis: headers, then several audio pages (noise does not compress into one).
  std::vector<int16_t> noise(2 * 20000);
  uint32_t lcg = 1;
  for (auto &x : noise) x = static_cast<int16_t>((lcg = lcg * 1103515245u + 12345u) >> 18);
  const auto ogg = encodeOgg(noise, 2, 22050);
  const auto pages = oggPages(ogg);
  size_t headers = 0;  // end of the header pages (granule 0)
  std::vector<size_t> audio;
  for (const auto &p : pages) {
    if (p.granule == 0)
      headers = p.end;
    else
      audio.push_back(p.end);
  }
  EXPECT_GE(audio.size(), 3u) << "the fixture needs several audio pages";
  EXPECT_EQ(ogg.size(), pages.back().end);
  const size_t firstAudio = headers, secondAudio = audio.at(0);
  const char *truncOgg = "truncated Ogg stream";
  d.push_back({"Ogg cut to its capture pattern", Input::Bytes, cut(ogg, 4), 12, truncOgg, kSame, kNotRead});
  d.push_back({"Ogg cut in its first page", Input::Bytes, cut(ogg, 27), 12, truncOgg, kSame, kNotRead});
  d.push_back({"Ogg cut in its headers", Input::Bytes, cut(ogg, headers - 100), 12, truncOgg, kSame, kNotRead});
  d.push_back({"Ogg headers only", Input::Bytes, cut(ogg, headers), 12, truncOgg, kSame, kNotRead});
  d.push_back({"Ogg cut in its first audio page", Input::Bytes, cut(ogg, (firstAudio + secondAudio) / 2), 12, truncOgg,
               kSame, kNotRead});
  d.push_back({"Ogg cut after its first audio page", Input::Bytes, cut(ogg, secondAudio), 12, truncOgg, kSame,
               kNotRead});
  d.push_back({"Ogg cut in its last page", Input::Bytes, cut(ogg, ogg.size() - 10), 12, truncOgg, kSame, kNotRead});
  d.push_back({"Ogg one byte short", Input::Bytes, cut(ogg, ogg.size() - 1), 12, truncOgg, kSame, kNotRead});
  d.push_back({"Ogg Vorbis without audio", Input::Bytes, encodeOgg({}, 1, 22050), 14, "no audio frames", kSame,
               kNotRead});
  auto hole = ogg;
  hole[(secondAudio + audio.at(1)) / 2] ^= 0x5A;  // the second audio page fails its checksum
  d.push_back({"Ogg with a damaged audio page", Input::Bytes, hole, 12, "damaged Ogg stream", kNotRead, kNotRead});
  d.push_back({"Ogg stream that is not Vorbis", Input::Bytes, oggNotVorbis(), 8, "not an Ogg Vorbis file", kSame,
               kNotRead});

  // WAVE: 44 bytes of header, then 2000 bytes of data.
  std::vector<int16_t> pcm(1000);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(i * 31);
  const auto wave = wav16(pcm);
  const char *truncData = "truncated file: data chunk of 2000 bytes";
  d.push_back({"WAVE cut in the RIFF header", Input::Bytes, cut(wave, 8), 0x110, "truncated RIFF header (8 bytes)", 2, 2});
  d.push_back({"WAVE RIFF header only", Input::Bytes, cut(wave, 12), 4, "truncated file: no fmt chunk", kSame, kSame});
  d.push_back({"WAVE cut in fmt", Input::Bytes, cut(wave, 30), 6, "truncated file: fmt chunk cut short", kSame, kSame});
  d.push_back({"WAVE headers only", Input::Bytes, cut(wave, 44), 12, truncData, kSame, kSame});
  d.push_back({"WAVE cut after one byte of data", Input::Bytes, cut(wave, 45), 12, truncData, kSame, kSame});
  d.push_back({"WAVE cut mid-data", Input::Bytes, cut(wave, 1044), 12, truncData, kSame, kSame});
  d.push_back({"WAVE one byte short", Input::Bytes, cut(wave, wave.size() - 1), 12, truncData, kSame, kSame});
  d.push_back({"WAVE with an empty data chunk", Input::Bytes, wav16({}), 14, "no audio frames", kSame, kSame});
  d.push_back({"WAVE with half a frame", Input::Bytes, wav(1, 44100, 16, {7}), 14, "no audio frames", kSame, kSame});
  const std::string ima = dir + "/ima.wav";
  EXPECT_TRUE(writeSndfile(ima, SF_FORMAT_IMA_ADPCM, 1, 22050, sine(5000, 1, 300, 22050)));
  const auto imaWave = readFile(ima);
  d.push_back({"IMA ADPCM WAVE cut mid-data", Input::Bytes, cut(imaWave, imaWave.size() / 2), 12,
               "truncated file: data chunk", kSame, kSame});
  EXPECT_TRUE(writeSndfile(ima, SF_FORMAT_IMA_ADPCM, 1, 22050, {}));
  d.push_back({"IMA ADPCM WAVE without frames", Input::Bytes, readFile(ima), 14, "no audio frames", kSame, kSame});

  // Impulse Tracker images, garbage and a module.
  std::vector<uint8_t> s8(100, 0x40);
  void *its = zendor_CreateITSSample(0, s8.data(), 100, 0, 0);
  const std::vector<uint8_t> imps(static_cast<uint8_t *>(its), static_cast<uint8_t *>(its) + 180);
  zendor_DoneITSSample(its);
  auto noFrames = imps;
  std::fill(noFrames.begin() + 48, noFrames.begin() + 52, 0);
  d.push_back({"IMPS without frames", Input::Bytes, cut(noFrames, 80), 14, "no audio frames", kSame, kNotRead});
  d.push_back({"IMPS cut mid-data", Input::Bytes, cut(imps, 130), 12, "truncated IMPS data", kSame, kNotRead});
  std::vector<uint8_t> garbage(300);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>((i * 7919 + 13) >> 3);
  d.push_back({"garbage", Input::Bytes, garbage, 8, "unknown format", kSame, 3, "not a RIFF WAVE file"});
  std::vector<uint8_t> xm(200, 0);
  std::memcpy(xm.data(), "Extended Module: ", 17);
  // static: refused (modules only stream); streamed: its header is not an XM 1.04 header
  d.push_back({"tracker module", Input::Bytes, xm, ZENDOR_E_NOTIMPL, "tracker module", ZENDOR_LOAD_E_MODULE,
               kNotRead});

  // Paths that are no sound file at all.
  d.push_back({"zero-length file", Input::Bytes, {}, 2, "empty file", kSame, kSame});
  d.push_back({"missing file", Input::Missing, {}, 2, "file not found", kSame, kSame});
  d.push_back({"directory", Input::Directory, {}, 2, "is a directory", kSame, kSame});
  d.push_back({"named pipe", Input::Pipe, {}, 2, "is a named pipe, not a regular file", kSame, kSame});
  d.push_back({"/dev/zero", Input::DevZero, {}, 2, "is a character device, not a regular file", kSame, kSame});
  d.push_back({"file over the size limit", Input::TooLarge, wave, 11, "file too large", kSame, kSame});
  return d;
}

class ZendorDamaged : public Host {
 protected:
  // Where the input lies; writes it when it is made of bytes.
  std::string place(const Damaged &c) {
    switch (c.input) {
      case Input::Bytes:
        writeFile(path("in.snd"), c.bytes);
        return path("in.snd");
      case Input::Missing:
        return path("missing.ogg");
      case Input::Directory:
        std::filesystem::create_directory(path("sounds.wav"));
        return path("sounds.wav");
      case Input::Pipe:
        return path("pipe.ogg");
      case Input::DevZero:
        return "/dev/zero";
      case Input::TooLarge:
        writeFile(path("big.wav"), c.bytes);
        std::filesystem::resize_file(path("big.wav"), uint64_t{ZENDOR_MAX_FILE_BYTES} + 1);  // sparse
        return path("big.wav");
    }
    return {};
  }
  // Loads sample `index` as defined and expects the failure and its reason in the log.
  void expectFailure(int index, const std::string &name, uint32_t code, const std::string &reason) {
    const std::string before = log();
    zendor_UpdateSoundSystem();
    EXPECT_FALSE(zendor_Sample[index].flags & ZENDOR_SMP_DEFINED);
    const std::string out = log().substr(before.size());
    char line[300];
    std::snprintf(line, sizeof line, "*** failed to load sample:%s (%d,%x)\r\n*** %x ", name.c_str(), index, code,
                  code);
    const size_t at = out.find(line);
    ASSERT_NE(std::string::npos, at) << "expected " << line << " in\n" << out;
    const std::string why = out.substr(at + std::strlen(line), out.find('\r', at + std::strlen(line)) -
                                                                   (at + std::strlen(line)));
    EXPECT_NE(std::string::npos, why.find(reason)) << why;
  }
};

TEST_F(ZendorDamaged, EveryDamagedInputFailsToLoadWithItsReason) {
  for (const auto &c : damagedInputs(dir.string())) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    for (const char *leftover : {"in.snd", "sounds.wav", "big.wav"}) std::filesystem::remove(path(leftover), ec);
    const std::string file = place(c);
    std::optional<PipeWatch> pipe;
    if (c.input == Input::Pipe) {
      ASSERT_TRUE(pipe.emplace(file).created());
    }

    // static and streamed, from the file
    ASSERT_EQ(0u, zendor_CreateSample(0, ZENDOR_SMP_LOOP, file.c_str(), 0));
    expectFailure(0, file, c.code, c.reason);
    if (c.streamCode != kNotRead) {
      ASSERT_EQ(0u, zendor_CreateStreamSample(1, ZENDOR_SMP_LOOP, file.c_str(), 0, 100, 4));
      expectFailure(1, file, c.streamCode == kSame ? c.code : c.streamCode, c.reason);
    }
    // the same bytes as memory images (an image of size 0 takes its size from its header)
    if (c.input == Input::Bytes && !c.bytes.empty()) {
      memSample(2, c.bytes);
      expectFailure(2, "(memory)", c.code, c.reason);
      if (c.streamCode != kNotRead) {
        ASSERT_EQ(0u, zendor_CreateStreamSample(3, ZENDOR_SMP_MEMORY, c.bytes.data(),
                                                static_cast<uint32_t>(c.bytes.size()), 100, 4));
        expectFailure(3, "(memory)", c.streamCode == kSame ? c.code : c.streamCode, c.reason);
      }
    }
    if (c.wavCode != kNotRead) {
      const uint32_t code = c.wavCode == kSame ? c.code : c.wavCode;
      void *pcm = reinterpret_cast<void *>(1);
      uint32_t bytes = 7;
      const std::string before = log();
      EXPECT_EQ(code, zendor_LoadWAV(file.c_str(), &pcm, &bytes, 0, nullptr, nullptr, nullptr));
      EXPECT_EQ(nullptr, pcm);
      EXPECT_EQ(0u, bytes);
      char line[64];
      std::snprintf(line, sizeof line, "*** wave file error (code:%0xh) ", code);
      const std::string out = log().substr(before.size());
      EXPECT_NE(std::string::npos, out.find(line + (c.wavReason ? std::string(c.wavReason) : c.reason))) << out;
    }
    if (pipe) {
      EXPECT_FALSE(pipe->opened()) << "the named pipe was opened";
    }
    // the channels and slots were given back: a good sample still loads
    const auto good = wav16({1, 2, 3});
    ASSERT_EQ(0u, zendor_CreateStreamSample(4, ZENDOR_SMP_MEMORY, good.data(), static_cast<uint32_t>(good.size()), 100,
                                            4));
    zendor_UpdateSoundSystem();
    EXPECT_TRUE(zendor_Sample[4].flags & ZENDOR_SMP_LOADED) << log();
    zendor_DoneSample(4);
    pipe.reset();
    std::filesystem::remove(path("pipe.ogg"), ec);
  }
  EXPECT_EQ(std::string::npos, log().find("Unknown error"));
}

}  // namespace
