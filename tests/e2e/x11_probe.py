#!/usr/bin/env python3
"""Small X11 helpers for the window session test; standard library only.

  x11_probe.py shot OUT.png [--crop X,Y,W,H] [--region X,Y,W,H]
      Grabs the root window with xwd, writes the crop (or the whole screen)
      as a PNG and, for the region (screen pixels), prints one line
      "total=N background=N red=N yellow=N blue=N magenta=N black=N
      other=N digest=HEX" counting the pixels of each exact colour.

  x11_probe.py close WINDOW_ID
      Asks the window to close by sending it the WM_DELETE_WINDOW client
      message, as a window manager does when its close box is clicked.
      There is no window manager in the test display, so nobody else would.
"""

import argparse
import ctypes
import ctypes.util
import hashlib
import struct
import subprocess
import sys
import zlib

# Exact colours the pictures are drawn in; lines are drawn without
# antialiasing, so their pixels carry these values unchanged.
NAMED_COLOURS = {
    "background": (0xC0, 0xFF, 0xFF),  # &H00FFFFC0& picture back colour
    "red": (0xFF, 0x00, 0x00),
    "yellow": (0xFF, 0xFF, 0x00),
    "blue": (0x00, 0x00, 0xFF),
    "magenta": (0xFF, 0x00, 0xFF),
    "black": (0x00, 0x00, 0x00),
}


def fail(message):
    print(f"x11_probe: {message}", file=sys.stderr)
    sys.exit(1)


def rect(text):
    parts = text.split(",")
    if len(parts) != 4:
        raise argparse.ArgumentTypeError("expected X,Y,W,H")
    x, y, w, h = (int(p) for p in parts)
    if w <= 0 or h <= 0:
        raise argparse.ArgumentTypeError("width and height must be positive")
    return x, y, w, h


def mask_shift(mask):
    if mask == 0:
        fail("XWD image without a colour mask")
    shift = 0
    while not (mask >> shift) & 1:
        shift += 1
    width = 0
    while (mask >> (shift + width)) & 1:
        width += 1
    return shift, (1 << width) - 1


def read_xwd(data):
    """Returns (width, height, rows) with rows a list of bytes objects, RGB."""
    if len(data) < 100:
        fail("XWD output too short")
    fields = struct.unpack(">25I", data[:100])
    (header_size, version, pixmap_format, depth, width, height, _xoffset, byte_order,
     _bitmap_unit, _bitmap_bit_order, _bitmap_pad, bits_per_pixel, bytes_per_line,
     visual_class, red_mask, green_mask, blue_mask, _bits_per_rgb, _colormap_entries,
     ncolors) = fields[:20]
    if version != 7 or pixmap_format != 2:
        fail(f"unsupported XWD image (version {version}, format {pixmap_format})")
    if visual_class not in (4, 5) or bits_per_pixel not in (24, 32) or depth < 24:
        fail(f"unsupported visual (class {visual_class}, depth {depth}, {bits_per_pixel} bpp)")
    offset = header_size + ncolors * 12
    if len(data) < offset + bytes_per_line * height:
        fail("XWD image data truncated")
    shifts = [mask_shift(m) for m in (red_mask, green_mask, blue_mask)]
    step = bits_per_pixel // 8
    endian = "little" if byte_order == 0 else "big"
    rows = []
    # The usual X server layout: 32-bit pixels 0x00RRGGBB; a row is sliced
    # instead of decoding pixel by pixel.
    fast = (step == 4 and (red_mask, green_mask, blue_mask) == (0xFF0000, 0xFF00, 0xFF))
    for y in range(height):
        start = offset + y * bytes_per_line
        line = data[start:start + width * step]
        if fast:
            out = bytearray(width * 3)
            r, g, b = (2, 1, 0) if endian == "little" else (1, 2, 3)
            out[0::3] = line[r::4]
            out[1::3] = line[g::4]
            out[2::3] = line[b::4]
            rows.append(bytes(out))
            continue
        out = bytearray(width * 3)
        for x in range(width):
            pixel = int.from_bytes(line[x * step:(x + 1) * step], endian)
            for c, (shift, top) in enumerate(shifts):
                value = (pixel >> shift) & top
                out[x * 3 + c] = value * 255 // top if top != 255 else value
        rows.append(bytes(out))
    return width, height, rows


def write_png(path, rows, width):
    def chunk(kind, payload):
        body = kind + payload
        return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 6))
           + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def clip(r, width, height):
    x, y, w, h = r
    if x < 0 or y < 0 or x + w > width or y + h > height:
        fail(f"rectangle {x},{y},{w},{h} leaves the {width}x{height} screen")
    return x, y, w, h


def shot(args):
    try:
        data = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True,
                              timeout=30).stdout
    except (OSError, subprocess.SubprocessError) as error:
        fail(f"xwd failed: {error}")
    width, height, rows = read_xwd(data)

    x, y, w, h = clip(args.crop, width, height) if args.crop else (0, 0, width, height)
    write_png(args.out, [row[x * 3:(x + w) * 3] for row in rows[y:y + h]], w)

    if args.region:
        x, y, w, h = clip(args.region, width, height)
        lookup = {bytes(rgb): name for name, rgb in NAMED_COLOURS.items()}
        counts = dict.fromkeys(NAMED_COLOURS, 0)
        counts["other"] = 0
        digest = hashlib.sha1()
        for row in rows[y:y + h]:
            part = row[x * 3:(x + w) * 3]
            digest.update(part)
            for i in range(0, len(part), 3):
                counts[lookup.get(part[i:i + 3], "other")] += 1
        fields = [f"total={w * h}"] + [f"{k}={v}" for k, v in counts.items()]
        print(" ".join(fields + [f"digest={digest.hexdigest()}"]))


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def close(args):
    name = ctypes.util.find_library("X11") or "libX11.so.6"
    try:
        xlib = ctypes.CDLL(name)
    except OSError as error:
        fail(f"cannot load libX11: {error}")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = xlib.XOpenDisplay(None)
    if not display:
        fail("cannot open the display")
    protocols = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
    delete = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = args.window
    event.xclient.message_type = protocols
    event.xclient.format = 32
    event.xclient.data[0] = delete
    event.xclient.data[1] = 0  # CurrentTime
    if xlib.XSendEvent(display, args.window, 0, 0, ctypes.byref(event)) == 0:
        fail("XSendEvent failed")
    xlib.XSync(display, 0)
    xlib.XCloseDisplay(display)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("shot")
    p.add_argument("out")
    p.add_argument("--crop", type=rect)
    p.add_argument("--region", type=rect)
    p.set_defaults(run=shot)
    p = sub.add_parser("close")
    p.add_argument("window", type=int)
    p.set_defaults(run=close)
    args = parser.parse_args()
    args.run(args)


if __name__ == "__main__":
    main()
