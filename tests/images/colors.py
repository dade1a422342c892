"""Colour spaces of every type with their conversions, shadings with their functions, and pattern colours, read
from a document of our own."""

import struct
from pathlib import Path

from harness import ok, qpdf_check, run, write_pdf

HEAD = 'xtra("PDFEngine").new().Initialize()\ndoc = xtra("PDFDoc").new().New("colors.pdf")\nsdf = doc.SDFDoc\n'


def gray_profile():
    """An ICC profile of gray whose curve is the identity: linear light, so that 0.5 is no sRGB 0.5."""
    def s15(x):
        return struct.pack(">i", round(x * 65536))
    white = b"XYZ \0\0\0\0" + s15(0.9642) + s15(1.0) + s15(0.8249)
    curve = b"curv\0\0\0\0" + struct.pack(">I", 0)
    tags = [(b"wtpt", white), (b"kTRC", curve)]
    offset = 128 + 4 + 12 * len(tags)
    table, data = b"", b""
    for signature, body in tags:
        table += signature + struct.pack(">II", offset + len(data), len(body))
        data += body + b"\0" * (-len(body) % 4)
    size = offset + len(data)
    header = (struct.pack(">I", size) + b"\0" * 4 + struct.pack(">I", 0x02100000) + b"mntrGRAYXYZ " + b"\0" * 12
              + b"acsp" + b"\0" * 24 + struct.pack(">I", 0) + s15(0.9642) + s15(1.0) + s15(0.8249) + b"\0" * 48)
    assert len(header) == 128
    return header + struct.pack(">I", len(tags)) + table + data


def fixture():
    def shading(space):
        return f"<< /ShadingType 2 /ColorSpace {space} /Coords [0 0 1 0] /Function 7 0 R >>"
    profile = gray_profile().decode("latin-1")
    objects = [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>",
        # 4, 5: a stitching function of two exponential ones, red to green to blue.
        "<< /FunctionType 3 /Domain [0 1] /Functions [5 0 R 6 0 R] /Bounds [0.5] /Encode [0 1 0 1] >>",
        "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 0] /N 1 >>",
        "<< /FunctionType 2 /Domain [0 1] /C0 [0 1 0] /C1 [0 0 1] /N 1 >>",
        "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>",  # 7: any one component
        # 8: axial, RGB, with the stitching function.
        "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function 4 0 R /Extend [true false] >>",
        # 9: radial, a function for each component, a background and a box.
        "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [50 50 0 50 50 40] /Domain [0 2] /Function [7 0 R 7 0 R"
        " 7 0 R] /Background [0.1 0.2 0.3] /BBox [0 0 10 10] /AntiAlias true >>",
        # 10, 11: a function shading of a sampled function, and its samples (0 at the corners 00 and 11).
        "<< /ShadingType 1 /ColorSpace /DeviceGray /Domain [0 1 0 1] /Matrix [2 0 0 2 0 0] /Function 11 0 R >>",
        ("<< /FunctionType 0 /Domain [0 1 0 1] /Range [0 1] /Size [2 2] /BitsPerSample 8 >>", "\x00\xff\xff\x00"),
        # 12, 13: a shading pattern and a colourless tiling pattern.
        "<< /PatternType 2 /Shading 8 0 R /Matrix [1 0 0 1 5 5] >>",
        ("<< /PatternType 1 /PaintType 2 /TilingType 3 /BBox [0 0 10 10] /XStep 12 /YStep 14 /Resources << >> >>",
         "0 0 5 5 re f"),
        # 14 on: a shading of each colour space, and what the spaces need.
        shading("[/Lab << /WhitePoint [0.9505 1 1.089] /Range [-128 127 -128 127] >>]"),  # 14
        shading("[/Indexed /DeviceRGB 1 <FF000000FF00>]"),  # 15
        shading("[/Separation /Spot /DeviceCMYK 17 0 R]"),  # 16
        "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 1 1 0] /N 1 >>",  # 17
        shading("[/ICCBased 19 0 R]"),  # 18
        ("<< /N 1 /Alternate /DeviceGray >>", profile),  # 19
        shading("[/DeviceN [/Cyan /None] /DeviceCMYK 21 0 R]"),  # 20
        ("<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1] >>", "{pop 0 0 0}"),  # 21
        shading("[/CalRGB << /WhitePoint [0.9505 1 1.089] >>]"),  # 22
        shading("[/Separation /All /DeviceGray 7 0 R]"),  # 23
        shading("/DeviceCMYK"),  # 24
        shading("[/CalGray << /WhitePoint [0.9505 1 1.089] /Gamma 2.2 >>]"),  # 25
        "<< /ShadingType 2 /ColorSpace /NoSuchSpace /Coords [0 0 1 0] /Function 7 0 R >>",  # 26
        ("<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace [/ICCBased 19 0 R]"
         " >>", "\x80"),  # 27
    ]
    write_pdf("colors.pdf", objects)


