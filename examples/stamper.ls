-- Stamps: a turned, half-transparent word across every page, a page number box in a corner of each page, and the
-- first page small in a corner of the last; saved, opened again, found, and removed from one page.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
repeat with i = 1 to 3
  doc.AddPage(595, 842)
end repeat
all = xtra("PageSet").new().New(1, doc.PageCount)

stamper = xtra("Stamper").new()
stamper = stamper.New(stamper.e_relative_scale, 0.8, 0)
stamper.Rotation = 45
stamper.Opacity = 0.3
stamper.SetFontColor(0.8, 0, 0)
stamper.StampText(doc, "CONFIDENTIAL", all)

corner = stamper.New(stamper)  -- the same stamper, under another name
corner.Rotation = 0
corner.Opacity = 1
corner.SetSize(corner.e_font_size, 10, 0)
corner.SetAlignment(corner.e_horizontal_right, corner.e_vertical_bottom)
corner.SetPosition(0.05, 0.03, TRUE)
corner.SetTextAlignment(corner.e_align_right)
repeat with i = 1 to doc.PageCount
  corner.StampText(doc, "Page" && i && "of" && doc.PageCount & RETURN & "Quire", xtra("PageSet").new().New(i))
end repeat

corner.SetSize(corner.e_relative_scale, 0.25, 0)
corner.SetAlignment(corner.e_horizontal_left, corner.e_vertical_top)
corner.AsAnnotation = TRUE
corner.StampPage(doc, doc.Page[1], xtra("PageSet").new().New(3))
expect(doc.Save("stamped.pdf", 0) = 1, "the document is saved")

doc = xtra("PDFDoc").new().New("stamped.pdf")
expect(corner.HasStamps(doc, all), "the stamps are found again")
corner.DeleteStamps(doc, xtra("PageSet").new().New(2))
put "page 2 stamped:" && corner.HasStamps(doc, xtra("PageSet").new().New(2))
put "page 3 stamped:" && corner.HasStamps(doc, xtra("PageSet").new().New(3))
expect(doc.Save("unstamped.pdf", 0) = 1, "the document is saved")
