-- A page painted with raw content, read back element by element, and copied onto a second page turned a quarter:
-- each path written again with its own state, the triangle made a square on the way.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
first = doc.AddPage(300, 200)
second = doc.AddPage(300, 200)
second.Rotation = second.e_90

writer = xtra("ElementWriter").new()
writer.Begin(first, writer.e_replacement, 0)
writer.WriteString("q 0 0 1 rg 20 20 120 80 re f Q")
writer.WriteString("q 1 0 0 RG 4 w [8 4] 0 d 160 20 m 280 20 l 220 120 l h S Q")
writer.End()

reader = xtra("ElementReader").new()
reader.Begin(first)
writer.Begin(second)  -- above its (empty) content, in the page's coordinates as it is shown
repeat while TRUE
  e = reader.Next
  if voidP(e) then exit repeat
  data = e.PathData
  put "path" && data.Operators && "line width" && e.GState.LineWidth && "box" && e.BBox.X1 && e.BBox.Y1
  if data.Operators.count = 4 then
    data.Operators = [data.e_moveto, data.e_lineto, data.e_lineto, data.e_lineto, data.e_closepath]
    data.Points = [150, 20, 190, 20, 190, 60, 150, 60]
    e.PathData = data
    e.GState.SetStrokeRGB(0, 0.5, 0)
  end if
  writer.WriteElement(e)
end repeat
writer.End()
reader.End()
expect(doc.Save("content.pdf") = 1, "saved")
put "written content.pdf"