SCRIPT = """
on shade sdf, n
  return xtra("Shading").new().New(sdf.GetObj(n))
end
on color a, b, c, d, n
  p = xtra("ColorPt").new()
  p.Set(a, b, c, d)
  p.SetColorantNum(n)
  return p
end
on show p, n
  line = ""
  repeat with i = 0 to n - 1
    line = line && integer(p.Get(i) * 1000)
  end repeat
  return line
end
"""

# A colour of each space, and its gray, RGB and CMYK in thousandths, or the type, components and what else.
CONVERSIONS = [
    # shading object, colour, type, gray, rgb, cmyk
    (14, "100, 0, 0, 0, 3", 5, None, "1000 1000 1000", None),  # Lab: L 100 is the white point
    (15, "1, 0, 0, 0, 1", 7, None, "0 1000 0", None),  # Indexed: entry 1 is green
    (16, "1, 0, 0, 0, 1", 9, None, "1000 0 0", "0 1000 1000 0"),  # Separation: tint 1 is CMYK 0 1 1 0
    (18, "0.5, 0, 0, 0, 1", 6, "500", "735", None),  # ICCBased, linear gray: through its profile
    (20, "1, 0.3, 0, 0, 2", 10, None, "0 1000 1000", None),  # DeviceN: full cyan
    (22, "1, 1, 1, 0, 3", 4, None, "1000 1000 1000", None),  # CalRGB: white stays white
    (24, "0, 0, 0, 1, 4", 2, "0", "0 0 0", "0 0 0 1000"),  # DeviceCMYK: black
    (25, "1, 0, 0, 0, 1", 3, "1000", "1000 1000 1000", None),  # CalGray: white
]


def check_spaces():
    fixture()
    script = HEAD + SCRIPT
    for n, colour, kind, gray, rgb, cmyk in CONVERSIONS:
        script += f"""s = shade(sdf, {n}).BaseColorSpace
c = color({colour})
put "{n}" && s.Type && s.Type[sdf.GetObj({n}).Get("ColorSpace")] && show(s.Convert2Gray(c), 1) && "/" \\
  && show(s.Convert2RGB(c), 3) && "/" && show(s.Convert2CMYK(c), 4)
"""
    lines = ok(script)
    for line, (n, colour, kind, gray, rgb, cmyk) in zip(lines, CONVERSIONS):
        head, *converted = (part.split() for part in line.split("/"))
        assert head[:3] == [str(n), str(kind), str(kind)], line
        for expected, got in zip((gray, rgb, cmyk), [head[3:], *converted]):
            if expected is None:
                continue
            want = [int(v) for v in expected.split()] * (3 if expected == "735" else 1)
            assert all(abs(w - int(g)) <= 15 for w, g in zip(want, got)), (line, expected)


