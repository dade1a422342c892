-- A two-page document written with Helvetica, searched for a word in every way a search can go: then the areas of
-- every match are kept in a file, read back, and walked page by page.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
sdf = doc.SDFDoc
font = sdf.CreateIndirectDict()
font.Put("Type", #Font)
font.Put("Subtype", #Type1)
font.Put("BaseFont", #Helvetica)
fonts = sdf.CreateIndirectDict()
fonts.Put("F1", font)
resources = sdf.CreateIndirectDict()
resources.Put("Font", fonts)

-- A page whose content stream shows two lines of text.
on addPage doc, sdf, resources, first, second
  page = doc.AddPage(612, 792)
  buffer = xtra("MemoryFilter").new().New(0, 0)
  writer = buffer.FilterWriter
  writer.WriteString("BT /F1 12 Tf 72 700 Td (" & first & ") Tj 0 -14 Td (" & second & ") Tj ET")
  writer.Flush()
  buffer.SetAsInputFilter()
  page.SDFObj.Put("Contents", sdf.CreateIndirectStream(xtra("FilterReader").new().New(buffer)))
  page.SDFObj.Put("Resources", resources)
end
addPage(doc, sdf, resources, "Quire searches text: a word, a Word, a", "word that runs across lines, and words.")
addPage(doc, sdf, resources, "The second page has one more word", "and a sword, which is no whole word.")

search = xtra("TextSearch").new()
all = xtra("Highlights").new()
modes = [0, search.e_whole_word, search.e_whole_word + search.e_case_sensitive, search.e_reg_expression]
patterns = ["word", "word", "Word", "\bw\w+s\b"]
repeat with i = 1 to modes.count
  expect(search.Begin(doc, patterns[i], modes[i] + search.e_highlight + search.e_ambient_string), "begun")
  found = []
  repeat while TRUE
    result = search.Run()
    if result.IsDocEnd then exit repeat
    found.append(result.PageNumber & ":" & result.Match)
    if i = 2 then all.Add(result.Highlights)
  end repeat
  put patterns[i] && "in mode" && modes[i] & ":" && found
end repeat

-- From the last page up, with a stop at each page's end.
expect(search.Begin(doc, "word", search.e_whole_word + search.e_search_up + search.e_page_stop), "begun")
result = search.Run()
repeat while not result.IsDocEnd
  if result.IsPageEnd then put "end of page" && result.PageNumber
  result = search.Run()
end repeat

-- A match that runs across a line's end, and the text around it.
expect(search.Begin(doc, "a word that", search.e_ambient_string), "begun")
result = search.Run()
put result.Match && "in:" && result.AmbientString

all.Save("words.hl")
back = xtra("Highlights").new()
back.Load("words.hl")
back.Begin(doc)
repeat while back.HasNext
  put "highlights on page" && back.CurrentPageNumber
  back.Next()
end repeat
