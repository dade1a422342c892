-- The outside classes that carry identifiers and points.

on same got, wanted
  expect(got = wanted, "got" && got & ", wanted" && wanted)
end

-- A GUID copies the identifier it is handed, and writes it in upper case between braces.
same(xtra("PDFEngine").new().IID.String, "{B7EEB911-FE53-42C5-A4E4-04F0552D51BD}")
same(xtra("PDFPoint").new().IID.String, "{5B0E7C3A-91D4-4F2E-8A61-3C7D2E9F1B04}")
fresh = xtra("GUID").new()
same(fresh.String, "{00000000-0000-0000-0000-000000000000}")
same(fresh.IID.String, "{EDEE5837-1917-4B9C-AB2D-D1BC034F5FBC}")

-- A point: integers are read as numbers, and anything else as 0.
point = xtra("PDFPoint").new().New(3, -2.5)
same([point.X, point.Y], [3.0, -2.5])
same([point.New("x").X, point.New(1).Y], [0.0, 0.0])
same([fresh.Pointer <> 0, point.Pointer <> 0], [1, 1])

-- An object of a class that we know holds no point, whatever its Pointer leads to: one is refused where a point is
-- wanted, not read past its end.
quad = xtra("QuadPoint").new()
repeat with name in ["SVGOutputOptions", "XPSOutputOptions", "XODOutputOptions", "PDFBorderStyle"]
  other = xtra(name).new()
  same([name, resultCode(quad.New(other, point, point, point))], [name, "800407E5"])
end repeat
same(resultCode(quad.New(point, point, point, point)), "0")
