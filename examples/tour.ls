-- A first tour: a document is built, annotated and saved, then read back page by page.
--   ./run examples/tour.ls [file.pdf]       reads that file instead, and changes nothing in it

xtra("PDFEngine").new().Initialize()

path = arg(1)
if voidP(path) then
  path = "tour.pdf"
  doc = xtra("PDFDoc").new()
  page = doc.AddPage(612, 792)
  page.Rotation = 1
  annot = xtra("Annot").new()
  note = annot.Create(doc, annot.e_Square, 72, 600, 300, 720)
  note.Contents = "Hello from Quire"
  red = xtra("ColorPt").new()
  red.Set(0.8, 0.1, 0.1)
  note.SetColor(red)
  page.AnnotPushBack(note)
  note.RefreshAppearance()
  doc.AddPage(420, 595)
  expect(doc.Save(path) = 1, "the tour's document is saved")
  doc.Close()
end if

doc = xtra("PDFDoc").new().New(path)
if voidP(doc) then exit
put path & ":" && doc.PageCount && "pages"
pages = doc.PageIterator
repeat while pages.HasNext
  page = pages.Current
  box = page.MediaBox
  line = "page" && page.Index & ":" && box.Width && "x" && box.Height & ", rotation" && page.Rotation
  if page.NumAnnots > 0 then line = line & ", first annotation at x" && page.Annot[0].Rect.X1
  put line
  pages.Next()
end repeat
