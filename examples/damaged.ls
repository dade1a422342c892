-- A damaged document, read as far as it is sound: written by hand without a cross-reference table, with a page
-- tree that lists itself and a form that paints itself. It is repaired as it opens, every reader stops where a loop
-- turns back, and what cannot be read is VOID with the reason: nothing hangs. Saved, it has a cross-reference table
-- again; its loops stay as they were.
xtra("PDFEngine").new().Initialize()
file = xtra("StdFile").new().New("damaged.pdf", 1)
out = file.FilterWriter
repeat with line in ["%PDF-1.7", "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj", \
                     "2 0 obj << /Type /Pages /Kids [3 0 R 2 0 R] /Count 2 >> endobj", \
                     "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R", \
                     "  /Resources << /XObject << /Fm 5 0 R >> >> >> endobj", \
                     "4 0 obj << /Length 32 >> stream", "0 0 1 rg 10 10 80 80 re f /Fm Do", "endstream endobj", \
                     "5 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 200 100] /Length 33", \
                     "  /Resources << /XObject << /Fm 5 0 R >> >> >> stream", "1 0 0 rg 100 10 80 80 re f /Fm Do", \
                     "endstream endobj", "trailer << /Root 1 0 R >>", "%%EOF"]
  out.WriteString(line & RETURN)
end repeat
out.Flush()
file = VOID

doc = xtra("PDFDoc").new().New("damaged.pdf")
put "the page tree counts" && doc.PageCount && "pages"
expect(voidP(doc.Page[2]), "the second page is the tree itself, which is no page")

-- The page paints a blue square, then the form: a red square, then the form again, which is not entered twice.
reader = xtra("ElementReader").new()
reader.Begin(doc.Page[1])
depth = 0
repeat while TRUE
  e = reader.Next
  if voidP(e) then
    if depth = 0 then exit repeat
    reader.End()
    depth = depth - 1
    next repeat
  end if
  put "level" && depth & ":" && e.Type && "at" && e.BBox.X1 && e.BBox.Y1
  if e.Type = e.e_form then
    reader.FormBegin()
    if voidP(reader.Current.Type) then depth = depth + 1
  end if
end repeat
reader.End()
expect(depth = 0, "the reader came back out")

xtra("PDFDraw").new().New(72).Export(doc.Page[1], "page.png")
expect(doc.Save("saved.pdf") = 1, "the document is saved")
put "saved saved.pdf"
