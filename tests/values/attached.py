"""Rectangles and dates attached to the objects of a document: read from them, written back, saved, and judged by
qpdf."""

from harness import qpdf_check, qpdf_json, resolve, run, write_pdf

SCRIPT = """\
doc = xtra("PDFDoc").new().New(arg(1))
info = doc.Info
rect = xtra("PDFRect").new()
box = rect.New(info.Get("Box"))
put [box.X1, box.Y1, box.X2, box.Y2, box.Y1 = 0.1]
box.Set(1, 2.5, 3, 4)
box.Update(info.Get("Box"))
other = rect.New()
other.Attach(info.Get("Box"))
put [other.X1, other.Y1, other.X2, other.Y2]
other.Attach(info.Get("ModDate"))
put [other.X1, other.Y1, other.X2, other.Y2]
date = xtra("PDFDate").new()
on parts d
  return [d.Year, d.Month, d.Day, d.Hour, d.Minute, d.Second, d.UT, d.UTHour, d.UTMin]
end
stamp = date.New(info.Get("ModDate"))
put parts(stamp)
stamp.SetCurrentTime()
put [stamp.Update(), stamp.Update(5)]
put parts(stamp)
put info.Get("ModDate").Value
put date.New(2021, 6, 7, 8, 9, 10).Update(info.Get("Created"))
put voidP(date.New(info))
put voidP(date.New(info.Get("Box").Get(0)))
put doc.Save("out.pdf")
"""


def test():
    write_pdf("in.pdf", ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>",
                         "<< /Box [0 0.1 612 792] /ModDate (D:19981223195200-08'00') /Created 4 0 R >>",
                         "(D:20200102030405Z)"], trailer="/Info 3 0 R")
    outcome = run(SCRIPT, "in.pdf")
    assert outcome.code == 0, outcome
    out = outcome.out.splitlines()
    # A real is read as the decimal that the file gave, not as the nearest 32-bit float.
    assert out[:3] == ["[0.0000, 0.1000, 612.0000, 792.0000, 1]", "[1.0000, 2.5000, 3.0000, 4.0000]",
                       "[1.0000, 2.5000, 3.0000, 4.0000]"], outcome
    assert out[3] == "[1998, 12, 23, 19, 52, 0, 45, 8, 0]", outcome

    # The current time, written twice: the second time to the string that the first one left.
    assert out[4] == "[1, 1]", outcome
    year, month, day, hour, minute, second, ut, ut_hour, ut_minutes = map(int, out[5].strip("[]").split(", "))
    tail = "Z00'00'" if ut == ord("Z") else f"{chr(ut)}{ut_hour:02}'{ut_minutes:02}'"
    written = f"D:{year:04}{month:02}{day:02}{hour:02}{minute:02}{second:02}{tail}"
    assert out[6:] == [written, "1", "1", "1", "1"], outcome

    # An array for a date, a date for an array: each is refused with its reason, and nothing else warns.
    warnings = [line.split(": warning: ", 1)[1] for line in outcome.err.splitlines()]
    assert warnings == ["VEZ_RectAttach: the object is no array", "VEZ_DateAttach: the object is no string",
                        "VEZ_DateAttach: the object is no string"], outcome

    sound, report = qpdf_check("out.pdf")
    assert sound, report
    objects, _ = qpdf_json("out.pdf")
    info = next(value for value in objects.values() if isinstance(value, dict) and "/Box" in value)
    assert info["/Box"] == [1, 2.5, 3, 4] and info["/ModDate"] == "u:" + written, info
    assert info["/Created"] == "4 0 R" and resolve(objects, "4 0 R") == "u:D:20210607080910", objects
    check_update_in_place()


def check_update_in_place():
    # A date written twice to the same string of a dictionary: the string object reads each new date, and the file
    # holds the last.
    write_pdf("dates.pdf", ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>",
                            "<< /ModDate (D:19981223195200Z) >>"], trailer="/Info 3 0 R")
    outcome = run("""\
doc = xtra("PDFDoc").new().New("dates.pdf")
held = doc.Info.Get("ModDate")
date = xtra("PDFDate").new()
put date.New(2021, 6, 7, 8, 9, 10).Update(held) && held.Value
put date.New(2022, 1, 2, 3, 4, 5).Update(held) && held.Value
put doc.Save("dates.pdf")
""")
    assert outcome.code == 0 and not outcome.err, outcome
    assert outcome.out.splitlines() == ["1 D:20210607080910", "1 D:20220102030405", "1"], outcome
    objects, _ = qpdf_json("dates.pdf")
    assert objects["3 0 R"]["/ModDate"] == "u:D:20220102030405", objects
