#!/usr/bin/env python3
"""Checks the zip for Jw_cad users as the package target left it in BUILD_DIR.

    python3 tests/packaging/check_zip.py BUILD_DIR

The one zip there is vesk-VERSION-windows.zip, VERSION being the project's version from
CMakeLists.txt with "-dirty" exactly when the tree has local changes; SHA256SUMS holds
its sum. The zip holds the seven files in one folder "vesk", in a fixed order, each with
the last commit's time, the same permissions and no extra fields. The texts are the
tree's with this version and the commit's date put in: the version ends the first line
of every batch file (Jw_cad shows that line as the file's memo) and stands in the
read-me's header. vesk.exe carries the version in its version information, the
commit's time as its link time stamp and neither the source nor the build folder. Prints each problem and exits
1 when there was one.
"""
import datetime
import hashlib
import pathlib
import re
import subprocess
import sys
import zipfile

SOURCE = pathlib.Path(__file__).resolve().parents[2]
BATCH_FILES = ["vesk.bat", "vesk-repeat.bat", "vesk-chain.bat", "vesk-chain-repeat.bat"]
TEXTS = BATCH_FILES + ["readme-ja.txt"]
ENTRIES = ["vesk/vesk.exe"] + ["vesk/" + text for text in TEXTS] + ["vesk/LICENSE.txt"]
problems = []


def expect(ok, what):
    if not ok:
        problems.append(what)


def git(*args):
    return subprocess.run(["git", "-C", str(SOURCE), *args], check=True, capture_output=True,
                          text=True).stdout


def project_version():
    text = (SOURCE / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(vesk VERSION ([0-9.]+)", text).group(1)


def dos_time(epoch):
    # A zip entry holds even seconds; zip rounds an odd second up.
    when = datetime.datetime.fromtimestamp((epoch + 1) // 2 * 2, datetime.timezone.utc)
    return (when.year, when.month, when.day, when.hour, when.minute, when.second)


def version_in_exe(exe, version, epoch):
    # VS_VERSIONINFO strings are UTF-16: the key, NUL, padding to four bytes, the value.
    for key in ("FileVersion", "ProductVersion"):
        found = re.findall(re.escape(key.encode("utf-16-le")) + rb"\x00\x00(?:\x00\x00)?"
                           rb"((?:[^\x00]\x00)+)\x00\x00", exe)
        expect(found and all(v.decode("utf-16-le") == version for v in found),
               "vesk.exe: %s is %r, not %s" % (key, [v.decode("utf-16-le") for v in found],
                                               version))
    pe = int.from_bytes(exe[0x3C:0x40], "little")
    expect(exe[pe:pe + 4] == b"PE\x00\x00", "vesk.exe is no PE program")
    stamp = int.from_bytes(exe[pe + 8:pe + 12], "little")
    expect(stamp == epoch, "vesk.exe: link time stamp %d, not the commit's %d" % (stamp, epoch))


def main(build_dir):
    dirty = git("status", "--porcelain") != ""
    version = project_version() + ("-dirty" if dirty else "")
    epoch = int(git("log", "-1", "--format=%ct"))
    date = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc).strftime("%Y-%m-%d")
    zips = sorted(build_dir.glob("vesk-*-windows.zip"))
    name = "vesk-%s-windows.zip" % version
    if [z.name for z in zips] != [name]:
        return problems.append("%s holds %s, not only %s" % (build_dir, [z.name for z in zips],
                                                             name))
    data = (build_dir / name).read_bytes()
    sums = (build_dir / "SHA256SUMS").read_text(encoding="ascii")
    expect(sums == "%s  %s\n" % (hashlib.sha256(data).hexdigest(), name),
           "SHA256SUMS does not give the zip's sum: %r" % sums)

    with zipfile.ZipFile(build_dir / name) as archive:
        infos = archive.infolist()
        expect([i.filename for i in infos] == ENTRIES,
               "entries %s, not %s" % ([i.filename for i in infos], ENTRIES))
        for info in infos:
            expect(info.date_time == dos_time(epoch), "%s: time %s, not the commit's %s"
                   % (info.filename, info.date_time, dos_time(epoch)))
            expect(info.external_attr >> 16 == 0o100644, "%s: mode %o" % (info.filename,
                                                                          info.external_attr >> 16))
            expect(info.extra == b"", "%s: extra fields %r" % (info.filename, info.extra))
        files = {i.filename: archive.read(i) for i in infos}

    for text in TEXTS:
        kept = (SOURCE / "packaging" / text).read_bytes()
        expect(b"@VESK_VERSION@" in kept, "packaging/%s does not take the version" % text)
        made = kept.replace(b"@VESK_VERSION@", version.encode()).replace(b"@VESK_DATE@",
                                                                          date.encode())
        expect(files.get("vesk/" + text) == made, "vesk/%s is not packaging/%s with version"
               " %s and date %s put in" % (text, text, version, date))
    for bat in BATCH_FILES:
        first = files.get("vesk/" + bat, b"").decode("cp932").split("\r\n")[0]
        expect(first.startswith("REM ") and first.endswith("(vesk %s)" % version),
               "%s: first line %r" % (bat, first))
    readme = files.get("vesk/readme-ja.txt", b"").decode("utf-8-sig").replace("\r\n", "\n")
    expect(re.search(r"^【バージョン】\s*%s$" % re.escape(version), readme, re.M),
           "readme-ja.txt: no header line 【バージョン】 %s" % version)
    licence = (SOURCE / "LICENSE").read_bytes().replace(b"\n", b"\r\n")
    expect(files.get("vesk/LICENSE.txt") == licence, "vesk/LICENSE.txt is not LICENSE with CR LF")

    exe = files.get("vesk/vesk.exe", b"")
    version_in_exe(exe, version, epoch)
    for folder in (SOURCE, build_dir.resolve()):
        expect(str(folder).encode() not in exe, "vesk.exe holds the folder %s" % folder)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(pathlib.Path(sys.argv[1]))
    for problem in problems:
        print("check_zip: " + problem, file=sys.stderr)
    sys.exit(1 if problems else 0)
