"""What the tests share: the built program, small PDF fixtures, and readers that we did not write (qpdf, poppler)."""

import http.server
import json
import os
import re
import subprocess
import threading
import zlib
from pathlib import Path

BUILD = Path(os.environ.get("QUIRE_BUILD", Path(__file__).resolve().parents[1] / "build" / "release"))
EXE = BUILD / "bin" / ("quire.exe" if (BUILD / "bin" / "quire.exe").exists() else "quire")
RUNNER = os.environ.get("QUIRE_RUNNER", "").split()  # wine, under the Windows build
SANITIZED = "ASAN_OPTIONS" in os.environ  # the sanitizer build, whose allocator makes some work far slower
SANITIZER_REPORT = re.compile(r"^(SUMMARY: \w*Sanitizer|\S+:\d+:\d+: runtime error: )", re.MULTILINE)


# How long one run may take: Wine starts and runs programs far slower, the more so on a busy machine.
RUN_TIME = 300 if RUNNER else 120


def quire(*args, stdin="", timeout=RUN_TIME):
    """Runs the program in the current folder; its output as UTF-8 text."""
    done = subprocess.run([*RUNNER, str(EXE), *map(str, args)], input=stdin.encode(), capture_output=True,
                          timeout=timeout)
    done.stdout, done.stderr = (text.decode(errors="replace") for text in (done.stdout, done.stderr))
    assert not SANITIZER_REPORT.search(done.stderr), done.stderr  # Whatever else the test expects.
    return done


class Outcome:
    def __init__(self, done):
        self.code = done.returncode
        self.out = done.stdout
        self.err = done.stderr

    def __repr__(self):
        return f"exit {self.code}\n--- out\n{self.out}--- err\n{self.err}"


def run(script, *args, quiet=False):
    """Runs a script given as text, from standard input."""
    return Outcome(quire(*(["--quiet"] if quiet else []), "-", *args, stdin=script))


def ok(script, *args, quiet=False):
    """Runs a script that must end well, and answers what it printed, a line each."""
    outcome = run(script, *args, quiet=quiet)
    assert outcome.code == 0, outcome
    return outcome.out.splitlines()


def write_pdf(path, objects, trailer=""):
    """Writes a PDF of `objects`, a list of bodies numbered from 1; object 1 is the catalog. A body that is a
    (dictionary, data) pair is a stream, compressed when `data` is bytes."""
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += f"{number} 0 obj\n".encode()
        if isinstance(body, tuple):
            dictionary, data = body
            if isinstance(data, bytes):
                data = zlib.compress(data)
                dictionary = dictionary.rstrip()[:-2] + " /Filter /FlateDecode >>"
            else:
                data = data.encode("latin-1")
            out += dictionary.rstrip()[:-2].encode() + f" /Length {len(data)} >>\nstream\n".encode()
            out += data + b"\nendstream"
        else:
            out += body.encode("latin-1")
        out += b"\nendobj\n"
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode()
    out += b"".join(f"{offset:010} 00000 n \n".encode() for offset in offsets)
    out += f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R {trailer}>>\nstartxref\n{xref}\n%%EOF\n".encode()
    Path(path).write_bytes(out)
    return Path(path)


def simple_pdf(path, pages=((612, 792),), page_extra=(), annots=()):
    """A document of blank pages of the given sizes. `page_extra` holds more keys for each page's dictionary;
    `annots` the bodies of each page's annotations (direct dictionaries, written into its /Annots)."""
    count = len(pages)
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               f"<< /Type /Pages /Kids [{' '.join(f'{3 + i} 0 R' for i in range(count))}] /Count {count} >>"]
    for i, (width, height) in enumerate(pages):
        extra = page_extra[i] if i < len(page_extra) else ""
        listed = annots[i] if i < len(annots) else ()
        annot_array = f" /Annots [{' '.join(listed)}]" if listed else ""
        objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {width} {height}]{annot_array} {extra}>>")
    return write_pdf(path, objects)


def qpdf_check(path):
    """Whether qpdf finds the file sound; its complaints when not."""
    done = subprocess.run(["qpdf", "--check", str(path)], capture_output=True, text=True)
    return done.returncode in (0, 3) and "ERROR" not in done.stdout, done.stdout + done.stderr


def qpdf_json(path):
    """The file as qpdf reads it: its objects by "obj:N 0 R", and its pages in order."""
    done = subprocess.run(["qpdf", "--json=2", str(path)], capture_output=True, text=True, check=False)
    assert done.returncode in (0, 3), done.stderr
    data = json.loads(done.stdout)
    objects = {key.removeprefix("obj:"): value.get("value", value.get("stream", {}).get("dict"))
               for key, value in data["qpdf"][1].items() if key.startswith("obj:")}
    return objects, [page["object"] for page in data["pages"]]


def resolve(objects, value):
    """Follows an indirect reference "N 0 R" of `qpdf_json`."""
    while isinstance(value, str) and value.endswith(" R"):
        value = objects.get(value)
    return value


class LoopbackServer:
    """An HTTP server on loopback, in a thread of this process, answering each GET with `route(handler, server)`;
    `seen` keeps the path and the headers of every request, and `stop` is set when it closes."""

    def __init__(self, route):
        self.seen = []
        self.stop = threading.Event()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                server.seen.append((self.path, dict(self.headers)))
                route(self, server)

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        self.url = f"http://127.0.0.1:{self.port}"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.stop.set()
        self.httpd.shutdown()
        self.httpd.server_close()


def reply(handler, status, body, headers=()):
    """Answers an HTTP request with `body` as UTF-8 HTML, and any further headers."""
    data = body.encode()
    handler.send_response(status)
    handler.send_header("Content-Type", "text/html; charset=utf-8")
    handler.send_header("Content-Length", str(len(data)))
    for name, value in headers:
        handler.send_header(name, value)
    handler.end_headers()
    handler.wfile.write(data)
