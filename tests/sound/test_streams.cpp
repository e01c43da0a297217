// Streamed samples: the ring refilled behind the play position.
#include "fixtures.h"
#include "zendor_test.h"

using namespace zt;

namespace {

// Fixture for streamed samples. SetUp turns the ramp mode to 0, under which these tests expect
// exact source values from the very first mixed frame.
class ZendorStreams : public Host {
 protected:
  void SetUp() override {
    Host::SetUp();
    zendor_RampMode = 0;
  }
  // Frames until preset 0 stops playing, mixing in blocks of `block`.
  int framesUntilStopped(std::vector<int16_t> &all, int limit, int block = 64) {
    for (int done = 0; done < limit; done += block) {
      auto out = mix(static_cast<uint32_t>(block));
      all.insert(all.end(), out.begin(), out.end());
      zendor_UpdateFrame();
      if (!(zendor_Preset[0].flags & ZENDOR_PRE_PLAYING)) return done + block;
    }
    return -1;
  }
};

std::vector<int16_t> counting(int n) {
  std::vector<int16_t> v(n);
  // A sawtooth repeating every 4000 frames, from -16000 up to 15992 in steps of 8. Every frame
  // within a period differs, so a dropped, repeated or shifted frame changes the comparison.
  for (int i = 0; i < n; ++i) v[i] = static_cast<int16_t>((i % 4000) * 8 - 16000);
  return v;
}

// 100 ms at 44.1 kHz: 4410 frames -> 4352 after rounding to 256, 8 segments of 544.
constexpr int kRing = 4352;
constexpr int kSeg = 544;

// Passing 0 ms and 0 parts selects the defaults. By the rule in the test name, 550 ms corresponds
// to a 250 ms output buffer: 2 * 250 + 50.
TEST_F(ZendorStreams, DefaultBufferIsTwiceTheOutputBufferPlus50) {
  std::vector<uint8_t> img = wav16({1, 2, 3});
  ASSERT_EQ(0u, zendor_CreateStreamSample(0, ZENDOR_SMP_MEMORY, img.data(), static_cast<uint32_t>(img.size()), 0, 0));
  EXPECT_EQ(550u, zendor_Sample[0].streamMs);
  EXPECT_EQ(4u, zendor_Sample[0].streamParts);
  EXPECT_TRUE(logHas("stream buffer:550 ms (4 parts)"));
  EXPECT_TRUE(zendor_Sample[0].flags & ZENDOR_SMP_STREAMED);
}

// A 1000-frame loop mixed in 40 blocks of 331 frames, 13240 frames in all, which passes the loop
// point 13 times. Every left-channel frame must equal data[i % 1000] >> 2. A gap or repeat at the
// wrap or at a segment edge would break the comparison. This is run once from memory and once from
// a file.
TEST_F(ZendorStreams, LoopingWaveStreamWrapsWithoutAGap) {
  const auto data = counting(1000);
  const auto img = wav16(data);
  for (bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "file" : "memory");
    // Clears the sample left from the previous pass so that slot 0 can be created again.
    zendor_DoneScene();
    if (fromFile) {
      writeFile(path("s.wav"), img);
      ASSERT_EQ(0u, zendor_CreateStreamSample(0, ZENDOR_SMP_LOOP, path("s.wav").c_str(), 0, 100, 4));
    } else {
      ASSERT_EQ(0u, zendor_CreateStreamSample(0, ZENDOR_SMP_LOOP | ZENDOR_SMP_MEMORY, img.data(),
                                              static_cast<uint32_t>(img.size()), 100, 4));
    }
    preset(0, 0);
    // The load happens here, not in zendor_CreateStreamSample. LOADED can only be checked
    // afterwards.
    zendor_UpdateSoundSystem();
    ASSERT_TRUE(zendor_Sample[0].flags & ZENDOR_SMP_LOADED) << log();
    ASSERT_EQ(0u, zendor_PlayPreset(0));
    std::vector<int16_t> all;
    for (int b = 0; b < 40; ++b) {
      auto out = mix(331);  // blocks that do not line up with segments
      all.insert(all.end(), out.begin(), out.end());
    }
    // Even indices are the left channel of the interleaved output.
    for (size_t i = 0; i < all.size() / 2; ++i) ASSERT_EQ(data[i % 1000] >> 2, all[2 * i]) << i;
  }
}

