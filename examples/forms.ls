-- A form of one text field, made from objects, filled in and flattened into its page; its data written as FDF
-- and XFDF and read back.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
page = doc.AddPage(400, 200)
sdf = doc.SDFDoc

on dict sdf, pairs
  made = sdf.CreateIndirectDict()
  repeat with i = 1 to pairs.count / 2
    made.Put(pairs[2 * i - 1], pairs[2 * i])
  end repeat
  return made
end

on array sdf, items
  made = sdf.CreateIndirectArray()
  repeat with item in items
    made.Append(item)
  end repeat
  return made
end

helv = dict(sdf, ["Type", #Font, "Subtype", #Type1, "BaseFont", #Helvetica, "Encoding", #WinAnsiEncoding])
widget = dict(sdf, ["Type", #Annot, "Subtype", #Widget, "FT", #Tx, "T", "greeting", "DA", "/Helv 14 Tf 0 0 0.6 rg", \
                    "Rect", array(sdf, [20, 120, 380, 150]), "P", page.SDFObj])
page.SDFObj.Put("Annots", array(sdf, [widget]))
fonts = dict(sdf, ["Helv", helv])
doc.Root.Put("AcroForm", dict(sdf, ["Fields", array(sdf, [widget]), "DR", dict(sdf, ["Font", fonts])]))

field = doc.FieldIterator.Current
field.SetValue("Grüße aus Köln")
put field.Name & ":" && field.ValueAsString
expect(field.Rename("card.greeting") = 1, "renamed below a new parent")

-- The form's data, apart from the document.
fdf = xtra("FDFDoc").new()
fdf.FieldCreate(field.Name, fdf.e_text, field.ValueAsString)
fdf.PDFFileName = "filled.pdf"
fdf.Save("card.fdf")
fdf.SaveAsXFDF("card.xfdf")
back = xtra("FDFDoc").new().CreateFromXFDF("card.xfdf")
put "from XFDF:" && back.GetField("card.greeting").Value.Value && "for" && back.PDFFileName
expect(back.GetField("card.greeting").Value.Value = "Grüße aus Köln", "the value survives XFDF")

field.Flatten(page)
expect(doc.FieldIterator.HasNext = 0, "no field is left")
expect(doc.Save("filled.pdf", 0) = 1, "the flattened document is saved")
