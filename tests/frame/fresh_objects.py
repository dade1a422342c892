"""A new object of a class that makes nothing of its own holds nothing, whatever the host left in its bytes: quire
fills every instance with a pattern that is neither zero nor an address. Its `Pointer` answers 0, and releasing it
frees nothing."""

from harness import run

# The classes whose constructor leaves the wrapped object null.
CLASSES = ["ASCII85Encode", "Action", "Bookmark", "Field", "FileSpec", "FlateEncode", "MemoryFilter", "PDFColorSpace",
           "PDFImage2RGB", "PDFImage2RGBA", "SDFDoc", "Stamper", "StdFile"]


def test():
    # Each object is released before the next is made, so that a release that frees what it never had shows
    # right after its class's line.
    script = "\n".join(f'o = xtra("{name}").new()\nput "{name}" && o.Pointer\no = VOID' for name in CLASSES)
    outcome = run(script)
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == [f"{name} 0" for name in CLASSES], outcome
