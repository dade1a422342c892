-- A page built from nothing: a heading in a standard font, a line of Greek and Cyrillic in a composite font found
-- by its face name, a filled rectangle, an ellipse and a stroked path; then saved and its text read back.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
page = doc.AddPage(400, 250)
fonts = xtra("PDFFont").new()
b = xtra("ElementBuilder").new()
w = xtra("ElementWriter").new()
w.Begin(page)

w.WriteElement(b.CreateTextBegin(fonts.Create(doc, fonts.e_helvetica_bold), 24))
w.WriteElement(b.CreateTextNewLine(30, 200))
w.WriteElement(b.CreateTextRun("Built, not read"))
face = fonts.CreateCIDTrueTypeFont2(doc, xtra("LOGFONT").new().New("DejaVu Sans"), 1, 1)
if voidP(face) then
  put "no DejaVu Sans on this machine: the second line is left out"
else
  w.WriteElement(b.CreateTextNewLine(0, -30))
  w.WriteElement(b.CreateTextRun("Καλημέρα, добрый день", face, 16))
end if
w.WriteElement(b.CreateTextEnd())

box = b.CreateRect(30, 40, 120, 80)
box.GState.SetFillRGB(0.1, 0.4, 0.8)
w.WriteElement(box)
oval = b.CreateEllipse(240, 80, 60, 40)
oval.GState.SetFillRGB(0.95, 0.6, 0.1)
w.WriteElement(oval)
b.PathBegin()
b.MoveTo(320, 40)
b.LineTo(370, 40)
b.ArcTo2(25, 25, 0, 0, 1, 320, 40)
line = b.PathEnd()
line.SetPathFill(0)
line.SetPathStroke(1)
line.GState.SetLineWidth(3)
w.WriteElement(line)
w.End()
expect(doc.Save("built.pdf") = 1, "the page is saved")
doc.Close()

doc = xtra("PDFDoc").new().New("built.pdf")
reader = xtra("ElementReader").new()
reader.Begin(doc.Page[1])
repeat while TRUE
  e = reader.Next
  if voidP(e) then exit repeat
  if e.Type = e.e_text then put "text:" && e.TextString
end repeat
reader.End()
