-- The value classes from a script: their forms, defaults and refusals.

on same got, wanted
  expect(got = wanted, "got" && got & ", wanted" && wanted)
end

on corners r
  return [r.X1, r.Y1, r.X2, r.Y2]
end

-- Rectangles: New's forms in their order, and copies that are their own.
rect = xtra("PDFRect").new()
same([corners(rect), rect.Width, rect.Height], [[0.0, 0.0, 0.0, 0.0], 0.0, 0.0])
r = rect.New(10, 20, 110, 220)
same([corners(r), r.Width, r.Height], [[10.0, 20.0, 110.0, 220.0], 100.0, 200.0])
same([corners(rect.New(1.5, 2)), corners(rect.New("10", 20)), corners(rect.New(rect.New()))], \
     [[1.5, 2.0, 0.0, 0.0], [0.0, 0.0, 0.0, 0.0], [0.0, 0.0, 0.0, 0.0]])
copy = rect.New(r)
copy.X1 = 0
copy.SetAt("Y2", 5)
same([corners(copy), corners(r)], [[0.0, 20.0, 110.0, 5.0], [10.0, 20.0, 110.0, 220.0]])
same(resultCode(r.SetAt("Width", 1)), "800407D5")

-- Corners given either way round: lengths, containment with edges, normalising, growing.
flipped = rect.New(5, 6, 1, 2)
same([flipped.Width, flipped.Height, flipped.Contains(1, 2), flipped.Contains(5, 6.01)], [4.0, 4.0, 1, 0])
flipped.Inflate(1, 0.5)
same(corners(flipped), [6.0, 6.5, 0.0, 1.5])
flipped.Normalize()
same(corners(flipped), [0.0, 1.5, 6.0, 6.5])
same([r.Contains(10, 20), r.Contains(110, 220), r.Contains(9.99, 20), r.Contains("10", 20)], [1, 1, 0, 0])

-- IntersectRect keeps the common part in the object it was sent to; nothing in common is no area.
common = rect.New(-1, -1, -1, -1)
same([common.IntersectRect(r, rect.New(100, 200, 0, 0)), corners(common)], [1, [10.0, 20.0, 100.0, 200.0]])
same([common.IntersectRect(r, rect.New(110, 20, 120, 30)), corners(common)], [0, [0.0, 0.0, 0.0, 0.0]])
same([r.IntersectRect(r, rect.New(0, 0, 50, 50)), corners(r)], [1, [10.0, 20.0, 50.0, 50.0]])
kept = rect.New(1, 2, 3, 4)
same(resultCode(kept.IntersectRect(r)), "800407E5")
same(resultCode(kept.IntersectRect(r, 5)), "800407E5")
same(resultCode(kept.IntersectRect(r, xtra("PDFMatrix2D").new())), "800407E5")
same(resultCode(kept.Attach()), "800407E5")
same(resultCode(kept.Update(1)), "800407E5")
same(corners(kept), [1.0, 2.0, 3.0, 4.0])

-- Matrices show nothing but whether they have an inverse: New's missing numbers are the identity's, Set's are 0.
matrix = xtra("PDFMatrix2D").new()
on invertible m
  return not voidP(m.Inverse())
end
same([invertible(matrix), invertible(matrix.New()), invertible(matrix.New("x")), invertible(matrix.New(2))], \
     [1, 1, 1, 1])
same([invertible(matrix.New(2, 0, 0, 0)), invertible(matrix.ZeroMatrix()), invertible(matrix.IdentityMatrix())], \
     [0, 0, 1])
same(invertible(matrix.RotationMatrix(1.2)), 1)
m = matrix.New(2)
m.Set(2)
same(invertible(m), 0)
m.Set(0, 1, 1, 0, 5, 5)
twin = m.New(m)
twin.Scale(1, 0)
same([invertible(m), invertible(twin)], [1, 0])
m.Concat(1, 1, 1, 1, 0, 0)
same(invertible(m), 0)
same([resultCode(m.a), resultCode(m.SetAt("a", 1))], ["800407D5", "800407D5"])

-- Quadrilaterals: a rectangle, four points, or nothing. A point must be one; a rectangle serves as one.
quad = xtra("QuadPoint").new()
point = xtra("PDFPoint").new().New(1, 2)
same([objectP(quad.New(r)), objectP(quad.New(point, point, point, point)), objectP(quad.New(point, point, point))], \
     [1, 1, 1])
