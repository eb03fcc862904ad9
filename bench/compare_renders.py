#!/usr/bin/python3
# Compares two sets of tune renders kept by tune_loudness (KEEP_RENDERS=DIR): for each tune, the start
# offset (the disk driver starts a tune on a block boundary) and what is left of their difference
# once aligned, against the tune itself. Usage: compare_renders.py BEFORE_DIR AFTER_DIR
import numpy as np, sys, os
b, a = sys.argv[1], sys.argv[2]
for f in sorted(os.listdir(b)):
    x = np.fromfile(os.path.join(b,f), dtype='<i2').astype(float)[0::2]
    y = np.fromfile(os.path.join(a,f), dtype='<i2').astype(float)[0::2]
    best, bestd = 0, None
    for lag in range(-8192, 8193, 1024):
        if lag >= 0: xs, ys = x[lag:], y
        else: xs, ys = x, y[-lag:]
        n = min(len(xs), len(ys)) - 1
        d = np.sqrt(((xs[:n]-ys[:n])**2).mean())
        if bestd is None or d < bestd: best, bestd = lag, d
    lag = best
    xs, ys = (x[lag:], y) if lag >= 0 else (x, y[-lag:])
    n = min(len(xs), len(ys))
    rel = bestd/np.sqrt((xs[:n]**2).mean())
    print(f"{f:20s} start offset {lag:+6d} frames ({lag/44.1:+.1f} ms), difference after aligning {20*np.log10(rel+1e-12):7.1f} dB against the tune")
