#!/usr/bin/python3
"""Draws the app icons the web app manifest names (a field under a sun), as PNG files.

    tools/web-icons.py OUT_DIR
"""
import os
import struct
import sys
import zlib


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y, width)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def field(x, y, size):
    u, v = x / size, y / size
    if (u - 0.7) ** 2 + (v - 0.28) ** 2 < 0.018:
        return (250, 204, 60)  # sun
    if v < 0.55:
        return (120, 190, 235)  # sky
    stripe = int((v - 0.55) * 40 + (u - 0.5) * 8 * (v - 0.4)) % 2
    return (196, 150, 62) if stripe else (120, 168, 64)  # furrows and crop


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for size in (192, 512):
        with open(os.path.join(sys.argv[1], f"icon-{size}.png"), "wb") as f:
            f.write(png(size, size, field))


if __name__ == "__main__":
    main()
