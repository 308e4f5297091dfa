#!/usr/bin/env python3
"""GEOS (through shapely) on the pocket bench's sets: a 1 mm offset and a
concentric pocket (-1.5 mm, then -1.2 mm until empty), op-only times.

Input: a file of rings in mm, "ring" lines followed by "x y" lines; the
first ring of a set is its outline, the others its holes (even-odd).
Output: one line "offset_ms pocket_ms loops" (the best of three runs, in
processor time; an operation that took longer than 5 s is not repeated).
"""
import sys
import time

from shapely.geometry import Polygon


def read(path):
    rings, cur = [], None
    with open(path) as f:
        for line in f:
            if line.startswith("ring"):
                cur = []
                rings.append(cur)
            elif line.strip():
                x, y = line.split()
                cur.append((float(x), float(y)))
    return Polygon(rings[0], rings[1:]).buffer(0)


def main():
    poly = read(sys.argv[1])
    best_offset = best_pocket = float("inf")
    loops = 0
    for _ in range(3):
        if best_offset < float("inf") and best_offset > 5:
            break
        t = time.process_time()
        poly.buffer(1.0)
        best_offset = min(best_offset, time.process_time() - t)
    for _ in range(3):
        if best_pocket < float("inf") and best_pocket > 5:
            break
        t = time.process_time()
        level = poly.buffer(-1.5)
        loops = 0
        while not level.is_empty:
            loops += 1
            level = level.buffer(-1.2)
        best_pocket = min(best_pocket, time.process_time() - t)
    print("%.3f %.3f %d" % (best_offset * 1000, best_pocket * 1000, loops))


if __name__ == "__main__":
    main()
