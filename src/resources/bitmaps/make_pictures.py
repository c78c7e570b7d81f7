#!/usr/bin/env python3
"""Draws the program's list bitmaps and the icons DISKCAT, aboutcat, MINIDISK (disk windows) and
DISKFIX (search windows) as XPM files.

The pictures are our own: small shapes in the 16 colours of the VGA palette on a transparent
background. List bitmaps are 14 x 14 pixels (DRIVE 27 x 14); icons 32 x 32. Run from anywhere:
    python3 src/resources/bitmaps/make_pictures.py
and commit the .xpm files it writes beside itself (bitmaps) and in ../icons (icons).
"""
import math
import os

PALETTE = {
    '.': None, 'k': '#000000', 'r': '#800000', 'g': '#008000', 'y': '#808000',
    'b': '#000080', 'm': '#800080', 'c': '#008080', 's': '#C0C0C0', 'd': '#808080',
    'R': '#FF0000', 'G': '#00FF00', 'Y': '#FFFF00', 'B': '#0000FF', 'M': '#FF00FF',
    'C': '#00FFFF', 'w': '#FFFFFF',
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [['.'] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y0, c)
        self.line(x0, y1, x1, y1, c)
        self.line(x0, y0, x0, y1, c)
        self.line(x1, y0, x1, y1, c)

    def box(self, x0, y0, x1, y1, border, inside):
        self.fill(x0, y0, x1, y1, inside)
        self.frame(x0, y0, x1, y1, border)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c, ring=None):
        """A filled circle centred on (cx, cy) (half pixels allowed), with an optional outline."""
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x - cx, y - cy)
                if d <= r + 0.3:
                    self.set(x, y, ring if ring and d > r - 0.8 else c)

    def pattern(self, x0, y0, rows, c):
        """Sets the pixels marked '#' in rows, with (x0, y0) at the top left."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch == '#':
                    self.set(x0 + dx, y0 + dy, c)

    def xpm(self, name):
        used = sorted({ch for row in self.px for ch in row})
        lines = ['/* XPM */', 'static const char* %s_xpm[] = {' % name,
                 '"%d %d %d 1",' % (self.w, self.h, len(used))]
        for ch in used:
            lines.append('"%s c %s",' % (ch, PALETTE[ch] or 'None'))
        rows = ['"%s"' % ''.join(row) for row in self.px]
        lines.append(',\n'.join(rows))
        lines.append('};')
        return '\n'.join(lines) + '\n'


def folder():
    p = Canvas(14, 14)
    p.box(0, 2, 5, 4, 'k', 'Y')
    p.box(0, 4, 13, 12, 'k', 'Y')
    p.line(1, 5, 12, 5, 'w')
    p.line(1, 5, 1, 11, 'w')
    p.line(1, 11, 12, 11, 'y')
    p.line(12, 5, 12, 11, 'y')
    return p


def exefile():
    p = Canvas(14, 14)
    p.box(0, 1, 13, 12, 'k', 'w')
    p.fill(1, 2, 12, 3, 'b')
    p.fill(10, 2, 11, 3, 's')
    p.line(1, 4, 12, 4, 'k')
    p.fill(2, 6, 4, 7, 'B')
    p.line(6, 6, 11, 6, 'd')
    p.fill(2, 9, 4, 10, 'R')
    p.line(6, 9, 10, 9, 'd')
    return p


def page(p, x0, y0, x1, y1):
    """A sheet of paper with a folded top right corner."""
    p.box(x0, y0, x1, y1, 'k', 'w')
    for i in range(4):
        p.line(x1 - 3 + i, y0, x1, y0 + 3 - i, '.')
    p.line(x1 - 3, y0, x1, y0 + 3, 'k')
    p.fill(x1 - 3, y0 + 1, x1 - 3, y0 + 3, 'k')
    p.line(x1 - 3, y0 + 3, x1 - 1, y0 + 3, 'k')
    p.set(x1 - 2, y0 + 2, 's')
    p.set(x1 - 2, y0 + 1, 's')


def other():
    p = Canvas(14, 14)
    page(p, 2, 0, 11, 13)
    for y in (5, 7, 9, 11):
        p.line(4, y, 9 if y != 11 else 7, y, 'd')
    return p


def time():
    p = Canvas(14, 14)
    p.disc(6.5, 6.5, 6.5, 'w', ring='k')
    for x, y in ((6, 1), (7, 1), (12, 6), (12, 7), (6, 12), (7, 12), (1, 6), (1, 7)):
        p.set(x, y, 'b')
    p.line(6, 3, 6, 7, 'k')
    p.line(7, 7, 10, 7, 'k')
    p.set(6, 7, 'R')
    return p


def date():
    p = Canvas(14, 14)
    p.box(0, 1, 13, 13, 'k', 'w')
    p.fill(1, 2, 12, 4, 'R')
    p.set(3, 0, 'k'), p.set(3, 1, 'k'), p.set(10, 0, 'k'), p.set(10, 1, 'k')
    for y in (6, 8, 10):
        for x in (2, 5, 8, 11):
            p.fill(x, y, x + 1, y, 'd')
    p.fill(8, 10, 9, 11, 'b')
    return p


def size():
    """A ruler: the size of a disk."""
    p = Canvas(14, 14)
    p.box(0, 4, 13, 10, 'k', 'Y')
    for x in range(2, 13, 2):
        p.line(x, 5, x, 6 if x % 4 else 8, 'k')
    return p


def free():
    """A pie with its free slice cut out."""
    p = Canvas(14, 14)
    p.disc(6.5, 6.5, 6.0, 'B', ring='k')
    for y in range(14):
        for x in range(14):
            if x >= 7 and y <= 6 and math.hypot(x - 6.5, y - 6.5) <= 5.6:
                p.set(x, y, 'w')
    p.line(7, 1, 7, 6, 'k')
    p.line(7, 6, 12, 6, 'k')
    return p


def zipfile():
    """A bundle of files held by a zipper band: an archive whose members were recorded."""
    p = Canvas(14, 14)
    p.box(1, 1, 12, 12, 'k', 'm')
    p.fill(2, 2, 11, 11, 'M')
    p.fill(6, 1, 7, 12, 'k')
    for y in range(2, 12, 2):
        p.set(6, y, 's')
        p.set(7, y + 1, 's')
    p.fill(5, 5, 8, 7, 'Y')
    p.frame(5, 5, 8, 7, 'k')
    return p


def picture():
    p = Canvas(14, 14)
    p.box(0, 1, 13, 12, 'k', 'C')
    p.disc(9.5, 4.5, 1.6, 'Y')
    p.pattern(1, 5, ['    #        ',
                     '   ###       ',
                     '  #####  #   ',
                     ' ####### ### ',
                     '#############',
                     '#############',
                     '#############'], 'g')
    p.frame(0, 1, 13, 12, 'k')
    return p


def drive():
    """A floppy drive seen from the front, 27 pixels wide."""
    p = Canvas(27, 14)
    p.box(0, 2, 26, 11, 'k', 's')
    p.line(1, 3, 25, 3, 'w')
    p.line(1, 3, 1, 10, 'w')
    p.line(2, 10, 25, 10, 'd')
    p.line(25, 4, 25, 10, 'd')
    p.fill(4, 6, 19, 7, 'k')      # the slot
    p.fill(21, 6, 23, 7, 'G')     # the busy light
    p.fill(21, 8, 23, 8, 'g')
    return p


def qmark():
    """A speech bubble with a question mark: the volume has a comment."""
    p = Canvas(14, 14)
    p.box(0, 0, 13, 10, 'k', 'Y')
    p.set(3, 10, 'Y')
    p.set(2, 11, 'k'), p.set(3, 11, 'Y'), p.set(4, 11, 'k')
    p.set(2, 12, 'k'), p.set(3, 12, 'k')
    p.pattern(4, 2, ['.###.',
                     '#...#',
                     '...#.',
                     '..#..',
                     '.....',
                     '..#..'], 'k')
    return p


def floppy(p, x0, y0, s):
    """A 3.5-inch floppy disk, s pixels square, with its top left at (x0, y0)."""
    x1, y1 = x0 + s - 1, y0 + s - 1
    p.box(x0, y0, x1, y1, 'k', 'b')
    shutter_w = max(3, s // 2)
    sx0 = x0 + (s - shutter_w) // 2 + 1
    p.fill(sx0, y0 + 1, sx0 + shutter_w - 2, y0 + max(2, s * 3 // 8), 's')
    p.fill(sx0 + shutter_w - 4, y0 + 2, sx0 + shutter_w - 3, y0 + max(2, s * 3 // 8) - 1, 'b')
    p.fill(x0 + 2, y0 + s // 2 + 1, x1 - 2, y1 - 1, 'w')
    p.set(x1, y0, '.')


def disk720():
    p = Canvas(14, 14)
    floppy(p, 0, 0, 14)
    p.line(3, 10, 10, 10, 'B')
    return p


def diskcat():
    """The program icon: a floppy disk with an index card of the catalog in front of it."""
    p = Canvas(32, 32)
    floppy(p, 2, 1, 24)
    p.box(12, 15, 30, 30, 'k', 'w')
    p.fill(13, 16, 29, 18, 'Y')
    p.line(13, 19, 29, 19, 'k')
    for y in (22, 25, 28):
        p.line(15, y, 27 if y != 28 else 23, y, 'R' if y == 22 else 'b')
    return p


def aboutcat():
    """The About box: the catalog card over a stack of disks."""
    p = Canvas(32, 32)
    floppy(p, 8, 0, 20)
    floppy(p, 4, 4, 20)
    floppy(p, 0, 8, 20)
    p.box(14, 14, 31, 31, 'k', 'w')
    p.fill(15, 15, 30, 17, 'R')
    p.line(15, 18, 30, 18, 'k')
    p.pattern(20, 20, ['.###..', '#...#.', '...#..', '..#...', '......', '..#...'], 'k')
    p.pattern(21, 20, ['......', '......', '......', '......', '......', '......'], 'k')
    p.line(16, 28, 29, 28, 'b')
    return p


def minidisk():
    """The disk window: one floppy disk with its label lines."""
    p = Canvas(32, 32)
    floppy(p, 3, 3, 26)
    for y in (21, 24):
        p.line(8, y, 23, y, 'B')
    return p


def diskfix():
    """The search window: a magnifying glass over a floppy disk."""
    p = Canvas(32, 32)
    floppy(p, 1, 1, 24)
    p.disc(20, 19, 7, 'C', ring='k')
    for d in range(4):
        p.line(25 + d, 24 + d, 27 + d, 24 + d, 'k')
        p.line(25 + d, 25 + d, 27 + d, 25 + d, 'k')
    return p


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    icons = os.path.join(here, '..', 'icons')
    bitmaps = {
        'folder': folder, 'exefile': exefile, 'other': other, 'time': time, 'date': date,
        'size': size, 'free': free, 'zip': zipfile, 'picture': picture, 'drive': drive,
        'qmark': qmark, 'disk720': disk720,
    }
    for name, draw in bitmaps.items():
        with open(os.path.join(here, name + '.xpm'), 'w') as out:
            out.write(draw().xpm(name))
    for name, draw in {'diskcat': diskcat, 'aboutcat': aboutcat, 'minidisk': minidisk,
                       'diskfix': diskfix}.items():
        with open(os.path.join(icons, name + '.xpm'), 'w') as out:
            out.write(draw().xpm(name))


if __name__ == '__main__':
    main()
