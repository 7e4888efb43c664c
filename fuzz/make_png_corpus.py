#!/usr/bin/env python3
"""Writes the seed corpus of the PNG reader's fuzz target into fuzz/corpus/png_reader/.

Tiny PNG files, one for each colour type and bit depth, interlaced and not, with every filter
type, gAMA and the tRNS forms, plus a few that the reader must refuse. Run it again after changing
it; the files are committed so that the fuzz run needs nothing but the repository.
"""

import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "png_reader")
SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def pack(samples, depth):
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    out = bytearray((len(samples) * depth + 7) // 8)
    for i, s in enumerate(samples):
        bit = i * depth
        out[bit // 8] |= s << (8 - depth - bit % 8)
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def filtered(rows, bpp):
    """Each row with a filter byte, cycling through the five filter types."""
    out = bytearray()
    prior = bytes(len(rows[0])) if rows else b""
    for n, row in enumerate(rows):
        kind = n % 5
        line = bytearray()
        for i, x in enumerate(row):
            a = row[i - bpp] if i >= bpp else 0
            b = prior[i]
            c = prior[i - bpp] if i >= bpp else 0
            predictor = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
            line.append((x - predictor) & 0xFF)
        out += bytes([kind]) + line
        prior = row
    return bytes(out)


def png(width, height, depth, colour, pixel, interlaced=False, extra=b"", palette=None):
    """pixel(x, y) gives the samples of one pixel."""
    channels = CHANNELS[colour]
    bpp = max(1, channels * depth // 8)
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    raw = b""
    for x0, y0, dx, dy in passes:
        xs = range(x0, width, dx)
        ys = range(y0, height, dy)
        if not xs or not ys:
            continue
        rows = [pack([s for x in xs for s in pixel(x, y)], depth) for y in ys]
        raw += filtered(rows, bpp)
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 1 if interlaced else 0)
    body = chunk(b"IHDR", header)
    if palette is not None:
        body += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    body += extra + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    return SIGNATURE + body


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {}
    for colour, depths in [(0, [1, 2, 4, 8, 16]), (2, [8, 16]), (3, [1, 2, 4, 8]), (4, [8, 16]), (6, [8, 16])]:
        for depth in depths:
            top = (1 << depth) - 1
            channels = CHANNELS[colour]
            limit = min(top, 3) if colour == 3 else top
            palette = [(i * 60, 255 - i * 60, i * 30) for i in range(4)] if colour == 3 else None

            def pixel(x, y, c=channels, m=limit):
                return [(x * 7 + y * 3 + k * 5) * 997 % (m + 1) for k in range(c)]

            for interlaced in (False, True):
                size = (9, 9) if interlaced else (5, 3)
                name = f"c{colour}d{depth}{'i' if interlaced else 'n'}.png"
                files[name] = png(*size, depth, colour, pixel, interlaced, palette=palette)

    grey = lambda x, y: [(x * 40 + y) % 256]
    rgb = lambda x, y: [x * 40, y * 60, 9]
    index = lambda x, y: [(x + y) % 3]
    three = [(0, 0, 0), (255, 255, 255), (200, 10, 10)]
    files["grey_key.png"] = png(5, 3, 8, 0, grey, extra=chunk(b"tRNS", b"\x00\x28"))
    files["rgb_key.png"] = png(5, 3, 8, 2, rgb, extra=chunk(b"tRNS", b"\x00\x28\x00\x3c\x00\x09"))
    files["palette_key.png"] = png(5, 3, 8, 3, index, palette=three, extra=chunk(b"tRNS", b"\xff\x00"))
    files["palette_semi.png"] = png(5, 3, 8, 3, index, palette=three, extra=chunk(b"tRNS", b"\xff\x80"))
    files["palette_alpha.png"] = png(5, 3, 8, 3, index, palette=three, extra=chunk(b"tRNS", b"\x00\x80\x40"))
    files["gamma.png"] = png(5, 3, 8, 2, rgb, extra=chunk(b"gAMA", struct.pack(">I", 100000)))
    files["gamma_key.png"] = png(5, 3, 8, 0, grey, extra=chunk(b"gAMA", struct.pack(">I", 35000)) + chunk(b"tRNS", b"\x00\x01"))
    files["ancillary.png"] = png(5, 3, 8, 2, rgb, extra=chunk(b"tEXt", b"Title\x00dots") + chunk(b"prVt", b"\x01\x02"))
    files["index_beyond_palette.png"] = png(4, 1, 2, 3, lambda x, y: [x], palette=three[:2], extra=chunk(b"tRNS", b"\x80"))
    files["crc_damaged.png"] = files["c2d8n.png"][:-1] + bytes([files["c2d8n.png"][-1] ^ 1])
    files["truncated.png"] = files["c6d8i.png"][:60]

    for name, data in sorted(files.items()):
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    print(f"wrote {len(files)} files to {OUT}")


if __name__ == "__main__":
    main()
