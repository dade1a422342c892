-- Two pages of HTML text and a contents page between them, with an outline of their headings, on A4 paper with
-- margins of 15 mm. Where no browser is installed the converter says so in its log, and the document stays empty.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
converter = xtra("HTML2PDF").new()
converter.SetPaperSize(converter.e_a4)
converter.SetMargins("15mm", "15mm", "15mm", "15mm")
converter.SetOutline(1, 2)

page = xtra("WebPageSettings").new()
page.PrintBackground = 1
page.LoadErrorHandling = page.e_abort

converter.InsertFromHtmlString("<h1>Quire</h1><p>Pages of a document, made of HTML.</p>", page)
contents = xtra("TOCSettings").new()
contents.CaptionText = "Contents"
contents.DottedLines = 1
contents.Links = 1
converter.InsertTOC(contents)
converter.InsertFromHtmlString("<h1>Scripts</h1><h2>Queues</h2><p id='x'>Each page in its turn.</p>")

if converter.Convert(doc) then
  expect(doc.PageCount = 3, "a page each, and the contents between them")
  expect(doc.FirstBookmark.Title = "Quire", "the outline starts with the first heading")
  expect(doc.Save("html.pdf") = 1, "the document is saved")
  put "converted: html.pdf has" && doc.PageCount && "pages"
else
  expect(converter.Log contains "no browser", "only a missing browser stops this example")
  expect(doc.PageCount = 0, "the document is as it was")
  put "not converted:" && converter.Log
end if
