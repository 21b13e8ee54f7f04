#!/usr/bin/env python3
"""Reads a screen picture made by xwd (24 or 32 bits a pixel) and says how much of it is plain black,
in the whole picture or a rectangle of it; with --png it also writes it as a PNG to look at.

    xwd_picture.py FILE.xwd [--rect X Y W H] [--png OUT.png]   prints: WIDTH HEIGHT BLACK_SHARE"""
import struct
import sys
import zlib


def read(path):
    data = open(path, "rb").read()
    head = struct.unpack(">25I", data[:100])
    header_size, width, height = head[0], head[4], head[5]
    byte_order, bits, line = head[7], head[11], head[12]
    ncolors = head[19]
    if bits not in (24, 32):
        raise SystemExit(f"{path}: {bits} bits a pixel, only 24 and 32 are read")
    size = bits // 8
    start = header_size + ncolors * 12
    rows = []
    for y in range(height):
        row = data[start + y * line:start + y * line + width * size]
        px = []
        for x in range(width):
            b = row[x * size:x * size + size]
            v = int.from_bytes(b, "little" if byte_order == 0 else "big")
            px.append(((v >> 16) & 255, (v >> 8) & 255, v & 255))
        rows.append(px)
    return width, height, rows


def png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(c for p in r for c in p) for r in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    args = sys.argv[1:]
    path = args.pop(0)
    rect, out = None, None
    while args:
        a = args.pop(0)
        if a == "--rect":
            rect = [int(args.pop(0)) for _ in range(4)]
        elif a == "--png":
            out = args.pop(0)
    width, height, rows = read(path)
    x0, y0, w, h = rect if rect else (0, 0, width, height)
    black = total = 0
    for y in range(max(0, y0), min(height, y0 + h), 3):
        for x in range(max(0, x0), min(width, x0 + w), 3):
            total += 1
            black += rows[y][x] == (0, 0, 0)
    if out:
        png(out, width, height, rows)
    print(width, height, f"{black / max(1, total):.4f}")


main()
