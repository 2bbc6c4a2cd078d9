#!/usr/bin/env python3
"""Counts the clipped samples of a recording of the game's mixed output.

  count-clipped.py FILE [LABEL]

FILE holds raw 32-bit float samples, one channel at 44100 Hz (the game mixes in mono): what SDL's disk audio driver
writes of the mixer's output (tools/measure-clipping.sh). A sample counts as clipped when its
size reaches full scale (1.0), where any conversion to the device's integers must cut it off.
Prints the figures on one line.
"""
import array
import math
import sys

path = sys.argv[1]
label = sys.argv[2] if len(sys.argv) > 2 else path
samples = array.array("f")
with open(path, "rb") as f:
    samples.frombytes(f.read())
clipped = sum(1 for s in samples if abs(s) >= 1.0)
peak = max((abs(s) for s in samples), default=0.0)
loud = sum(1 for s in samples if abs(s) >= 0.5)
seconds = len(samples) / 44100
peak_db = 20 * math.log10(peak) if peak > 0 else float("-inf")
print(f"{label}: {seconds:.1f} s recorded, peak {peak_db:+.2f} dBFS, "
      f"{loud} samples over half scale, {clipped} clipped")
