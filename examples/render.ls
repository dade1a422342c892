-- A page with a red square annotation, drawn three ways: to image files, into memory and onto a drawing surface.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
page = doc.AddPage(200, 100)
square = xtra("Annot").new().Create(doc, xtra("Annot").new().e_Square, 20, 20, 80, 80)
red = xtra("ColorPt").new()
red.Set(1, 0, 0)
square.SetColor(red)
square.RefreshAppearance()
page.AnnotPushBack(square)

draw = xtra("PDFDraw").new().New(144)
draw.Export(page, "page.png")
draw.Export(page, "page.jpg", "JPEG")
draw.Rotate = draw.e_90
draw.Export(page, "turned.tif", "TIFF")

draw.Rotate = draw.e_0
draw.SetImageSize(100, 100)
bitmap = draw.GetBitmap(page, draw.e_rgba)
put "a bitmap of" && bitmap.width && "by" && bitmap.height & "," && bitmap.stride && "bytes a row"
expect(bitmap.width = 100 and bitmap.height = 50, "the page fits into 100 by 100 pixels")

surface = xtra("HDC").new().New(400, 200)
draw.DrawInRect(page, surface, VOID)
edge = surface.Pixel(40, 100)
put "the square's left edge is" && edge & ", its middle" && surface.Pixel(100, 100)
expect(edge[1] > 200 and edge[2] < 100 and edge[3] < 100, "the square's red border is drawn")
expect(surface.Pixel(100, 100) = [255, 255, 255], "the square is not filled")
