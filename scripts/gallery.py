#!/usr/bin/env python3
"""Builds the picture gallery: one batch run of vesk per case, drawn with jwc2svg.

    python3 scripts/gallery.py --vesk BIN --jwc2svg BIN --out DIR [--png DIR]

Every case starts from the same small drawing (BASE_LINES and BASE_LABEL: a window
elevation at 1/20) and the dialog's defaults (DEFAULTS); a case (CASES) changes a few
settings and maybe the four indicated points. A chain case (CHAIN_CASES) runs
`vesk --batch --chain` on point 1 and the heights it measures, with the chain's own
settings (CHAIN_DEFAULTS) as well. DIR receives <case>.svg for every case and
README.md, the index. With --png, PNG copies of the pictures go to that other
folder, for looking at them; they never belong in the repository. scripts/gallery.sh
is the usual way in.
"""

import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field

SCALE = 20  # 1/20: marks and value text of a few paper millimetres stay readable

# The dialog as a first run leaves it, with the text type (which has no default)
# set to the drawing's current one. Keys are the lines of dorn.dat, in file order.
DEFAULTS = {
    "Fmx": "50",
    "Fmy": "50",
    "ComboBox1": "0",
    "ComboBox2": "0",
    "ComboBox3": "0",
    "ComboBox4": "3",
    "ComboBox5": "2",
    "Edit1": "1",
    "Edit2": "",
    "Edit3": "",
    "Edit4": "0.5",
    "Edit5": "2",
    "Edit6": "2",
    "Edit7": "3",
    "Edit8": "15",
    "Edit9": "2",
    "RadioGroup1": "0",
    "RadioGroup2": "0",
    "CheckBox1": "0",
    "CheckBox2": "0",
    "CheckBox3": "0",
    "CheckBox4": "0",
}

# Lines 23 to 31 of dorn.dat (the drawing, written for the reader's interest and never
# read back) and 32 (the preview pane), which stand before the chain's own lines.
UNREAD_LINES = ["0", "1", "0", "0", "0", "0", "0", "0", "0", "1"]

# The chain's settings, lines 33 and 34 of dorn.dat: the dialog's defaults.
CHAIN_DEFAULTS = {
    "CheckBoxOverall": "0",
    "EditOverall": "8",
}

MARKS = ["線矢印", "△", "□", "Ｏ", "○", "■", "▲", "●", "～", "＞", "／", "△"]
PRECISIONS = ["1", "0.1", "0.01", "0.001", "0.0001", "0.00001", "0.000001", "0.0000001",
              "0.00000001"]
ROUNDINGS = ["切り捨て", "切り上げ", "四捨五入"]

# How the README names a setting: the dialog's own caption and a short English gloss,
# and how a stored value reads.
LABELS = {
    "ComboBox1": ("始点", "start mark", lambda v: f"{MARKS[int(v)]} ({v})"),
    "ComboBox2": ("終点", "end mark", lambda v: f"{MARKS[int(v)]} ({v})"),
    "ComboBox3": ("寸法値の文字種", "text type", lambda v: v),
    "ComboBox4": ("寸法値の精度", "precision", lambda v: PRECISIONS[int(v)]),
    "ComboBox5": ("寸法値の丸め", "rounding", lambda v: ROUNDINGS[int(v)]),
    "Edit1": ("端点倍率", "marker scale", lambda v: v),
    "Edit2": ("接頭文字", "prefix", lambda v: f"«{v}»"),
    "Edit3": ("接尾文字", "suffix", lambda v: f"«{v}»"),
    "Edit5": ("計測点と寸法補助線の距離", "gap", lambda v: f"{v} mm"),
    "Edit6": ("寸法補助線のはみ出し距離", "extension overshoot", lambda v: f"{v} mm"),
    "Edit7": ("長さ", "arrow length", lambda v: f"{v} mm"),
    "Edit8": ("角度", "arrow angle", lambda v: f"{v}°"),
    "Edit9": ("逆矢印の寸法はみだし距離", "reversed-end overshoot", lambda v: f"{v} mm"),
    "RadioGroup1": ("小数点以下の０表示", "trailing zeros", lambda v: ["無", "有"][int(v)]),
    "RadioGroup2": ("寸法値の単位", "unit", lambda v: ["mm", "ｍ"][int(v)]),
    "CheckBox1": ("３桁毎カンマ付加", "grouping commas", lambda v: "on"),
    "CheckBox2": ("単位の付加", "unit suffix", lambda v: "on"),
    "CheckBox3": ("寸法値を全角化", "full-width digits", lambda v: "on"),
    "CheckBox4": ("寸法図形化", "dimension entity", lambda v: "on"),
    "CheckBoxOverall": ("全体寸法", "overall dimension", lambda v: "on"),
    "EditOverall": ("連続寸法線からの距離", "overall distance", lambda v: f"{v} mm"),
}

