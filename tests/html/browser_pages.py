"""The browser as the converter drives it, against servers on this machine's loopback that the test starts: pages
written by scripts, logins, a proxy, cookies, error statuses, local files, and a page that never ends loading.
What each page printed is read with pdftotext, and no process of the browser may outlive its run."""

import base64
import json
import os
import shutil
import stat
import subprocess
import time
import urllib.request
from pathlib import Path

import harness
from harness import LoopbackServer, reply

PROBE = harness.BUILD / "tests" / "html" / "browser_probe"
BROWSER = shutil.which("chromium") or shutil.which("chromium-browser") or shutil.which("google-chrome")
SECRET = "s3cret-Pa55"


def basic(user, password):
    return "Basic " + base64.b64encode(f"{user}:{password}".encode()).decode()


def site(handler, server):
    path = handler.path
    if path == "/script":
        reply(handler, 200, "<p>static part</p><script>document.body.insertAdjacentHTML('beforeend', "
                            "'<p>written by '+'script</p>'); console.log('from', 'the page')</script>")
    elif path == "/late":
        reply(handler, 200, "<p>early</p><script>setTimeout(() => document.body.insertAdjacentHTML("
                            "'beforeend', '<p>late words</p>'), 300)</script>")
    elif path == "/login":
        if handler.headers.get("Authorization") == basic("reader", SECRET):
            reply(handler, 200, "<p>the locked room</p>")
        else:
            reply(handler, 401, "<p>who are you</p>", [("WWW-Authenticate", 'Basic realm="test"')])
    elif path == "/missing":
        reply(handler, 404, "<p>nothing here</p>")
    elif path == "/hang":
        handler.send_response(200)
        handler.send_header("Content-Type", "text/html")
        handler.end_headers()
        handler.wfile.write(b"<p>begun but never ended")
        handler.wfile.flush()
        server.stop.wait(60)
    elif path == "/set":
        reply(handler, 200, "<p>given</p>", [("Set-Cookie", "flavour=oat; Path=/; Max-Age=3600")])
    elif path == "/cookie":
        reply(handler, 200, f"<p>cookie [{handler.headers.get('Cookie', 'none')}]</p>")
    elif path == "/pictured":
        reply(handler, 200, "<p>a picture</p><img src='/dot.svg'>")
    elif path == "/dot.svg":
        reply(handler, 200, "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>",
              [("Content-Type", "image/svg+xml")])
    elif path == "/sheet.css":
        reply(handler, 200, "body::after { content: 'from the served sheet' }", [("Content-Type", "text/css")])
    elif path.startswith("/frame-of"):
        other = path.split("=", 1)[1]
        reply(handler, 200, f"<p>outer page</p><iframe src='{other}'></iframe>")
    else:
        reply(handler, 200, "<p>plain page</p>")


def proxy_request(handler, server):
    """A proxy for plain HTTP that wants a login: it fetches the absolute URL that it is asked for."""
    if handler.headers.get("Proxy-Authorization") != basic("relay", SECRET):
        reply(handler, 407, "<p>proxy login</p>", [("Proxy-Authenticate", 'Basic realm="proxy"')])
        return
    headers = {k: v for k, v in handler.headers.items() if k.lower() not in ("proxy-authorization", "host")}
    request = urllib.request.Request(handler.path, headers=headers)
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
    with opener.open(request) as answer:
        body = answer.read().decode()
    reply(handler, 200, body.replace("plain page", "plain page via the proxy"))


