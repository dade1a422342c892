"""Viewer preferences, made from the catalog or from its preferences dictionary: each setting written where PDF
keeps it, read back by qpdf and by a new reading of the saved file."""

from harness import qpdf_check, qpdf_json, resolve, run, write_pdf

READ = """\
doc = xtra("PDFDoc").new().New(arg(1))
v = xtra("PDFDocViewPrefs").new().New(doc.Root)
put [v.PageMode, v.LayoutMode, v.NonFullScreenPageMode, v.Direction, v.ViewArea, v.ViewClip, v.PrintArea, \\
     v.PrintClip, v.Pref[0], v.Pref[1], v.Pref[2], v.Pref[3], v.Pref[4], v.GetPref(5)]
"""

WRITE = """\
doc = xtra("PDFDoc").new().New(arg(1))
made = xtra("PDFDocViewPrefs").new()
v = made.New(doc.Root.Get("ViewerPreferences"))
v.PageMode = v.e_UseBookmarks
v.LayoutMode = v.e_TwoPageRight
v.Pref[v.e_HideWindowUI] = 1
v.SetPref(v.e_DisplayDocTitle, 7)
v.SetPref(v.e_HideToolbar)
v.NonFullScreenPageMode = v.e_UseOC
v.Direction = 0
v.ViewArea = v.e_bleed
v.PrintClip = v.e_art
c = made.New(v)
c.SetPrintArea("x")
put [c.PrintArea, c.SDFObj.Get("Direction").Value, v.Pref[2]]
put [resultCode(v.InitialPage), resultCode(v.SetInitialPage()), resultCode(v.SetInitialPage(3)), \\
     voidP(v.SetInitialPage(doc.Root))]
put [v.e_UseAttachments, v.e_TwoPageRight, v.e_DisplayDocTitle, v.e_art, voidP(made.New("x").PageMode)]
v.NonFullScreenPageMode = v.e_FullScreen
v.LayoutMode = 7
v.SetPref(6, 1)
made.New(doc.Root.Get("Pages"))
put doc.Save("out.pdf")
"""


def test():
    write_pdf("in.pdf", ["<< /Type /Catalog /Pages 2 0 R /ViewerPreferences << /FitWindow true >> >>",
                         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>"])
    outcome = run(READ, "in.pdf")
    assert outcome.out.splitlines() == ["[0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0]"], outcome  # PDF's defaults

    outcome = run(WRITE, "in.pdf")
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ['[0, "R2L", 1]', '["800407D5", "800407E5", "800407E5", 1]',
                                        "[5, 6, 5, 4, 1]", "1"], outcome
    warnings = [line.split(": warning: ", 1)[1] for line in outcome.err.splitlines()]
    assert warnings == [
        "VEZ_PDFDocViewPrefsSetInitialPage: the handle is no destination",
        "VEZ_PDFDocViewPrefsGetPageMode: the viewer preferences are null",
        "VEZ_PDFDocViewPrefsSetNonFullScreenPageMode: outside full-screen mode the page mode is none, thumbnails, "
        "bookmarks or optional content",
        "VEZ_PDFDocViewPrefsSetLayoutMode: there is no page layout 7",
        "VEZ_PDFDocViewPrefsSetPref: there is no viewer preference 6",
        "VEZ_PDFDocViewPrefsCreate: the dictionary is neither the catalog nor its viewer preferences"], outcome

    sound, report = qpdf_check("out.pdf")
    assert sound, report
    objects, _ = qpdf_json("out.pdf")
    catalog = resolve(objects, "1 0 R")
    assert catalog["/PageMode"] == "/UseOutlines" and catalog["/PageLayout"] == "/TwoPageRight", catalog
    assert resolve(objects, catalog["/ViewerPreferences"]) == {
        "/FitWindow": True, "/HideWindowUI": True, "/DisplayDocTitle": True, "/HideToolbar": False,
        "/NonFullScreenPageMode": "/UseOC", "/Direction": "/R2L", "/ViewArea": "/BleedBox", "/PrintClip": "/ArtBox",
        "/PrintArea": "/MediaBox"}, catalog
    outcome = run(READ, "out.pdf")
    assert outcome.out.splitlines() == ["[2, 6, 4, 0, 2, 1, 0, 4, 0, 0, 1, 1, 0, 1]"], outcome
