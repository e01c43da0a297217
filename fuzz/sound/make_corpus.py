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


def xm(channels=2, linear=True, tempo=6, bpm=125, restart=0, order=(0,), patterns=((16, ()),), instruments=()):
    """An XM 1.04 module. patterns: (rows, cells); cells: (row, channel, note, ins, vol, fx, param).
    instruments: lists of samples (pcm16 list, loop type, loop start, loop length, relnote, finetune) with
    optional envelopes given as (points, sustain, loop start, loop end) under "vol"/"pan"."""
    h = struct.pack("<HHHHHHHH", len(order), restart, channels, len(patterns), len(instruments), int(linear),
                    tempo, bpm) + bytes(order) + bytes(256 - len(order))
    out = b"Extended Module: " + b"fuzz seed".ljust(20, b"\0") + b"\x1a" + b"make_corpus".ljust(20, b"\0")
    out += struct.pack("<HI", 0x0104, 4 + len(h)) + h
    for rows, cells in patterns:
        grid = {(r, c): cell for r, c, *cell in cells}
        packed = b""
        for r in range(rows):
            for c in range(channels):
                cell = grid.get((r, c), (0, 0, 0, 0, 0))
                mask = sum(1 << k for k in range(5) if cell[k])
                packed += bytes([0x80 | mask] + [b for b in cell if b])
        out += struct.pack("<IBHH", 9, 0, rows, len(packed)) + packed
    for ins in instruments:
        samples = ins["samples"]
        head = b"instrument".ljust(22, b"\0") + b"\0" + struct.pack("<H", len(samples))
        if not samples:
            out += struct.pack("<I", 4 + len(head)) + head
            continue
        env = {}
        for kind in ("vol", "pan"):
            points, sus, ls, le = ins.get(kind, ((), -1, -1, -1))
            flat = b"".join(struct.pack("<HH", x, y) for x, y in points).ljust(48, b"\0")
            env[kind] = (flat, len(points), max(sus, 0), max(ls, 0), max(le, 0),
                         (1 if points else 0) | (2 if sus >= 0 else 0) | (4 if ls >= 0 else 0))
        keymap = bytes(ins.get("keymap", [0] * 96))
        ext = struct.pack("<I", 40) + keymap + env["vol"][0] + env["pan"][0] + bytes([env["vol"][1], env["pan"][1]])
        ext += bytes(env["vol"][2:5] + env["pan"][2:5] + (env["vol"][5], env["pan"][5]))
        ext += bytes(ins.get("vibrato", (0, 0, 0, 0))) + struct.pack("<HH", ins.get("fadeout", 0), 0) + bytes(20)
        out += struct.pack("<I", 4 + len(head) + len(ext)) + head + ext
        data = b""
        for pcm, loop, ls, ll, rel, fine, bits in samples:
            bps = bits // 8
            out += struct.pack("<IIIBbBBbB", len(pcm) * bps, ls * bps, ll * bps, 64, fine,
                               loop | (0x10 if bits == 16 else 0), 128, rel, 0) + b"sample".ljust(22, b"\0")
            prev = 0
            for x in pcm:
                cur = x if bits == 16 else x >> 8
                data += struct.pack("<H" if bits == 16 else "<B", (cur - prev) & (0xFFFF if bits == 16 else 0xFF))
                prev = cur
        out += data
    return out


def xm_seeds():
    sine = [int(12000 * math.sin(i * 2 * math.pi / 32)) for i in range(32)]
    sample16 = (sine, 1, 0, 32, 0, 0, 16)
    ping8 = (sine, 2, 8, 16, -12, 20, 8)
    plain8 = (sine * 4, 0, 0, 0, 12, -30, 8)
    env = {"samples": [sample16, ping8], "keymap": [0] * 48 + [1] * 48,
           "vol": (((0, 64), (8, 20), (16, 50), (30, 0)), 1, 1, 2),
           "pan": (((0, 0), (10, 64)), -1, 0, 1), "vibrato": (1, 4, 8, 20), "fadeout": 0x400}
    every_effect = [(r, r % 4, 49 + r % 12 if r % 3 == 0 else 0, 1 + r % 2, 0x10 + r % 0x50 if r % 5 == 0 else
                     (0x60 + 16 * (r % 10) + r % 7 if r % 5 == 1 else 0), fx, param)
                    for r, (fx, param) in enumerate([(0, 0x37), (1, 4), (2, 3), (3, 8), (4, 0x48), (5, 0x21), (6, 0x12),
                                                      (7, 0x35), (8, 0x40), (9, 2), (0xA, 0x0F), (0xC, 40), (0xE, 0x12),
                                                      (0xE, 0x21), (0xE, 0x31), (0xE, 0x41), (0xE, 0x71), (0xE, 0x93),
                                                      (0xE, 0xA2), (0xE, 0xB2), (0xE, 0xC2), (0xE, 0xE1), (0xF, 4),
                                                      (0xF, 140), (16, 50), (17, 0x12), (20, 3), (21, 5), (25, 0x31),
                                                      (27, 0x92), (29, 0x21), (33, 0x13), (33, 0x23), (0xE, 0x60),
                                                      (0xE, 0x62), (0xD, 0x10)])]
    return {
        "basic.xm": xm(instruments=[{"samples": [sample16]}], patterns=((16, ((0, 0, 49, 1, 0, 0, 0),
                                                                              (8, 1, 61, 1, 0x40, 0, 0))),)),
        "every_effect.xm": xm(channels=4, order=(0, 1), patterns=((40, every_effect), (8, ((0, 0, 97, 0, 0, 0, 0),))),
                              instruments=[{"samples": [sample16]}, env]),
        "amiga_envelopes.xm": xm(linear=False, tempo=3, bpm=200, instruments=[env],
                                 patterns=((8, ((0, 0, 40, 1, 0, 0, 0), (4, 0, 97, 0, 0, 0, 0),
                                                (6, 1, 70, 1, 0, 0x14, 0x01))),)),
        "jumps.xm": xm(order=(0, 1, 0), restart=1, patterns=((4, ((3, 0, 0, 0, 0, 0xB, 1),)),
                                                            (4, ((1, 1, 0, 0, 0, 0xD, 0x02), (2, 0, 0, 0, 0, 0xB, 0)))),
                       instruments=[{"samples": [plain8]}, {"samples": []}]),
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
    seeds["fuzz_zendor_xm"] = xm_seeds()
    for batch in (seeds, None):
        for target, files in (batch or damaged(root)).items():
            os.makedirs(os.path.join(root, target), exist_ok=True)
            for name, data in files.items():
                with open(os.path.join(root, target, name), "wb") as f:
                    f.write(data)


if __name__ == "__main__":
    main()
