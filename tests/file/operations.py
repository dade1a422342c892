"""What File changes: copies, renames and deletions of files, new and removed folders, the current folder of the
process, and the parts of a path, with what each answers when it cannot."""

import os
from pathlib import Path

from harness import RUNNER, ok

WINDOWS = bool(RUNNER)
SOURCE = b"the source's bytes"
TARGET = b"an older target, longer than the source"

# a call, its answer, then each file that must hold these bytes afterwards (None: must not exist)
COPIES = [
    ('FileCopy("원본.txt", "대상.txt")', 1, {"대상.txt": SOURCE}),  # replaces
    ('FileCopy("원본.txt", "사본.txt")', 1, {"사본.txt": SOURCE}),
    ('FileCopy("원본.txt", "원본.txt")', 0, {"원본.txt": SOURCE}),  # onto itself: left whole
    ('FileCopy("원본.txt", "./원본.txt")', 0, {"원본.txt": SOURCE}),  # the same by another name
    ('FileCopy("없음.txt", "새.txt")', 0, {"새.txt": None}),
    ('FileCopy("폴더", "새.txt")', 0, {"새.txt": None}),
    ('FileCopy("원본.txt", "없는 폴더/새.txt")', 0, {}),
    ('FileCopy("원본.txt", "폴더")', 0, {}),
]
if not WINDOWS:
    COPIES += [
        ('FileCopy("원본.txt", "다른 이름.txt")', 0, {"원본.txt": SOURCE}),  # a hard link: the same file again
        ('FileCopy("원본.txt", "/dev/full")', 0, {}),
    ]

# a call and its answer, in turn
CHANGES = [
    ('Rename("갑.txt", "을.txt")', 1),
    ('Rename("갑.txt", "병.txt")', 0),
    ('Rename("을.txt", "남은.txt")', 0 if WINDOWS else 1),  # onto a file that exists
    ('Rename("폴더", "옮긴 폴더")', 1),
    ('FileDelete("지울.txt")', 1),
    ('FileDelete("지울.txt")', 0),
    ('FileDelete("옮긴 폴더")', 0),
    ('FolderMake("새 폴더")', 1),
    ('FolderMake("새 폴더")', 0),
    ('FolderMake("없는 폴더/안")', 0),
    ('FolderDelete("옮긴 폴더")', 0),  # not empty
    ('FolderDelete("새 폴더")', 1),
    ('FolderDelete("새 폴더")', 0),
    ('FolderDelete("옮긴 폴더/안.txt")', 0),
]
# what is there afterwards, and what each file holds
AFTER = {"갑.txt": None, "을.txt": "갑" if WINDOWS else None, "병.txt": None, "남은.txt": "남은" if WINDOWS else "갑",
         "폴더": None, "옮긴 폴더/안.txt": "안", "지울.txt": None, "새 폴더": None, "없는 폴더": None}

LONG = "x" * 300 + "/" + "y" * 300
# a path, and its parts (drive, dir, fname, ext) here and under Windows where they differ
SPLITS = [
    ("", ("", "", "", "")),
    ("dir/sub/name.tar.gz", ("", "dir/sub/", "name.tar", ".gz")),
    ("dir.d/name", ("", "dir.d/", "name", "")),
    ("name.", ("", "", "name", ".")),
    ("dir/.profile", ("", "dir/", ".profile", ""), ("", "dir/", "", ".profile")),
    ("C:\\dir\\file.txt", ("", "", "C:\\dir\\file", ".txt"), ("C:", "\\dir\\", "file", ".txt")),
    (LONG + ".ext", ("", LONG[:301], LONG[301:], ".ext")),
]


def calls(cases):
    return 'f = xtra("File").new()\n' + "".join(f"put f.{call}\n" for call, *_ in cases)


def check_copies():
    Path("원본.txt").write_bytes(SOURCE)
    os.utime("원본.txt", (1_000_000_000, 1_000_000_000))
    Path("대상.txt").write_bytes(TARGET)
    Path("폴더").mkdir()
    if not WINDOWS:
        os.link("원본.txt", "다른 이름.txt")
    lines = ok(calls(COPIES))
    for (call, answer, files), line in zip(COPIES, lines, strict=True):
        assert line == str(answer), (call, line)
        for name, data in files.items():
            assert (Path(name).read_bytes() if Path(name).exists() else None) == data, (call, name)
    assert os.stat("대상.txt").st_mtime == 1_000_000_000  # a copy keeps the time of the last change


def check_changes():
    for name in "갑.txt", "남은.txt", "지울.txt", "폴더/안.txt":
        Path(name).parent.mkdir(exist_ok=True)
        Path(name).write_text(name.removesuffix(".txt").removeprefix("폴더/"))
    lines = ok(calls(CHANGES))
    assert lines == [str(answer) for _, answer in CHANGES], list(zip(CHANGES, lines))
    after = {path: Path(path).read_text() if Path(path).exists() else None for path in AFTER}
    assert after == AFTER, after


def check_current_folder():
    """The current folder is the process's: another object finds relative paths from it too."""
    Path("하위").mkdir()
    Path("하위/안.txt").touch()
    lines = ok('f = xtra("File").new()\ng = xtra("File").new()\nput f.FolderChange("하위")\n'
               'put g.FileExist("안.txt") && f.FolderChange("없음") && g.FileExist("안.txt")\n'
               'put g.FolderChange("..") && f.FileExist("하위/안.txt")\n')
    assert lines == ["1", "1 0 1", "1 1"], lines


def check_splits():
    script = 'f = xtra("File").new()\n' + "".join(
        f'p = f._splitpath("{path}")\nput p\nput p[#drive] & p[#dir] & p[#fname] & p[#ext]\n'
        for path, *_ in SPLITS)
    lines = ok(script)
    for i, (path, *parts) in enumerate(SPLITS):
        drive, folder, name, ext = parts[-1] if WINDOWS else parts[0]
        listed, joined = lines[2 * i:2 * i + 2]
        assert listed == f'[#drive: "{drive}", #dir: "{folder}", #fname: "{name}", #ext: "{ext}"]', (path, listed)
        assert joined == path


def test():
    for check in check_copies, check_changes, check_current_folder, check_splits:
        Path(check.__name__).mkdir()  # each its own fixtures
        os.chdir(check.__name__)
        check()
        os.chdir("..")
