-- Fonts of a new document: standard ones, embedded or not, and one found by its face name, then saved (an embedded
-- TrueType font keeps only the glyphs that the document shows: here none).
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
doc.AddPage(595, 842)
fonts = xtra("PDFFont").new()

times = fonts.Create(doc)
put times.Name && "is standard font" && times.StandardType1FontType & ", serif" && times.IsSerif
courier = fonts.Create(doc, fonts.e_courier_oblique, 1)
put courier.Name && "is embedded:" && courier.IsEmbedded & ", fixed width" && courier.IsFixedWidth
put "  ascent" && courier.Ascent & ", descent" && courier.Descent & ", widest" && courier.MaxWidth
expect(courier.IsItalic and courier.IsCFF, "an embedded standard font is a CFF font that leans")

-- By name, as Windows describes a font; a face that the machine does not have is VOID, with a warning.
face = xtra("LOGFONT").new().New("DejaVu Sans")
cid = fonts.CreateCIDTrueTypeFont2(doc, face, 1)
if voidP(cid) then
  put "no DejaVu Sans on this machine"
else
  put cid.Name && "is composite:" && (cid.Type = fonts.e_Type0) & ", over" && cid.Descendant.Type
end if
expect(doc.Save("fonts.pdf") = 1, "the document is saved")