TEST_F(ZendorStreams, NonLoopingStreamEndsAboutOneRingAfterItsData) {
  // 3000 frames is shorter than one ring of 4352 frames, and 20000 is longer. The data must play
  // exactly, followed by zeros until the stop.
  for (int frames : {3000, 20000}) {
    SCOPED_TRACE(frames);
    zendor_DoneScene();
    const auto data = counting(frames);
    const auto img = wav16(data);
    ASSERT_EQ(0u,
              zendor_CreateStreamSample(0, ZENDOR_SMP_MEMORY, img.data(), static_cast<uint32_t>(img.size()), 100, 4));
    preset(0, 0);
    zendor_UpdateSoundSystem();
    ASSERT_EQ(0u, zendor_PlayPreset(0));
    std::vector<int16_t> all;
    // 40000 frames leaves room for the latest allowed stop: 20000 + 4352 + 3 * 544 = 25984.
    const int stopped = framesUntilStopped(all, 40000);
    ASSERT_GT(stopped, 0);
    for (int i = 0; i < frames; ++i) ASSERT_EQ(data[i] >> 2, all[2 * i]) << i;
    for (size_t i = frames; i < all.size() / 2; ++i) ASSERT_EQ(0, all[2 * i]) << i;
    // For 3000 frames the stop must fall between 4352 and 3000 + 4352 + 1632 = 8984. For 20000
    // frames it must fall between 20000 and 25984.
    EXPECT_GE(stopped, std::max(frames, kRing));
    EXPECT_LE(stopped, std::max(frames, 0) + kRing + 3 * kSeg);
  }
}

TEST_F(ZendorStreams, PendingPositionStartsTheStreamThere) {
  const auto data = counting(3000);
  const auto img = wav16(data);
  ASSERT_EQ(0u, zendor_CreateStreamSample(0, ZENDOR_SMP_MEMORY, img.data(), static_cast<uint32_t>(img.size()), 100, 4));
  preset(0, 0);
  zendor_UpdateSoundSystem();
  // Set before playing. The position is reported back at once, and the first 100 mixed frames must
  // be data[1200..1299].
  ASSERT_EQ(0u, zendor_SetPlayPosPresetSmp(0, 1200));
  uint32_t pos = 0;
  zendor_GetPlayPosPresetSmp(0, &pos);
  EXPECT_EQ(1200u, pos);
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  auto out = mix(100);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(data[1200 + i] >> 2, out[2 * i]) << i;
}

TEST_F(ZendorStreams, LoopingOggStreamMatchesTheStaticDecode) {
  const auto pcm = sine(7000, 1, 500, 44100);
  const auto ogg = encodeOgg(pcm, 1, 44100);
  writeFile(path("m.ogg"), ogg);
  // The same Ogg data is loaded whole into sample 1 from memory and streamed with loop into sample
  // 0 from a file. Both must decode to 7000 frames.
  ASSERT_EQ(0u, zendor_CreateSample(1, ZENDOR_SMP_MEMORY, ogg.data(), static_cast<uint32_t>(ogg.size())));
  ASSERT_EQ(0u, zendor_CreateStreamSample(0, ZENDOR_SMP_LOOP, path("m.ogg").c_str(), 0, 100, 4));
  preset(0, 0);
  preset(1, 1);
  zendor_UpdateSoundSystem();
  ASSERT_TRUE(zendor_Sample[0].flags & ZENDOR_SMP_LOADED) << log();
  EXPECT_EQ(7000u, zendor_Sample[0].info.length);
  // the static decode, played once
  ASSERT_EQ(0u, zendor_PlayPreset(1));
  const auto ref = mix(7000);
  // Per the existing comment, 4 is what stopping an already-ended one-shot returns. It also
  // confirms the reference voice is silent before the stream starts.
  EXPECT_EQ(4u, zendor_StopPreset(1));  // the one-shot has ended
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  std::vector<int16_t> all;
  // 30 blocks of 777 frames give 23310 frames, over three passes through the 7000-frame loop. Each
  // must match the reference frame at i % 7000.
  for (int b = 0; b < 30; ++b) {
    auto out = mix(777);
    all.insert(all.end(), out.begin(), out.end());
  }
  for (size_t i = 0; i < all.size() / 2; ++i) ASSERT_EQ(ref[2 * (i % 7000)], all[2 * i]) << i;
}

