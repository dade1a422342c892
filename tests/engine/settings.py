"""The library's settings: what each setter answers on good and bad paths, and that every PDFEngine object sees
the settings that any of them made."""

import glob
import re
import shutil
import struct
import subprocess
from pathlib import Path

from harness import run


def system_font():
    """A TrueType or OpenType file of this machine."""
    listed = subprocess.run(["fc-list", "--format", "%{file}\n"], capture_output=True, text=True, check=False)
    found = [line for line in listed.stdout.splitlines() if line.endswith((".ttf", ".otf"))] if listed.returncode == 0 else []
    found = found or glob.glob("/usr/share/fonts/**/*.[ot]tf", recursive=True)
    assert found, "no font file on this machine (fonts-dejavu-core has some)"
    return found[0]


def icc_header(space):
    """The header of an ICC profile of device colours of `space`, with no tags: enough to be taken for one."""
    header = bytearray(132)
    header[0:4] = struct.pack(">I", len(header))
    header[12:20] = b"mntr" + space
    header[20:24] = b"XYZ "
    header[36:40] = b"acsp"
    return bytes(header)


def fixtures():
    paths = {
        "folder": Path("resources").resolve(),
        "folder2": Path("données 資料").resolve(),  # read back exactly as set, whatever the script's characters
        "missing": Path("missing").resolve(),
        "font": Path("copy.ttf").resolve(),
        "notfont": Path("notes.ttf").resolve(),
        "rgb": Path("rgb.icc").resolve(),
        "cmyk": Path("cmyk.icc").resolve(),
    }
    paths["folder"].mkdir()
    paths["folder2"].mkdir()
    shutil.copy(system_font(), paths["font"])
    paths["notfont"].write_text("not a font, nor a profile\n" * 10)
    paths["rgb"].write_bytes(icc_header(b"RGB "))
    paths["cmyk"].write_bytes(icc_header(b"CMYK"))
    return paths


# A statement, what it prints (None: nothing), and the warning that it gives (None: none). `other` is a second
# PDFEngine object.
CASES = [
    ('put e.ResourcesPath', "", None),
    ('put e.SetResourcesPath("{missing}")', "0", None),
    ('put e.SetResourcesPath("{font}")', "0", None),  # a file is no folder
    ('put e.SetResourcesPath("{folder}")', "1", None),
    ('put other.ResourcesPath', "{folder}", None),
    ('other.ResourcesPath = "{missing}"', None, None),  # the assignment drops the answer, and nothing changes
    ('put e.ResourcesPath', "{folder}", None),
    ('other.ResourcesPath = "{folder2}"', None, None),
    ('put e.ResourcesPath', "{folder2}", None),
    ('put e.SetTempPath("{missing}")', "0", None),
    ('put other.SetTempPath("{folder}")', "1", None),
    ('e.TempPath = "{font}"', None, None),
    ('put e.AddFontSubst(e.e_Japan1, "{font}")', "1", None),
    ('put e.AddFontSubst(e.e_Korea1, "{missing}")', "0", None),
    ('put e.AddFontSubst("Helvetica", "{font}")', "1", None),
    ('put e.AddFontSubst("Helvetica", "{missing}")', "0", None),
    ('put e.AddFontSubst("Helvetica", "{notfont}")', "<Void>", "is no font"),
    ('put e.AddFontSubst(-1, "{font}")', "<Void>", "the font name is empty"),  # -1 chooses the name form
    ('put e.AddFontSubst("{font}")', "0", None),  # the name form, with no font file: the path is argument 2
    ('put e.AddFontSubst(6, "{font}")', "<Void>", "there is no CJK ordering 6"),
    ('e.SetDefaultDeviceRGBProfile("{rgb}")', None, None),
    ('other.DefaultDeviceCMYKProfile = "{cmyk}"', None, None),
    ('e.SetDefaultDeviceCMYKProfile("{rgb}")', None, "is a profile of RGB colours, not of CMYK"),
    ('e.DefaultDeviceRGBProfile = "{missing}"', None, "no profile can be read"),
    ('e.SetDefaultDeviceRGBProfile("{notfont}")', None, "is no ICC profile"),
    ('e.SetDefaultDeviceRGBProfile("{folder}")', None, "no profile can be read"),
    ('e.SetDefaultDeviceRGBProfile("")', None, None),  # the engine's own again
    ('e.SetColorManagement(3)', None, "there is no colour management system 3"),
    ('e.ColorManagement = e.e_no_cms', None, None),
    ('e.SetColorManagement()', None, None),
    ('e.SetDefaultDiskCachingEnabled("yes")', None, None),
    ('put e.Version', "1.0000", None),
]


def check_setters(paths):
    prelude = ['e = xtra("PDFEngine").new()', 'other = xtra("PDFEngine").new()']
    lines = prelude + [statement.format(**paths) for statement, _, _ in CASES]
    outcome = run("\n".join(lines))
    assert outcome.code == 0, outcome
    printed = outcome.out.splitlines()
    wanted = [out.format(**paths) for _, out, _ in CASES if out is not None]
    assert printed == wanted, (printed, wanted)
    warnings = dict(re.findall(r"^<stdin>:(\d+): warning: (.*)$", outcome.err, re.M))
    for line, (statement, _, warning) in enumerate(CASES, len(prelude) + 1):
        got = warnings.pop(str(line), None)
        assert (got is None) == (warning is None) and (warning is None or warning in got), (statement, got)
    assert not warnings and outcome.err.count("\n") == len([c for c in CASES if c[2]]), outcome.err


def test():
    check_setters(fixtures())