def check_icc():
    """Profiles from a file and from a filter become ICCBased spaces of the document; what is no profile fails and
    leaves the filter its owner's."""
    fixture()
    Path("gray.icc").write_bytes(gray_profile())
    Path("nothing.icc").write_bytes(b"no profile")
    lines = ok(HEAD + SCRIPT + """cs = xtra("PDFColorSpace").new()
icc = cs.CreateICC(sdf, "gray.icc")
put icc.Type && icc.ComponentNum && icc.AlternateColorSpace.Type && show(icc.Convert2RGB(color(0.5, 0, 0, 0, 1)), 3)
put icc.SDFObj.Get(1).Get("N").Value && voidP(cs.CreateICC(sdf, "nothing.icc")) && resultCode(cs.CreateICC(sdf, 5))
profile = sdf.GetObj(19).Data
put cs.CreateICC(sdf, profile).Type && voidP(profile.Size)
samples = sdf.GetObj(11).Data
put voidP(cs.CreateICC(sdf, samples)) && voidP(samples.Name) && voidP(profile.Name)
expect(doc.Save("icc.pdf") = 1, "saved")
""", quiet=True)
    assert words(lines) == ["6 1 0 735 735 735", "1.0000 1 800407E5", "6 1", "1 0 1"], lines
    assert qpdf_check("icc.pdf")[0]


def check_managed_pixels():
    """An image of an ICC space goes through its profile, unless colour management is off."""
    fixture()
    script = """engine = xtra("PDFEngine").new()
engine.Initialize()
doc = xtra("PDFDoc").new().New("colors.pdf")
on first image
  f = xtra("PDFImage2RGB").new().New(image)
  r = f.FilterReader
  return r.Get() && r.Get() && r.Get()
end
put first(doc.SDFDoc.GetObj(27))
engine.ColorManagement = engine.e_no_cms
put first(doc.SDFDoc.GetObj(27))
"""
    managed, plain = ok(script)
    assert all(abs(int(v) - 188) <= 3 for v in managed.split()), managed
    assert plain.split() == ["128"] * 3, plain


def words(lines):
    return [" ".join(line.split()) for line in lines]


def check_space_members():
    lines = ok(HEAD + SCRIPT + """fresh = xtra("PDFColorSpace").new()
put fresh.Pointer && fresh.CreateDeviceRGB().ComponentNum && fresh.Pointer
put fresh.e_device_gray && fresh.e_null && fresh.CreatePattern().Type && voidP(fresh.CreateDeviceGray().SDFObj.Value)
indexed = shade(sdf, 15).BaseColorSpace
put indexed.HighVal && indexed.BaseColorSpace.Type && show(indexed.GetBaseColor(0), 3) \
  && show(indexed.GetBaseColor(1.5), 3)
put voidP(indexed.GetBaseColor(2)) && voidP(indexed.AlternateColorSpace)
spot = shade(sdf, 16).BaseColorSpace
put spot.AlternateColorSpace.Type && spot.IsAll && spot.IsNone && shade(sdf, 23).BaseColorSpace.IsAll
put shade(sdf, 18).BaseColorSpace.AlternateColorSpace.Type && shade(sdf, 20).BaseColorSpace.ComponentNum
c = color(0, 0, 0, 0, 4)
spot.InitColor(c)
put show(c, 1) && c.Get(3) && resultCode(spot.InitColor(5))
lab = shade(sdf, 14).BaseColorSpace
lab.InitColor(c)
put show(c, 3)
put voidP(lab.Convert2RGB(color(1, 0, 0, 0, 1)))
lab.Destroy()
put (lab.Pointer <> 0) && voidP(lab.ComponentNum)
put voidP(shade(sdf, 26))
""", quiet=True)
    assert words(lines) == [
        "0 3 0", "0 11 8 1", "1 1 1000 0 0 1000 0 0", "1 1", "2 0 0 1", "0 2",
        "1000 <Void> 800407E5", "0 0 0", "1", "1 1", "1",
    ], lines


def check_trailing_colorants():
    """A colour set with fewer values than four keeps four colorants: a space takes as many as it has and ignores
    the rest, and a colour of fewer colorants than its space fails with a reason."""
    outcome = run(HEAD + SCRIPT + """cs = xtra("PDFColorSpace").new()
red = xtra("ColorPt").new()
red.Set(1, 0, 0)
rgb = cs.CreateDeviceRGB()
put show(rgb.Convert2Gray(red), 1) && "/" && show(rgb.Convert2RGB(red), 3) && "/" && show(rgb.Convert2CMYK(red), 4)
put show(cs.CreateDeviceGray().Convert2RGB(color(0.25, 0.5, 0.5, 0.5, 4)), 3)
put voidP(rgb.Convert2Gray(color(1, 0, 0, 0, 2))) && voidP(cs.CreateDeviceCMYK().Convert2RGB(color(1, 0, 0, 0, 3)))
""")
    assert outcome.code == 0, outcome
    assert words(outcome.out.splitlines()) == ["300 / 1000 0 0 / 0 1000 1000 0", "250 250 250", "1 1"], outcome
    assert outcome.err.count("colorants, and its space") == 2, outcome.err


