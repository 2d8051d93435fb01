#!/usr/bin/env python3
"""Where a colour lies in a PNG that x11_probe.py wrote (8-bit RGB, no filter).

  png_colours.py PNG RRGGBB X,Y,W,H
      Prints "count=N" and, when N > 0, " centre=X,Y box=X0,Y0,X1,Y1" for the
      pixels of exactly that colour inside the rectangle (image pixels).
"""

import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = 1 + 3 * width
    return width, height, [raw[r * stride + 1:(r + 1) * stride] for r in range(height)]


def main():
    path, colour, rect = sys.argv[1:4]
    want = bytes.fromhex(colour)
    x, y, w, h = (int(v) for v in rect.split(","))
    width, height, rows = read_png(path)
    xs, ys = [], []
    for row in range(max(y, 0), min(y + h, height)):
        line = rows[row]
        for col in range(max(x, 0), min(x + w, width)):
            if line[3 * col:3 * col + 3] == want:
                xs.append(col)
                ys.append(row)
    if not xs:
        print("count=0")
        return
    print(f"count={len(xs)} centre={sum(xs) // len(xs)},{sum(ys) // len(ys)} "
          f"box={min(xs)},{min(ys)},{max(xs)},{max(ys)}")


if __name__ == "__main__":
    main()