def probe(pages, program=None, cookie_jar=None, env=None):
    """Runs the pages through one browser; what came back, with the text of each printed page."""
    request = {"pages": pages, "program": str(program or BROWSER)}
    if cookie_jar:
        request["cookie_jar"] = str(cookie_jar)
    # The profile goes below a folder of this run's, where nothing else starts a browser.
    scratch = Path("scratch").resolve()
    scratch.mkdir(exist_ok=True)
    done = subprocess.run([str(PROBE)], input=json.dumps(request).encode(), capture_output=True, timeout=120,
                          env={**os.environ, "TMPDIR": str(scratch), **(env or {})})
    assert done.returncode == 0, done.stderr.decode()
    answer = json.loads(done.stdout)
    for page in answer["pages"]:
        page["text"] = " ".join(subprocess.run(["pdftotext", page["pdf"], "-"], capture_output=True,
                                               check=True).stdout.decode().split()) if page["pdf"] else ""
    left = subprocess.run(["pgrep", "-f", str(scratch)], capture_output=True).stdout.decode().split()
    assert not left, f"browser processes left: {left}"
    assert not list(scratch.iterdir()), "a profile was left"
    return answer


def check_pages(web):
    pages = probe([{"url": web.url + "/script"}, {"url": web.url + "/script", "javascript": False},
                   {"url": web.url + "/late", "delay": 800}, {"url": web.url + "/late"},
                   {"html": "<h1>Written &amp; given</h1><p>caf\u00e9</p>"},
                   {"url": web.url + "/missing"},
                   {"html": "<script>alert('hello')</script><p>after the alert</p>"}])["pages"]
    assert "written by script" in pages[0]["text"] and pages[0]["status"] == 200, pages[0]
    assert pages[0]["console"] == ["from the page"], pages[0]
    assert "static part" in pages[1]["text"] and "written by" not in pages[1]["text"], pages[1]
    assert "late words" in pages[2]["text"] and "late words" not in pages[3]["text"], pages[2:4]
    assert pages[4]["text"] == "Written & given caf\u00e9" and pages[4]["status"] == 0, pages[4]
    # An error status is a failure, and the page that came with it is still printed.
    assert pages[5]["status"] == 404 and "404" in pages[5]["failure"] and "nothing here" in pages[5]["text"]
    # A dialog that no one answers does not hold the page up.
    assert pages[6]["text"] == "after the alert" and pages[6]["console"] == ["alert: hello"], pages[6]


def word_height(page, word):
    box = subprocess.run(["pdftotext", "-bbox", page["pdf"], "-"], capture_output=True, check=True).stdout.decode()
    line = next(line for line in box.splitlines() if line.endswith(f">{word}</word>"))
    return float(line.split('yMax="')[1].split('"')[0]) - float(line.split('yMin="')[1].split('"')[0])


def check_settings(web):
    """Each setting that the browser takes changes what it prints: a table of pages, and what each must show."""
    Path("sheet.css").write_text("body::after { content: 'from the local sheet' }")
    media = "<style>@media print { .print { display: none } }</style><p class=print>on screen</p><p>anywhere</p>"
    cases = [
        ({"html": "<p style='font-size:4px'>tiny</p>", "minimum_font_size": 20}, lambda p: word_height(p, "tiny") > 14),
        ({"html": "<p style='font-size:4px'>tiny</p>"}, lambda p: word_height(p, "tiny") < 5),
        ({"html": "<p style='font-size:10px'>zoomed</p>", "zoom": 2}, lambda p: word_height(p, "zoomed") > 14),
        ({"html": "<p style='font-size:10px'>zoomed</p>", "zoom": 0}, lambda p: word_height(p, "zoomed") < 10),
        ({"html": "<p>styled</p>", "style_sheet": "sheet.css"}, lambda p: p["text"] == "styled from the local sheet"),
        ({"html": "<p>styled</p>", "style_sheet": web.url + "/sheet.css"},
         lambda p: p["text"] == "styled from the served sheet"),
        ({"html": "<p>styled</p>", "style_sheet": "absent.css"}, lambda p: "absent.css" in p["failure"]),
        ({"html": media, "print_media": False}, lambda p: p["text"] == "on screen anywhere"),
        ({"html": media}, lambda p: p["text"] == "anywhere"),
    ]
    pages = probe([page for page, _ in cases])["pages"]
    for (page, check), printed in zip(cases, pages):
        assert check(printed), (page, printed)
    # Images that are not to be loaded are not even asked for, also by a frame of another site, which the browser
    # runs apart.
    other_site = web.url.replace("127.0.0.1", "localhost")
    pages = probe([{"url": web.url + "/pictured", "images": False},
                   {"url": web.url + "/frame-of=" + other_site + "/pictured", "images": False}])["pages"]
    assert "/dot.svg" not in [path for path, _ in web.seen]
    assert "a picture" in pages[1]["text"], pages[1]
    probe([{"url": web.url + "/pictured"}])
    assert "/dot.svg" in [path for path, _ in web.seen]


