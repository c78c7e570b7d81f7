#!/usr/bin/env python3
"""Makes desktop icons from the program's own icons (XPM pictures).

    make_icons.py PICTURE.xpm OUTDIR CONTEXT NAME

writes OUTDIR/SIZExSIZE/CONTEXT/NAME.png for each hicolor size and
OUTDIR/scalable/CONTEXT/NAME.svg, laid out as the hicolor theme folders are (CONTEXT is apps for
the program, mimetypes for a file type). The picture is pixel art, so it is enlarged pixel by
pixel (each pixel a square of whole screen pixels where the size allows) rather than smoothed;
the 16 pixel icon averages each 2 x 2 block. The SVG draws one rectangle per run of equal pixels
in a row, so it is as sharp as the picture at any size. Only the standard library is used.
"""
import os
import re
import struct
import sys
import zlib

SIZES = (16, 32, 48, 64, 128, 256)


def read_xpm(path):
    """Pixels of an XPM file as rows of (r, g, b, a) tuples."""
    text = open(path, encoding='ascii').read()
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', text)
    width, height, ncolors, cpp = (int(v) for v in strings[0].split()[:4])
    colours = {}
    for line in strings[1:1 + ncolors]:
        key, fields = line[:cpp], line[cpp:].split()
        value = fields[fields.index('c') + 1]
        if value.lower() == 'none':
            colours[key] = (0, 0, 0, 0)
        else:
            colours[key] = (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)
    rows = strings[1 + ncolors:1 + ncolors + height]
    return [[colours[row[x * cpp:(x + 1) * cpp]] for x in range(width)] for row in rows]


def scaled(pixels, size):
    """The picture at size x size: nearest pixel when enlarging, block average when shrinking."""
    height, width = len(pixels), len(pixels[0])
    if size >= width:
        return [[pixels[y * height // size][x * width // size] for x in range(size)] for y in range(size)]
    step = width // size
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            block = [pixels[y * step + j][x * step + i] for j in range(step) for i in range(step)]
            alpha = sum(p[3] for p in block)
            if alpha == 0:
                row.append((0, 0, 0, 0))
                continue
            # Colours weighted by their coverage, so a transparent neighbour does not darken them.
            rgb = tuple(round(sum(p[c] * p[3] for p in block) / alpha) for c in range(3))
            row.append(rgb + (round(alpha / len(block)),))
        out.append(row)
    return out


def png(pixels):
    """An RGBA PNG file's bytes."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    height, width = len(pixels), len(pixels[0])
    raw = b''.join(b'\0' + bytes(v for p in row for v in p) for row in pixels)
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')


def svg(pixels):
    height, width = len(pixels), len(pixels[0])
    shapes = []
    for y, row in enumerate(pixels):
        x = 0
        while x < width:
            end = x
            while end < width and row[end] == row[x]:
                end += 1
            r, g, b, a = row[x]
            if a:
                shapes.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" fill="#{r:02x}{g:02x}{b:02x}"/>')
            x = end
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}" shape-rendering="crispEdges">\n' + '\n'.join(shapes) + '\n</svg>\n')


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def main():
    picture, outdir, context, name = sys.argv[1:5]
    pixels = read_xpm(picture)
    for size in SIZES:
        write(os.path.join(outdir, f'{size}x{size}', context, f'{name}.png'), png(scaled(pixels, size)))
    write(os.path.join(outdir, 'scalable', context, f'{name}.svg'), svg(pixels).encode('ascii'))


if __name__ == '__main__':
    main()
