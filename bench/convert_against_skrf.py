#!/usr/bin/python3
"""tavrik-cli convert of a 30005-point .s1p, as a whole process, against scikit-rf's
skrf.Network(path) inside Debian's Python (the import left out), in one run; best of N each.

    /usr/bin/python3 bench/convert_against_skrf.py build/bin/tavrik-cli [N]

Needs Debian's python3-scikit-rf. Exits 1 when convert is not 1.5 times as fast."""
import math
import os
import subprocess
import sys
import tempfile
import time

import skrf

cli = sys.argv[1]
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
with tempfile.TemporaryDirectory() as folder:
    csv = os.path.join(folder, "sweep.csv")
    s1p = os.path.join(folder, "sweep.s1p")
    out = os.path.join(folder, "out.csv")
    with open(csv, "w") as f:
        f.write("frequency_hz,swr,r_ohm,x_ohm\n")
        for i in range(30005):
            r, x = 50 + 20 * math.sin(i / 500), 30 * math.cos(i / 700)
            g = abs(complex(r - 50, x) / complex(r + 50, x))
            f.write("%d,%.6f,%.4f,%.4f\n" % (1e6 + i * 1000, (1 + g) / (1 - g), r, x))
    subprocess.run([cli, "convert", csv, s1p], check=True)

    def best(run):
        least = math.inf
        for _ in range(rounds):
            start = time.perf_counter()
            run()
            least = min(least, time.perf_counter() - start)
        return least * 1000

    ours = best(lambda: subprocess.run([cli, "convert", s1p, out], check=True))
    theirs = best(lambda: skrf.Network(s1p))
    print("tavrik-cli convert %.1f ms, skrf.Network %.1f ms: %.2f x" % (ours, theirs, theirs / ours))
    sys.exit(0 if theirs / ours >= 1.5 else 1)
