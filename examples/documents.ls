-- A document with its information, page labels and a view preference, saved encrypted with AES and a password,
-- opened again with that password; then a stream written compressed into a file.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
repeat with i = 1 to 5
  doc.AddPage(595, 842)
end repeat

info = xtra("PDFDocInfo").new().New(doc.Info)
info.Title = "한국어 문서"
info.Author = "Quire"
info.CreationDate = xtra("PDFDate").new().New(2026, 12, 29, 9, 30, 0)
info.ModDate = xtra("PDFDate").new().New(2026, 12, 29, 15, 0, 0)
-- Pages 1 and 2 read i and ii; from page 3 on they count 1, 2, 3.
labels = xtra("PageLabel").new()
doc.PageLabel[1] = labels.Create(doc, labels.e_roman_lowercase, "", 1)
doc.PageLabel[3] = labels.Create(doc, labels.e_decimal, "", 1)
prefs = xtra("PDFDocViewPrefs").new().New(doc.Root)
prefs.PageMode = prefs.e_UseThumbs

security = xtra("SecurityHandler").new()
security = security.New(security.e_AES)
security.ChangeUserPassword("secret")
doc.SDFDoc.SecurityHandler = security
expect(doc.SDFDoc.Save("secret.pdf", 0, "") = 1, "the document is saved encrypted")
doc.Close()

doc = xtra("PDFDoc").new().New("secret.pdf", "secret")
expect(doc.SDFDoc.SecurityHandler.IsAES(), "the file is encrypted with AES")
info = xtra("PDFDocInfo").new().New(doc.Info)
expect(info.Title = "한국어 문서", "the title reads back")
put info.Title && "by" && info.Author & ", made in" && info.CreationDate.Year
put "page 2 reads" && doc.PageLabel[2].LabelTitle[2] & ", page 4 reads" && doc.PageLabel[4].LabelTitle[4]
expect(doc.PageLabel[4].LabelTitle[4] = "2", "page 4 reads 2")
doc.Close()

flate = xtra("FlateEncode").new().New(xtra("StdFile").new().New("notes.z", 1))
flate.FilterWriter.WriteString("a stream, compressed on its way into the file")
flate.FlushAll()
