#!/usr/bin/env python3
"""Fails when a test skipped that may not skip on this platform.

    python3 scripts/check_skips.py REPORT.xml linux|windows

REPORT.xml is CTest's JUnit report (ctest --output-junit). A test may skip only when
tests/skips-allowed.txt names it for the platform: a skip anywhere else means a fault
path went untested, and counts as a failure.

A skipped test is a CTest that skipped, or a case that a GoogleTest program run whole
as one CTest (as under Wine) skipped: its output names it. Such output must reach the
program's closing lines, or a skip could hide in the part CTest cut off.
"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree

ALLOW_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                          "skips-allowed.txt")

# What a GoogleTest program prints: its first line, each skipped case (after it ran, and
# again in the closing list), and the closing count.
GTEST_START = re.compile(r"^\[==========\] Running \d+ tests? from ", re.MULTILINE)
GTEST_SKIPPED = re.compile(r"^\[  SKIPPED \] ([\w/]+\.[\w/]+)", re.MULTILINE)
GTEST_END = re.compile(r"^\[==========\] \d+ tests? from \d+ test suites? ran\.",
                       re.MULTILINE)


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
    """The names that skipped, and the CTests whose GoogleTest output was cut short."""
    names, cut = set(), []
    for case in ElementTree.parse(report).iter("testcase"):
        if case.find("skipped") is not None:
            names.add(case.get("name"))
        output = case.findtext("system-out") or ""
        if GTEST_START.search(output):
            names.update(GTEST_SKIPPED.findall(output))
            if not GTEST_END.search(output):
                cut.append(case.get("name"))
    return sorted(names), cut


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in ("linux", "windows"):
        sys.exit(__doc__.strip())
    report, platform = sys.argv[1], sys.argv[2]
    names, cut = skipped(report)
    unexpected = sorted(set(names) - allowed(platform))
    print("check_skips: %d skipped on %s, %d of them not allowed" %
          (len(names), platform, len(unexpected)))
    for name in unexpected:
        print("  skipped but not on tests/skips-allowed.txt: " + name)
    for name in cut:
        print("  the report lacks the end of the output of %s (cut: raise the test"
              " preset's maxPassedTestOutputSize; or the program stopped early)" % name)
    sys.exit(1 if unexpected or cut else 0)


if __name__ == "__main__":
    main()
