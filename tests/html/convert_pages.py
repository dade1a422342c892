"""Web pages and HTML text converted into pages of a document, through the classes, against a server on this
machine's loopback that the test starts: the order of the queue, the outline and the links, the contents page and
its numbers, logins and a proxy, load errors under each handling, a page that never ends loading, and no browser.
What the documents hold is read with pdftotext and qpdf."""

import base64
import json
import os
import shutil
import stat
import subprocess
import struct
import zlib
from pathlib import Path

import harness
from harness import LoopbackServer, reply

BROWSER = shutil.which("chromium") or shutil.which("chromium-browser") or shutil.which("google-chrome")
SECRET = "pa55-W0rd-x"
PROXY_SECRET = "pr0xy-Secret"
LONG = "<div style='height: 1500px'></div>"


def site(handler, server):
    path = handler.path.split("?")[0]
    if path == "/script":
        reply(handler, 200, "<h1>Scripted</h1><script>document.write('<p>Written by its script</p>');"
                            "console.log('note from the script')</script>")
    elif path == "/private":
        expected = "Basic " + base64.b64encode(f"reader:{SECRET}".encode()).decode()
        if handler.headers.get("Authorization") == expected:
            reply(handler, 200, "<p>Behind the login</p>")
        else:
            reply(handler, 401, "<p>Who are you</p>", [("WWW-Authenticate", 'Basic realm="test"')])
    elif path == "/endless":
        handler.send_response(200)
        handler.send_header("Content-Type", "text/html")
        handler.end_headers()
        handler.wfile.write(b"<p>Still coming")
        handler.wfile.flush()
        server.stop.wait(60)
    elif path == "/cookie":
        cookie = handler.headers.get("Cookie") or "none"
        reply(handler, 200, f"<p>Cookie sent: {cookie}</p>", [("Set-Cookie", "visit=seen; Max-Age=3600; Path=/")])
    elif path == "/doc":
        reply(handler, 200, f"<h1>Served heading</h1><p>Served text</p>{LONG}<h2>Served part</h2>")
    else:
        reply(handler, 404, "<h1>Nothing here</h1><p>Error page body</p>")


def proxy(handler, server):
    """Answers for every host, when the login is right: a page that names the host it was asked for."""
    expected = "Basic " + base64.b64encode(f"relay:{PROXY_SECRET}".encode()).decode()
    if handler.headers.get("Proxy-Authorization") != expected:
        return reply(handler, 407, "<p>Proxy login</p>", [("Proxy-Authenticate", 'Basic realm="relay"')])
    reply(handler, 200, f"<p>Relayed {handler.path}</p>")


def convert(body, out="out.pdf", expect_converted=True):
    """Runs a script of `c`, a converter, `doc`, a new document, and `body`; saves the document to `out` and
    answers the lines printed after the conversion."""
    script = f"""xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
c = xtra("HTML2PDF").new()
{body}
converted = c.Convert(doc)
put "converted " & converted
put c.Log
put "status " & c.HTTPErrorCode
put "pages " & doc.PageCount
if doc.PageCount > 0 then doc.Save("{out}")
"""
    outcome = harness.run(script)
    assert outcome.code == 0, outcome
    assert SECRET not in outcome.out + outcome.err and PROXY_SECRET not in outcome.out + outcome.err, outcome
    assert (f"converted {1 if expect_converted else 0}" in outcome.out), outcome
    return outcome.out


def text_of(path):
    return subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True, check=True).stdout


def links_of(path):
    """(page number from 1, URI or target page number from 1) of every link."""
    objects, page_refs = harness.qpdf_json(path)
    found = []
    for number, ref in enumerate(page_refs, 1):
        for annot in objects[ref].get("/Annots", []):
            value = objects[annot]
            if "/Dest" in value:
                found.append((number, page_refs.index(value["/Dest"][0]) + 1))
            elif "/A" in value:
                found.append((number, value["/A"]["/URI"][2:]))
    return found


