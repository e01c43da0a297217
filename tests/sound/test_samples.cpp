// Sample loading: WAVE encodings, damaged files, Impulse Tracker images, Ogg.
#include "fixtures.h"
#include "zendor_test.h"

using namespace zt;

namespace {

using ZendorSamples = Host;

// The record holds 127 bytes of name and its NUL; a longer name is refused
// rather than cut to another file's name.
TEST_F(ZendorSamples, FileNamesOf128BytesOrMoreAreRefused) {
  // 127 characters plus the terminating NUL fill the record exactly, while 128 and 300 are
  // refused.
  for (size_t len : {127u, 128u, 300u}) {
    SCOPED_TRACE(len);
    const std::string name(len, 'a');
    const uint32_t r = zendor_CreateSample(3, 0, name.c_str(), 0);
    if (len < 128) {
      EXPECT_EQ(0u, r);
      EXPECT_EQ(name, zendor_Sample[3].fileName);
    } else {
      EXPECT_EQ(ZENDOR_E_INVALIDARG, r);
      EXPECT_TRUE(logHas("*** file name too long (128 bytes or more)"));
    }
    // zendor_DoneSample runs for both outcomes, so each pass of the loop starts again from an
    // undefined sample 3.
    zendor_DoneSample(3);
    EXPECT_EQ(0u, zendor_Sample[3].flags & ZENDOR_SMP_DEFINED) << "a refused name defines nothing";
  }
}

TEST_F(ZendorSamples, LoadWavReturnsPcmAsInTheFile) {
  struct Case {
    int channels, bits;
  } cases[] = {{1, 8}, {2, 8}, {1, 16}, {2, 16}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " ch " << c.bits << " bits");
    std::vector<uint8_t> data;
    // The bytes (i * 37 + 11) mod 256 vary from one byte to the next, so any reordering or byte
    // swap fails the memcmp.
    for (int i = 0; i < 30 * c.channels * c.bits / 8; ++i) data.push_back(static_cast<uint8_t>(i * 37 + 11));
    auto img = wav(c.channels, 11025, c.bits, data);
    writeFile(path("a.wav"), img);
    void *pcm = nullptr;
    uint32_t bytes = 0, ch = 0, rate = 0, bits = 0;
    ASSERT_EQ(0u, zendor_LoadWAV(path("a.wav").c_str(), &pcm, &bytes, 0, &ch, &rate, &bits));
    EXPECT_EQ(data.size(), bytes);
    EXPECT_EQ(0, std::memcmp(pcm, data.data(), data.size()));
    EXPECT_EQ(static_cast<uint32_t>(c.channels), ch);
    EXPECT_EQ(11025u, rate);
    EXPECT_EQ(static_cast<uint32_t>(c.bits), bits);
    EXPECT_EQ(0u, zendor_FreeWAV(pcm));
    // With the flag argument set to 0x1, the same call reads the image from memory instead of
    // opening a path.
    ASSERT_EQ(0u, zendor_LoadWAV(img.data(), &pcm, &bytes, 0x1, &ch, &rate, &bits));
    EXPECT_EQ(0, std::memcmp(pcm, data.data(), data.size()));
    zendor_FreeWAV(pcm);
  }
  // Freeing a null buffer is reported with 1 rather than 0.
  EXPECT_EQ(1u, zendor_FreeWAV(nullptr));
}

