"""What File finds: FileExist and FolderExist, the files and folders that FileFind and FolderFind list for a
pattern, in a folder of Korean names, in a folder of more entries than a listing makes room for and under paths
longer than Windows' old limit, and the volumes."""

import os
from pathlib import Path

from harness import RUNNER, ok

WINDOWS = bool(RUNNER)
SEP = "\\" if WINDOWS else "/"  # what ends a folder that FolderFind answers
LONG_FOLDER, LONG_NAME = "d" * 200, "f" * 120 + ".txt"

FILES = ["a.txt", "한.txt", ".숨김", "b.dat", "하위/안.txt"]
FOLDERS = ["하위", "빈 폴더"]
# A link that leads nowhere is a file, and a link to a folder a folder.
LINKS = {} if WINDOWS else {"끊긴": "없음", "고리": "하위"}
BROKEN, LINKED = (["끊긴"], ["고리" + SEP]) if LINKS else ([], [])

# handler, pattern, what it finds under 목록/
FINDS = [
    ("FileFind", "*", [".숨김", "a.txt", "b.dat", "한.txt", *BROKEN]),
    ("FileFind", "*.txt", ["a.txt", "한.txt"]),
    ("FileFind", "?.txt", ["a.txt", "한.txt"]),
    ("FileFind", "a.txt", ["a.txt"]),
    ("FileFind", "*.none", []),
    ("FileFind", "하위", []),  # a folder is no file
    ("FileFind", "하위/*", ["하위/안.txt"]),
    ("FolderFind", "*", ["빈 폴더" + SEP, "하위" + SEP, *LINKED]),
    ("FolderFind", "하*", ["하위" + SEP]),
    ("FolderFind", "하위/*", []),  # neither "." nor ".."
    ("FolderFind", "a.txt", []),
]

# handler, path, answer
EXISTS = [
    ("FileExist", "목록/a.txt", 1),
    ("FileExist", "목록/하위", 1),
    ("FileExist", "목록/없음", 0),
    ("FileExist", "", 0),
    ("FolderExist", "목록/하위", 1),
    ("FolderExist", "목록/a.txt", 0),
    ("FolderExist", "목록/없음", 0),
    ("FolderExist", "목록/하위/", 0),  # a trailing separator finds nothing, as on Windows
    ("FolderExist", "", 0),
]


def listed(script):
    """Runs a script that prints "=" before each listing, and answers the listings, each sorted."""
    groups = []
    for line in ok('f = xtra("File").new()\n' + script):
        if line == "=":
            groups.append([])
        else:
            groups[-1].append(line)
    return [sorted(group) for group in groups]


def listing(handler, pattern):
    return f'put "="\nrepeat with p in f.{handler}("{pattern}")\n  put p\nend repeat\n'


def check_patterns():
    for name in FOLDERS:
        Path("목록", name).mkdir(parents=True)
    for name in FILES:
        Path("목록", name).write_text(name)
    for name, target in LINKS.items():
        os.symlink(target, f"목록/{name}")
    got = listed("".join(listing(handler, f"목록/{pattern}") for handler, pattern, _ in FINDS))
    for (handler, pattern, wanted), found in zip(FINDS, got, strict=True):
        assert found == sorted(f"목록/{name}" for name in wanted), (handler, pattern, found)
    lines = ok('f = xtra("File").new()\n' + "".join(f'put f.{handler}("{path}")\n' for handler, path, _ in EXISTS))
    assert lines == [str(answer) for *_, answer in EXISTS], list(zip(EXISTS, lines))


def check_many_and_long():
    """More entries than a listing makes room for, and paths longer than 259 characters, all listed whole."""
    names = [f"{i:05}.txt" for i in range(5000)]
    Path("많음", "폴더").mkdir(parents=True)
    for name in names:
        Path("많음", name).touch()
    long = Path(LONG_FOLDER, LONG_FOLDER)
    long.mkdir(parents=True)
    (long / LONG_NAME).touch()
    files, folders, longest, long_folders = listed(
        listing("FileFind", "많음/*") + listing("FolderFind", "많음/*") +
        listing("FileFind", f"{long}/*") + listing("FolderFind", f"{LONG_FOLDER}/*"))
    assert files == [f"많음/{name}" for name in names], (len(files), files[:3])
    assert folders == ["많음/폴더" + SEP]
    assert longest == [f"{LONG_FOLDER}/{LONG_FOLDER}/{LONG_NAME}"] and len(longest[0]) > 259, longest
    assert long_folders == [f"{LONG_FOLDER}/{LONG_FOLDER}{SEP}"]


def mount_points():
    """The mount points, as another reader takes them from the system's table."""
    points = []
    for line in Path("/proc/self/mounts").read_text().splitlines():
        point = line.split(" ")[1].encode().decode("unicode_escape").encode("latin-1").decode()
        if point not in points:
            points.append(point)
    return points


def check_volumes():
    lines = ok('f = xtra("File").new()\nput f.Volume = f.FindVolume()\nrepeat with v in f.Volume\n  put v\nend repeat\n')
    assert lines[0] == "1", lines
    if not WINDOWS:
        assert lines[1:] == mount_points(), lines


def test():
    check_patterns()
    check_many_and_long()
    check_volumes()
