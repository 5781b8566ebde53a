#!/usr/bin/env python3
"""Writes the die picture reader's seed corpus: small BMP files of every
layout Qt's reader knows, whole and broken in the ways that matter.

Each name says what the reader must do with the file: "shown-" pictures
play, "refused-" ones end the program with the French message. The suite
holds the reader to these names (tests/desktop), the fuzzer starts from
them and memcheck reads them through the real program. Beside them,
shown-vok1.bmp is a copy of a real die picture, as tools/dice draws it.

    tests/system/fuzz/make-picture-seeds.py tests/system/fuzz/corpus/die-picture
"""
import struct
import sys
from pathlib import Path

WIDTH, HEIGHT = 8, 6


def palette(count):
    """`count` BGRA colours, the first black, the others bright."""
    colours = [(0, 0, 0)] + [((37 * i) % 256, (91 * i) % 256, 255 - (53 * i) % 256) for i in range(1, count)]
    return b"".join(bytes([b, g, r, 0]) for r, g, b in colours)


def bmp(bits, data, *, compression=0, colours=0, width=WIDTH, height=HEIGHT,
        header_size=40, offset=None, extra=b"", clr_used=0):
    """A BMP file: file header, info header of `header_size` bytes (12: the
    old OS/2 one), `extra` (masks), `colours` palette entries, then `data`."""
    if header_size == 12:
        info = struct.pack("<IhhHH", 12, width, height, 1, bits)
        table = b"".join(palette(colours)[i:i + 3] for i in range(0, 4 * colours, 4))
    else:
        info = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, bits, compression,
                           len(data), 2835, 2835, clr_used, 0)
        info += bytes(header_size - len(info))
        table = palette(colours)
    start = 14 + len(info) + len(extra) + len(table)
    offset = start if offset is None else offset
    body = info + extra + table
    body += bytes(max(0, offset - 14 - len(body))) + data
    return b"BM" + struct.pack("<IHHI", 14 + len(body), 0, 0, offset) + body