def check_order_outline_and_links(web):
    """HTML text, then a served page, then a page written by its script: in that order, with an outline of their
    headings cut to the depth, and links within a page, out, and to another page of the queue."""
    first = (f"<h1>Opening &amp; text</h1><p>See <a href='#later'>later</a>, <a href='https://example.com/out'>out</a>"
             f" and <a href='{web.url}/doc'>the served page</a></p>{LONG}<h2 id='later'>Later part</h2><h3>Deep</h3>")
    out = convert(f"""c.SetOutline(1, 2)
c.InsertFromHtmlString("{first}")
c.InsertFromURL("{web.url}/doc")
console = xtra("WebPageSettings").new()
console.DebugJavaScriptOutput = 1
c.InsertFromURL("{web.url}/script", console)
hidden = xtra("WebPageSettings").new()
hidden.IncludeInOutline = 0
c.InsertFromHtmlString("<h1>Hidden heading</h1>", hidden)
c.DumpOutline("outline.xml")""")
    assert "status 0" in out and "pages 6" in out, out  # The status of the last page, which is HTML text.
    assert "console: note from the script" in out, out
    text = text_of("out.pdf")
    order = [text.index(words) for words in ("Opening & text", "Later part", "Served text", "Served part",
                                             "Written by its script", "Hidden heading")]
    assert order == sorted(order), text
    done = subprocess.run(["qpdf", "--json=2", "--json-key=outlines", "out.pdf"], capture_output=True, text=True)
    outline = json.loads(done.stdout)["outlines"]
    tree = [(item["title"], item["destpageposfrom1"], [(kid["title"], kid["destpageposfrom1"]) for kid in item["kids"]])
            for item in outline]
    assert tree == [("Opening & text", 1, [("Later part", 2)]), ("Served heading", 3, [("Served part", 4)]),
                    ("Scripted", 5, [])], tree  # "Deep" is a third level.
    links = links_of("out.pdf")
    assert (1, 2) in links and (1, "https://example.com/out") in links and (1, 3) in links, links
    xml = Path("outline.xml").read_text()
    assert '<item title="Opening &amp; text" page="1"' in xml and 'title="Scripted" page="5"' in xml, xml
    harness.qpdf_check("out.pdf")


def check_contents_page(web):
    """A contents page at its place in the queue lists every heading with the number of its page in the document,
    counting its own pages, links each line to that page, and escapes what it shows."""
    headings = "".join(f"<h1>Chapter {i} &lt;b&gt;</h1><p>Body {i}</p>{LONG}" for i in range(1, 4))
    out = convert(f"""c.InsertFromHtmlString("<h1>Cover</h1>")
toc = xtra("TOCSettings").new()
toc.CaptionText = "Contents <i>of</i> this"
toc.Links = 1
toc.DottedLines = 1
c.InsertTOC(toc)
c.InsertFromHtmlString("{headings}")""", out="toc.pdf")
    text = text_of("toc.pdf")
    sheets = text.split("\f")
    contents = sheets[1]
    assert "Contents <i>of</i> this" in contents and "Cover" not in contents.split("this")[0], contents
    pages = [1] + [next(n for n, sheet in enumerate(sheets, 1) if f"Body {i}" in sheet) for i in range(1, 4)]
    assert pages[1] == 3 and pages == sorted(pages) and len(set(pages)) == 4, (pages, out)
    for number, page in enumerate(pages):
        title = "Cover" if number == 0 else f"Chapter {number} <b>"
        line = next(line for line in contents.splitlines() if title in line)
        assert line.split()[-1] == str(page), line
    links = [target for page, target in links_of("toc.pdf") if page == 2]
    assert links == pages, links