def check_shadings():
    fixture()
    lines = ok(HEAD + SCRIPT + """axial = shade(sdf, 8)
put axial.GetType() && axial.GetType(sdf.GetObj(10)) && axial.GetType(axial)
put show(axial.GetColor(0.25), 3) && "/" && show(axial.GetColor(0.75), 3) && "/" && show(axial.GetColor(1), 3)
put axial.GetCoordsAxial() && axial.GetDomain()
put axial.IsExtendStart && axial.IsExtendEnd && axial.ParamStart && axial.ParamEnd && axial.HasBBox
put axial.BaseColorSpace.Type && axial.SDFObj.ObjNum && objectP(axial.Matrix)
put resultCode(axial.GetColor(1, 2, 3)) && voidP(axial.GetColor(1, 2)) && voidP(axial.GetCoordsRadial())
radial = shade(sdf, 9)
put radial.GetCoordsRadial().count && radial.GetDomain() && radial.ParamEnd && radial.Antialias
put radial.HasBackground && show(radial.Background, 3) && radial.BBox.X2 && show(radial.GetColor(0.5), 3)
function = shade(sdf, 10)
put function.GetType() && show(function.GetColor(1, 0), 1) && show(function.GetColor(0, 0), 1) && objectP(function.Matrix)
put voidP(function.GetColor(0.5)) && function.GetDomain()
copy = function.New(function)
function.Destroy()
put copy.GetType() && voidP(function.GetType())
blank = xtra("Shading").new().New(5)
put blank.GetType() && voidP(blank.SDFObj.Value) && voidP(blank.BaseColorSpace)
put blank.e_tensor_shading && blank.e_coons_shading && resultCode(blank.GeetColor(1)) && resultCode(blank.GetParamEnd)
""", quiet=True)
    assert words(lines) == [
        "1 0 1",
        "500 500 0 / 0 500 500 / 0 0 1000",
        "[0.0000, 0.0000, 100.0000, 0.0000] [0.0000, 1.0000, 0.0000, 0.0000]",
        "1 0 0.0000 1.0000 0",
        "1 8 1",
        "800407E5 1 1",
        "6 [0.0000, 2.0000, 0.0000, 0.0000] 2.0000 1",
        "1 100 200 300 10.0000 500 500 500",
        "0 1000 0 1",
        "1 [0.0000, 1.0000, 0.0000, 1.0000]",
        "0 1",
        "7 1 1",
        "6 5 800407DF 800407D5",
    ], lines


def check_patterns():
    fixture()
    lines = ok(HEAD + """pattern = xtra("PatternColor").new().New(sdf.GetObj(12))
put objectP(pattern.Matrix) && pattern.Shading.GetType() && pattern.SDFObj.ObjNum && voidP(pattern.TilingType)
tiling = pattern.New(sdf.GetObj(13))
put tiling.TilingType && tiling.XStep && tiling.YStep && tiling.BBox.Y2 && voidP(tiling.Shading)
copy = pattern.New(tiling)
tiling.Destroy()
put copy.XStep && voidP(tiling.XStep)
blank = xtra("PatternColor").new().New(5)
put voidP(blank.SDFObj.Value) && voidP(blank.XStep) && blank.e_null && blank.e_constant_spacing
put voidP(pattern.New(sdf.GetObj(8)))
""", quiet=True)
    assert words(lines) == [
        "1 1 12 1",
        "2 12.0000 14.0000 10.0000 1",
        "12.0000 1",
        "1 1 3 0",
        "1",
    ], lines


def test():
    check_spaces()
    check_space_members()
    check_trailing_colorants()
    check_managed_pixels()
    check_icc()
    check_shadings()
    check_patterns()
