-- An image made from samples, drawn on a page, exported as PNG and read back from that file; its pixels decoded
-- as RGBA; a CMYK colour converted; and the colours along an axial shading.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
page = doc.AddPage(200, 200)
sdf = doc.SDFDoc

on bytes values
  memory = xtra("MemoryFilter").new().New(values.count, FALSE)
  writer = memory.FilterWriter
  repeat with b in values
    writer.WriteUChar(b)
  end repeat
  writer.Flush()
  memory.SetAsInputFilter()
  return memory
end

-- Two by two pixels: red, green; blue, white.
samples = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255])
reader = xtra("FilterReader").new().New(samples)
rgb = xtra("PDFColorSpace").new().CreateDeviceRGB()
img = xtra("PDFImage").new().Create(doc, reader, 2, 2, 8, rgb)
put "image:" && img.ImageWidth && "by" && img.ImageHeight & "," && img.ComponentNum && "components of" \
  && img.BitsPerComponent && "bits"

-- The page draws it over 100 by 100 points.
content = bytes([113, 32, 49, 48, 48, 32, 48, 32, 48, 32, 49, 48, 48, 32, 53, 48, 32, 53, 48, 32, 99, 109, 32, \
  47, 73, 109, 32, 68, 111, 32, 81])  -- "q 100 0 0 100 50 50 cm /Im Do Q"
stream = sdf.CreateIndirectStream(xtra("FilterReader").new().New(content), VOID)
xobjects = sdf.CreateIndirectDict()
xobjects.Put("Im", img.SDFObj)
resources = sdf.CreateIndirectDict()
resources.Put("XObject", xobjects)
page.SDFObj.Put("Resources", resources)
page.SDFObj.Put("Contents", stream)
expect(doc.Save("image.pdf") = 1, "the page is saved")

expect(img.ExportAsPng("image.png"), "the image is exported")
again = xtra("PDFImage").new().Create(doc, "image.png")
pixels = xtra("PDFImage2RGBA").new().New(again)
r = pixels.FilterReader
line = ""
repeat with i = 1 to pixels.Size
  line = line && r.Get()
end repeat
put "RGBA of the PNG read back:" & line

cmyk = xtra("PDFColorSpace").new().CreateDeviceCMYK()
c = xtra("ColorPt").new()
c.Set(0, 1, 1, 0)
red = cmyk.Convert2RGB(c)
put "CMYK 0 1 1 0 is RGB" && red.Get(0) && red.Get(1) && red.Get(2)

-- An axial shading from red to blue, as a dictionary of the document.
function = sdf.CreateIndirectDict()
function.Put("FunctionType", 2)
function.Put("N", 1)
ends = [["C0", [1, 0, 0]], ["C1", [0, 0, 1]], ["Domain", [0, 1]]]
repeat with entry in ends
  array = sdf.CreateIndirectArray()
  repeat with v in entry[2]
    array.Append(v)
  end repeat
  function.Put(entry[1], array)
end repeat
coords = sdf.CreateIndirectArray()
repeat with v in [0, 0, 200, 0]
  coords.Append(v)
end repeat
dict = sdf.CreateIndirectDict()
dict.Put("ShadingType", 2)
dict.Put("ColorSpace", #DeviceRGB)
dict.Put("Coords", coords)
dict.Put("Function", function)
shading = xtra("Shading").new().New(dict)
expect(shading.GetType() = shading.e_axial_shading, "an axial shading")
repeat with t in [0, 0.5, 1]
  c = shading.GetColor(t)
  put "at" && t & ":" && c.Get(0) && c.Get(1) && c.Get(2)
end repeat
