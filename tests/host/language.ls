-- The dialect, as far as it needs no plug-in.

on same got, wanted
  expect(got = wanted, "got" && got & ", wanted" && wanted)
end

-- Arithmetic and precedence
same(1 + 2 * 3 - -4, 11)
same(10 - 3 - 2, 5)
same(string([7 / 2, -7 / 2, 7 / 2.0, -7 mod 3, 7.5 mod 2, abs(-3)]), "[3, -3, 3.5000, -1, 1.5000, 3]")
same("a" & 1 + 2 && "b", "a3 b")
same(1.5e3 + 25E-2, 1500.25)
same(length(string(-1e300)), 307)

-- Integers wrap around, whatever their width.
lowest = 1
repeat while lowest > 0
  lowest = lowest * 2
end repeat
highest = lowest - 1
same([highest + 1, -lowest, lowest / -1, lowest mod -1], [lowest, lowest, lowest, 0])

-- Comparison and logic
same([1 = 1.0, "a" = "a", #a = #A, VOID = VOID, [1, [#k: 2]] = [1.0, [#K: 2]], rgb(1, 2, 3) = rgb(1, 2, 3)], \
     [1, 1, 1, 1, 1, 1])
same(["a" = "A", "1" = 1, #a = "a", VOID = 0, VOID = EMPTY, [] = [:], [#a: 1] = [#b: 1], [[1]] = [[2]], [1] = [1, 1]], \
     [0, 0, 0, 0, 0, 0, 0, 0, 0])
same([1 < 1.5, 2 <= 2, "b" > "a", 1 >= 2, 1 <> 2], [1, 1, 1, 0, 1])
same(["Quire" contains "uir", "Quire" contains "q", not "ab" contains "c"], [1, 0, 1])
same([TRUE or FALSE and FALSE, not VOID and 5, 0.0 or VOID], [1, 1, 0])
same([FALSE and 1 / 0, TRUE or 1 / 0], [0, 1])

-- Text and conversions
same(string([VOID, "a", #Drive, #DRIVE, [:], [#r: 1.0], rgb(255, 0, 300)]), \
     "[<Void>, " & QUOTE & "a" & QUOTE & ", #Drive, #Drive, [:], [#r: 1.0000], rgb(255, 0, 255)]")
same(#Count && #Highest && -0.0 && -0.00001, "#Count #Highest 0.0000 0.0000")
same([length("한글é"), length(EMPTY), length(RETURN), length("\ -- ")], [3, 0, 1, 5])
same([integer(2.5), integer(-2.5), integer(" 12 "), integer("1.6"), float("1e2")], [3, -3, 12, 2, 100])
same([integer("12x"), integer(1e300), float(EMPTY), float(VOID), arg(1)], [VOID, VOID, VOID, VOID, VOID])
same([voidP(VOID), voidP(0), objectP([])], [1, 0, 0])

-- Lists are shared, not copied.
numbers = [1, 2]
alias = numbers
alias.append(3)
alias[1] = 5
same([numbers, numbers.count, [[4, 6]][1][2]], [[5, 2, 3], 3, 6])
colour = [#r: 1]
colour[#g] = 2
colour[#R] = 3
same([colour, colour[#g], colour[#b], colour[1]], [[#r: 3, #g: 2], 2, VOID, 3])

-- Depth costs no stack, and sharing no time.
deep = []
twin = []
repeat with i = 1 to 50000
  deep = [deep]
  twin = [twin]
end repeat
expect(deep = twin, "deep lists compare")
wide = []
repeat with i = 1 to 100
  wide = [wide, wide]
end repeat
numbers.append(wide)

-- Loops
trace = EMPTY
repeat with i = 1 to 9
  if i = 2 then next repeat
  repeat with x in ["a", "b", "c"]
    if x = "c" then exit repeat
    trace = trace & i & x
  end repeat
  if i = 3 then exit repeat
end repeat
repeat with i = 2 to 1
  trace = "never"
end repeat
repeat with i = highest - 1 to highest
  trace = trace & "!"
end repeat
repeat with i = 0.5 to 2
  trace = trace & i
end repeat
same(trace, "1a1b3a3b!!0.50001.5000")

-- Handlers
next = "outer"
same([sign(-2), sign(0), SIGN(2), factorial(10), second(1), next], [#minus, VOID, #plus, 3628800, VOID, "outer"])

on sign n
  next = "inner"
  if n < 0 then
    return #minus
  else if n = 0 then
    if TRUE then exit
  else
    return #plus
  end if
  expect(FALSE, "exit leaves the handler")
end

on factorial n
  if n = 0 then return 1
  return n * factorial(n - 1)
end factorial

on second a, b
  return b
end

-- Result codes
on assignToVoid
  nothing = VOID
  nothing.Name[1] = 2
end
same([resultCode(1), resultCode(VOID.End), resultCode("a".Next()), resultCode(resultCode(numbers.Contains))], \
     ["0", "800407D5", "800407DF", "0"])
same("<" & resultCode(1 + second(2, assignToVoid())) & ">", "<800407D5>")

exit
expect(FALSE, "exit ends the script")
