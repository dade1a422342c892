-- A page with a red square annotation, drawn through a matrix onto a drawing surface; then drawn into a
-- rectangle of a second page, and onto a new page of its own, through the device contexts that land on pages.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
page = doc.AddPage(200, 100)
square = xtra("Annot").new().Create(doc, xtra("Annot").new().e_Square, 20, 20, 80, 80)
red = xtra("ColorPt").new()
red.Set(1, 0, 0)
square.SetColor(red)
square.RefreshAppearance()
page.AnnotPushBack(square)

r = xtra("PDFRasterizer").new().New()
surface = xtra("HDC").new().New(400, 200)
m = xtra("PDFMatrix2D").new()
m.Set(2, 0, 0, -2, 0, 200)
expect(r.Rasterize(page, surface, m) = 1, "the page falls on the surface")
put "the square's left edge is" && surface.Pixel(40, 100)
expect(surface.Pixel(40, 100)[2] < 100, "the square's red border is drawn at twice the size")

second = doc.AddPage(200, 100)
dc = xtra("PDFDC").new()
dc.DPI = 144
hdc = dc.Begin(second, xtra("PDFRect").new().New(100, 0, 200, 50))
-- (On Windows the system makes device contexts: there the engine has none of its own to begin.)
if not voidP(hdc) then
  m.Set(1, 0, 0, -1, 0, 100)
  r.Rasterize(page, hdc, m)
  dc.End()

  dcex = xtra("PDFDCEX").new()
  hdc = dcex.Begin(doc)
  r.Rasterize(page, hdc, VOID, VOID, dcex.DPI)
  dcex.End()
  expect(doc.PageCount = 3, "a page was added")
end if
put "pages:" && doc.PageCount
expect(doc.Save("raster.pdf") = 1, "saved")
