#!/usr/bin/env python3
"""Writes the small seed corpora of the zendor fuzz targets (run from the repository root)."""
import math
import os
import struct


def wav(channels, rate, bits, data, tag=1, extra=b"", block=None):
    block = block or max(1, channels * bits // 8)
    fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * block, block, bits)
    if tag != 1:
        fmt += struct.pack("<H", len(extra)) + extra
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(data)) + data + (b"\0" if len(data) & 1 else b"")
    return b"RIFF" + struct.pack("<I", len(body)) + body


def imps(flags, data, length, loop_begin, loop_end, cvt=0):
    h = bytearray(80)
    h[0:4] = b"IMPS"
    h[4:13] = b"MEMSAMPLE"
    h[17] = 64
    h[18] = flags
    h[19] = 64
    h[46] = cvt
    struct.pack_into("<IIII", h, 48, length, loop_begin, loop_end, 22050)
    struct.pack_into("<I", h, 72, 80)
    return bytes(h) + data


def ogg_crc(data):
    crc = 0
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7 if crc & 0x80000000 else crc << 1) & 0xFFFFFFFF
    return crc


def ogg_page(header_type, granule, serial, sequence, packets):
    """One Ogg page holding whole packets (each under 255 * 255 bytes)."""
    lacing = b""
    for p in packets:
        lacing += bytes([255] * (len(p) // 255) + [len(p) % 255])
    page = bytearray(b"OggS" + struct.pack("<BBqIII", 0, header_type, granule, serial, sequence, 0)
                     + bytes([len(lacing)]) + lacing + b"".join(packets))
    struct.pack_into("<I", page, 22, ogg_crc(page))
    return bytes(page)


def ogg_pages(data):
    """(start, end, granule) of each page of a well-formed Ogg stream."""
    pages, at = [], 0
    while at < len(data):
        segments = data[at + 26]
        end = at + 27 + segments + sum(data[at + 27:at + 27 + segments])
        pages.append((at, end, struct.unpack_from("<q", data, at + 6)[0]))
        at = end
    return pages


def damaged(root):
    """Truncations and empty data of every class, derived from the good seeds."""
    def read(target, name):
        with open(os.path.join(root, target, name), "rb") as f:
            return f.read()

    ogg = read("fuzz_zendor_ogg", "mono8k.ogg")
    pages = ogg_pages(ogg)
    headers = max(end for _, end, granule in pages if granule == 0)
    serial = struct.unpack_from("<I", ogg, 14)[0]
    flipped = bytearray(ogg)
    flipped[(headers + len(ogg)) // 2] ^= 0x5A
    wave = read("fuzz_zendor_wave", "pcm16_mono.wav")
    ima = read("fuzz_zendor_wave", "ima_adpcm.wav")
    ima_data = ima.index(b"data")
    ima_empty = ima[:ima_data] + b"data" + struct.pack("<I", 0)
    ima_empty = b"RIFF" + struct.pack("<I", len(ima_empty) - 8) + ima_empty[8:]
    return {
        "fuzz_zendor_ogg": {
            "cut_capture.ogg": ogg[:4],
            "cut_first_page.ogg": ogg[:27],
            "first_page_only.ogg": ogg[:pages[0][1]],
            "cut_headers.ogg": ogg[:headers - 100],
            "headers_only.ogg": ogg[:headers],
            "cut_audio.ogg": ogg[:(headers + len(ogg)) // 2],
            "one_byte_short.ogg": ogg[:-1],
            "damaged_page.ogg": bytes(flipped),
            "no_audio.ogg": ogg[:headers] + ogg_page(4, 0, serial, len(pages) - 1, []),
            "not_vorbis.ogg": ogg_page(6, 0, 77, 0, [b"OpusHead\x01\x02\x00\x00\x80\xbb\x00\x00\x00\x00\x00"]),
            "capture_and_garbage.ogg": b"OggS" + bytes((i * 7919 + 13) >> 3 & 0xFF for i in range(120)),
        },
        "fuzz_zendor_wave": {
            "cut_riff.wav": wave[:8],
            "riff_only.wav": wave[:12],
            "cut_fmt.wav": wave[:30],
            "headers_only.wav": wave[:44],
            "cut_data.wav": wave[:45 + len(wave) // 2],
            "one_byte_short.wav": wave[:-1],
            "no_frames.wav": wav(1, 22050, 16, b""),
            "half_frame.wav": wav(1, 22050, 16, b"\x07"),
            "ima_cut.wav": ima[:ima_data + 8 + 100],
            "ima_no_frames.wav": ima_empty,
        },
    }


def main():
    root = os.path.join("fuzz", "corpus")
    sine16 = b"".join(struct.pack("<h", int(9000 * math.sin(i * 0.2))) for i in range(200))
    sine8 = bytes(128 + int(100 * math.sin(i * 0.2)) for i in range(200))
    seeds = {
        "fuzz_zendor_wave": {
            "pcm16_mono.wav": wav(1, 22050, 16, sine16),
            "pcm16_stereo.wav": wav(2, 44100, 16, sine16),
            "pcm8_mono.wav": wav(1, 8000, 8, sine8),
            "ulaw.wav": wav(1, 8000, 8, sine8, tag=7, extra=b""),
            "ima_adpcm.wav": wav(1, 8000, 4, bytes(512), tag=0x11, extra=struct.pack("<H", 505), block=256),
        },
        "fuzz_zendor_imps": {
            "s8_loop.its": imps(0x11, sine8, 200, 20, 180),
            "s16_pingpong.its": imps(0x53, sine16, 200, 50, 150, cvt=1),
            "s8_plain.its": imps(0x01, sine8, 200, 0, 0),
        },
        "fuzz_zendor_script": {
            "config.ini": b"rem generated by zendor\r\ndevice(num(0),priority(5));\r\n"
            b"effects(mode(1),maxchans(32),mixfreq(44100),bufsize(250),bufsegments(4),swaplr(0),swapfs(0),"
            b"seplr(100),sepfs(100),disablemaxvirt(0),interp(1),rampmode(3),ramplength(5),enablefx(0));\r\n"
            b"volume(effects(16));\r\nend;\r\n",
            "scene.ini": b"* a scene\r\nsfx(num(1),mode(2),sample('a(b).wav'));\r\n"
            b"sfx(num(2),mode(8),sample('m.ogg'),streambufsize(300),streambufsegm(4));\r\n"
            b"sfxpreset(num(3),sfx(1),basefreq(22050.5),maxvol(4096),maxdist(10),mindist(2),mode(1),parm1(50),"
            b"parm2(20),freqswing(100),volswing(10),dopplerfactor(1.5));\r\nend;\r\n",
            "errors.ini": b"VOLUME( EFFECTS ( 32 ) ) ;;volume(effects(-1));volume(effects(+3))\n",
        },
    }
    for batch in (seeds, None):
        for target, files in (batch or damaged(root)).items():
            os.makedirs(os.path.join(root, target), exist_ok=True)
            for name, data in files.items():
                with open(os.path.join(root, target, name), "wb") as f:
                    f.write(data)


if __name__ == "__main__":
    main()
