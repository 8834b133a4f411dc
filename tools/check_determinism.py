#!/usr/bin/python3
"""Runs the data generator twice into fresh folders and checks that both runs write the same bytes, each
within the time allowed.

usage: check_determinism.py
"""
import filecmp
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TIME_LIMIT = 60.0


def _files(top):
    out = []
    for root, dirs, names in os.walk(top):
        dirs.sort()
        out += [os.path.relpath(os.path.join(root, n), top) for n in sorted(names)]
    return out


def main():
    with tempfile.TemporaryDirectory() as tmp:
        folders = [os.path.join(tmp, "run%d" % k) for k in (1, 2)]
        failures = []
        for folder in folders:
            started = time.time()
            subprocess.run([sys.executable, "-B", os.path.join(HERE, "gen_data.py"), folder], check=True,
                           stdout=subprocess.DEVNULL)
            took = time.time() - started
            print("generated %s in %.1f s" % (folder, took))
            if took > TIME_LIMIT:
                failures.append("generation took %.1f s, more than %.0f s" % (took, TIME_LIMIT))
        first, second = (_files(f) for f in folders)
        if first != second:
            failures.append("the runs wrote different files: %s" % sorted(set(first) ^ set(second))[:10])
        for rel in sorted(set(first) & set(second)):
            if not filecmp.cmp(os.path.join(folders[0], rel), os.path.join(folders[1], rel), shallow=False):
                failures.append("%s differs between the runs" % rel)
    for f in failures:
        print("FAIL " + f)
    print("same bytes: %d files, %d problems" % (len(first), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