TEST_F(ZendorSamples, CompressedEncodingsDecodeToPcm) {
  const auto src = sine(4000, 2, 440, 22050, 20000);
  struct Case {
    const char *name;
    int subtype;
    int bits;    // width delivered
    bool exact;  // equal to the source samples
  } cases[] = {{"ulaw", SF_FORMAT_ULAW, 8, false},      {"alaw", SF_FORMAT_ALAW, 8, false},
               {"ima", SF_FORMAT_IMA_ADPCM, 16, false}, {"ms", SF_FORMAT_MS_ADPCM, 16, false},
               {"gsm", SF_FORMAT_GSM610, 16, false},    {"pcm24", SF_FORMAT_PCM_24, 16, true},
               {"pcm32", SF_FORMAT_PCM_32, 16, true},   {"float", SF_FORMAT_FLOAT, 16, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // GSM 6.10 is written as mono here; every other encoding is written as stereo.
    const int channels = c.subtype == SF_FORMAT_GSM610 ? 1 : 2;
    std::vector<int16_t> in = src;
    if (channels == 1) in.resize(src.size() / 2);
    const std::string file = path(std::string(c.name) + ".wav");
    ASSERT_TRUE(writeSndfile(file, c.subtype, channels, 22050, in));
    // libsndfile's own 16-bit decode of the file is the reference. Only PCM 24 and PCM 32 must
    // also match the 16-bit input exactly, since widening 16-bit values loses nothing.
    const auto ref = readSndfile(file);
    ASSERT_FALSE(ref.empty());
    void *pcm = nullptr;
    uint32_t bytes = 0, ch = 0, rate = 0, bits = 0;
    ASSERT_EQ(0u, zendor_LoadWAV(file.c_str(), &pcm, &bytes, 0, &ch, &rate, &bits)) << log();
    EXPECT_EQ(static_cast<uint32_t>(channels), ch);
    EXPECT_EQ(22050u, rate);
    EXPECT_EQ(static_cast<uint32_t>(c.bits), bits);
    ASSERT_EQ(ref.size() * c.bits / 8, bytes);
    for (size_t i = 0; i < ref.size(); ++i) {
      int got;
      if (c.bits == 8) {
        // 8-bit output is unsigned: flipping the top bit and casting to a signed char gives the
        // high byte of the reference. For example, 0x80 gives 0, which matches a reference value
        // of 0 to 255.
        got = (static_cast<const uint8_t *>(pcm)[i] ^ 0x80);
        got = static_cast<int8_t>(got);
        ASSERT_EQ(ref[i] >> 8, got) << i;
      } else {
        got = static_cast<const int16_t *>(pcm)[i];
        ASSERT_EQ(ref[i], got) << i;
        if (c.exact) {
          ASSERT_EQ(in[i], got) << i;
        }
      }
    }
    zendor_FreeWAV(pcm);
    // the same file as a mixer sample
    zendor_CreateSample(1, 0, file.c_str(), 0);
    zendor_UpdateSoundSystem();
    ASSERT_TRUE(zendor_Sample[1].flags & ZENDOR_SMP_LOADED) << log();
    // As a mixer sample, length counts frames, so the interleaved value count is divided by the
    // channel count.
    EXPECT_EQ(ref.size() / channels, zendor_Sample[1].info.length);
    EXPECT_EQ(static_cast<uint32_t>(c.bits), zendor_Sample[1].info.bits);
    zendor_DoneSample(1);
  }
}

TEST_F(ZendorSamples, EightBitUnsignedPlaysWithoutOffset) {
  zendor_RampMode = 0;
  // Unsigned 8-bit data is centred on 128, so 128 mixes to 0, 192 to +64 * 256 / 4 and 64 to the
  // negative of that.
  auto img = wav(1, 44100, 8, {128, 128, 192, 64});
  memSample(0, img);
  preset(0, 0);
  zendor_UpdateSoundSystem();
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  auto out = mix(4);
  EXPECT_EQ(0, out[0]);
  EXPECT_EQ(0, out[2]);
  EXPECT_EQ(64 * 256 / 4, out[4]);
  EXPECT_EQ(-64 * 256 / 4, out[6]);
}

// sampleCode stays 0 when loading through a sample gives the same code as zendor_LoadWAV, and is
// set only where the two codes differ.
struct Damage {
  const char *name;
  std::vector<uint8_t> image;
  uint32_t code;
  const char *reason;       // in the log line after the code
  uint32_t sampleCode = 0;  // when loading as a sample differs
};

std::vector<Damage> damagedImages() {
  // The good image is 64 frames of 16-bit mono, so its data chunk holds 128 bytes. The damage
  // below writes to the canonical header offsets: 4 for the RIFF size, 8 for WAVE, 12 for the fmt
  // id, 16 for its size, 20 for the format tag, 22 for channels, 24 for rate, 32 for block align
  // and 40 for the data size.
  const auto good = wav16(std::vector<int16_t>(64, 1000));
  std::vector<Damage> d;
  d.push_back({"truncated header", std::vector<uint8_t>(good.begin(), good.begin() + 10), 2, "truncated RIFF header (10 bytes)", 0x110});
  auto notWave = good;
  std::memcpy(&notWave[8], "WAVX", 4);
  d.push_back({"not WAVE", notWave, 3, "not a RIFF WAVE file", 0x110});
  auto shortFmt = good;
  shortFmt[16] = 14;
  d.push_back({"fmt of 14 bytes", shortFmt, 5, "fmt chunk of 14 bytes, at least 16 needed"});
  auto noFmt = good;
  std::memcpy(&noFmt[12], "junk", 4);
  d.push_back({"no fmt chunk", noFmt, 4, "no fmt chunk before the data chunk"});
  d.push_back({"truncated in fmt", std::vector<uint8_t>(good.begin(), good.begin() + 30), 6, "truncated file: fmt chunk cut short"});
  auto lying = good;
  lying[40] = 0xFF;
  lying[41] = 0xFF;
  d.push_back({"data size beyond the file", lying, 12, "data chunk of 65535 bytes, only 128 present"});
  auto huge = good;
  for (int i = 4; i < 8; ++i) huge[i] = 0xFF;
  for (int i = 40; i < 44; ++i) huge[i] = 0xFF;
  d.push_back({"huge declared length", huge, 12, "truncated file: data chunk of 4294967295 bytes, only 128 present"});
  auto three = good;
  three[22] = 3;
  d.push_back({"three channels", three, 13, "unsupported format: 3 channels"});
  auto align = good;
  align[32] = 3;
  d.push_back({"block align lies", align, 13, "block size 3 does not fit 1 channels of 16 bits"});
  auto rate0 = good;
  for (int i = 24; i < 28; ++i) rate0[i] = 0;
  d.push_back({"rate 0", rate0, 13, "unsupported format: 1 channels, 0 Hz"});
  // Only the 36 bytes up to the end of fmt are kept, and the RIFF size is set to 28, which is 36
  // minus the 8-byte RIFF header.
  auto noData = std::vector<uint8_t>(good.begin(), good.begin() + 36);
  noData[4] = 28;
  noData[5] = noData[6] = noData[7] = 0;
  d.push_back({"no data chunk", noData, 12, "no data chunk"});
  auto chunkLoop = good;
  chunkLoop[16] = 0xF0;
  chunkLoop[17] = chunkLoop[18] = chunkLoop[19] = 0xFF;
  d.push_back({"fmt size past the end", chunkLoop, 9, "fmt chunk of 4294967280 bytes runs past the end of the file"});
  auto unknown = good;
  unknown[20] = 0x55;  // MPEG layer 3: no codec here
  d.push_back({"codec not installed", unknown, 0x1001, "libsndfile cannot decode format 0x55"});
  return d;
}

TEST_F(ZendorSamples, DamagedWavesFailWithTheirReasonAndLeaveTheSampleUndefined) {
  for (const auto &c : damagedImages()) {
    SCOPED_TRACE(c.name);
    writeFile(path("bad.wav"), c.image);
    // The outputs are seeded with non-zero values, so the test sees whether a failed load clears
    // them to null and 0.
    void *pcm = reinterpret_cast<void *>(1);
    uint32_t bytes = 7;
    const std::string beforeWav = log();
    EXPECT_EQ(c.code, zendor_LoadWAV(path("bad.wav").c_str(), &pcm, &bytes, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(nullptr, pcm);
    EXPECT_EQ(0u, bytes);
    // The reason is searched for only in the log written after this call, so text left by an
    // earlier case cannot satisfy it.
    EXPECT_NE(std::string::npos, log().find(std::string(c.reason), beforeWav.size())) << log().substr(beforeWav.size());
    // The same image is loaded twice, as sample 2 from the file and as sample 3 from memory. Both
    // must stay undefined and log their index, code and reason.
    ASSERT_EQ(0u, zendor_CreateSample(2, 0, path("bad.wav").c_str(), 0));
    memSample(3, c.image);
    const std::string before = log();
    zendor_UpdateSoundSystem();
    EXPECT_EQ(0u, zendor_Sample[2].flags & ZENDOR_SMP_DEFINED);
    EXPECT_EQ(0u, zendor_Sample[3].flags & ZENDOR_SMP_DEFINED);
    const std::string out = log().substr(before.size());
    char expect[256];
    const uint32_t code = c.sampleCode ? c.sampleCode : c.code;
    std::snprintf(expect, sizeof expect, "*** failed to load sample:%s (2,%x)\r\n*** %x %s", path("bad.wav").c_str(),
                  code, code, c.reason);
    EXPECT_NE(std::string::npos, out.find(expect)) << out;
    std::snprintf(expect, sizeof expect, "(3,%x)\r\n*** %x %s", code, code, c.reason);
    EXPECT_NE(std::string::npos, out.find(expect)) << out;
  }
}

TEST_F(ZendorSamples, OtherSamplesStillLoadAndMissingFilesFail) {
  auto img = wav16({1, 2, 3});
  memSample(0, img);
  zendor_CreateSample(1, 0, path("missing.wav").c_str(), 0);
  // An eight-byte chunk named JUNK fails on its own, and the missing file fails too, while sample
  // 0 still loads and reports format 1 with 3 frames.
  std::vector<uint8_t> junk = {'J', 'U', 'N', 'K', 0, 0, 0, 0};
  memSample(2, junk);
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(zendor_Sample[0].flags & ZENDOR_SMP_LOADED);
  EXPECT_FALSE(zendor_Sample[1].flags & ZENDOR_SMP_DEFINED);
  EXPECT_FALSE(zendor_Sample[2].flags & ZENDOR_SMP_DEFINED);
  EXPECT_EQ(3u, zendor_Sample[0].info.length);
  EXPECT_EQ(1u, zendor_Sample[0].info.format);
  EXPECT_EQ(ZENDOR_SMP_DEFINED | ZENDOR_SMP_LOADED | ZENDOR_SMP_MEMORY | ZENDOR_SMP_16BIT, zendor_Sample[0].flags);
}

TEST_F(ZendorSamples, ModulesAreRecognisedAndOnlyStreamed) {
  // an XM signature over a header that is no XM 1.04 header
  std::vector<uint8_t> xm(200, 0);
  std::memcpy(xm.data(), "Extended Module: ", 17);
  memSample(0, xm);
  // The module is tried as a plain memory sample and as a streamed sample. The header behind the
  // signature is zero-filled, so the streamed load fails in the module loader with code 3.
  ASSERT_EQ(0u, zendor_CreateStreamSample(1, ZENDOR_SMP_MEMORY, xm.data(), static_cast<uint32_t>(xm.size()), 0, 0));
  zendor_UpdateSoundSystem();
  EXPECT_FALSE(zendor_Sample[0].flags & ZENDOR_SMP_DEFINED);
  EXPECT_FALSE(zendor_Sample[1].flags & ZENDOR_SMP_DEFINED);
  EXPECT_TRUE(logHas("tracker module: a module is played only as a streamed sample"));
  EXPECT_TRUE(logHas("velt_Init"));
  EXPECT_TRUE(logHas("*** failed to load module. (error code:3)"));
}

TEST_F(ZendorSamples, CreatingASampleTwiceReloadsIt) {
  auto a = wav16({1, 2, 3});
  auto b = wav16({1, 2, 3, 4, 5});
  memSample(5, a);
  zendor_UpdateSoundSystem();
  EXPECT_EQ(3u, zendor_Sample[5].info.length);
  // Creating sample 5 again logs the warning and clears its loaded flag. The new five-frame image
  // is loaded only by the next zendor_UpdateSoundSystem.
  memSample(5, b);
  EXPECT_TRUE(logHas("*** warning:sample already exists and initialized, will be deleted and overwritten"));
  EXPECT_FALSE(zendor_Sample[5].flags & ZENDOR_SMP_LOADED);
  zendor_UpdateSoundSystem();
  EXPECT_EQ(5u, zendor_Sample[5].info.length);
}

TEST_F(ZendorSamples, SampleQualityOnlyForModules) {
  auto a = wav16({1, 2, 3});
  memSample(0, a);
  // Before loading, the quality call succeeds. Once the sample is loaded as a WAVE, quality and
  // amplification both return ZENDOR_E_NOTIMPL, yet the amplification of 2048 is still stored.
  EXPECT_EQ(0u, zendor_SetSampleQuality(0, 22050));
  EXPECT_EQ(44100u, zendor_Sample[1].quality == 0 ? 44100u : zendor_Sample[1].quality);
  zendor_UpdateSoundSystem();
  EXPECT_EQ(ZENDOR_E_NOTIMPL, zendor_SetSampleQuality(0, 22050));
  EXPECT_EQ(ZENDOR_E_NOTIMPL, zendor_SetSampleAmplification(0, 2048));
  EXPECT_EQ(2048u, zendor_Sample[0].amplification);
}

TEST_F(ZendorSamples, ItsPingPongLoopIsUnrolledForward) {
  zendor_RampMode = 0;
  zendor_Interpolation = 0;
  std::vector<int16_t> pcm(250);
  for (int i = 0; i < 250; ++i) pcm[i] = static_cast<int16_t>(i * 16);
  // The source is 250 frames, 16-bit, with a ping-pong loop from 100 to 200. The memory size
  // passed below is the 80-byte IMPS header plus 250 * 2 data bytes.
  void *img =
      zendor_CreateITSSample(ZENDOR_SMP_16BIT | ZENDOR_SMP_LOOP | ZENDOR_SMP_PINGPONG, pcm.data(), 250, 100, 200);
  ASSERT_NE(nullptr, img);
  EXPECT_EQ(0, std::memcmp(img, "IMPS", 4));
  ASSERT_EQ(0u, zendor_CreateSample(0, ZENDOR_SMP_MEMORY, img, 80 + 500));
  preset(0, 0);
  zendor_UpdateSoundSystem();
  ASSERT_TRUE(zendor_Sample[0].flags & ZENDOR_SMP_LOADED) << log();
  const SampleInfo &in = zendor_Sample[0].info;
  // The ping-pong loop is unrolled into a forward loop. Frames 0 to 199 are followed by frames 199
  // down to 100, which gives 300 frames with the loop running from 100 to 300.
  EXPECT_EQ(0x8001u, in.format);
  EXPECT_EQ(300u, in.length);
  EXPECT_EQ(100u, in.loopStart);
  EXPECT_EQ(300u, in.loopEnd);
  EXPECT_EQ(44100u, in.rate);
  EXPECT_TRUE(zendor_Sample[0].flags & ZENDOR_SMP_LOOP);
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  auto out = mix(520);
  for (int i = 0; i < 520; ++i) {
    // k is the position in the unrolled sample: past 300 it wraps back into 100 to 299. k values
    // of 200 and above map back with 399 - k, so 200 reads frame 199 and 299 reads frame 100.
    // Interpolation is off, so each output is exactly frame * 16 >> 2.
    const int k = i < 300 ? i : 100 + (i - 300) % 200;
    const int frame = k < 200 ? k : 399 - k;
    ASSERT_EQ(frame * 16 >> 2, out[2 * i]) << i;
  }
  zendor_DoneSample(0);
  zendor_DoneITSSample(img);
}

TEST_F(ZendorSamples, ItsEightBitForwardLoopAndDamagedImages) {
  zendor_RampMode = 0;
  std::vector<uint8_t> pcm = {128, 160, 96, 128, 200};
  void *img = zendor_CreateITSSample(ZENDOR_SMP_LOOP, pcm.data(), 5, 1, 3);
  ASSERT_NE(nullptr, img);
  ASSERT_EQ(0u, zendor_CreateSample(0, ZENDOR_SMP_MEMORY, img, 85));
  preset(0, 0);
  zendor_UpdateSoundSystem();
  ASSERT_TRUE(zendor_Sample[0].flags & ZENDOR_SMP_LOADED);
  EXPECT_EQ(3u, zendor_Sample[0].info.length);  // frames after the loop end are never heard
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  auto out = mix(5);
  // The loop from 1 to 3 repeats frames 1 and 2. Stored values 128, 160 and 96 therefore play as
  // 0, 32, -32, 32, -32.
  const int expect[] = {0, 32, -32, 32, -32};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(expect[i] * 256 / 4, out[2 * i]) << i;

  // loop points past the end, compressed data, missing data, a lying length
  auto bytes = [&](uint32_t size) {
    return std::vector<uint8_t>(static_cast<uint8_t *>(img), static_cast<uint8_t *>(img) + size);
  };
  struct Case {
    const char *name;
    int off;
    uint32_t value;
  } cases[] = {{"loop end past the end", 56, 6},
               {"loop start after end", 52, 4},
               {"compressed", 18, 0x9},
               {"no sample", 18, 0x0},
               {"length lies", 48, 0x7FFFFFFF},
               {"data offset lies", 72, 0xFFFFFFF0},
               {"rate 0", 60, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh copy of the good 85-byte image, so only one field is damaged
    // at a time.
    auto im = bytes(85);
    if (c.off == 18)
      im[18] = static_cast<uint8_t>(c.value);
    else
      for (int i = 0; i < 4; ++i) im[c.off + i] = static_cast<uint8_t>(c.value >> (8 * i));
    memSample(1, im);
    zendor_UpdateSoundSystem();
    EXPECT_FALSE(zendor_Sample[1].flags & ZENDOR_SMP_DEFINED);
  }
  zendor_DoneSample(0);
  zendor_DoneITSSample(img);
}

TEST_F(ZendorSamples, OggFromFileAndMemory) {
  const auto pcm = sine(20000, 2, 300, 22050);
  const auto ogg = encodeOgg(pcm, 2, 22050);
  ASSERT_GT(ogg.size(), 100u);
  writeFile(path("a.ogg"), ogg);
  zendor_CreateSample(0, 0, path("a.ogg").c_str(), 0);
  memSample(1, ogg);
  zendor_UpdateSoundSystem();
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    ASSERT_TRUE(zendor_Sample[s].flags & ZENDOR_SMP_LOADED) << log();
    const SampleInfo &in = zendor_Sample[s].info;
    EXPECT_EQ(0x8002u, in.format);
    EXPECT_EQ(2u, in.channels);
    EXPECT_EQ(22050u, in.rate);
    EXPECT_EQ(16u, in.bits);
    EXPECT_EQ(20000u, in.length);
    EXPECT_TRUE(zendor_Sample[s].flags & ZENDOR_SMP_STEREO);
  }
  // decoded waveform close to the source: play it centred at unity pitch
  zendor_DoneSample(0);
  zendor_RampMode = 0;
  zendor_UpdateSoundSystem();
  // Sample 0 is gone, so the memory-loaded Ogg, sample 1, is played at its own 22050 rate. Each
  // source frame then spans two mixer frames.
  preset(0, 1, 22050);
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  auto out = mix(16000);  // mixer at 44.1 kHz plays the 22.05 kHz sample at half step
  double err = 0, ref = 0;
  // The first 2000 frames are skipped, and only even output frames are compared, on the left
  // channel, against the source frame shifted right by two. The total squared error must stay
  // under 1 percent of the signal energy.
  for (int i = 2000; i < 16000; ++i) {
    const int k = i / 2;
    if (i % 2) continue;
    err += std::pow(out[2 * i] - (pcm[2 * k] >> 2), 2);
    ref += std::pow(pcm[2 * k] >> 2, 2);
  }
  EXPECT_LT(err, ref * 0.01);
}

TEST_F(ZendorSamples, DamagedOggFailsCleanly) {
  const auto ogg = encodeOgg(sine(5000, 1, 440, 44100), 1, 44100);
  // The cuts are at 4 bytes, at 60 bytes and at half the stream. Each one must leave sample 0
  // undefined and log code c with the truncated-stream reason.
  for (size_t cut : {size_t{4}, size_t{60}, ogg.size() / 2}) {
    std::vector<uint8_t> part(ogg.begin(), ogg.begin() + static_cast<ptrdiff_t>(cut));
    memSample(0, part);
    const size_t before = log().size();
    zendor_UpdateSoundSystem();
    // libvorbisfile would decode a cut stream's first pages, or none of them, without complaint
    EXPECT_FALSE(zendor_Sample[0].flags & ZENDOR_SMP_DEFINED) << cut;
    EXPECT_NE(std::string::npos, log().find("(0,c)\r\n*** c truncated Ogg stream", before)) << log().substr(before);
    zendor_DoneSample(0);
  }
}

}  // namespace

namespace {

TEST_F(ZendorSamples, ItsConversionBitMarksSignedEightBitData) {
  zendor_RampMode = 0;
  zendor_Interpolation = 0;
  // header flags: sample present; conversion byte at 46: 0x1 signed
  for (int signedData : {0, 1}) {
    SCOPED_TRACE(signedData);
    std::vector<uint8_t> img(80, 0);
    std::memcpy(img.data(), "IMPS", 4);
    img[18] = 0x01;
    img[46] = static_cast<uint8_t>(signedData);
    auto p32 = [&](int off, uint32_t v) {
      for (int i = 0; i < 4; ++i) img[off + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    // The length is 4 frames, the rate is 44100, and the data starts right after the 80-byte
    // header.
    p32(48, 4);
    p32(60, 44100);
    p32(72, 80);
    const std::vector<uint8_t> raw =
        signedData ? std::vector<uint8_t>{0, 64, 0xC0, 0} : std::vector<uint8_t>{128, 192, 64, 128};
    img.insert(img.end(), raw.begin(), raw.end());
    memSample(0, img);
    preset(0, 0);
    zendor_UpdateSoundSystem();
    ASSERT_TRUE(zendor_Sample[0].flags & ZENDOR_SMP_LOADED) << log();
    ASSERT_EQ(0u, zendor_PlayPreset(0));
    auto out = mix(4);
    EXPECT_EQ(0, out[0]);
    EXPECT_EQ(64 * 256 / 4, out[2]);
    EXPECT_EQ(-64 * 256 / 4, out[4]);
    zendor_DoneSample(0);
  }
}

TEST_F(ZendorSamples, LoadLogLines) {
  auto img = wav16({1, 2, 3, 4}, 22050, 1);
  writeFile(path("x.wav"), img);
  // The sample is created with only the loop flag. The expected log lines and final flags show the
  // defined and 16-bit bits added by the load, and a loop end of 4 that spans all frames.
  zendor_CreateSample(6, ZENDOR_SMP_LOOP, path("x.wav").c_str(), 0);
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(logHas("creating sample:6 flags:2h"));
  EXPECT_TRUE(logHas("sample created successfully"));
  EXPECT_TRUE(logHas("loading sample 6:" + path("x.wav") + " (flags:3h)"));
  EXPECT_TRUE(logHas("  6: loading from " + path("x.wav") + " 03h"));
  EXPECT_TRUE(logHas("  dplflags:514 resultflags:603h"));
  EXPECT_TRUE(logHas("  bits:16 channels:1 samples/sec:22050 length:4 samples (compressed:8 bytes)"));
  EXPECT_TRUE(logHas("--- zendor_LoadSamples terminated"));
  EXPECT_EQ(ZENDOR_SMP_DEFINED | ZENDOR_SMP_LOOP | ZENDOR_SMP_16BIT | ZENDOR_SMP_LOADED, zendor_Sample[6].flags);
  EXPECT_EQ(0x2u, zendor_Sample[6].info.loopFlags);
  EXPECT_EQ(4u, zendor_Sample[6].info.loopEnd);
}

}  // namespace

namespace {

// G.711 code words against their published 16-bit values (kept as 8-bit PCM).
TEST_F(ZendorSamples, G711WordsDecodeToTheirStandardValues) {
  struct Case {
    uint16_t tag;
    std::vector<uint8_t> words;
    std::vector<int> values16;
  } cases[] = {{7, {0xFF, 0x80, 0x00, 0x7F, 0xF0}, {0, 32124, -32124, 0, 120}},
               {6, {0xD5, 0x55, 0xAA, 0x2A}, {8, -8, 32256, -32256}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.tag);
    std::vector<uint8_t> v = {'R', 'I', 'F', 'F'};
    // The RIFF size is 4 for WAVE, plus 26 for the fmt chunk with its 18-byte body, plus 8 for the
    // data chunk header. Then come the data and a pad byte when the data length is odd.
    put32(v, static_cast<uint32_t>(4 + 26 + 8 + c.words.size() + (c.words.size() & 1)));
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(v, 18);
    put16(v, c.tag);
    put16(v, 1);
    put32(v, 8000);
    put32(v, 8000);
    put16(v, 1);
    put16(v, 8);
    put16(v, 0);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    put32(v, static_cast<uint32_t>(c.words.size()));
    v.insert(v.end(), c.words.begin(), c.words.end());
    // RIFF chunks are padded to an even length, and the pad byte is not counted in the data size.
    if (c.words.size() & 1) v.push_back(0);
    writeFile(path("g711.wav"), v);
    void *pcm = nullptr;
    uint32_t bytes = 0, ch = 0, rate = 0, bits = 0;
    ASSERT_EQ(0u, zendor_LoadWAV(path("g711.wav").c_str(), &pcm, &bytes, 0, &ch, &rate, &bits)) << log();
    ASSERT_EQ(c.words.size(), bytes);
    EXPECT_EQ(8u, bits);
    for (size_t i = 0; i < c.words.size(); ++i) {
      const int got = static_cast<int8_t>(static_cast<const uint8_t *>(pcm)[i] ^ 0x80);
      EXPECT_EQ(c.values16[i] >> 8, got) << i;
    }
    zendor_FreeWAV(pcm);
  }
}

}  // namespace
