-- The annotation classes' members where no document is needed: a new object's null annotation, the names that
-- the dispatch knows and refuses, and the handlers that refuse the arguments of their forms.

on same got, wanted
  expect(got = wanted, "got" && got & ", wanted" && wanted)
end

a = xtra("Annot").new()
w = xtra("AnnotWatermark").new()

-- A new object holds the null annotation, which is not valid; the others of its members ask the library for it.
same([a.IsValid, w.IsValid, voidP(a.Type), voidP(a.Rect), voidP(a.SDFObj)], [0, 0, 1, 1, 1])
same(a.Pointer <> 0 and a.Ppointer <> 0 and a.Pointer <> w.Pointer, 1)

-- Constants: the flags run from 0 to 9; the line of e_no_zoom reads as it is, and is no name.
same([a.e_invisible, a.e_no_zoom, a.e_read_only, a.e_locked_contents, a.e_Unknown, w.e_Watermark, a.e_down], \
     [0, 3, 6, 9, 28, 23, 2])
same(resultCode(a.e_no_zoomenum), "800407D5")
same(a.Interface contains ("-e_no_zoomenum :Flag" & RETURN & "-e_no_rotate:enum Flag"), 1)
same(a.Interface contains "Rect:", 0)
same(w.Interface contains "Create(doc:SDFDoc, x2:FLOAT, y2:FLOAT):Annot" & RETURN, 1)
same(resultCode(a.e_None), "800407D5")

-- Rect and BorderStyle are read, never assigned; a name that is no member is refused.
same([resultCode(a.SetAt("Rect", 1)), resultCode(a.SetAt("BorderStyle", 1)), resultCode(a.SetAt("Type", 1))], \
     ["800407D5", "800407D5", "800407D5"])
same([resultCode(a.NoSuch), resultCode(a.NoSuch())], ["800407D5", "800407DF"])

-- The handlers whose forms need an object refuse one that is missing or no object; the rectangle and the colour
-- must be of their classes.
same([resultCode(a.SetPage()), resultCode(a.Flatten(1)), resultCode(a.SetBorderStyle("x")), \
      resultCode(a.SetAppearance()), resultCode(a.SetColor()), resultCode(a.SetDate(2024)), \
      resultCode(a.SetOptionalContent())], \
     ["800407E5", "800407E5", "800407E5", "800407E5", "800407E5", "800407E5", "800407E5"])
same([resultCode(a.SetRect(xtra("ColorPt").new())), resultCode(a.SetColor(xtra("PDFRect").new())), \
      resultCode(a.Resize(a))], ["800407E5", "800407E5", "800407E5"])
-- Forms of numbers never refuse: the library is asked, and fails for the null annotation.
same([resultCode(a.SetRect()), resultCode(a.SetRect(1, 2, 3)), resultCode(a.Resize(1, 2)), \
      resultCode(a.GetFlag("x")), resultCode(a.SetContents(5))], ["0", "0", "0", "0", "0"])

-- New takes an SDFObj or an Annot alone, and answers a new object of its own class.
same([resultCode(a.New()), resultCode(a.New(5)), resultCode(a.New(w)), resultCode(w.New(w)), \
      resultCode(w.New(xtra("PDFRect").new()))], ["800407E5", "800407E5", "800407E5", "800407E5", "800407E5"])
same(string(w.New(xtra("SDFObj").new())) contains "AnnotWatermark", 1)

-- The border style that an annotation hands out is a copy of its own.
b = xtra("PDFBorderStyle").new()
same([b.Width, b.New(2.5).Width, b.New(4).Width], [1.0, 2.5, 4.0])
