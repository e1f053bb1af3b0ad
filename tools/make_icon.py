#!/usr/bin/python3
"""Draws tools/vesk.ico, the application icon of vesk.exe (app/win32/vesk.rc).

Run from anywhere with the system Python; it needs nothing beyond the standard library:

    /usr/bin/python3 tools/make_icon.py            # writes tools/vesk.ico
    /usr/bin/python3 tools/make_icon.py OUT.ico    # writes OUT.ico instead

The glyph is the tool's own drawing: a vertical dimension line with an arrowhead at each
end between two extension lines, and the value standing horizontally beside its middle,
on a tile in the dialog's money green. Every size is drawn from the same shapes in unit
coordinates, 4 x 4 samples a pixel, as 32-bit images with an alpha channel.
"""
import pathlib
import struct
import sys

# Small and large icons at 100 %, 125 %, 150 % and 200 %: 16, 20, 24, 32 and 32, 40, 48, 64.
SIZES = (16, 20, 24, 32, 40, 48, 64)
SAMPLES = 4

TILE = (192, 220, 192)
TILE_EDGE = (88, 128, 88)
LINE = (24, 44, 112)
EXTENSION = (72, 84, 104)
VALUE = (176, 32, 32)

X_DIM = 0.34  # the dimension line
Y_TOP, Y_BOTTOM = 0.17, 0.83


def in_rounded_rect(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return left <= x <= right and top <= y <= bottom and (x - cx) ** 2 + (y - cy) ** 2 <= radius**2


def in_rect(x, y, left, top, right, bottom):
    return left <= x <= right and top <= y <= bottom


def in_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    d1, d2, d3 = side(a, b), side(b, c), side(c, a)
    return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)


def stroke(size):
    """Line width in unit coordinates: at least one pixel at every size."""
    return max(0.055, 1.0 / size)


def colour_at(x, y, size):
    """The colour of the glyph at unit point (x, y), or None outside the tile."""
    w = stroke(size)
    head_len, head_half = 0.17, 0.085
    top_head = ((X_DIM, Y_TOP), (X_DIM - head_half, Y_TOP + head_len), (X_DIM + head_half, Y_TOP + head_len))
    bottom_head = ((X_DIM, Y_BOTTOM), (X_DIM - head_half, Y_BOTTOM - head_len),
                   (X_DIM + head_half, Y_BOTTOM - head_len))
    if in_triangle(x, y, *top_head) or in_triangle(x, y, *bottom_head):
        return LINE
    if in_rect(x, y, X_DIM - w / 2, Y_TOP, X_DIM + w / 2, Y_BOTTOM):
        return LINE
    for y_ext in (Y_TOP, Y_BOTTOM):
        if in_rect(x, y, X_DIM - 0.12, y_ext - w / 2, 0.84, y_ext + w / 2):
            return EXTENSION
    # The value: three digit-like blocks standing horizontally at the line's middle.
    for left in (0.46, 0.60, 0.74):
        if in_rect(x, y, left, 0.41, left + 0.10, 0.59):
            return VALUE
    if in_rounded_rect(x, y, 0.02, 0.02, 0.98, 0.98, 0.2):
        inner = in_rounded_rect(x, y, 0.02 + w, 0.02 + w, 0.98 - w, 0.98 - w, 0.2 - w)
        return TILE if inner else TILE_EDGE
    return None


def render(size):
    """Rows top to bottom of (b, g, r, a) pixels."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    c = colour_at(x, y, size)
                    if c is not None:
                        r, g, b, hits = r + c[0], g + c[1], b + c[2], hits + 1
            if hits == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((b // hits, g // hits, r // hits, 255 * hits // SAMPLES**2))
        rows.append(row)
    return rows


def dib(size):
    """One icon image: a BITMAPINFOHEADER, the 32-bit pixels bottom-up, the AND mask."""
    rows = render(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes(c for px in row for c in px) for row in reversed(rows))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for px, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[px // 8] |= 0x80 >> (px % 8)
        mask += bits
    return header + pixels + bytes(mask)


def ico():
    images = [dib(size) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return out + b"".join(images)


def main():
    target = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).with_name("vesk.ico")
    target.write_bytes(ico())
    print(f"wrote {target}")


if __name__ == "__main__":
    main()
