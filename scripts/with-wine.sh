#!/usr/bin/env bash
# Runs a command with Wine ready for Windows programs and without a screen:
#   bash scripts/with-wine.sh ctest --preset windows
#   bash scripts/with-wine.sh wine build/windows/app/vesk.exe --batch samples-copy
#   bash scripts/with-wine.sh --dpi 144 wine build/windows/app/vesk.exe   # at 150 %
# Starts a virtual X screen and a fresh Wine prefix (removed afterwards) unless
# WINEPREFIX names a prepared one, keeps the Wine server running for the whole command,
# and sets what Windows programs under Wine need here: no 2-second waits for a window
# manager, Japanese glyphs in the dialog's fonts whatever the Unix locale.
# --dpi N sets the screen's DPI (LogPixels; 96 is 100 %) in the prefix, which every
# program started afterwards takes. The command sees DISPLAY and WINEPREFIX; the exit
# status is the command's.
set -euo pipefail

dpi=
if [ "${1:-}" = "--dpi" ]; then
  dpi=${2:?with-wine: --dpi needs a number}
  shift 2
fi

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8

cleanup=()
finish() {
  local status=$?
  for ((i = ${#cleanup[@]} - 1; i >= 0; i--)); do eval "${cleanup[i]}" || true; done
  exit "$status"
}
trap finish EXIT

# A screen of our own, large enough for the dialog at 200 %: -displayfd picks a free
# display number.
scratch=$(mktemp -d)
cleanup+=("rm -rf '$scratch'")
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb_pid=$!
cleanup+=("kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null")
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
[ -s "$scratch/display" ] || { echo "with-wine: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$scratch/display")"

fresh=0
if [ -z "${WINEPREFIX:-}" ] || [ ! -f "$WINEPREFIX/system.reg" ]; then
  # Never the default ~/.wine: a prefix is about 700 MB.
  export WINEPREFIX="$scratch/prefix"
  fresh=1
fi

# The server first: otherwise Wine's background processes inherit the command's output
# pipe (CTest waits for them), and every start pays for a new server.
mkdir -p "$WINEPREFIX"
wineserver -p 300
cleanup+=("wineserver -k 2>/dev/null")
if [ "$fresh" -eq 1 ]; then
  wineboot --init </dev/null >/dev/null 2>&1
  # Debian's Wine looks for its own fonts (Tahoma, Marlett for the caption buttons) in
  # the wrong folder; a prefix also loads whatever lies in C:\windows\Fonts.
  if [ -d /usr/share/wine/fonts ]; then
    ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  # Registry file in UTF-16, as regedit reads the Japanese face name correctly only so.
  python3 - "$scratch/setup.reg" <<'PY'
import struct
import sys

link = "ipag.ttf,IPAGothic"


def logfont():
    """Tahoma 8 pt with DEFAULT_CHARSET: Wine's own ANSI_CHARSET skips the font link, and
    so does bold (IPAGothic has no bold face), so captions are not bold here."""
    face = "Tahoma".encode("utf-16-le").ljust(64, b"\0")
    raw = struct.pack("<5l8B", -11, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0) + face
    return ",".join(f"{b:02x}" for b in raw)


multi_sz = ",".join(f"{b:02x}" for b in (link + "\0\0").encode("utf-16-le"))
lines = [
    "Windows Registry Editor Version 5.00",
    "",
    # Without a window manager Wine waits 2 s on every window that is hidden or closed.
    r"[HKEY_CURRENT_USER\Software\Wine\X11 Driver]",
    '"Managed"="N"',
    "",
    # Kana and kanji in the dialog's fonts come from IPAGothic.
    r"[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]",
    *(f'"{face}"=hex(7):{multi_sz}' for face in ("Tahoma", "MS Shell Dlg", "Microsoft Sans Serif")),
    "",
    # Captions, menus and message boxes.
    r"[HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics]",
    *(f'"{name}"=hex:{logfont()}' for name in ("CaptionFont", "SmCaptionFont", "MenuFont",
                                                  "StatusFont", "MessageFont", "IconFont")),
    "",
    # The fixed-pitch Japanese face of one label.
    r"[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]",
    '"ＭＳ ゴシック"="IPAGothic"',
    '"MS Gothic"="IPAGothic"',
    '"MS UI Gothic"="IPAGothic"',
    "",
    # Edit controls draw through Uniscribe, which falls back by script, not by font link:
    # kana and kanji.
    r"[HKEY_CURRENT_USER\Software\Wine\Uniscribe\Fallback]",
    *(f'"{tag:x}"="IPAGothic"' for tag in (0x616E616B, 0x696E6168)),
    "",
]
with open(sys.argv[1], "w", encoding="utf-16", newline="\r\n") as f:
    f.write("\n".join(lines))
PY
  wine regedit /S "$scratch/setup.reg" </dev/null >/dev/null 2>&1
fi
if [ -n "$dpi" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    </dev/null >/dev/null 2>&1
fi
wine cmd /c exit </dev/null >/dev/null 2>&1  # warm-up: the first start loads the most

# A Windows process for the whole session, reading a pipe that stays open until the end:
# without it Wine's desktop process (explorer.exe) ends when idle, and the next window
# program starts it again with its own output streams, so CTest waits about 20 s for
# that test's output to close.
mkfifo "$scratch/hold"
wine cmd /k <"$scratch/hold" >/dev/null 2>&1 &
exec 4>"$scratch/hold"
cleanup+=("exec 4>&-")
# The desktop process may have ended while Wine was idle above (a loaded machine is slow
# enough): the first window program of the command would then start it again with the
# command's output streams, and CTest's discovery of a window test program would wait
# for them to close until it times out. A window program here starts it with none.
wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1

"$@"