TEST_F(ZendorStreams, AFifthStreamFails) {
  const auto img = wav16(counting(100));
  // Return values are not checked: the fifth stream's failure shows only after
  // zendor_UpdateSoundSystem has tried to load it.
  for (int s = 0; s < 5; ++s)
    zendor_CreateStreamSample(static_cast<uint32_t>(s), ZENDOR_SMP_MEMORY, img.data(),
                              static_cast<uint32_t>(img.size()), 100, 4);
  zendor_UpdateSoundSystem();
  for (int s = 0; s < 4; ++s) EXPECT_TRUE(zendor_Sample[s].flags & ZENDOR_SMP_LOADED) << s;
  // Four streams load here. The fifth is dropped and is no longer even DEFINED, with the failure
  // written to the log.
  EXPECT_FALSE(zendor_Sample[4].flags & ZENDOR_SMP_DEFINED);
  EXPECT_TRUE(logHas("*** failed to load sample:(memory) (4,8)"));
  // freeing one makes room again
  zendor_DoneSample(0);
  zendor_CreateStreamSample(4, ZENDOR_SMP_MEMORY, img.data(), static_cast<uint32_t>(img.size()), 100, 4);
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(zendor_Sample[4].flags & ZENDOR_SMP_LOADED);
}

TEST_F(ZendorStreams, StoppingRewinds) {
  const auto data = counting(3000);
  const auto img = wav16(data);
  zendor_CreateStreamSample(0, ZENDOR_SMP_MEMORY | ZENDOR_SMP_LOOP, img.data(), static_cast<uint32_t>(img.size()), 100,
                            4);
  preset(0, 0);
  zendor_UpdateSoundSystem();
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  mix(2000);
  // Stopping a looping stream after 2000 frames and playing it again must restart at frame 0, not
  // at 2000.
  ASSERT_EQ(0u, zendor_StopPreset(0));
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  auto out = mix(10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(data[i] >> 2, out[2 * i]);
}

}  // namespace

namespace {

TEST_F(ZendorStreams, SeekingAPlayingStreamContinuesFromThereAtTheNextRefill) {
  const auto data = counting(30000);
  const auto img = wav16(data);
  ASSERT_EQ(0u, zendor_CreateStreamSample(0, ZENDOR_SMP_MEMORY, img.data(), static_cast<uint32_t>(img.size()), 100, 4));
  preset(0, 0);
  zendor_UpdateSoundSystem();
  ASSERT_EQ(0u, zendor_PlayPreset(0));
  mix(100);
  ASSERT_EQ(0u, zendor_SetPlayPosPresetSmp(0, 20000));
  uint32_t pos = 0;
  ASSERT_EQ(0u, zendor_GetPlayPosPresetSmp(0, &pos));
  // The reported position changes at once, although the ring still holds data decoded before the
  // seek.
  EXPECT_EQ(20000u, pos);  // the decoder's position
  auto out = mix(kRing + kSeg);
  // what was buffered plays first, then the data from frame 20000 on
  bool found = false;
  // Searches the kRing + kSeg frames mixed after the seek for two consecutive frames equal to
  // data[20000] and data[20001].
  for (int i = 100; i + 1 < kRing + kSeg && !found; ++i)
    found = out[2 * i] == (data[20000] >> 2) && out[2 * (i + 1)] == (data[20001] >> 2);
  EXPECT_TRUE(found);
}

}  // namespace

