-- A first tour: one page made from nothing (a title, a paragraph, shapes in colour, a picture that the script
-- paints itself, a stamp across it), saved, read back, and drawn to tour.png.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
page = doc.AddPage(595, 520)
fonts = xtra("PDFFont").new()
face = fonts.CreateCIDTrueTypeFont2(doc, xtra("LOGFONT").new().New("DejaVu Sans"), 1, 1)
if voidP(face) then face = fonts.Create(doc, fonts.e_helvetica)  -- Latin text only, then
bold = fonts.Create(doc, fonts.e_helvetica_bold)

b = xtra("ElementBuilder").new()
w = xtra("ElementWriter").new()
w.Begin(page)

-- A band of colour with the title on it, and a paragraph below.
band = b.CreateRect(0, 420, 595, 100)
band.GState.SetFillRGB(0.12, 0.23, 0.42)
w.WriteElement(band)
w.WriteElement(b.CreateTextBegin(bold, 40))
w.WriteElement(b.CreateTextNewLine(56, 455))
title = b.CreateTextRun("Quire")
title.GState.SetFillRGB(1, 1, 1)
w.WriteElement(title)
w.WriteElement(b.CreateTextEnd())
w.WriteElement(b.CreateTextBegin(face, 13))
w.WriteElement(b.CreateTextNewLine(56, 380))
lines = ["Documents are opened, built, annotated, searched and drawn from scripts.", \
  "This page was made from nothing: its text is set in an embedded font,", \
  "cut down to the glyphs it shows, so that it stays small and can be copied.", \
  "Greek and Cyrillic come as easily: Καλημέρα, добрый день."]
repeat with line in lines
  w.WriteElement(b.CreateUnicodeTextRun(line))
  w.WriteElement(b.CreateTextNewLine(0, -20))
end repeat
w.WriteElement(b.CreateTextEnd())

-- Shapes: three circles and a curved stroke.
colours = [[0.85, 0.25, 0.2], [0.95, 0.7, 0.15], [0.2, 0.6, 0.35]]
repeat with i = 1 to 3
  dot = b.CreateEllipse(20 + i * 90, 200, 40, 40)
  c = colours[i]
  dot.GState.SetFillRGB(c[1], c[2], c[3])
  w.WriteElement(dot)
end repeat
b.MoveTo(70, 110)
b.CurveTo(160, 50, 260, 170, 350, 110)
wave = b.PathEnd()
wave.SetPathFill(0)
wave.SetPathStroke(1)
wave.GState.SetLineWidth(4)
wave.GState.SetStrokeRGB(0.12, 0.23, 0.42)
w.WriteElement(wave)

-- A picture painted sample by sample, rows from the top: 32 by 32 pixels, redder to the right, bluer upwards.
samples = xtra("MemoryFilter").new().New(32 * 32 * 3, FALSE)
out = samples.FilterWriter
repeat with y = 0 to 31
  repeat with x = 0 to 31
    out.WriteUChar(x * 8)
    out.WriteUChar(96)
    out.WriteUChar(255 - y * 8)
  end repeat
end repeat
out.Flush()
samples.SetAsInputFilter()
reader = xtra("FilterReader").new().New(samples)
picture = xtra("PDFImage").new().Create(doc, reader, 32, 32, 8, xtra("PDFColorSpace").new().CreateDeviceRGB())
w.WriteElement(b.CreateImage(picture, 400, 70, 150, 150))
w.End()

-- A stamp across the page, half transparent.
stamper = xtra("Stamper").new()
if not voidP(stamper) then
  stamper = stamper.New(stamper.e_font_size, 60, 60)
  stamper.Opacity = 0.25
  stamper.Rotation = 30
  stamper.SetFontColor(0.85, 0.25, 0.2, 0)
  stamper.StampText(doc, "TOUR", xtra("PageSet").new().New(1))
end if
expect(doc.Save("tour.pdf") = 1, "the tour's document is saved")
doc.Close()

-- Read back, and drawn.
doc = xtra("PDFDoc").new().New("tour.pdf")
page = doc.Page[1]
put "tour.pdf:" && doc.PageCount && "page of" && page.MediaBox.Width && "by" && page.MediaBox.Height
xtra("PDFDraw").new().New(72).Export(page, "tour.png")
put "drawn to tour.png"