same([objectP(quad.New()), objectP(quad.New(7)), objectP(quad.New(point, point, point, r))], [1, 1, 1])
same(resultCode(quad.New(point, point, point, 4)), "800407E5")
same(resultCode(quad.New(point, point, point)), "0")
same(resultCode(quad.New(point, xtra("ColorPt").new(), point, point)), "800407E5")
same(resultCode(quad.New(point, point, quad, point)), "800407E5")
same(resultCode(quad.New(point, point, point, point.IID)), "800407E5")

-- Colours: two arguments are an index and a value, any other count the first four colorants.
color = xtra("ColorPt").new()
on colorants c, count
  got = []
  repeat with i = 0 to count - 1
    got.append(c.Get(i))
  end repeat
  return got
end
same(colorants(color, 4), [0.0, 0.0, 0.0, 0.0])
color.Set(0.5)
same(colorants(color, 4), [0.5, 0.0, 0.0, 0.0])
color.Set(2, 0.25)
same(colorants(color, 4), [0.5, 0.0, 0.25, 0.0])
color.Set(0.1, 0.2, 0.3)
same(colorants(color, 4), [0.1, 0.2, 0.3, 0.0])
color.Set(1.0, 0.75)  -- an index is read from an integer only: this is colorant 0
same(colorants(color, 2), [0.75, 0.2])
same([color.Get(1.0), color.Get("2"), color.Get()], [0.75, 0.75, 0.75])
color.Set(1, 2, 3, 4, 5)
same(colorants(color, 4), [1.0, 2.0, 3.0, 4.0])

-- More than four colorants, by count or by index, and fewer.
color.SetColorantNum(6)
color.Set(5, 0.5)
same(colorants(color, 6), [1.0, 2.0, 3.0, 4.0, 0.0, 0.5])
same(voidP(color.Get(6)), 1)
color.Set(9, 0.25)
same(colorants(color, 10), [1.0, 2.0, 3.0, 4.0, 0.0, 0.5, 0.0, 0.0, 0.0, 0.25])
color.SetColorantNum(2)
same([colorants(color, 2), voidP(color.Get(2))], [[1.0, 2.0], 1])
color.SetColorantNum(5)
same(colorants(color, 5), [1.0, 2.0, 0.0, 0.0, 0.0])

-- Destroy lets the colorants beyond the fourth go, and may come again; the destructor comes after it.
color.Set(7, 1)
color.Destroy()
color.Destroy()
same([colorants(color, 4), voidP(color.Get(4))], [[1.0, 2.0, 0.0, 0.0], 1])
color.Set(4, 0.5)
same(color.Get(4), 0.5)

-- Dates: the default, components as they come, and copies that are their own.
date = xtra("PDFDate").new()
on parts d
  return [d.Year, d.Month, d.Day, d.Hour, d.Minute, d.Second, d.UT, d.UTHour, d.UTMin, d.IsValid]
end
same(parts(date), [2008, 1, 1, 0, 0, 0, 0, 0, 0, 1])
same(parts(date.New(2012, 7, 5, 13, 30, 0)), [2012, 7, 5, 13, 30, 0, 0, 0, 0, 1])
same([parts(date.New(2012, 7, 5)), parts(date.New(2012, 7, 5, 13, 30, 0, 1)), parts(date.New(r))], \
     [parts(date), parts(date), parts(date)])
same(parts(date.New(2012, 7, 5, "13", 30.0, 1)), [2012, 7, 5, 0, 0, 1, 0, 0, 0, 1])
same(parts(date.New(2012, 13, 1, 24, 60, 60)), [2012, 13, 1, 24, 60, 60, 0, 0, 0, 0])
same(parts(date.New(70000, 200, -1, 0, 0, 0)), [4464, -56, -1, 0, 0, 0, 0, 0, 0, 0])
same([date.New(2011, 2, 29, 0, 0, 0).IsValid, date.New(2012, 2, 29, 0, 0, 0).IsValid], [0, 1])

original = date.New(1999, 12, 31, 23, 59, 59)
later = date.New(original)
later.SetCurrentTime()
same(parts(original), [1999, 12, 31, 23, 59, 59, 0, 0, 0, 1])
expect(later.Year >= 2024 and later.IsValid, "the current time is a date of today")
expect(later.UT = 43 or later.UT = 45 or later.UT = 90, "UT is +, - or Z")
same([later.Update(), resultCode(later.Attach()), resultCode(later.Attach(5))], [0, "800407E5", "800407E5"])
same(resultCode(later.SetAt("Year", 1)), "800407D5")
