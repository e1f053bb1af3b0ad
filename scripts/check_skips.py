#!/usr/bin/env python3
"""Fails when a test skipped that may not skip on this platform.

    python3 scripts/check_skips.py REPORT.xml linux|windows

REPORT.xml is CTest's JUnit report (ctest --output-junit). A test may skip only when
tests/skips-allowed.txt names it for the platform: a skip anywhere else means a fault
path went untested, and counts as a failure.
"""

import os
import sys
import xml.etree.ElementTree as ElementTree

ALLOW_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                          "skips-allowed.txt")


def allowed(platform):
    names = set()
    with open(ALLOW_LIST, encoding="utf-8") as file:
        for line in file:
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) != 2 or words[0] not in ("linux", "windows"):
                sys.exit("%s: cannot read the line %r" % (ALLOW_LIST, line.rstrip()))
            if words[0] == platform:
                names.add(words[1])
    return names


def skipped(report):
    return [case.get("name") for case in ElementTree.parse(report).iter("testcase")
            if case.find("skipped") is not None]


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in ("linux", "windows"):
        sys.exit(__doc__.strip())
    report, platform = sys.argv[1], sys.argv[2]
    names = skipped(report)
    unexpected = sorted(set(names) - allowed(platform))
    print("check_skips: %d skipped on %s, %d of them not allowed" %
          (len(names), platform, len(unexpected)))
    for name in unexpected:
        print("  skipped but not on tests/skips-allowed.txt: " + name)
    sys.exit(1 if unexpected else 0)


if __name__ == "__main__":
    main()