def check_paper():
    """Paper, landscape and margins reach the printed page, in points."""
    pages = probe([{"html": "<p>x</p>", "width": 595, "height": 842},
                   {"html": "<p>x</p>", "width": 595, "height": 842, "landscape": True},
                   {"html": "<p style='margin:0'>x</p>", "margin": 144}])["pages"]
    for page, (width, height) in zip(pages[:2], ((595, 842), (842, 595))):
        info = subprocess.run(["pdfinfo", page["pdf"]], capture_output=True, check=True).stdout.decode()
        size = next(line for line in info.splitlines() if line.startswith("Page size:")).split()
        assert abs(float(size[2]) - width) < 0.5 and abs(float(size[4]) - height) < 0.5, info
    # The text starts where the margins leave room: two inches in from the corner.
    box = subprocess.run(["pdftotext", "-bbox", pages[2]["pdf"], "-"], capture_output=True, check=True).stdout
    word = box.decode().split("<word ")[1]
    assert 143 <= float(word.split('xMin="')[1].split('"')[0]) <= 150, word
    assert 143 <= float(word.split('yMin="')[1].split('"')[0]) <= 156, word


def check_login(web, other):
    """The page's login goes to its own origin alone, and a wrong one ends in a refusal, not a loop."""
    right, wrong, elsewhere, named, named_at, in_url = probe([
        {"url": web.url + "/login", "user": "reader", "password": SECRET},
        {"url": web.url + "/login", "user": "reader", "password": "guess"},
        {"url": web.url + "/frame-of=" + other.url + "/login", "user": "reader", "password": SECRET},
        {"url": f"http://reader:{SECRET}@127.0.0.1:1/"},
        {"url": f"http://reader:open@{SECRET}@127.0.0.1:1/"},  # the login ends at the last '@'
        {"url": web.url.replace("//", f"//reader:{SECRET}@") + "/login"}])["pages"]
    assert "the locked room" in right["text"] and right["status"] == 200, right
    assert wrong["status"] == 401 and "the locked room" not in wrong["text"], wrong
    assert "outer page" in elsewhere["text"] and "the locked room" not in elsewhere["text"], elsewhere
    assert not any("Authorization" in headers for _, headers in other.seen), other.seen
    # A login in the URL is taken as the page's, and neither the log nor the printed error page shows it.
    for shown in (named, named_at):
        assert shown["failure"].startswith("cannot load http://127.0.0.1:1/"), shown
    assert "the locked room" in in_url["text"], in_url
    assert SECRET not in json.dumps([right, wrong, elsewhere, named, named_at, in_url])


def check_proxy(web, relay):
    proxy = {"type": 2, "host": "127.0.0.1", "port": relay.port, "user": "relay", "password": SECRET}
    through, refused, ruled = probe([{"url": web.url + "/plain", "proxy": proxy},
                                     {"url": web.url + "/plain", "proxy": {**proxy, "password": "guess"}},
                                     {"url": web.url + "/plain", "proxy": {**proxy, "host": "a;http=b"}}])["pages"]
    assert "plain page via the proxy" in through["text"], through
    assert refused["status"] == 407 and "via the proxy" not in refused["text"], refused
    assert "no host name" in ruled["failure"] and not ruled["pdf"], ruled  # no more rules in the host
    assert any(path == web.url + "/plain" for path, _ in relay.seen), relay.seen
    assert not any("Proxy-Authorization" in headers for _, headers in web.seen)