# The drawing Jw_cad hands over: a wall with a window opening 1000 wide and 1100 high
# over a 100 thick sill board, in drawing millimetres.
BASE_LINES = [
    (100, 500, 1500, 500), (1500, 500, 1500, 2350), (1500, 2350, 100, 2350),
    (100, 2350, 100, 500),
    (300, 900, 1300, 900), (1300, 900, 1300, 2000), (1300, 2000, 300, 2000),
    (300, 2000, 300, 900),
    (350, 950, 1250, 950), (1250, 950, 1250, 1950), (1250, 1950, 350, 1950),
    (350, 1950, 350, 950), (800, 950, 800, 1950),
    (260, 800, 1340, 800), (1340, 800, 1340, 900), (260, 800, 260, 900),
]
BASE_LABEL = (330, 620, "引違い窓　W1000")

# Start, end, a point of the dimension line, the level of the value. Point 4 stands
# off the dimension line, since only its level counts, and so does not hide the value.
POINTS = [(1300, 900), (1300, 2000), (1750, 1150), (1450, 1450)]


@dataclass
class Case:
    name: str
    english: str
    japanese: str
    settings: dict = field(default_factory=dict)
    points: list = field(default_factory=lambda: list(POINTS))
    axis: float = 0.0
    chain: bool = False


MARK_NAMES = [
    ("line-arrow", "Line arrows", "線矢印"),
    ("triangle", "Open triangles △", "白三角 △"),
    ("square", "Squares □", "四角 □"),
    ("letter-o", "Letter O Ｏ", "Ｏ印"),
    ("circle", "Circles ○", "丸 ○"),
    ("filled-square", "Filled squares ■", "黒四角 ■"),
    ("filled-triangle", "Filled triangles ▲", "黒三角 ▲"),
    ("dot", "Dots ●", "黒丸 ●"),
    ("tilde", "Tildes ～", "波 ～"),
    ("chevron", "Chevrons ＞", "山形 ＞"),
    ("slash", "Slashes ／", "斜線 ／"),
    ("triangle-11", "Triangles △, the second item", "三角 △（二つ目の項目）"),
]


def mark_cases():
    return [
        Case(f"mark-{item:02d}-{slug}", f"End marks {item}: {english}", f"端点 {japanese}",
             {"ComboBox1": str(item), "ComboBox2": str(item)})
        for item, (slug, english, japanese) in enumerate(MARK_NAMES)
    ]


def at_level(y):
    return [POINTS[0], POINTS[1], POINTS[2], (1450, y)]


CASES = mark_cases() + [
    Case("place-inside", "Value inside, centred at point 4's level",
         "寸法値が寸法線の内側（点4の高さ）", points=at_level(1800)),
    Case("place-beyond-start", "Value beyond the start", "寸法値が始点の外側",
         points=at_level(550)),
    Case("place-beyond-end", "Value beyond the end", "寸法値が終点の外側",
         points=at_level(2300)),
    Case("reversed-short", "Reversed ends on a short dimension, with overshoot",
         "逆矢印と寸法線のはみ出し（短い寸法）",
         points=[(1340, 800), (1340, 900), (1750, 650), (1450, 850)]),
    Case("dimension-entity", "Dimension entity instead of plain lines", "寸法図形化",
         {"CheckBox4": "1"}),
    Case("axis-30", "Axis angle 30°", "軸角 30°", axis=30.0),
    Case("full-width-grouped", "Full-width digits, grouping comma and unit",
         "全角・３桁毎カンマ・単位付き",
         {"CheckBox1": "1", "CheckBox2": "1", "CheckBox3": "1"}),
    Case("metres-prefix", "Metres with trailing zeros and a prefix",
         "ｍ単位・０表示・接頭文字",
         {"ComboBox4": "2", "RadioGroup1": "1", "RadioGroup2": "1", "CheckBox2": "1",
          "Edit2": "H="}),
    Case("mixed-marks", "Mixed marks: line arrow and dot", "始点 線矢印・終点 ●",
         {"ComboBox2": "7"}),
    Case("left-side", "Dimension line on the left", "左側の寸法線",
         points=[(300, 900), (300, 2000), (-450, 1150), (-250, 1450)]),
]


# Point 1 of a chain: right of the wall, clear of the values, where only its position
# across counts.
CHAIN_LINE = (1750, 1750)

# The heights of the drawing, each on the edge it belongs to.
WALL_FOOT = (1500, 500)
SILL_FOOT = (1340, 800)
SILL_TOP = (1340, 900)
FRAME_FOOT = (1250, 950)
FRAME_TOP = (1250, 1950)
OPENING_TOP = (1300, 2000)
WALL_TOP = (1500, 2350)

