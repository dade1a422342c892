-- A page written with a few lines of Helvetica, then read back: as plain text, as XML, and word by word with
-- each word's box (in the page's own space) and style.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
page = doc.AddPage(612, 792)
sdf = doc.SDFDoc

font = sdf.CreateIndirectDict()
font.Put("Type", #Font)
font.Put("Subtype", #Type1)
font.Put("BaseFont", #Helvetica)
fonts = sdf.CreateIndirectDict()
fonts.Put("F1", font)
resources = sdf.CreateIndirectDict()
resources.Put("Font", fonts)
page.SDFObj.Put("Resources", resources)

content = xtra("MemoryFilter").new().New()
writer = content.FilterWriter
writer.WriteString("BT /F1 14 Tf 72 720 Td (Text comes back in reading order, with) Tj 0 -18 Td ")
writer.WriteString("(the boxes and styles of its words, and long words split by a hy-) Tj 0 -18 Td ")
writer.WriteString("(phen are joined again.) Tj ET")
writer.Flush()
content.SetAsInputFilter()
page.SDFObj.Put("Contents", sdf.CreateIndirectStream(xtra("FilterReader").new().New(content)))

extractor = xtra("TextExtractor").new()
extractor.Begin(doc.Page[1])
put extractor.NumLines && "lines," && extractor.WordCount && "words:"
put extractor.GetAsText()
expect(extractor.GetAsText() contains "hyphen are joined", "the hyphenated word is joined")
put extractor.GetAsXML(extractor.e_words_as_elements + extractor.e_output_bbox)

line = extractor.FirstLine
repeat while line.IsValid
  word = line.FirstWord
  repeat while word.IsValid
    box = word.BBox
    put word.String && "at" && box.X1 && box.Y1 && "in" && word.Style.FontName && word.Style.FontSize
    word = word.NextWord
  end repeat
  line = line.NextLine
end repeat