def rows(bits, pixel):
    """Uncompressed rows, each padded to four bytes, bottom row first."""
    row_bytes = (WIDTH * bits + 31) // 32 * 4
    out = b""
    for y in range(HEIGHT):
        row = b""
        if bits == 1:
            row = bytes([0b10110010 ^ y])
        elif bits == 4:
            row = bytes(((pixel(x, y) & 15) << 4 | (pixel(x + 1, y) & 15)) for x in range(0, WIDTH, 2))
        else:
            for x in range(WIDTH):
                row += pixel(x, y).to_bytes(bits // 8, "little")
        out += row + bytes(row_bytes - len(row))
    return out


def rle8_rows():
    """Every pixel of every row set: a run, then absolute pixels, then EOL."""
    out = b""
    for y in range(HEIGHT):
        out += bytes([3, y + 1]) + bytes([0, 5]) + bytes([(x + y) % 16 for x in range(5)]) + b"\0"
        out += b"\0\0"
    return out + b"\0\1"


def rle4_rows():
    out = b""
    for y in range(HEIGHT):
        out += bytes([3, 0x12]) + bytes([0, 5, 0x34, 0x56, 0x70, 0]) + b"\0\0"
    return out + b"\0\1"


def seeds():
    colour = lambda x, y: (x * 30) << 16 | (y * 40) << 8 | 200
    rle8, rle4 = rle8_rows(), rle4_rows()
    masks565 = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    masks_argb = struct.pack("<III", 0x00FF0000, 0x0000FF00, 0x000000FF)
    whole = {
        "shown-1-bit.bmp": bmp(1, rows(1, None), colours=2),
        "shown-4-bit.bmp": bmp(4, rows(4, lambda x, y: x + y), colours=16),
        "shown-8-bit.bmp": bmp(8, rows(8, lambda x, y: (x * 7 + y) % 200), colours=200, clr_used=200),
        "shown-16-bit.bmp": bmp(16, rows(16, lambda x, y: colour(x, y) & 0x7FFF)),
        "shown-24-bit.bmp": bmp(24, rows(24, colour)),
        "shown-32-bit.bmp": bmp(32, rows(32, colour)),
        "shown-16-bit-masks.bmp": bmp(16, rows(16, lambda x, y: x << 11 | y << 5), compression=3, extra=masks565),
        "shown-32-bit-masks.bmp": bmp(32, rows(32, colour), compression=3, extra=masks_argb),
        "shown-os2-header.bmp": bmp(8, rows(8, lambda x, y: x), colours=256, header_size=12),
        "shown-v5-header.bmp": bmp(24, rows(24, colour), header_size=124),
        "shown-top-down.bmp": bmp(24, rows(24, colour), height=-HEIGHT),
        "shown-rle8.bmp": bmp(8, rle8, compression=1, colours=16, clr_used=16),
        "shown-rle4.bmp": bmp(4, rle4, compression=2, colours=16),
        # An index beyond a short colour table shows Qt's opaque black.
        "shown-index-beyond-palette.bmp": bmp(8, rows(8, lambda x, y: 250), colours=4, clr_used=4),
    }
    eol = b"\0\0"
    broken = {
        "refused-rle8-ends-early.bmp": bmp(8, rle8[: len(rle8) // 2], compression=1, colours=16, clr_used=16),
        "refused-rle8-cut-in-a-run.bmp": bmp(8, rle8[:2] + b"\3", compression=1, colours=16, clr_used=16),
        "refused-rle8-end-of-picture-early.bmp": bmp(8, bytes([8, 1]) + eol + b"\0\1", compression=1, colours=16, clr_used=16),
        "refused-rle8-short-row.bmp": bmp(8, (bytes([5, 1]) + eol) * HEIGHT, compression=1, colours=16, clr_used=16),
        "refused-rle8-jumps-past-the-end.bmp": bmp(8, bytes([8, 1]) + b"\0\2\xff\xff" + bytes([8, 2]) + eol,
                                                   compression=1, colours=16, clr_used=16),
        "refused-rle8-jumps-within.bmp": bmp(8, bytes([2, 1]) + b"\0\2\3\1" + rle8, compression=1, colours=16, clr_used=16),
        "refused-rle8-jump-cut-short.bmp": bmp(8, bytes([8, 1]) + eol + b"\0\2", compression=1, colours=16, clr_used=16),
        "refused-rle8-run-past-the-row.bmp": bmp(8, bytes([200, 1]) * HEIGHT + b"\0\1", compression=1, colours=16, clr_used=16),
        "refused-rle8-absolute-cut-short.bmp": bmp(8, b"\0\10\1\2\3", compression=1, colours=16, clr_used=16),
        "refused-rle4-ends-early.bmp": bmp(4, rle4[: len(rle4) // 2], compression=2, colours=16),
        "refused-rle4-jumps-past-the-end.bmp": bmp(4, bytes([8, 0x11]) + b"\0\2\xff\xff" + eol, compression=2, colours=16),
        "refused-rle4-absolute-cut-short.bmp": bmp(4, b"\0\10\x12\x34", compression=2, colours=16),
        "refused-rle4-end-of-picture-early.bmp": bmp(4, bytes([8, 0x22]) + b"\0\1", compression=2, colours=16),
        "refused-24-bit-cut-short.bmp": bmp(24, rows(24, colour)[:-20]),
        "refused-1-bit-cut-short.bmp": bmp(1, rows(1, None)[:-4], colours=2),
        # The offset points inside the headers: Qt reads the rows from the
        # end of the colour table, where the last ones are missing.
        "refused-8-bit-offset-inside-header.bmp": bmp(8, rows(8, lambda x, y: x), colours=256, offset=0)[:-16],
        "refused-header-only.bmp": bmp(24, b"")[:54],
        "refused-huge.bmp": bmp(24, rows(24, colour), width=60000, height=60000),
        "refused-huge-top-down.bmp": bmp(24, rows(24, colour), height=-60000),
        "refused-not-bmp.bmp": b"\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR",
    }
    return {**whole, **broken}


def main():
    directory = Path(sys.argv[1])
    directory.mkdir(parents=True, exist_ok=True)
    for name, data in seeds().items():
        (directory / name).write_bytes(data)


if __name__ == "__main__":
    main()
