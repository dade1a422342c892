-- Annotations: a circle with a note, a square, a highlight, a link and a movie frame on one page, drawn and saved.
doc = xtra("PDFDoc").new()
page = doc.AddPage(300, 300)

circle = xtra("AnnotCircle").new().Create(doc, 20, 20, 140, 120)
circle.Title = "Reviewer"
circle.Contents = "Look here"
green = xtra("ColorPt").new()
green.Set(0, 0.8, 0)
circle.SetInteriorColor(green, 3)
circle.Opacity = 0.5
circle.RefreshAppearance()
page.AnnotPushBack(circle)

note = xtra("AnnotPopup").new().Create(doc, 150, 150, 290, 290)
circle.Popup = note
page.AnnotPushBack(note)

square = xtra("AnnotSquare").new().Create(doc, 160, 20, 280, 120)
square.BorderEffect = square.e_Cloudy
square.RefreshAppearance()
page.AnnotPushBack(square)

maker = xtra("Annot").new()
marked = xtra("AnnotTextMarkup").new().New(maker.Create(doc, maker.e_Highlight, 20, 240, 140, 260))
marked.QuadPoint[1] = marked.QuadPoint[0]   -- at the count: appended
marked.RefreshAppearance()
page.AnnotPushBack(marked)

link = xtra("AnnotLink").new().Create(doc, 20, 150, 140, 200)
link.HighlightingMode = link.e_push
link.RefreshAppearance()
page.AnnotPushBack(link)

movie = xtra("AnnotMovie").new().Create(doc, 20, 205, 80, 235)
movie.Title = "clip"
movie.RefreshAppearance()
page.AnnotPushBack(movie)

put page.NumAnnots && circle.Popup.Parent.Type && marked.QuadPointCount && link.HighlightingMode
expect(doc.Save("annotations.pdf") = 1, "saved")
