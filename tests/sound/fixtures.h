// Fixture encoders built on libsndfile and libvorbisenc (test side only).
#pragma once

#include <sndfile.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace zt {

// Writes interleaved 16-bit frames to a WAVE file with the given subtype.
inline bool writeSndfile(const std::string &path, int subtype, int channels, int rate,
                         const std::vector<int16_t> &frames) {
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = rate;
  // The subtype picks the encoding inside the WAVE container, such as IMA ADPCM for the
  // damaged-file cases.
  info.format = SF_FORMAT_WAV | subtype;
  SNDFILE *f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  // Asks libsndfile to clip values that fall out of range during conversion instead of letting
  // them wrap.
  sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // The frame count is the number of samples divided by channels, so a trailing partial frame is
  // dropped. The write result is not checked, so true means only that the file opened.
  sf_writef_short(f, frames.data(), static_cast<sf_count_t>(frames.size() / channels));
  sf_close(f);
  return true;
}

// Reference decode of a file to 16-bit frames with libsndfile.
inline std::vector<int16_t> readSndfile(const std::string &path) {
  SF_INFO info{};
  SNDFILE *f = sf_open(path.c_str(), SFM_READ, &info);
  // An empty vector stands both for a file that failed to open and for one with no frames.
  if (!f) return {};
  std::vector<int16_t> v(static_cast<size_t>(info.frames) * info.channels);
  sf_readf_short(f, v.data(), info.frames);
  sf_close(f);
  return v;
}

// Encodes 16-bit interleaved frames as Ogg Vorbis in memory.
inline std::vector<uint8_t> encodeOgg(const std::vector<int16_t> &pcm, int channels, int rate) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.4f) != 0) return {};
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // With a fixed stream serial, the same input always produces the same bytes.
  ogg_stream_init(&os, 1234);
  std::vector<uint8_t> out;
  auto emit = [&](const ogg_page &pg) {
    out.insert(out.end(), pg.header, pg.header + pg.header_len);
    out.insert(out.end(), pg.body, pg.body + pg.body_len);
  };
  ogg_packet h, hc, hcode;
  vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
  ogg_stream_packetin(&os, &h);
  ogg_stream_packetin(&os, &hc);
  ogg_stream_packetin(&os, &hcode);
  ogg_page pg;
  while (ogg_stream_flush(&os, &pg)) emit(pg);
  const size_t frames = pcm.size() / channels;
  size_t at = 0;
  bool eos = false;
  while (!eos) {
    // Feeds at most 1024 frames per pass; 2500 frames go in as 1024, 1024, 452 and then 0.
    const size_t n = std::min<size_t>(1024, frames - at);
    if (n == 0) {
      // Writing zero frames tells the encoder the input has ended, so it finishes and marks the
      // last packet as end of stream.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float **buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buf[c][i] = pcm[(at + i) * channels + c] / 32768.0f;
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &pg)) {
          emit(pg);
          if (ogg_page_eos(&pg)) eos = true;
        }
      }
    }
    // If pageout has not yet produced the end-of-stream page, flushing releases the pages that
    // remain; the loop then ends either way.
    if (n == 0 && !eos) {
      while (ogg_stream_flush(&os, &pg)) {
        emit(pg);
        if (ogg_page_eos(&pg)) eos = true;
      }
      eos = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

inline std::vector<int16_t> sine(int frames, int channels, double freq, int rate, double amp = 12000) {
  std::vector<int16_t> v(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      v[static_cast<size_t>(i) * channels + c] =
          static_cast<int16_t>(std::lround(amp * std::sin(2 * M_PI * freq * (c + 1) * i / rate)));
  return v;
}

}  // namespace zt
