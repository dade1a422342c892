"""Text search through the script classes: every mode and the page range over a small document in Helvetica, matches
across line ends, the areas of matches judged against poppler's word boxes (on a rotated page too), patterns that
cannot be used or that run away, and the results' own copies."""

import re
import subprocess

from harness import ok, run, write_pdf

PAGES = [
    (["The quick brown fox jumps", "over the lazy dog. An exam-", "ple of foxes: Fox, FOX."], ""),
    (["Second page has a fox too", "a" * 60 + "b"], ""),
    (["Rotated fox here"], "/Rotate 90"),
]


def text_pdf(path, pages=PAGES):
    """Each page's lines from (72, 700) down, 14 points apart, in 12-point Helvetica."""
    count = len(pages)
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               f"<< /Type /Pages /Kids [{' '.join(f'{4 + 2 * i} 0 R' for i in range(count))}] /Count {count} >>",
               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"]
    for i, (lines, extra) in enumerate(pages):
        shown = " 0 -14 Td ".join(f"({line}) Tj" for line in lines)
        objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >>"
                       f" /Contents {5 + 2 * i} 0 R {extra}>>")
        objects.append(("<< >>", f"BT /F1 12 Tf 72 700 Td {shown} ET"))
    return write_pdf(path, objects)


# Runs a search to the document's end: each match as "page:text", each page end as "|page".
ALL = """
on all s
  out = []
  repeat while TRUE
    r = s.Run()
    if r.IsDocEnd then exit repeat
    if r.IsPageEnd then out.append("|" & r.PageNumber)
    if r.IsFound then out.append(r.PageNumber & ":" & r.Match)
  end repeat
  return out
end
doc = xtra("PDFDoc").new().New("text.pdf")
s = xtra("TextSearch").new()
"""

# (pattern, mode, pages, what the search finds)
SEARCHES = [
    ("fox", "0", "", ["1:fox", "1:fox", "1:Fox", "1:FOX", "2:fox", "3:fox"]),
    ("fox", "s.e_whole_word", "", ["1:fox", "1:Fox", "1:FOX", "2:fox", "3:fox"]),
    ("Fox", "s.e_case_sensitive", "", ["1:Fox"]),
    ("fox", "s.e_search_up + s.e_case_sensitive + s.e_page_stop", "",
     ["3:fox", "|3", "2:fox", "|2", "1:fox", "1:fox", "|1"]),
    ("fox", "s.e_page_stop", ", 2, 3", ["2:fox", "|2", "3:fox", "|3"]),
    ("fox", "0", ', "two", 1', ["1:fox", "1:fox", "1:Fox", "1:FOX"]),  # A start that is no integer: the first page.
    ("FOX", "0", ", 4", []),
    ("jumps over", "0", "", ["1:jumps over"]),  # Across a line's end.
    ("example", "s.e_whole_word", "", ["1:example"]),  # A hyphen that ends a line joins.
    ("f[a-z]x(es)?\\b", "s.e_reg_expression", "", ["1:fox", "1:foxes", "1:Fox", "1:FOX", "2:fox", "3:fox"]),
    ("^the\\b.*?\\bover", "s.e_reg_expression + s.e_case_sensitive", "", []),
    ("^The\\b.*?\\bover", "s.e_reg_expression + s.e_case_sensitive", "", ["1:The quick brown fox jumps over"]),
]


def check_modes():
    script = ALL + "\n".join(f'b = s.Begin(doc, "{p}", {m}{pg})\nput all(s)' for p, m, pg, _ in SEARCHES)
    out = ok(script)
    assert out == [str(found).replace("'", '"') for *_, found in SEARCHES], out


def check_state_between_runs():
    """Successive runs go on where the last stopped, through a change of pattern and of direction."""
    out = ok(ALL + """
put s.CurrentPage && s.Mode
put s.Begin(doc, "fox", s.e_page_stop + s.e_ambient_string)
put s.CurrentPage
r = s.Run()
put r.PageNumber && r.Match && r.IsFound && r.IsPageEnd && r.IsDocEnd && "[" & r.AmbientString & "]"
expect(s.SetPattern("dog"), "a new pattern")
put s.Run().Match && s.Run().IsPageEnd && s.Run().Match
s.Mode = s.e_search_up
put s.Mode && s.Run().PageNumber && s.CurrentPage
s.Mode = "up"
put s.Mode
put all(s)
put s.Run().IsDocEnd && s.Run().PageNumber
""")
    # Page 2's end is a result of its own; then, upwards, page 1 is read anew from its end.
    assert out == ["0 0", "1", "0", "1 fox 1 0 0 [The quick brown fox jumps]", "dog 1 ",
                   "8 1 1", "0", "[]", "1 3"], out


