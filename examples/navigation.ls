-- A document of three pages with an outline: chapters that go to their pages, a section moved from one chapter
-- to another, a named destination, and an attachment that is exported again.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
repeat with i = 1 to 3
  doc.AddPage(595, 842)
end repeat

dests = xtra("Destination").new()
actions = xtra("Action").new()
marks = xtra("Bookmark").new()
repeat with i = 1 to 3
  chapter = marks.Create(doc, "Chapter " & i)
  chapter.Action = actions.CreateGoto(dests.CreateFitH(doc.Page[i], 842))
  section = chapter.AddChild("Section " & i & ".1")
  section.Action = actions.CreateGoto(dests.CreateXYZ(doc.Page[i], 72, 500, 0))
end repeat
first = doc.FirstBookmark
-- Section 3.1 moves under chapter 1, after section 1.1.
first.FirstChild.AddNext(first.Find("Section 3.1"))
expect(first.OpenCount = 2, "chapter 1 shows two sections")
expect(first.Next.Next.HasChildren = 0, "chapter 3 has none left")
first.Next.Color = [#r: 0.0, #g: 0.3, #b: 0.8]
first.Next.Flags = 2

-- A destination by name: the action says "appendix", the document says where that is.
appendix = marks.Create(doc, "Appendix")
appendix.Action = actions.CreateGoto("appendix", dests.CreateFit(doc.Page[3]))
expect(appendix.Action.Dest.Page.Index = 3, "the name leads to page 3")
xtra("PDFDocViewPrefs").new().New(doc.Root).SetInitialPage(dests.CreateFit(doc.Page[2]))

-- An attachment: the document embeds itself as it was just saved, and writes that out again.
expect(doc.Save("navigation.pdf") = 1, "the document is saved")
attached = xtra("FileSpec").new().Create(doc.SDFDoc, "navigation.pdf")
attached.Desc = "The document as it was before its attachment"
expect(attached.Export("copy.pdf") = 1, "the attachment is exported")
expect(doc.Save("navigation.pdf") = 1, "the document is saved with its attachment")

again = xtra("PDFDoc").new().New("navigation.pdf")
walk(again.FirstBookmark, "")
on walk b, indent
  repeat while b.IsValid
    put indent & b.Title && "(page" && b.Action.Dest.Page.Index & ")"
    walk(b.FirstChild, indent & "  ")
    b = b.Next
  end repeat
end
