#!/usr/bin/env python3
"""Compares each shot's aiming preview with the ball's flight in a trace.

Usage: tools/preview-vs-flight.py TRACE.jsonl

For every "aim" event (the preview as it stood when the ball was let go) it prints, per dot, the
ball's traced position at the dot's time ("flight" events), the distance between the two, and the
distance from the dot to the ball's path at any time.
"""
import json
import math
import sys


def at(path, s):
    for (s0, x0, y0), (s1, x1, y1) in zip(path, path[1:]):
        if s0 <= s <= s1:
            k = (s - s0) / (s1 - s0)
            return x0 + k * (x1 - x0), y0 + k * (y1 - y0)
    return None


def to_segment(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    k = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2))
    return math.hypot(p[0] - a[0] - k * dx, p[1] - a[1] - k * dy)


def main():
    events = [json.loads(line) for line in open(sys.argv[1])]
    for n, aim in enumerate(e for e in events if e["ev"] == "aim"):
        later = [e for e in events if e["frame"] >= aim["frame"]]
        shot = next((e for e in later if e["ev"] == "shot"), None)
        path = []
        for e in later:
            if e["ev"] == "flight":
                if path and e["s"] == 0:
                    break  # the next ball's flight
                path.append((e["s"], e["x"], e["y"]))
        print("shot %d: let go at (%.2f, %.2f)" % (n, aim["x"], aim["y"]))
        if shot:
            print("  thrown at frame %d from (%.2f, %.2f) at (%.2f, %.2f) units/s" %
                  (shot["frame"], shot["x"], shot["y"], shot["vx"], shot["vy"]))
        worst_time, worst_path = 0.0, 0.0
        for i, dot in enumerate(aim["dots"]):
            s = (i + 1) * aim["spacing"]
            ball = at(path, s)
            near = min((to_segment(dot, p0[1:], p1[1:]) for p0, p1 in zip(path, path[1:])), default=float("nan"))
            if ball:
                off = math.hypot(ball[0] - dot[0], ball[1] - dot[1])
                worst_time = max(worst_time, off)
                print("  dot %d at %.2f s (%6.2f, %6.2f)  ball (%6.2f, %6.2f)  apart %.3f  from the path %.3f" %
                      (i, s, dot[0], dot[1], ball[0], ball[1], off, near))
            else:
                print("  dot %d at %.2f s (%6.2f, %6.2f)  not traced  from the path %.3f" % (i, s, dot[0], dot[1], near))
            worst_path = max(worst_path, near)
        print("  largest: %.3f at the dots' times, %.3f from the path" % (worst_time, worst_path))


if __name__ == "__main__":
    main()