namespace {

// A streamed sample plays the same frames as the same file loaded whole.
TEST_F(ZendorStreams, StreamedEncodingsMatchTheirStaticDecode) {
  const auto src = sine(6000, 1, 700, 44100, 20000);
  struct Case {
    const char *name;
    int subtype;
  } cases[] = {{"pcm16", SF_FORMAT_PCM_16},
               {"pcm8", SF_FORMAT_PCM_U8},
               {"ima", SF_FORMAT_IMA_ADPCM},
               {"ulaw", SF_FORMAT_ULAW},
               {"float", SF_FORMAT_FLOAT}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    zendor_DoneScene();
    const std::string file = path(std::string(c.name) + ".wav");
    ASSERT_TRUE(writeSndfile(file, c.subtype, 1, 44100, src));
    ASSERT_EQ(0u, zendor_CreateSample(1, 0, file.c_str(), 0));
    ASSERT_EQ(0u, zendor_CreateStreamSample(0, 0, file.c_str(), 0, 100, 4));
    preset(0, 0);
    preset(1, 1);
    zendor_UpdateSoundSystem();
    ASSERT_TRUE(zendor_Sample[0].flags & ZENDOR_SMP_LOADED) << log();
    ASSERT_TRUE(zendor_Sample[1].flags & ZENDOR_SMP_LOADED) << log();
    // The streamed length must equal the whole-loaded length. It is also used as the number of
    // frames to compare.
    const uint32_t len = zendor_Sample[1].info.length;
    EXPECT_EQ(len, zendor_Sample[0].info.length);
    ASSERT_EQ(0u, zendor_PlayPreset(1));
    const auto ref = mix(len);
    // Stops the reference voice so that only the stream is heard in `got`.
    zendor_StopPreset(1);
    ASSERT_EQ(0u, zendor_PlayPreset(0));
    const auto got = mix(len);
    // the static 8-bit decode of mu-law keeps 8 bits; the stream delivers 16
    const int tolerance = c.subtype == SF_FORMAT_ULAW ? 64 : 0;
    for (uint32_t i = 0; i < len; ++i) ASSERT_NEAR(ref[2 * i], got[2 * i], tolerance) << i;
  }
}

TEST_F(ZendorStreams, DamagedStreamsFailToLoad) {
  const auto good = wav16(counting(500));
  // Three broken images: the first 30 bytes of a good file, a good file with bytes 40 to 42 set to
  // 0xFF, and 64 bytes of 'x'.
  std::vector<uint8_t> truncated(good.begin(), good.begin() + 30);
  auto lying = good;
  lying[40] = 0xFF, lying[41] = 0xFF, lying[42] = 0xFF;
  std::vector<uint8_t> junk(64, 'x');
  const std::vector<uint8_t> *images[] = {&truncated, &lying, &junk};
  for (const auto *img : images) {
    // Creation succeeds for each image. The fault is only found when zendor_UpdateSoundSystem
    // loads it, and then the sample is left undefined.
    ASSERT_EQ(0u,
              zendor_CreateStreamSample(0, ZENDOR_SMP_MEMORY, img->data(), static_cast<uint32_t>(img->size()), 100, 4));
    zendor_UpdateSoundSystem();
    EXPECT_FALSE(zendor_Sample[0].flags & ZENDOR_SMP_DEFINED);
  }
  // the channels were given back: a good stream still loads
  ASSERT_EQ(0u,
            zendor_CreateStreamSample(0, ZENDOR_SMP_MEMORY, good.data(), static_cast<uint32_t>(good.size()), 100, 4));
  zendor_UpdateSoundSystem();
  EXPECT_TRUE(zendor_Sample[0].flags & ZENDOR_SMP_LOADED);
}

}  // namespace
