#!/usr/bin/env python3
"""GEOS (through shapely) on the pocket bench's sets: a 1 mm offset or a
concentric pocket (-1.5 mm, then -1.2 mm until empty), op-only times.

Input: a file of rings in mm, "ring" lines followed by "x y" lines; the
first ring of a set is its outline, the others its holes (even-odd).
Arguments: the file and the operation, "offset" or "pocket".
Output: one line "ms loops" (one run, in processor time; loops is the
pocket's level count, 0 for the offset).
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
    op = sys.argv[2]
    loops = 0
    t = time.process_time()
    if op == "offset":
        poly.buffer(1.0)
    elif op == "pocket":
        level = poly.buffer(-1.5)
        while not level.is_empty:
            loops += 1
            level = level.buffer(-1.2)
    else:
        sys.exit("unknown operation " + op)
    print("%.3f %d" % ((time.process_time() - t) * 1000, loops))


if __name__ == "__main__":
    main()