# Every span long enough for its value.
FITTING = [CHAIN_LINE, WALL_FOOT, SILL_FOOT, OPENING_TOP, WALL_TOP]
# The sill and the frame add spans of 100, whose arrows turn out, and of 50, too short
# for a value 3 mm high (60 at 1/20).
SHORT_SPANS = [CHAIN_LINE, WALL_FOOT, SILL_FOOT, SILL_TOP, FRAME_FOOT, FRAME_TOP, OPENING_TOP,
               WALL_TOP]

CHAIN_CASES = [
    Case("chain-fitting", "Chain whose spans all fit their values",
         "連続寸法（寸法値がすべて区間内）", points=FITTING, chain=True),
    Case("chain-short-spans", "Chain with short spans, their values beside the line",
         "連続寸法（短い区間の寸法値は寸法線の横）", points=SHORT_SPANS, chain=True),
    Case("chain-overall", "Chain with the overall dimension", "連続寸法と全体寸法",
         {"CheckBoxOverall": "1"}, points=FITTING, chain=True),
    Case("chain-axis-30", "Chain at an axis angle of 30°", "連続寸法（軸角 30°）",
         {"CheckBoxOverall": "1"}, points=FITTING, axis=30.0, chain=True),
    Case("chain-dots", "Chain with dots ● at the ends", "連続寸法（端点 ●）",
         {"ComboBox1": "7", "ComboBox2": "7"}, points=FITTING, chain=True),
]


def number(v):
    """Writes v with at most six decimals and no trailing zeros: 12.50000 gives «12.5»."""
    text = f"{round(v, 6):.6f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def rotated(x, y, axis):
    if axis == 0:
        return x, y
    a = math.radians(axis)
    return x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)


def exchange_lines(case):
    """The file Jw_cad writes for this case: settings, points, then the drawing."""
    lines = ["hq", r"file=C:\jww\窓姿図.jww", f"hk {number(case.axis)}",
             "hs " + " ".join([str(SCALE)] * 16), "hzs 420 297",
             "hcw 2 2.5 3 4 5 6 7 8 9 6", "hch 2 2.5 3 4 5 6 7 8 9 3",
             "hcd 0 0 0.5 0.5 0.5 1 1 1 1 1", "hcc 1 1 2 2 3 3 4 4 5 2", "hn 0 0 0 0"]
    for no, (x, y) in enumerate(case.points, start=1):
        x, y = rotated(x, y, case.axis)
        lines.append(f"hp{no} {number(x)} {number(y)}")
    lines += ["lg0", "ly2", "lc2", "lt1", "lw1", "cn3", 'cn"$ＭＳ ゴシック', "#", "ly1", "lc3"]
    for x1, y1, x2, y2 in BASE_LINES:
        x1, y1 = rotated(x1, y1, case.axis)
        x2, y2 = rotated(x2, y2, case.axis)
        lines.append(f" {number(x1)} {number(y1)} {number(x2)} {number(y2)}")
    x, y, text = BASE_LABEL
    x, y = rotated(x, y, case.axis)
    dx, dy = rotated(1, 0, case.axis)
    lines += ["lc1", "cn3", f'ch {number(x)} {number(y)} {number(dx)} {number(dy)} "{text}']
    return lines


def defaults_of(case):
    return {**DEFAULTS, **CHAIN_DEFAULTS} if case.chain else DEFAULTS


def settings_of(case):
    defaults = defaults_of(case)
    unknown = set(case.settings) - set(defaults)
    if unknown:
        raise SystemExit(f"gallery: case {case.name}: unknown settings {sorted(unknown)}")
    return {**defaults, **case.settings}


def write_inputs(case, folder):
    # Jw_cad writes code page 932 with CR LF; the settings file is UTF-8 with a mark.
    # base.txt keeps Jw_cad's file for the picture, since the tool overwrites it.
    text = "".join(line + "\r\n" for line in exchange_lines(case)).encode("cp932")
    for name in ("JWC_TEMP.TXT", "base.txt"):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(text)
    values = list(settings_of(case).values())
    if case.chain:
        values[len(DEFAULTS):len(DEFAULTS)] = UNREAD_LINES
    dat = "".join(value + "\r\n" for value in values)
    with open(os.path.join(folder, "dorn.dat"), "wb") as f:
        f.write(b"\xef\xbb\xbf" + dat.encode("utf-8"))


def decoded(path):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        text = data[3:].decode("utf-8")
    else:
        text = data.decode("cp932")
    return text.replace("\r\n", "\n").rstrip("\n").split("\n")


