#!/usr/bin/env python3
"""Draws the maker's logo of the about box: an 80 x 57 RGBA PNG.

A blue badge with rounded corners holds a white "Z" whose diagonal is a cut line; a red point
marks the knife at the end of the cut. Edges are smoothed by drawing at 4 x 4 samples a pixel.
Usage: make-logo.py OUT.png
"""
import struct
import sys
import zlib

WIDTH, HEIGHT, SAMPLES = 80, 57, 4


def inside_badge(x, y):
    radius = 10.0
    cx = min(max(x, radius), WIDTH - radius)
    cy = min(max(y, radius), HEIGHT - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def inside_z(x, y):
    top, bottom, left, right, bar = 10.0, 47.0, 18.0, 62.0, 7.0
    if left <= x <= right and top <= y <= top + bar:
        return True
    if left <= x <= right and bottom - bar <= y <= bottom:
        return True
    # The diagonal from the top bar's right end to the bottom bar's left end, bar wide.
    if top + bar <= y <= bottom - bar:
        t = (y - (top + bar)) / ((bottom - bar) - (top + bar))
        centre = (right - bar * 0.75) + t * ((left + bar * 0.75) - (right - bar * 0.75))
        return abs(x - centre) <= bar * 0.8
    return False


def inside_knife(x, y):
    return (x - 66.0) ** 2 + (y - 44.0) ** 2 <= 4.0 ** 2


def colour_at(x, y):
    """Straight RGBA of one sample point."""
    if inside_knife(x, y):
        return (220, 40, 40, 255)
    if not inside_badge(x, y):
        return (0, 0, 0, 0)
    if inside_z(x, y):
        return (255, 255, 255, 255)
    shade = y / HEIGHT
    return (int(30 + 20 * shade), int(90 - 40 * shade), int(170 - 50 * shade), 255)


def pixel(px, py):
    total = [0, 0, 0, 0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            r, g, b, a = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
            total[0] += r * a
            total[1] += g * a
            total[2] += b * a
            total[3] += a
    if total[3] == 0:
        return bytes(4)
    alpha = total[3] // (SAMPLES * SAMPLES)
    return bytes([total[0] // total[3], total[1] // total[3], total[2] // total[3], alpha])


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png():
    rows = b"".join(b"\0" + b"".join(pixel(x, y) for x in range(WIDTH)) for y in range(HEIGHT))
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
            chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make-logo.py OUT.png")
    with open(sys.argv[1], "wb") as out:
        out.write(png())
