#!/usr/bin/python3
"""Checks a generated data folder against the inventory: every name exists, every sheet cuts into its
frame grid, every level and help page reads as the game reads it, every sound and tune decodes.

usage: check_data.py DATA_FOLDER
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from datacheck import tree  # noqa: E402


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    report, total = tree.check(sys.argv[1])
    for line in report.failures:
        print("FAIL " + line)
    print("data check: %d problems, %.1f MB" % (len(report.failures), total / 1048576.0))
    return 0 if report else 1


if __name__ == "__main__":
    sys.exit(main())