def check_highlights_and_ambient():
    """The areas of a match are where poppler puts the word: the same run along the line, and a height that holds
    poppler's, in the page's own space; on the page turned a quarter too. Ambient text and areas come only with
    their modes."""
    text_pdf("text.pdf")
    out = ok(ALL + """
b = s.Begin(doc, "fox", s.e_whole_word + s.e_highlight)
repeat with i = 1 to 5
  r = s.Run()
  r.Highlights.Save("h" & i & ".txt")
  put r.PageNumber && "[" & r.AmbientString & "]"
end repeat
b = s.Begin(doc, "lazy dog. An example", s.e_ambient_string)
r = s.Run()
r.Highlights.Save("none.txt")
put r.Match
put r.AmbientString
""")
    assert out == ["1 []", "1 []", "1 []", "2 []", "3 []", "lazy dog. An example",
                   "over the lazy dog. An example of foxes: Fox, FOX."], out
    assert open("none.txt").read() == "quire highlights 1\nend\n"
    words = poppler_words("text.pdf")
    found = [(1, "fox"), (1, "Fox,"), (1, "FOX."), (2, "fox"), (3, "fox")]
    for i, (page, word) in enumerate(found, 1):
        areas = read_highlights(f"h{i}.txt")
        assert list(areas) == [page] and len(areas[page]) == 1, areas
        x = areas[page][0][0::2]
        y = areas[page][0][1::2]
        _, x0, y0, x1, y1 = next(w for w in words[page - 1] if w[0] == word)
        if page == 3:  # Turned a quarter: poppler's x runs up the page, its y along the text.
            along, across = (min(x), max(x)), (min(y), max(y))
            theirs_along, theirs_across = (y0, y1), (x0, x1)
        else:
            along, across = (min(x), max(x)), (min(y), max(y))
            theirs_along, theirs_across = (x0, x1), (792 - y1, 792 - y0)
        if word.endswith((",", ".")):  # Poppler's word holds the stop; ours ends before it.
            theirs_along = (theirs_along[0], None)
        assert abs(along[0] - theirs_along[0]) < 0.5, (word, along, theirs_along)
        if theirs_along[1] is not None:
            assert abs(along[1] - theirs_along[1]) < 0.5, (word, along, theirs_along)
        assert across[0] <= theirs_across[0] + 0.5 and across[1] >= theirs_across[1] - 0.5, (word, across)
        assert across[1] - across[0] < 20, (word, across)


def check_match_across_lines_has_two_areas():
    text_pdf("text.pdf")
    ok(ALL + """
b = s.Begin(doc, "jumps over", s.e_highlight)
s.Run().Highlights.Save("two.txt")
""")
    areas = read_highlights("two.txt")[1]
    assert len(areas) == 2, areas
    # "over" starts the line below, 14 points down.
    assert abs(sum(areas[0][1::2]) / 4 - sum(areas[1][1::2]) / 4 - 14) < 0.1 and areas[1][0] == 72, areas


def check_patterns_that_fail():
    """A pattern that cannot be used answers 0 with its reason and leaves the search as it was; one that runs away
    fails that page at the match limit, with its reason, and the search goes on with the next."""
    text_pdf("text.pdf")
    outcome = run(ALL + """
put s.Begin(doc, "fox", 0, 3)
put s.Begin(doc, "(unclosed", s.e_reg_expression)
put s.SetPattern("")
put s.SetPattern("[z-a]")  -- plain text, which a regular expression cannot be
s.Mode = s.e_reg_expression
put s.Mode
put s.Run().PageNumber
put s.Begin(doc, "(a+)+$", s.e_reg_expression, 2)
put voidP(s.Run())
put s.Run().PageNumber
""")
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["1", "0", "0", "1", "0", "3", "1", "1", "3"], outcome
    warnings = outcome.err.splitlines()
    assert len(warnings) == 4, outcome
    assert "VEZ_TextSearchBegin: the pattern cannot be used: missing closing parenthesis" in warnings[0], warnings
    assert "VEZ_TextSearchSetPattern: the pattern is empty" in warnings[1], warnings
    assert "VEZ_TextSearchSetMode: the pattern cannot be used: range out of order" in warnings[2], warnings
    assert "VEZ_TextSearchRun: the pattern takes too long to match" in warnings[3], warnings


def check_script_edges():
    text_pdf("text.pdf")
    out = ok(ALL + """
put s.Begin(VOID, "") && s.Begin(VOID, 12) && resultCode(s.Begin(VOID, "fox")) && resultCode(s.Begin(doc))
put s.Begin(doc, "fox") && s.Mode
s.Mode = s.e_whole_word + s.e_case_sensitive
put s.Mode
first = s.Run()
second = s.Run()
put first.Match && first.PageNumber && second.PageNumber && (first <> second)
fresh = xtra("SearchResult").new()
put fresh.PageNumber && fresh.IsFound && fresh.IsPageEnd && fresh.IsDocEnd && "[" & fresh.Match & "]"
h1 = first.Highlights
h2 = first.Highlights
put objectP(h1) && (h1 <> h2) && h1.HasNext
s.Destroy()
put voidP(s.Run()) && voidP(s.Mode)
""", quiet=True)
    assert out == ["0 0 800407E5 0", "1 0", "6", "fox 1 2 1", "0 0 0 1 []", "1 1 0", "1 1"], out


def test():
    text_pdf("text.pdf")
    check_modes()
    check_state_between_runs()
    check_highlights_and_ambient()
    check_match_across_lines_has_two_areas()
    check_patterns_that_fail()
    check_script_edges()


def poppler_words(path):
    """Each page's words with poppler's boxes, top-left origin: [[(word, x0, y0, x1, y1)]] by page."""
    done = subprocess.run(["pdftotext", "-bbox", str(path), "-"], capture_output=True, text=True, check=True)
    word = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>')
    return [[(m[5], *map(float, m.groups()[:4])) for m in word.finditer(page)]
            for page in done.stdout.split("<page ")[1:]]


def read_highlights(path):
    """A highlights file as {page: [quad of 8 numbers]}."""
    lines = open(path).read().split("\n")
    assert lines[0] == "quire highlights 1", lines
    pages, at = {}, 1
    while lines[at] != "end":
        _, page, count = lines[at].split()
        pages[int(page)] = [list(map(float, line.split())) for line in lines[at + 1:at + 1 + int(count)]]
        at += 1 + int(count)
    return pages