def run(argv):
    done = subprocess.run(argv, capture_output=True)
    if done.returncode != 0:
        sys.stderr.write(done.stderr.decode("utf-8", "replace"))
        raise SystemExit(f"gallery: {os.path.basename(argv[0])} failed "
                         f"(exit status {done.returncode})")
    return done


def draw(case, tools, out, png_dir):
    """Runs the tool on the case and draws the result; gives the tool's output lines."""
    with tempfile.TemporaryDirectory(prefix="vesk-gallery-") as folder:
        write_inputs(case, folder)
        run([tools.vesk, "--batch"] + (["--chain"] if case.chain else []) + [folder])
        written = os.path.join(folder, "JWC_TEMP.TXT")
        base = os.path.join(folder, "base.txt")
        svg = os.path.join(out, case.name + ".svg")
        if png_dir:
            picture = os.path.join(folder, case.name + ".svg")
            run([tools.jwc2svg, "--base", base, "--png", written, picture])
            shutil.copyfile(picture, svg)
            shutil.copyfile(picture[:-4] + ".png", os.path.join(png_dir, case.name + ".png"))
        else:
            run([tools.jwc2svg, "--base", base, written, svg])
        return decoded(written)


def points_text(points):
    return ", ".join(f"{no} ({number(x)}, {number(y)})"
                     for no, (x, y) in enumerate(points, start=1))


def settings_text(case):
    parts = []
    if case.axis:
        parts.append(f"axis angle (軸角, «hk») {number(case.axis)}°")
    for key, value in case.settings.items():
        if value == defaults_of(case)[key]:
            continue
        japanese, english, shown = LABELS[key]
        parts.append(f"{english} ({japanese}): {shown(value)}")
    if case.points != POINTS:
        parts.append(f"indicated points {points_text(case.points)}")
    return "; ".join(parts) if parts else "the defaults"


README_HEAD = """\
# Gallery

What vesk draws for each setting, on one small drawing: a window elevation at 1/20
(a wall, a window opening 1000 wide and 1100 high, a sill board), drawn by
tools/jwc2svg. The faint lines illustrate the drawing around the dimension: they are
part of the example exchange file only, since the batch files ask for no selection
(`REM #h0`) and Jw_cad then hands over its settings and the points but no drawing.
The red crosses 1 to 4 are the indicated points (1 the start, 2 the end, 3 a point of
the dimension line, 4 the level of the value); the dark lines are what the tool writes
back. Under each picture: the settings that differ from the dialog's defaults, and the
lines the tool wrote.

Every case chooses the text type item 0, the drawing's current type (No3: 3 × 3 mm,
spacing 0.5). The defaults: line arrows 3 mm at 15° at both ends, marker scale 1,
precision 0.001 rounded half up, no trailing zeros, unit mm, gap and overshoots 2 mm;
the points {points}.

Everything in this folder is generated; to regenerate it after a change, run
`bash scripts/gallery.sh` (`bash scripts/gallery.sh --check` tells whether it is
current).
"""


CHAIN_HEAD = """\
## Chains of heights (連続寸法)

The same drawing, run by `vesk --batch --chain`: what `vesk-chain.bat` draws when its
dialog is confirmed with these settings. Point 1 places the dimension line (only its
position across the measured direction counts); points 2 and up are the heights
measured, numbered in the order they were given. Each span between two neighbouring
heights is the single dimension above, its value at the span's middle; a value too tall
for its span stands beside the line instead. The chain's own settings keep their
defaults unless a case says otherwise: no overall dimension (全体寸法), its distance
from the chain's line 8 mm.
"""


def readme_section(case, output):
    heading = "###" if case.chain else "##"
    lines = [f"{heading} {case.english} ({case.japanese})", "",
             f"![{case.english}]({case.name}.svg)", "",
             f"Settings: {settings_text(case)}.", "",
             f"<details><summary>Output: {len(output)} lines</summary>", "", "```text"]
    lines += output
    lines += ["```", "", "</details>", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vesk", required=True)
    parser.add_argument("--jwc2svg", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--png")
    tools = parser.parse_args()
    os.makedirs(tools.out, exist_ok=True)
    if tools.png:
        os.makedirs(tools.png, exist_ok=True)
    sections = [README_HEAD.format(points=points_text(POINTS))]
    for case in CASES:
        sections.append(readme_section(case, draw(case, tools, tools.out, tools.png)))
    sections.append(CHAIN_HEAD)
    for case in CHAIN_CASES:
        sections.append(readme_section(case, draw(case, tools, tools.out, tools.png)))
    with open(os.path.join(tools.out, "README.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(sections))


if __name__ == "__main__":
    main()
