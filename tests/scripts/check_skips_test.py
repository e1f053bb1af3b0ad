#!/usr/bin/env python3
"""scripts/check_skips.py on small JUnit reports as CTest writes them: skips seen as a
CTest that skipped and as a case inside a program run whole, and output cut short.

    python3 check_skips_test.py <path of check_skips.py>
"""

import contextlib
import importlib.util
import io
import os
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_skips.py")

ALLOW_LIST = """# platform  test
windows   Allowed.OnWindows
linux     Allowed.OnLinux
"""


RESULT_MARKS = {"OK": "[       OK ]", "SKIPPED": "[  SKIPPED ]"}


def program_output(cases, end=True):
    """What a GoogleTest program prints, its cases given as (name, "OK" | "SKIPPED")."""
    lines = ["Running main() from gtest_main.cc",
             "[==========] Running %d tests from 1 test suite." % len(cases)]
    for name, result in cases:
        lines += ["[ RUN      ] " + name, "%s %s (0 ms)" % (RESULT_MARKS[result], name)]
    if end:
        skipped = [name for name, result in cases if result == "SKIPPED"]
        lines += ["[==========] %d tests from 1 test suite ran. (3 ms total)" % len(cases),
                  "[  PASSED  ] %d tests." % (len(cases) - len(skipped))]
        if skipped:
            lines.append("[  SKIPPED ] %d tests, listed below:" % len(skipped))
            lines += ["[  SKIPPED ] " + name for name in skipped]
    return "\n".join(lines) + "\n"


def testcase(name, output, skipped=False):
    mark = '<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED" />' if skipped else ""
    status = "notrun" if skipped else "run"
    return ('<testcase name="%s" classname="%s" time="0.1" status="%s">%s'
            "<system-out>%s</system-out></testcase>" % (name, name, status, mark, output))


def report(*testcases):
    return ('<?xml version="1.0" encoding="UTF-8"?><testsuite name="Linux" tests="%d">%s'
            "</testsuite>" % (len(testcases), "".join(testcases)))


WHOLE_PROGRAM_OK = testcase("vesk_tool_tests", program_output(
    [("A.Runs", "OK"), ("Allowed.OnWindows", "SKIPPED")]))

# name: (report, platform, exit status, words the printout must hold)
CASES = {
    "no skip": (report(testcase("A.Runs", program_output([("A.Runs", "OK")])),
                       testcase("gallery_is_current", "")), "linux", 0, ["0 skipped"]),
    "a CTest that may skip here": (
        report(testcase("Allowed.OnLinux", program_output([("Allowed.OnLinux", "SKIPPED")]),
                        skipped=True)), "linux", 0, ["1 skipped on linux, 0 of them"]),
    "a CTest that may skip only elsewhere": (
        report(testcase("Allowed.OnWindows", "", skipped=True)), "linux", 1,
        ["not on tests/skips-allowed.txt: Allowed.OnWindows"]),
    "a program run whole, its skip allowed": (
        report(WHOLE_PROGRAM_OK), "windows", 0, ["1 skipped on windows, 0 of them"]),
    "a program run whole, its skip not allowed": (
        report(WHOLE_PROGRAM_OK, testcase("vesk_common_tests", program_output(
            [("Numbers.Parse", "OK"), ("Locale.DecimalComma", "SKIPPED")]))), "windows", 1,
        ["2 skipped on windows, 1 of them", "skips-allowed.txt: Locale.DecimalComma"]),
    "a program whose output was cut": (
        report(testcase("vesk_exchange_tests", program_output([("A.Runs", "OK")], end=False))),
        "windows", 1, ["lacks the end of the output of vesk_exchange_tests"]),
}


class CheckSkips(unittest.TestCase):
    def setUp(self):
        spec = importlib.util.spec_from_file_location("check_skips", SCRIPT)
        self.module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(self.module)
        self.scratch = tempfile.TemporaryDirectory()
        self.module.ALLOW_LIST = os.path.join(self.scratch.name, "skips-allowed.txt")
        with open(self.module.ALLOW_LIST, "w", encoding="utf-8") as file:
            file.write(ALLOW_LIST)

    def tearDown(self):
        self.scratch.cleanup()

    def run_check(self, xml, platform):
        path = os.path.join(self.scratch.name, "report.xml")
        with open(path, "w", encoding="utf-8") as file:
            file.write(xml)
        printed = io.StringIO()
        old_argv = sys.argv
        sys.argv = ["check_skips.py", path, platform]
        try:
            with contextlib.redirect_stdout(printed), self.assertRaises(SystemExit) as done:
                self.module.main()
        finally:
            sys.argv = old_argv
        return done.exception.code, printed.getvalue()

    def test_cases(self):
        for name, (xml, platform, status, words) in CASES.items():
            with self.subTest(name):
                got_status, printed = self.run_check(xml, platform)
                self.assertEqual(got_status, status, printed)
                for word in words:
                    self.assertIn(word, printed)


if __name__ == "__main__":
    unittest.main()
