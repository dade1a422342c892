"""Who owns a filter, and what the others see when it goes; the faults that a writer refuses."""

from pathlib import Path

from harness import ok, run


def check_owner_gone():
    """Views, readers and writers of a filter that has gone answer VOID, whoever let it go."""
    Path("in.txt").write_bytes(b"xyz")
    lines = ok("""
    f = xtra("StdFile").new().New("in.txt")
    r = f.FilterReader
    e = xtra("FlateEncode").new().New(f)
    view = e.AttachedFilter
    put r.Get() && view.Name
    e = VOID
    put voidP(r.Get()) && voidP(view.Name) && voidP(f.Size)
    m = xtra("MemoryFilter").new().New()
    w = m.FilterWriter
    m.Destroy()
    put voidP(w.WriteString("late")) && voidP(m.Size)
    """, quiet=True)
    assert lines == ["120 StdFile", "1 1 1", "1 1"], lines


def check_moves():
    """The owner flag moves to a Filter object, to a chain, and back with `ReleaseAttachedFilter`."""
    lines = ok("""
    a = xtra("MemoryFilter").new().New()
    b = xtra("MemoryFilter").new().New()
    a.AttachFilter(b)
    mine = a.ReleaseAttachedFilter()
    a = VOID
    b = VOID
    put mine.Name
    m = xtra("MemoryFilter").new().New()
    owner = m.Filter
    reader = m.FilterReader
    m = VOID
    put owner.Name && reader.Tell
    owner.Destroy()
    put voidP(reader.Tell)
    owner.Destroy()
    """, quiet=True)
    assert lines == ["MemoryFilter", "MemoryFilter 0", "1"], lines


def check_refusals():
    """Attachments that would make a circle fail with their reasons and change nothing; an encoder that cannot
    be made leaves its input with its owner."""
    done = run("""
    a = xtra("MemoryFilter").new().New()
    b = xtra("MemoryFilter").new().New()
    a.AttachFilter(a)
    a.AttachFilter(b)
    b.AttachFilter(a)
    put a.AttachedFilter.Name
    f = xtra("MemoryFilter").new().New()
    r = f.FilterReader
    put voidP(xtra("FlateEncode").new().New(f, 10))
    f = VOID
    put voidP(r.Tell)
    put resultCode(a.AttachFilter("b")) && resultCode(xtra("FlateEncode").new().New(xtra("PDFRect").new()))
    put resultCode(xtra("StdFile").new().New()) && resultCode(xtra("ASCII85Encode").new().New())
    """)
    assert done.code == 0, done
    assert done.out.splitlines() == ["MemoryFilter", "1", "1", "800407E5 800407E5", "800407E5 800407E5"], done
    assert "cannot be attached to itself" in done.err and "circle" in done.err and "compression level" in done.err


def check_writer_faults():
    """`WriteInt` of a number that is not finite or beyond 64 bits, and `WriteBuffer` of a negative size or at
    address 0, write nothing and answer VOID; a missing or text value is refused."""
    done = run("""
    m = xtra("MemoryFilter").new().New()
    w = m.FilterWriter
    put voidP(w.WriteInt(1e300 * 1e300)) && voidP(w.WriteInt(-1e300 * 1e300)) && voidP(w.WriteInt(1e19))
    put voidP(w.WriteBuffer(m.Buffer, -1)) && voidP(w.WriteBuffer(0, 5)) && w.WriteBuffer()
    put resultCode(w.WriteInt()) && resultCode(w.WriteInt("7"))
    w.WriteInt(-9.2e18)
    put w.Count && m.Size
    put voidP(xtra("FilterWriter").new().WriteString("x"))
    """)
    assert done.code == 0, done
    assert done.out.splitlines() == ["1 1 1", "1 1 0", "800407E5 800407E5", "20 20", "1"], done
    assert done.err.count("warning") == 6, done.err


def check_cursors_attach_filters_only():
    """A reader or writer attaches to the filter of a filter object alone: an object of another class has no pair
    to read, and is refused with the cursor keeping its filter."""
    Path("in.txt").write_bytes(b"xyz")
    lines = ok("""
    f = xtra("StdFile").new().New("in.txt")
    r = f.FilterReader
    m = xtra("MemoryFilter").new().New()
    w = m.FilterWriter
    put r.Get()
    others = [xtra("PDFRect").new(), xtra("ColorPt").new(), xtra("PDFRect").new().IID]
    repeat with other in others
      put resultCode(r.AttachFilter(other)) && resultCode(w.AttachFilter(other))
    end repeat
    put r.Get() && r.Filter.Name && w.AttachedFilter.Name
    r.AttachFilter(m)
    put r.Filter.Name
    """)
    assert lines == ["120"] + ["800407E5 800407E5"] * 3 + ["121 StdFile MemoryFilter", "MemoryFilter"], lines


def test():
    check_owner_gone()
    check_moves()
    check_refusals()
    check_writer_faults()
    check_cursors_attach_filters_only()