def png(width, height):
    """An image whose top half is red and bottom half blue, as a PNG file's bytes."""
    row = b"\x00" + b"\xff\x00\x00" * width, b"\x00" + b"\x00\x00\xff" * width
    raw = b"".join(row[y >= height // 2] for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def check_paper_and_output(web):
    """A4 in landscape with margins of an inch; an image placed at 600 dpi made 100 dpi JPEG; streams stored
    uncompressed."""
    image = base64.b64encode(png(1200, 1200)).decode()
    out = convert(f"""c.SetPaperSize(c.e_a4)
c.Landscape = 1
c.SetMargins("1in", "1in", "25.4mm", "72pt")
c.ImageDPI = 100
c.ImageQuality = 80
c.PDFCompression = 0
c.InsertFromHtmlString("<body style='margin: 0'><p>Margin</p><img style='width: 2in; height: 2in' src='data:image/png;base64,{image}'></body>")""", out="paper.pdf")
    objects, pages = harness.qpdf_json("paper.pdf")
    box = [float(v) for v in objects[pages[0]]["/MediaBox"]]
    assert all(abs(got - wanted) < 1.5 for got, wanted in zip(box, (0, 0, 841.9, 595.3))), box
    words = subprocess.run(["pdftotext", "-bbox", "paper.pdf", "-"], capture_output=True, text=True).stdout
    x = float(words.split('xMin="')[1].split('"')[0])
    assert 70 < x < 75, words
    images = subprocess.run(["pdfimages", "-list", "paper.pdf"], capture_output=True, text=True).stdout
    assert images.splitlines()[2].split()[3:5] == ["200", "200"] and " jpeg " in images, images
    assert b"/FlateDecode" not in Path("paper.pdf").read_bytes(), out
    harness.qpdf_check("paper.pdf")


def check_load_errors(web):
    """A page that answers 404: under e_abort nothing is converted and the document keeps what it had; e_skip leaves
    the page out; e_ignore keeps the error page as it was printed."""
    for handling, converted, pages, kept in (("e_abort", False, 1, False), ("e_skip", True, 2, False),
                                             ("e_ignore", True, 3, True)):
        out = convert(f"""doc.AddPage(200, 200)
s = xtra("WebPageSettings").new()
s.LoadErrorHandling = s.{handling}
c.InsertFromHtmlString("<p>Good page</p>")
c.InsertFromURL("{web.url}/missing", s)""", out=f"{handling}.pdf", expect_converted=converted)
        assert "status 404" in out and f"pages {pages}" in out and "HTTP status 404" in out, (handling, out)
        text = text_of(f"{handling}.pdf")
        assert ("Good page" in text) == converted and ("Error page body" in text) == kept, (handling, text)
    # Nothing at all printed is no conversion, whatever the handling.
    out = convert(f"""s = xtra("WebPageSettings").new()
s.LoadErrorHandling = s.e_skip
c.InsertFromURL("{web.url}/missing", s)""", expect_converted=False)
    assert "no page was printed" in out and "pages 0" in out, out


def check_login_and_proxy(web):
    """A login goes to the page's origin, which needs it; a proxy with its own login relays a page of a host that
    only it knows. Neither password shows in the log (convert() checks every line printed)."""
    out = convert(f"""s = xtra("WebPageSettings").new()
s.Username = "reader"
s.Password = "{SECRET}"
c.InsertFromURL("{web.url}/private", s)""", out="login.pdf")
    assert "Behind the login" in text_of("login.pdf"), out
    # A login in the URL itself is not shown either, whatever becomes of the page.
    address = web.url.replace("http://", f"http://reader:{SECRET}@")
    convert(f'c.InsertFromURL("{address}/missing")', expect_converted=False)
    relay = LoopbackServer(proxy)
    try:
        port = relay.url.rsplit(":", 1)[1]
        out = convert(f"""p = xtra("WebProxy").new()
p.Type = p.e_http
p.Host = "127.0.0.1"
p.Port = {port}
p.Username = "relay"
p.Password = "{PROXY_SECRET}"
s = xtra("WebPageSettings").new()
s.Proxy = p
c.InsertFromURL("http://only-the-proxy.test/page", s)""", out="proxy.pdf")
        assert "Relayed http://only-the-proxy.test/page" in text_of("proxy.pdf"), out
    finally:
        relay.close()


def check_cookie_jar(web):
    """Cookies outlive a conversion in the jar, which only its owner may read."""
    for visit in ("none", "visit=seen"):
        convert(f"""c.SetCookieJar("jar.txt")
c.InsertFromURL("{web.url}/cookie")""", out="cookie.pdf")
        assert f"Cookie sent: {visit}" in text_of("cookie.pdf"), visit
        assert stat.S_IMODE(os.stat("jar.txt").st_mode) == 0o600


def check_endless_page(web):
    """A page that never ends loading times out: nothing is converted, and the log says so."""
    os.environ["QUIRE_HTML_TIMEOUT"] = "3000"
    try:
        out = convert(f'c.InsertFromURL("{web.url}/endless")', expect_converted=False)
    finally:
        del os.environ["QUIRE_HTML_TIMEOUT"]
    assert "pages 0" in out and "nothing was converted" in out, out


def check_no_browser():
    """A module path that names nothing: no conversion, and the log says why; not quiet, it says so as it goes."""
    out = convert("""c.SetModulePath("/nowhere/browser")
c.InsertFromHtmlString("<p>x</p>")""", expect_converted=False)
    assert "no browser" in out and "pages 0" in out, out
    told = harness.run("""c = xtra("HTML2PDF").new()
c.SetQuiet(0)
c.SetModulePath("/nowhere/browser")
c.InsertFromHtmlString("<p>x</p>")
expect(c.Convert(xtra("PDFDoc").new()) = 0, "no conversion")""")
    assert told.code == 0 and "no browser: nothing is at the module path" in told.err, told


def test():
    check_no_browser()
    if not BROWSER or harness.RUNNER:
        # Under the Windows build no browser can be started here: what it does without one is all there is to try.
        print("no Chromium-family browser to start: only the conversion without one was tried")
        return
    web = LoopbackServer(site)
    try:
        check_order_outline_and_links(web)
        check_contents_page(web)
        check_paper_and_output(web)
        check_load_errors(web)
        check_login_and_proxy(web)
        check_cookie_jar(web)
        check_endless_page(web)
    finally:
        web.close()
