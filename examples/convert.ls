-- Files in and out: a text file becomes a page of a document, which goes out as SVG and as an XPS package; the
-- package comes back in as a second page, and an XPS package of it lands in a filter.
xtra("PDFEngine").new().Initialize()
c = xtra("Convert").new()
expect(xtra("File").new().FileWriteCText("notes.txt", "Minutes of the meeting" & RETURN & "1. Convert things"), \
  "the notes are written")
put "needs a printer:" && c.RequiresPrinter("notes.txt")

doc = xtra("PDFDoc").new()
c.ToPdf(doc, "notes.txt")
options = xtra("SVGOutputOptions").new()
options.Set("TextAsText", 1)
c.ToSvgPage(doc.Page[1], "notes.svg", options)
c.ToXps(doc, "notes.xps")

c.FromXps(doc, "notes.xps")
put "pages:" && doc.PageCount
c.ToSvg(doc, "pages.svg")  -- pages_1.svg and pages_2.svg
package = c.ToXodFilter(doc)
expect(package.Size > 0, "the package is in the filter")

-- Pages out as metafiles (pages_1.emf, pages_2.emf), and the first back in as a third page.
c.ToEmf(doc, "pages.emf")
c.FromEmf(doc, "pages_1.emf")
expect(doc.PageCount = 3, "the metafile came back as a page")
