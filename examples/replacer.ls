-- A letter filled in: a page given its text through a region, then its template swapped for a name that the
-- text's font cannot show, saved, and read back from the file element by element.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
page = doc.AddPage(300, 200)

letter = xtra("ContentReplacer").new()
letter.AddText(xtra("PDFRect").new().New(20, 100, 280, 180), "Dear [name], thank you for your letter.")
letter.Process(page)

names = xtra("ContentReplacer").new()
names.AddString("name", "Ада Лавлейс")
names.Process(page)
expect(doc.Save("letter.pdf") = 1, "the letter is saved")
doc.Close()

doc = xtra("PDFDoc").new().New("letter.pdf")
reader = xtra("ElementReader").new()
reader.Begin(doc.Page[1])
text = ""
repeat while TRUE
  e = reader.Next
  if voidP(e) then exit repeat
  if e.Type = e.e_text then text = text & e.TextString
end repeat
reader.End()
put text
expect(text = "Dear Ада Лавлейс, thank you for your letter.", "the name is in, the template gone")
doc.Close()
