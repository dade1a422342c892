-- A page with two layers, drawn onto a device context in memory three times: as the document chooses, with both
-- layers on, and with only the second; each time the pixels in the middle of its two halves are read back.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
sdf = doc.SDFDoc

-- The layers: "Warm", on, and "Cool", which the document turns off.
on layer sdf, name
  group = sdf.CreateIndirectDict()
  group.Put("Type", #OCG)
  group.Put("Name", name)
  return group
end
warm = layer(sdf, "Warm")
cool = layer(sdf, "Cool")
groups = sdf.CreateIndirectArray()
groups.Append(warm)
groups.Append(cool)
off = sdf.CreateIndirectArray()
off.Append(cool)
choice = sdf.CreateIndirectDict()
choice.Put("OFF", off)
properties = sdf.CreateIndirectDict()
properties.Put("OCGs", groups)
properties.Put("D", choice)
doc.Root.Put("OCProperties", properties)

-- The left half of the page is orange in the layer Warm, the right half teal in the layer Cool.
page = doc.AddPage(200, 100)
buffer = xtra("MemoryFilter").new().New(0, 0)
writer = buffer.FilterWriter
writer.WriteString("/OC /warm BDC 1 0.5 0 rg 0 0 100 100 re f EMC /OC /cool BDC 0 0.5 0.5 rg 100 0 100 100 re f EMC")
writer.Flush()
buffer.SetAsInputFilter()
page.SDFObj.Put("Contents", sdf.CreateIndirectStream(xtra("FilterReader").new().New(buffer)))
marked = sdf.CreateIndirectDict()
marked.Put("warm", warm)
marked.Put("cool", cool)
resources = sdf.CreateIndirectDict()
resources.Put("Properties", marked)
page.SDFObj.Put("Resources", resources)

on show draw, page, what
  hdc = xtra("HDC").new().New(200, 100)
  draw.DrawInRect(page, hdc)
  put what & ":" && hdc.Pixel(50, 50) && hdc.Pixel(150, 50)
  return hdc.Pixel(150, 50)
end

draw = xtra("PDFDraw").new().New(72)
expect(show(draw, page, "as the document chooses") = [255, 255, 255], "Cool is off")
layers = xtra("OCGContext").new().New(doc)
layers.SetState("Cool", 1)
draw.OCGContext = layers
expect(show(draw, page, "both on") <> [255, 255, 255], "Cool is on")
layers.SetState("Warm", 0)
show(draw, page, "only Cool")
