#!/usr/bin/env python3
"""Writes the seed corpus of the catalog loader fuzz target (fuzz/corpus/catalog_loader/).

Each seed is a small catalog file built record by record from the file layout: a sound catalog,
an empty one, and files that break the rules a loader must survive (records out of order, missing
parents, comments before their volume, repeated and large ids, odd tags, a partial last record),
extension records both sound and broken (wrong ids, pieces missing or out of order), and files
closed by a trailer: one that volumes were appended to, one whose append did not finish. The
trailer's checksum is XXH3-64 from the libxxhash the program links.
"""
import ctypes
import ctypes.util
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "catalog_loader")


def text(s, width):
    b = s.encode("ascii")[:width]
    return b + b"\0" * (width - len(b))


def header(release=100, name="Shelfmap"):
    return bytes([2]) + text(name, 13) + struct.pack("<i", release) + bytes(7) + struct.pack("<I", 0x1A670000) + bytes(12)


def volume(label, vid, number, size=1457664, free=1000, drive="a:"):
    return (bytes([0]) + text(label, 13) + struct.pack("<ii", size, free) + text(drive, 3)
            + struct.pack("<II", 0x1A672C40, vid) + bytes(4) + struct.pack("<H", number) + bytes(2))


def file(name, fid, parent, vol, kind=1, size=0):
    return (bytes([1]) + text(name, 13) + struct.pack("<i", size) + bytes(7)
            + struct.pack("<IIIHBB", 0x1A6781A0, fid, parent, vol, kind, 0))


def comment(s, vid):
    return bytes([3]) + text(s, 31) + struct.pack("<I", vid) + bytes(5)


def ext_size(tag, rid, *values):
    body = struct.pack("<I", rid) + b"".join(struct.pack("<q", v) for v in values)
    return bytes([tag]) + body + bytes(40 - len(body))


def ext_text(tag, rid, data, length=None):
    length = len(data) if length is None else length
    pieces = b""
    for k in range(0, max(len(data), 1), 32):
        pieces += bytes([tag]) + struct.pack("<IHH", rid, length, k // 32) + data[k:k + 32].ljust(32, b"\0")
    return pieces


_XXH = ctypes.CDLL(ctypes.util.find_library("xxhash") or "libxxhash.so.0")
_XXH.XXH3_64bits.restype = ctypes.c_uint64
_XXH.XXH3_64bits.argtypes = [ctypes.c_char_p, ctypes.c_size_t]


def closed(records):
    """The records with the header's trailer flag set and the trailer behind them."""
    records = records[:29] + bytes([records[29] | 1]) + records[30:]
    return records + trailer_of(records)


def trailer_of(records):
    return bytes([30]) + struct.pack("<QQ", len(records) // 41, _XXH.XXH3_64bits(records, len(records))) + bytes(24)


def appended(saved, new_records):
    """An append to a saved file: its trailer turned into the mark, a second mark, the new records
    and a trailer over all of it."""
    mark = bytes([31]) + saved[-40:]
    body = saved[:-41] + mark + mark + new_records
    return body + trailer_of(body)


LONG = "Überraschung – a name longer than one piece.txt".encode("utf-8")

SEEDS = {
    "sound.cat": header() + volume("DISK1", 1, 1) + volume("TOOLS", 2, 7, drive="b:")
    + file("DOCS", 3, 0, 1, 0) + file("README.TXT", 4, 3, 1, 1, 1234) + file("PKG.ZIP", 5, 0, 7, 2, 70000)
    + file("A.TXT", 6, 5, 7) + file("SUB", 7, 3, 1, 0) + file("DEEP.TXT", 8, 7, 1) + comment("Backup of tools", 2),
    "empty.cat": header(),
    "old_release.cat": header(99) + volume("OLD", 1, 1) + file("X", 2, 0, 1),
    "out_of_order.cat": header() + file("CHILD", 3, 2, 1) + comment("early", 1) + volume("V", 1, 1)
    + file("DIR", 2, 0, 1, 0) + file("SELF", 4, 4, 1, 0) + file("LOST", 5, 99, 1) + file("OTHERVOL", 6, 2, 2),
    "repeated_ids.cat": header() + volume("A", 5, 1) + volume("B", 5, 1) + file("D", 6, 0, 1, 0)
    + file("D", 6, 0, 1, 0) + file("F", 7, 6, 1) + comment("one", 5) + comment("two", 5),
    "large_ids.cat": header() + volume("BIG", 70000, 65535) + file("D", 70001, 0, 65535, 0)
    + file("F", 70002, 70001, 65535) + file("TOP", 0xFFFFFFFF, 0, 65535, 4) + file("M", 0x80000000, 0xFFFFFFFF, 65535)
    + comment("big", 70000),
    "extensions.cat": header() + volume("HOLIDAY", 1, 1) + ext_size(18, 1, 64000000000, 6000000000)
    + ext_text(19, 1, b"/media/someone/Holiday photos") + file("DOCS", 2, 0, 1, 0) + ext_text(17, 2, b"Documents folder")
    + file("ARATHE~1.TXT", 3, 2, 1, 1, 2147483647) + ext_size(16, 3, 5000000000) + ext_text(17, 3, LONG)
    + comment("photos", 1),
    "broken_extensions.cat": header() + ext_size(16, 2, 9) + volume("V", 1, 1) + ext_size(16, 1, 5)
    + file("D", 2, 0, 1, 0) + ext_text(17, 2, LONG)[41:] + file("F", 3, 2, 1) + ext_text(17, 3, b"x" * 40, 300)
    + file("F", 3, 2, 1) + ext_text(17, 3, b"a\0b") + file("G", 4, 0, 1) + ext_text(17, 4, LONG)[:41]
    + ext_text(19, 4, b"label after a file") + comment("c", 1) + ext_size(16, 4, 7) + ext_text(17, 4, LONG)[:20],
    "sources.cat": header() + volume("PHOTOS", 1, 1) + ext_size(18, 1, 270553174016, 81900367872)
    + ext_text(20, 1, b"/home/me/photos\0/home") + volume("STICK", 2, 2) + ext_text(19, 2, b"A long label of a stick")
    + ext_text(20, 2, b"/media/me/STICK") + volume("BAD", 3, 3) + ext_text(20, 3, b"relative\0/home")
    + ext_text(20, 3, b"/a\0/b\0/c") + file("A.TXT", 4, 0, 1) + ext_text(20, 4, b"/behind/a/file"),
    "odd_tags.cat": header() + bytes([7]) + bytes(40) + header() + volume("V", 1, 1) + file("K", 2, 0, 1, 200)
    + file("IN", 3, 2, 1) + bytes(17),
}
SOUND_SAVED = closed(SEEDS["sound.cat"])
SEEDS["appended.cat"] = appended(SOUND_SAVED, volume("NEW", 9, 8) + ext_text(20, 9, b"/home/me/new\0/home")
                                 + file("NEWDIR", 10, 0, 8, 0) + file("N.TXT", 11, 10, 8) + comment("new", 9))
SEEDS["unfinished_append.cat"] = SOUND_SAVED + bytes([31]) + SOUND_SAVED[-40:] + volume("HALF", 9, 8)[:20]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
