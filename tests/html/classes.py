"""The converter's classes without a browser: the forms that each handler takes, write-only options, constants,
the defaults of missing or mistyped arguments, and the values that the library refuses, each with its reason."""

import harness

PRELUDE = """on same got, wanted
  expect(got = wanted, "got" && got & ", wanted" && wanted)
end
c = xtra("HTML2PDF").new()
s = xtra("WebPageSettings").new()
p = xtra("WebProxy").new()
t = xtra("TOCSettings").new()
doc = xtra("PDFDoc").new()
"""

# Each statement, and the start of the warning that it gives, if any: a missing or mistyped argument takes its
# default, which the library takes or refuses as it would that value.
CASES = [
    ("c.SetOutline()", None),
    ("c.SetOutline(0)", None),  # off, still at depth 4
    ("c.SetOutline(1, 7)", "an outline depth of 7 is outside 1 to 6"),
    ("c.SetImageQuality(50.5)", None),  # 100
    ("c.SetImageQuality(0)", "an image quality of 0 is outside 1 to 100"),
    ('c.SetDPI("x")', None),  # 72
    ("c.SetImageDPI(9999)", "an image resolution of 9999 is outside 0 to 2400"),
    ("c.SetPaperSize(c.e_a4)", None),
    ('c.SetPaperSize("x")', None),  # e_custom: the size last set by width and height
    ("c.SetPaperSize(c.e_reserved_48)", "paper size 48 has no size"),
    ("c.SetPaperSize(119)", "there is no paper size 119"),
    ('c.SetPaperSize("210mm", "11 in")', None),
    ('c.SetPaperSize("8.5in", "tall")', "the paper height 'tall' is not a length"),
    ('c.SetPaperSize("1mm", "1mm")', "paper must be 1 to 200 inches wide and high"),
    ('c.SetMargins("10", "1cm", "0.5in", "12px")', None),
    ('c.SetMargins("10", "1cm", "-1mm", "12px")', "the left margin '-1mm' is not a length"),
    ('c.SetMargins("10", "1 furlong", "1", "1")', "the bottom margin '1 furlong' has the unit 'furlong'"),
    ("c.Landscape = 1", None),
    ("c.PDFCompression = 0", None),
    ('c.DumpOutline("")', None),
    ("s.SetZoom(2)", None),
    ('s.SetZoom("x")', None),  # 0.0, which is 1
    ("s.SetZoom(2.5)", "a zoom of 2.5 is outside 0.1 to 2"),
    ("s.SetMinimumFontSize()", None),  # 12
    ("s.SetMinimumFontSize(100)", "a minimum font size of 100 is outside 0 to 72"),
    ("s.SetLoadErrorHandling()", None),  # e_abort
    ("s.LoadErrorHandling = 3", "there is no load error handling 3: 0 aborts"),
    ("s.SetJavaScriptDelay(-1)", "a script delay of -1 is outside 0 to 600000"),
    ("s.SetPrintBackground(0.5)", None),  # true: a float is no boolean
    ("s.AllowPlugins = 0", None),
    ("p.Type = p.e_socks5", None),
    ("p.Type = 4", "there is no proxy type 4: 0 to 3 are"),
    ("p.Port = 70000", "the port 70000 is outside 0 to 65535"),
    ('p.Host = "evil.test --no-sandbox"', "the proxy host 'evil.test --no-sandbox' is not a host name"),
    ('p.Host = "relay=test"', "the proxy host 'relay=test' is not a host name"),
    ('p.Host = "relay.test"', None),
    ("s.Proxy = p", None),
    ("t.SetDottedLines()", None),
    ("t.SetTextSizeShrink(1)", None),
    ("t.SetTextSizeShrink(2)", "a text size shrink of 2 is not above 0 and at most 1"),
    ("t.LevelIndentation = 300", "an indentation of 300 is outside 0 to 200"),
    ('t.Xsl = "contents.xsl"', None),
]

CHECKS = """
same([c.e_custom, c.e_letter, c.e_a4, c.e_reserved_48, c.e_reserved_49, c.e_prc_envelop_10_rotated], \\
     [0, 1, 9, 48, 49, 118])
same([s.e_abort, s.e_skip, s.e_ignore, p.e_default, p.e_none, p.e_http, p.e_socks5], [0, 1, 2, 0, 1, 2, 3])
-- Options are written, never read.
same([resultCode(c.DPI), resultCode(c.Landscape), resultCode(s.Zoom), resultCode(p.Port), \\
      resultCode(t.Links), resultCode(t.e_abort), resultCode(c.NoSuch())], \\
     ["800407D5", "800407D5", "800407D5", "800407D5", "800407D5", "800407D5", "800407DF"])
-- Forms chosen by the number of arguments, and objects that a form needs.
same([resultCode(c.SetPaperSize()), resultCode(c.InsertTOC(t, t)), resultCode(c.InsertFromURL()), \\
      resultCode(c.InsertFromHtmlString("a", "b")), resultCode(c.InsertTOC(1)), resultCode(c.Convert()), \\
      resultCode(c.Convert(1)), resultCode(c.Convert(doc, "x", "y", "z")), resultCode(s.SetProxy()), \\
      resultCode(s.SetProxy("p"))], \\
     ["800407E5", "800407E5", "800407E5", "800407E5", "800407E5", "800407E5", "800407E5", "800407E5", \\
      "800407E5", "800407E5"])
same(voidP(t.Destroy()), 1)
same(voidP(c.SetQuiet()), 1)
-- A fresh converter has logged nothing; a conversion of one page leaves this object's queue and log alone.
same(c.Log, "")
c.InsertFromHtmlString("<p>queued</p>")
c.SetModulePath("/nowhere/browser")
same(c.Convert(doc, "https://example.com/"), 0)
same([c.Log, c.HTTPErrorCode, doc.PageCount], ["", 0, 0])
same(c.Convert(doc), 0)
expect(c.Log contains "no browser: nothing is at the module path '/nowhere/browser'", c.Log)
-- Ended early: later members fail as the library does, and releasing the object destroys nothing more.
c.Destroy()
same(voidP(c.Log), 1)
s.Destroy()
p.Destroy()
"""


def test():
    script = PRELUDE + "".join(line + "\n" for line, _ in CASES) + CHECKS
    outcome = harness.run(script)
    assert outcome.code == 0, outcome
    first = PRELUDE.count("\n") + 1
    warnings = [line for line in outcome.err.splitlines() if ": warning: " in line]
    for number, (statement, reason) in enumerate(CASES, first):
        said = [line.split(": warning: ", 1)[1].split(": ", 1)[1] for line in warnings
                if line.startswith(f"<stdin>:{number}:")]
        if reason:
            assert said and said[0].startswith(reason), (statement, said, outcome.err)
        else:
            assert not said, (statement, said)
    # Past the table, only the members of the converter that `Destroy` ended warn.
    late = [line for line in warnings if int(line.split(":")[1]) >= first + len(CASES)]
    assert late and all("converter" in line for line in late), outcome.err
