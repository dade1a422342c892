"""Measures converting HTML to PDF: `html.py BUILD`. It prints the time of a script that converts one page of HTML
text, against the browser printing the same page by itself (`--headless --print-to-pdf`), and the time of ten
pages queued in one conversion against that of one. The first is to stay within 1.5 times, the second within 4.

Each time is the best of three whole runs, from the start of the process to its end.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import table

PAGE = "<h1>Section {n}</h1>" + "<p>" + "Some words of a paragraph, set in lines. " * 40 + "</p>"

SCRIPT = """\
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
converter = xtra("HTML2PDF").new()
repeat with n = 1 to integer(arg(1))
  converter.InsertFromHtmlString(arg(2))
end repeat
expect(converter.Convert(doc) = 1, converter.Log)
expect(doc.Save(arg(3)) = 1, "saved")
"""


def best(run):
    times = []
    for _ in range(3):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    build = Path(sys.argv[1]).resolve()
    browser = shutil.which("chromium") or shutil.which("chromium-browser") or shutil.which("google-chrome")
    if not browser:
        print("bench: no Chromium-family browser is installed; HTML to PDF not measured")
        return
    with tempfile.TemporaryDirectory() as scratch:
        folder = Path(scratch)
        page = PAGE.format(n=1)
        (folder / "page.html").write_text(page)
        (folder / "convert.ls").write_text(SCRIPT)
        flags = ["--no-sandbox"] if os.geteuid() == 0 else []

        def alone():
            subprocess.run([browser, "--headless", "--disable-gpu", "--no-pdf-header-footer", *flags,
                            f"--print-to-pdf={folder / 'alone.pdf'}", str(folder / "page.html")],
                           check=True, capture_output=True)

        def ours(count):
            subprocess.run([str(build / "bin" / "quire"), "--xtras", str(build / "xtras"), str(folder / "convert.ls"),
                            str(count), page, str(folder / "ours.pdf")], check=True)

        browser_time, one, ten = best(alone), best(lambda: ours(1)), best(lambda: ours(10))
    within = table.row("one page of HTML text to PDF", one, "chromium --print-to-pdf", browser_time, 1.5)
    within &= table.row("ten queued pages of HTML text to PDF", ten, "one page", one, 4.0)
    sys.exit(0 if within else 1)


if __name__ == "__main__":
    main()