def check_cookie_jar(web):
    jar = Path("cookies.txt")
    jar.write_text("# an empty jar that others could read\n")
    jar.chmod(0o644)
    page = probe([{"url": web.url + "/set"}, {"url": web.url + "/cookie"}], cookie_jar=jar)["pages"][1]
    assert "cookie [flavour=oat]" in page["text"], page  # from one page to the next
    assert stat.S_IMODE(jar.stat().st_mode) == 0o600
    assert "flavour\toat" in jar.read_text(), jar.read_text()
    page = probe([{"url": web.url + "/cookie"}], cookie_jar=jar)["pages"][0]
    assert "cookie [flavour=oat]" in page["text"], page
    # An expiry past any calendar is taken as the latest one, and written back as a number of seconds.
    jar.write_text("127.0.0.1\tFALSE\t/\tFALSE\t1e300\tlasting\tyes\n")
    page = probe([{"url": web.url + "/cookie"}], cookie_jar=jar)["pages"][0]
    assert "cookie [lasting=yes]" in page["text"], page
    expiry = next(line.split("\t")[4] for line in jar.read_text().splitlines() if "lasting" in line)
    assert expiry.isdigit() and int(expiry) <= 253402300799, jar.read_text()
    # A jar that is not a regular file is refused before any page loads.
    for where, why in ((Path("."), "not a regular file"), (Path("no/such/folder/jar"), "does not exist")):
        answer = probe([{"url": web.url + "/cookie"}], cookie_jar=where)
        assert why in answer["failure"] and not answer["pages"], answer


def check_local_files(web):
    Path("inner.html").write_text("<p>the inner file</p>")
    Path("outer.html").write_text("<p>the outer file</p><iframe src='inner.html'></iframe>")
    outer = Path("outer.html").resolve().as_uri()
    blocked, allowed, remote = probe([
        {"url": outer}, {"url": outer, "block_local_files": False},
        {"url": web.url + "/frame-of=" + Path("inner.html").resolve().as_uri(), "block_local_files": False}])["pages"]
    assert "the outer file" in blocked["text"] and "the inner file" not in blocked["text"], blocked
    assert "the inner file" in allowed["text"], allowed
    assert "outer page" in remote["text"] and "the inner file" not in remote["text"], remote


def check_time_out(web):
    started = time.monotonic()
    hung, after = probe([{"url": web.url + "/hang"}, {"url": web.url + "/plain"}],
                        env={"QUIRE_HTML_TIMEOUT": "1500"})["pages"]
    assert hung["failure"] == "timed out after 1500 ms" and not hung["pdf"], hung
    assert "plain page" in after["text"], after  # the browser goes on with the next page
    assert time.monotonic() - started < 20


def check_no_browser():
    for program in ("/nonexistent/browser", "/bin/false"):
        answer = probe([{"html": "<p>x</p>"}], program=program)
        assert answer["failure"] and not answer["pages"], answer


def check_no_browser_script():
    """Through the host, on every system: a module path that holds no browser fails the conversion, and says why."""
    lines = harness.ok("""xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
converter = xtra("HTML2PDF").new()
converter.SetModulePath("no-such-folder")
converter.InsertFromHtmlString("<p>x</p>")
put converter.Convert(doc)
put doc.PageCount
put converter.Log
""")
    assert lines[:2] == ["0", "0"] and "no browser" in "\n".join(lines[2:]), lines


def test():
    check_no_browser_script()
    if not BROWSER or not PROBE.exists():
        return
    web, other, relay = LoopbackServer(site), LoopbackServer(site), LoopbackServer(proxy_request)
    try:
        check_pages(web)
        check_paper()
        check_settings(web)
        check_login(web, other)
        check_proxy(web, relay)
        check_cookie_jar(web)
        check_local_files(web)
        check_time_out(web)
        check_no_browser()
    finally:
        for server in (web, other, relay):
            server.close()
