#!/usr/bin/env python3
"""Writes the demonstrations a course page of the 2000s embeds, as small as they come.

demo.swf: a Flash movie (SWF 8, uncompressed), 400 x 300 at 12 frames a second, a red
square crossing a blue stage over 24 frames and starting again.
teapot.wrl: a VRML 97 world, a box and a cone in colours of their own, to be turned with
the mouse (EXAMINE).

Usage: make_demonstrations.py FOLDER
"""
import struct
import sys
from pathlib import Path

TWIPS = 20


class Bits:
    def __init__(self):
        self.bits = []

    def put(self, value, n, signed=False):
        if signed and value < 0:
            value += 1 << n
        for i in reversed(range(n)):
            self.bits.append((value >> i) & 1)

    def bytes(self):
        padded = self.bits + [0] * (-len(self.bits) % 8)
        return bytes(int("".join(map(str, padded[i:i + 8])), 2) for i in range(0, len(padded), 8))


def signed_bits(*values):
    # Enough bits for each value and its sign.
    return max(max(abs(v) for v in values).bit_length() + 1, 2)


def rect(xmin, xmax, ymin, ymax):
    b = Bits()
    n = signed_bits(xmin, xmax, ymin, ymax)
    b.put(n, 5)
    for v in (xmin, xmax, ymin, ymax):
        b.put(v, n, signed=True)
    return b.bytes()


def tag(code, body=b""):
    if len(body) < 0x3F:
        return struct.pack("<H", (code << 6) | len(body)) + body
    return struct.pack("<HI", (code << 6) | 0x3F, len(body)) + body


def square_shape(shape_id, side, rgb):
    body = struct.pack("<H", shape_id) + rect(0, side, 0, side)
    body += bytes([1, 0x00]) + bytes(rgb)  # one solid fill
    body += bytes([0])  # no line styles
    b = Bits()
    b.put(1, 4)  # fill index bits
    b.put(0, 4)  # line index bits
    # Style change: move to (0, 0), fill style 1.
    b.put(0, 1)
    b.put(0b00011, 5)
    n = signed_bits(0, 0)
    b.put(n, 5)
    b.put(0, n, True)
    b.put(0, n, True)
    b.put(1, 1)
    # Four straight edges, each vertical or horizontal.
    n = signed_bits(side)
    for dx, dy in ((side, 0), (0, side), (-side, 0), (0, -side)):
        b.put(1, 1)  # edge
        b.put(1, 1)  # straight
        b.put(n - 2, 4)
        b.put(0, 1)  # not a general line
        b.put(1 if dx == 0 else 0, 1)  # vertical
        b.put(dy if dx == 0 else dx, n, True)
    b.put(0, 6)  # end of shape
    return tag(2, body + b.bytes())


def place(depth, x, y, character=None):
    flags = 0x04 | (0x02 if character is not None else 0x01)
    body = struct.pack("<BH", flags, depth)
    if character is not None:
        body += struct.pack("<H", character)
    b = Bits()
    b.put(0, 1)
    b.put(0, 1)
    n = signed_bits(x, y)
    b.put(n, 5)
    b.put(x, n, True)
    b.put(y, n, True)
    return tag(26, body + b.bytes())


def swf():
    width, height, frames, side = 400, 300, 24, 80
    tags = tag(9, bytes([0x20, 0x40, 0xC0]))  # blue stage
    tags += square_shape(1, side * TWIPS, (0xE0, 0x20, 0x20))
    y = (height - side) // 2 * TWIPS
    for f in range(frames):
        x = f * (width - side) // (frames - 1) * TWIPS
        tags += place(1, x, y, character=1 if f == 0 else None)
        tags += tag(1)  # show the frame
    tags += tag(0)
    body = rect(0, width * TWIPS, 0, height * TWIPS) + struct.pack("<HH", 12 << 8, frames) + tags
    return b"FWS" + bytes([8]) + struct.pack("<I", 8 + len(body)) + body


WRL = """#VRML V2.0 utf8
NavigationInfo { type [ "EXAMINE" "ANY" ] headlight TRUE }
Background { skyColor [ 0.9 0.9 0.8 ] }
Viewpoint { position 0 0 8 description "Спереди" }
Transform {
  rotation 1 1 0 0.6
  children [
    Transform { translation -1.4 0 0 children Shape {
      appearance Appearance { material Material { diffuseColor 0.9 0.2 0.1 } }
      geometry Box { size 2 2 2 } } }
    Transform { translation 1.4 0 0 children Shape {
      appearance Appearance { material Material { diffuseColor 0.1 0.4 0.9 } }
      geometry Cone { bottomRadius 1 height 2.4 } } }
  ]
}
"""


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "demo.swf").write_bytes(swf())
    (folder / "teapot.wrl").write_text(WRL, encoding="utf-8")


if __name__ == "__main__":
    main()
