"""Printing: documents laid out by a printer mode on sheets, written to PDF and PostScript files (read back with
poppler) and sent to a CUPS scheduler of the test's own on loopback, or under Windows through GDI to a printer of
Wine's that the test sets up; the printer-mode setters seen through what they lay out; the virtual printer, which
cannot be installed."""

import os
import shutil
import socket
import subprocess
import tempfile
import time
from pathlib import Path

from harness import RUNNER, ok, run, write_pdf

START = 'xtra("PDFEngine").new().Initialize()\ndoc = xtra("PDFDoc").new().New("pages.pdf")\n' \
        'mode = xtra("PDFPrinterMode").new()\nprint = xtra("PDFPrint").new()\n'

# An appearance that writes NOTE; flags 4 (Print) and 0.
NOTE = "BT /F1 20 Tf 2 4 Td (NOTE) Tj ET"


def pages_pdf(count, size=(595, 842), annot_flags=None):
    """`count` pages, each of `size`, that read PAGEn; the first page has an annotation that reads NOTE, with those
    flags, when `annot_flags` is given."""
    font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               f"<< /Type /Pages /Kids [{' '.join(f'{5 + 2 * i} 0 R' for i in range(count))}] /Count {count} >>",
               font,
               ("<< /Type /XObject /Subtype /Form /BBox [0 0 100 30] /Resources << /Font << /F1 3 0 R >> >> >>", NOTE)]
    for i in range(count):
        annots = ""
        if i == 0 and annot_flags is not None:
            annots = f" /Annots [<< /Type /Annot /Subtype /Square /Rect [50 50 150 80] /F {annot_flags} " \
                     "/AP << /N 4 0 R >> >>]"
        objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {size[0]} {size[1]}] "
                       f"/Resources << /Font << /F1 3 0 R >> >> /Contents {6 + 2 * i} 0 R{annots} >>")
        objects.append(("<< >>", f"1 0 0 rg 0 0 60 60 re f 0 g BT /F1 40 Tf 80 {size[1] // 2} Td (PAGE{i + 1}) Tj ET"))
    write_pdf("pages.pdf", objects)


def info(path):
    done = subprocess.run(["pdfinfo", "-f", "1", "-l", "99", str(path)], capture_output=True, text=True, check=True)
    fields = dict(line.split(":", 1) for line in done.stdout.splitlines() if ":" in line)
    sizes = [tuple(round(float(n)) for n in fields[key].split("pts")[0].split(" x "))
             for key in sorted((k for k in fields if k.startswith("Page") and k.endswith("size") and k != "Page size"),
                               key=lambda k: int(k.split()[1]))]
    return int(fields["Pages"]), sizes


def rows(path, sheet):
    """The words of one sheet, a list per line from the top."""
    done = subprocess.run(["pdftotext", "-layout", "-f", str(sheet), "-l", str(sheet), str(path), "-"],
                          capture_output=True, text=True, check=True)
    return [line.split() for line in done.stdout.splitlines() if line.strip()]


def check_four_up_orders():
    pages_pdf(8)
    orders = [  # (page order, the first sheet's rows)
        ("e_PageOrder_LeftToRightThenTopToBottom", [["PAGE1", "PAGE2"], ["PAGE3", "PAGE4"]]),
        ("e_PageOrder_RightToLeftThenTopToBottom", [["PAGE2", "PAGE1"], ["PAGE4", "PAGE3"]]),
        ("e_PageOrder_TopToBottomThenLeftToRight", [["PAGE1", "PAGE3"], ["PAGE2", "PAGE4"]]),
        ("e_PageOrder_BottomToTopThenLeftToRight", [["PAGE2", "PAGE4"], ["PAGE1", "PAGE3"]]),
    ]
    script = START + "mode.SetPaperSize(mode.e_a4)\n" + "".join(
        f'mode.SetNUp(mode.e_NUp_2_2, mode.{order})\nput print.StartPrintJob(doc, "", "", "{n}.pdf", 0, mode)\n'
        for n, (order, _) in enumerate(orders))
    assert ok(script) == ["1"] * len(orders)
    for n, (_, first) in enumerate(orders):
        assert info(f"{n}.pdf") == (2, [(595, 842)] * 2), info(f"{n}.pdf")
        assert rows(f"{n}.pdf", 1) == first, (n, rows(f"{n}.pdf", 1))
    assert rows("0.pdf", 2) == [["PAGE5", "PAGE6"], ["PAGE7", "PAGE8"]]


def check_layouts():
    """Each setter as the sheets show it: paper, orientation, grids, page sets and PostScript."""
    pages_pdf(6, size=(400, 400))
    cases = [  # (setup, pages argument, sheets, their size)
        ("", "VOID", 6, (400, 400)),
        ("mode.SetPaperSize()", "VOID", 6, (612, 791)),
        ("mode.SetPaperSize(300.0, 500.0)", "VOID", 6, (300, 500)),
        ("mode.SetPaperSize(10, 20, 310, 520)", "VOID", 6, (300, 500)),
        ('mode.SetPaperSize(xtra("PDFRect").new().New(0, 0, 200, 100))', "VOID", 6, (200, 100)),
        ("mode.SetPaperSize(300.0, 500.0)\nmode.SetPaperSize(mode.e_a5)", "VOID", 6, (420, 595)),
        ("mode.SetPaperSize(mode.e_a5)\nmode.Orientation = mode.e_Orientation_Landscape", "VOID", 6, (595, 420)),
        ("mode.SetPaperSize(mode.e_letter)\nmode.SetNUp(3, 2)", "VOID", 1, (612, 792)),  # e_NUp_3_2
        ("mode.SetPaperSize(mode.e_letter)\nmode.SetNUp(1, 4, 0)", "VOID", 2, (612, 792)),
        ("mode.SetPaperSize(mode.e_a4)", 'xtra("PageSet").new().New(2, 6, 1)', 3, (595, 842)),
    ]
    script = START + "".join(
        f'mode = xtra("PDFPrinterMode").new()\n{setup}\nput print.StartPrintJob(doc, "", "", "{n}.pdf", {pages}, mode)\n'
        for n, (setup, pages, _, _) in enumerate(cases))
    assert ok(script) == ["1"] * len(cases)
    for n, (setup, _, count, size) in enumerate(cases):
        assert info(f"{n}.pdf") == (count, [size] * count), (setup, info(f"{n}.pdf"))
    assert [row for row in rows("9.pdf", 1) + rows("9.pdf", 3)] == [["PAGE2"], ["PAGE6"]]
    assert [word for row in rows("8.pdf", 2) for word in row] == ["PAGE5", "PAGE6"]

    # A custom scale of a half, not centred: the page's 400 points take 200 at the top left of a sheet of 400. The
    # job is written beside its file under a name that nothing has: a file of that name plus ".part" stays as it is.
    Path("half.pdf.part").write_bytes(b"not ours")
    assert ok(START + "mode.Scale = 0.5\nmode.AutoCenter = 0\nmode.SetPaperSize(400.0, 400.0)\n"
              'put print.StartPrintJob(doc, "", "", "half.pdf", 0, mode)') == ["1"]
    done = subprocess.run(["pdftotext", "-bbox", "-f", "1", "-l", "1", "half.pdf", "-"], capture_output=True,
                          text=True, check=True)
    assert Path("half.pdf.part").read_bytes() == b"not ours"
    Path("half.pdf.part").unlink()
    word = next(line for line in done.stdout.splitlines() if "PAGE1" in line)
    x_min, y_min = (float(word.split(f'{k}="')[1].split('"')[0]) for k in ("xMin", "yMin"))
    assert 35 < x_min < 45 and 80 < y_min < 95, word  # At half of (80, 200), less the ascent.


def ppm(data):
    """(width, height, RGB bytes) of a binary PPM, whose header may hold comments."""
    header = [line for line in data.split(b"\n", 4)[:4] if not line.startswith(b"#")][:3]
    width, height = map(int, header[1].split())
    return width, height, data[-width * height * 3:]


def gs_pages(path):
    """The pages of a PostScript file as Ghostscript draws them at 18 dpi: (width, height, RGB bytes) each."""
    done = subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw", "-r18",
                           "-sOutputFile=gs-%d.ppm", path], capture_output=True, text=True)
    assert done.returncode == 0 and not done.stdout.strip() and not done.stderr.strip(), done
    shots = []
    for n in range(1, len(list(Path().glob("gs-*.ppm"))) + 1):
        shots.append(ppm(Path(f"gs-{n}.ppm").read_bytes()))
        Path(f"gs-{n}.ppm").unlink()
    return shots


def check_postscript():
    """PostScript for ".ps": Ghostscript reads every sheet, as poppler reads the same job written as PDF, in gray
    when asked; the comments number the pages and date the job."""
    pages_pdf(6, size=(400, 400))
    before = time.time()
    assert ok(START + "mode.SetNUp(mode.e_NUp_2_1, 0)\nmode.OutputColor = mode.e_OutputColor_Grayscale\n"
              'put print.StartPrintJob(doc, "", "", "out.PS", VOID, mode)\n'
              'put print.StartPrintJob(doc, "", "", "out.pdf", VOID, mode)') == ["1", "1"]
    text = Path("out.PS").read_bytes()
    assert text.startswith(b"%!PS-Adobe-3.0") and text.count(b"%%Page:") == 3 and b"DeviceGray" in text, text[:400]
    comments = [line for line in text.decode("latin-1").splitlines() if line.startswith("%%")]
    assert [line for line in comments if line.startswith("%%Page:")] == ["%%Page: 1 1", "%%Page: 2 2", "%%Page: 3 3"]
    assert "%%Pages: 3" in comments and comments.count("%%PageTrailer") == 3 and comments[-2:] == ["%%Trailer", "%%EOF"]
    stamp = next(line for line in comments if line.startswith("%%CreationDate: D:"))[18:32]
    made = time.mktime(time.strptime(stamp, "%Y%m%d%H%M%S"))
    assert before - 2 <= made <= time.time() + 1, stamp
    assert max(text) < 128  # As %%DocumentData says: no line of the samples can pass for a comment.
    shots = gs_pages("out.PS")
    assert len(shots) == 3 and {shot[:2] for shot in shots} == {(200, 100)}, [shot[:2] for shot in shots]
    for sheet, (_, _, body) in enumerate(shots, 1):
        subprocess.run(["pdftoppm", "-r", "18", "-f", str(sheet), "-l", str(sheet), "out.pdf", "pdf"], check=True)
        _, _, expected = ppm(next(Path().glob("pdf*.ppm")).read_bytes())
        for leftover in Path().glob("pdf*.ppm"):
            leftover.unlink()
        assert len(body) == len(expected) and sum(abs(a - b) for a, b in zip(body, expected)) / len(body) < 4, sheet
        corner = body[(99 * 200 + 3) * 3:(99 * 200 + 3) * 3 + 3]  # The red square, in gray.
        assert max(corner) - min(corner) < 8 and corner[0] < 200, (sheet, corner)


def pixel(path, x, y, reader="pdftoppm"):
    """The colour at (x, y) of the first sheet drawn at 18 dpi by poppler, or by MuPDF."""
    if reader == "pdftoppm":
        subprocess.run(["pdftoppm", "-r", "18", "-f", "1", "-l", "1", path, "px"], check=True)
    else:
        subprocess.run(["mutool", "draw", "-q", "-r", "18", "-o", "px.ppm", path, "1"], check=True)
    data = next(Path().glob("px*.ppm")).read_bytes()
    for leftover in Path().glob("px*.ppm"):
        leftover.unlink()
    _, dims, _, body = data.split(b"\n", 3)
    width = int(dims.split()[0])
    return tuple(body[(y * width + x) * 3:(y * width + x) * 3 + 3])


def check_content_and_colour():
    cases = [  # (annotation flags, what prints, whether NOTE shows)
        (4, "", True), (4, "mode.OutputAnnot = mode.e_PrintContent_DocumentOnly", False),
        (0, "", False), (0, "mode.SetOutputAnnot(mode.e_PrintContent_DocumentAnnotationsAndComments)", True),
        (6, "mode.SetOutputAnnot(2)", False),  # hidden
    ]
    for flags, setup, shows in cases:
        pages_pdf(1, annot_flags=flags)
        assert ok(START + setup + '\nput print.StartPrintJob(doc, "", "", "a.pdf", VOID, mode)') == ["1"]
        assert (["NOTE"] in rows("a.pdf", 1)) == shows, (flags, setup)
    # The red square at the bottom left stays red, or turns gray; a border is drawn round the page.
    pages_pdf(1)
    assert ok(START + 'put print.StartPrintJob(doc, "", "", "c.pdf", VOID, mode)\n'
              "mode.OutputColor = mode.e_OutputColor_Grayscale\n"
              'put print.StartPrintJob(doc, "", "", "g.pdf", VOID, mode)') == ["1", "1"]
    red, gray = pixel("c.pdf", 3, 205), pixel("g.pdf", 3, 205)
    assert red[0] > 200 and red[1] < 60, red
    assert abs(gray[0] - gray[1]) < 8 and abs(gray[1] - gray[2]) < 8 and gray[0] < 200, gray
    # The paper stays white in either reader: one that blends in a group of its own once drew the sheet black.
    for reader in "pdftoppm", "mutool":
        assert pixel("g.pdf", 100, 20, reader) == (255, 255, 255), reader
        assert pixel("g.pdf", 3, 205, reader)[0] < 200, reader


def raw_picture(script_line, name):
    """RGB bytes of the first page as PDFDraw draws it at 18 dpi in print mode."""
    assert ok(START + f'd = xtra("PDFDraw").new().New(18)\nd.SetPrintMode(1)\n{script_line}\n'
              f'd.Export(doc.GetPage(1), "{name}", "RAW")') == []
    return Path(name).read_bytes()


def poppler_picture(path):
    ppm = subprocess.run(["pdftoppm", "-r", "18", "-f", "1", "-l", "1", path], capture_output=True, check=True).stdout
    _, _, _, body = ppm.split(b"\n", 3)
    return body


def check_made_appearances():
    """Annotations that have no appearance in the file print as PDFDraw's print mode draws them: a highlight over
    text, an ink stroke and a note, with the Print flag; a square without it stays off paper in both."""
    font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"
    annots = ["<< /Type /Annot /Subtype /Highlight /Rect [40 150 220 200] /F 4 /C [1 1 0] "
              "/QuadPoints [40 200 220 200 40 150 220 150] >>",
              "<< /Type /Annot /Subtype /Ink /Rect [40 40 260 120] /F 4 /C [0 0 1] /BS << /W 8 >> "
              "/InkList [[50 50 150 110 250 50]] >>",
              "<< /Type /Annot /Subtype /Text /Rect [300 150 320 170] /F 4 /C [1 0 0] /Name /Note >>",
              "<< /Type /Annot /Subtype /Square /Rect [300 40 380 120] /F 0 /C [1 0 0] /IC [1 0 0] >>"]
    write_pdf("pages.pdf", ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 240] /Resources << /Font << /F1 4 0 R "
                            f">> >> /Contents 5 0 R /Annots [{' '.join(annots)}] >>", font,
                            ("<< >>", "BT /F1 40 Tf 45 160 Td (LINE) Tj ET")])
    drawn = raw_picture("", "drawn.raw")
    at = lambda picture, x, y: tuple(picture[(y * 100 + x) * 3:(y * 100 + x) * 3 + 3])  # 100 x 60 pixels
    assert at(drawn, 12, 15)[2] < 100 and at(drawn, 37, 32)[0] < 100, "PDFDraw draws the highlight and the ink"
    for setup in "", "mode.SetOutputAnnot(mode.e_PrintContent_DocumentAndAnnotations)":
        assert ok(START + setup + '\nput print.StartPrintJob(doc, "", "", "job.pdf", VOID, mode)') == ["1"]
        printed = poppler_picture("job.pdf")
        assert len(printed) == len(drawn), len(printed)
        assert sum(abs(a - b) for a, b in zip(printed, drawn)) / len(drawn) < 3, setup
        assert at(printed, 12, 15)[2] < 100 and at(printed, 37, 32)[0] < 100 and at(printed, 85, 20) == (255,) * 3


def check_failures():
    pages_pdf(2)
    script = START + """
put resultCode(print.StartPrintJob()) && resultCode(print.StartPrintJob(1, "", "", "x.pdf"))
mode.SetNUp(0, 2, 0)
put print.StartPrintJob(doc, "", "", "grid.pdf", VOID, mode)
put print.StartPrintJob(doc, "", "", "missing/folder/x.pdf")
put print.StartPrintJob(doc, "", "", "none.pdf", xtra("PageSet").new().New(5, 9))
mode = xtra("PDFPrinterMode").new()
mode.Scale = -1.0
put print.StartPrintJob(doc, "", "", "scale.pdf", VOID, mode)
put print.StartPrintJob(doc, "no such printer here", "job", "")
put resultCode(mode.CopyCount) && mode.e_OutputQuality_High && mode.e_prc_envelop_10_rotated
put resultCode(mode.SetPaperSize(1, 2, 3, 4, 5)) && resultCode(mode.SetPaperSize(xtra("PageSet").new()))
put resultCode(print.Pointer)
"""
    outcome = run(script)
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["800407E5 800407E5", "0", "0", "0", "0", "0", "800407D5 -4 118",
                                        "800407E5 800407E5", "800407D5"], outcome
    for reason in ("pages across", "x.pdf", "no page to print", "scale of -1", "no printer named no such printer"):
        assert reason in outcome.err, (reason, outcome)
    leftovers = sorted(p.name for p in Path().rglob("*") if p.suffix == ".part" or p.stem in ("grid", "none", "scale"))
    assert leftovers == [], leftovers


def check_virtual_printer():
    outcome = run("""p = xtra("PDFPrinter").new()
put p.PrinterName && p.IsInstalled() && p.IsInstalled(7)
put p.Install() && p.Install("Mine")
p.PrinterName = "Mine"
put p.PrinterName
p.SetPrinterName()
put p.PrinterName && resultCode(p.Pointer)
""")
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["VEZ PDF Engine 0 0", "0 0", "Mine", "VEZ PDF Engine 800407D5"], outcome
    assert "cannot install the printer Mine" in outcome.err, outcome


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Scheduler:
    """A CUPS scheduler of our own on loopback, with one printer that prints to nothing and keeps its jobs' files."""

    def __init__(self):
        self.root = Path(tempfile.mkdtemp(prefix="cups-"))
        self.port = free_port()
        for name in ("spool", "cache", "state", "log"):
            (self.root / name).mkdir()
            os.chmod(self.root / name, 0o777)
        os.chmod(self.root, 0o755)
        (self.root / "cupsd.conf").write_text(
            f"Listen 127.0.0.1:{self.port}\nLogLevel warn\nWebInterface No\nBrowsing No\nPreserveJobFiles Yes\nDirtyCleanInterval 0\n"
            "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n")
        (self.root / "cups-files.conf").write_text(
            "FileDevice Yes\n" + "".join(f"{key} {self.root / folder}\n" for key, folder in (
                ("RequestRoot", "spool"), ("CacheDir", "cache"), ("StateDir", "state"), ("ServerRoot", "."))) +
            "".join(f"{key} {self.root / 'log' / name}\n" for key, name in (
                ("ErrorLog", "error_log"), ("AccessLog", "access_log"), ("PageLog", "page_log"))))
        self.env = {**os.environ, "CUPS_SERVER": f"127.0.0.1:{self.port}"}
        self.process = subprocess.Popen(["cupsd", "-f", "-c", str(self.root / "cupsd.conf"), "-s",
                                         str(self.root / "cups-files.conf")], env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            with socket.socket() as s:
                if s.connect_ex(("127.0.0.1", self.port)) == 0:
                    break
            time.sleep(0.1)
        subprocess.run(["lpadmin", "-p", "quire-test", "-v", "file:///dev/null", "-E"], env=self.env, check=True)

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        shutil.rmtree(self.root, ignore_errors=True)


def cupsd_found():
    return shutil.which("cupsd") or Path("/usr/sbin/cupsd").exists()


def check_cups_queue():
    if not cupsd_found():
        raise AssertionError("cupsd is not installed: tools/packages lists cups")
    os.environ["PATH"] += os.pathsep + "/usr/sbin"
    scheduler = Scheduler()
    saved = os.environ.get("CUPS_SERVER")
    os.environ["CUPS_SERVER"] = scheduler.env["CUPS_SERVER"]
    try:
        pages_pdf(8)
        assert ok(START + """mode.SetNUp(mode.e_NUp_2_2, 0)
mode.SetCopyCount(2)
mode.SetDuplexing(mode.e_Duplex_LongSide)
put xtra("PDFPrinter").new().IsInstalled("quire-test") && xtra("PDFPrinter").new().IsInstalled("quire-other")
put print.StartPrintJob(doc, "quire-test", "quarterly report", "", VOID, mode)
put print.StartPrintJob(doc, "quire-other", "quarterly report", "")
""", quiet=True) == ["1 0", "1", "0"]
        spool = scheduler.root / "spool"
        for _ in range(50):
            documents, controls = sorted(spool.glob("d*-001")), sorted(spool.glob("c*"))
            if documents and controls:
                break
            time.sleep(0.1)
        assert len(documents) == 1, sorted(spool.iterdir())
        assert info(documents[0])[0] == 2  # The sheets, laid out here: two of four pages each.
        control = controls[0].read_bytes()
        assert b"quarterly report" in control and b"two-sided-long-edge" in control, control
    finally:
        if saved is None:
            os.environ.pop("CUPS_SERVER", None)
        else:
            os.environ["CUPS_SERVER"] = saved
        scheduler.close()


# A printer description for Wine's PostScript driver: A4 and Letter, and duplexing.
PPD = """*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "QUIRE.PPD"
*Manufacturer: "Quire"
*Product: "(Quire test printer)"
*ModelName: "Quire test printer"
*ShortNickName: "Quire test printer"
*NickName: "Quire test printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea Letter/US Letter: "18 36 594 756"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
*OpenUI *Duplex/2-Sided Printing: PickOne
*DefaultDuplex: None
*Duplex None/Off: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Long Edge: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Short Edge: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
*DefaultResolution: 300dpi
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
"""


class WinePrinter:
    """A printer of the Wine prefix for one test, which writes each job to the file `port` as PostScript: Wine's
    PostScript driver with the description above, set up as the spooler keeps printers, and taken away at the end.
    It is nobody's default printer."""

    PRINTERS = r"HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Print\Printers"
    DRIVERS = r"HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Print\Environments\Windows NT x86\Drivers" \
              r"\Version-3"
    DEVICES = r"HKEY_CURRENT_USER\Software\Microsoft\Windows NT\CurrentVersion\Devices"

    def __init__(self, port):
        self.name = f"quire-test-{os.getpid()}"
        folder = self.wine("winepath", "-u", r"C:\windows\system32\spool\drivers\w32x86\3").strip()
        self.ppd = Path(folder) / f"{self.name}.ppd"
        self.ppd.write_text(PPD)
        driver = {"Driver": "wineps.drv", "Configuration File": "wineps.drv", "Data File": self.ppd.name,
                  "Datatype": "RAW", "Version": 3}
        printer = {"Name": self.name, "Port": port, "Printer Driver": self.name, "Print Processor": "WinPrint",
                   "Datatype": "RAW", "Attributes": 0x40}
        keys = {f"{self.DRIVERS}\\{self.name}": driver, f"{self.PRINTERS}\\{self.name}": printer,
                self.DEVICES: {self.name: f"wineps.drv,{port}"}}

        def entry(name, value):
            return f'"{name}"=' + (f"dword:{value:08x}" if isinstance(value, int) else f'"{value}"') + "\n"

        Path("printer.reg").write_text("REGEDIT4\n" + "".join(
            f"\n[{key}]\n" + "".join(entry(name, value) for name, value in values.items())
            for key, values in keys.items()))
        self.wine("reg", "import", "printer.reg")

    @staticmethod
    def wine(*args):
        return subprocess.run([*RUNNER, *args], capture_output=True, text=True, check=True).stdout

    def close(self):
        for args in ([f"{self.PRINTERS}\\{self.name}"], [f"{self.DRIVERS}\\{self.name}"],
                     [self.DEVICES, "/v", self.name]):
            subprocess.run([*RUNNER, "reg", "delete", *args, "/f"], capture_output=True)
        self.ppd.unlink(missing_ok=True)


def check_gdi_printer():
    """Through GDI to a printer of Wine's: the job's settings reach the driver, which makes the copies, and each
    sheet is a page on its paper; a job that the spooler cannot write answers 0."""
    printer = WinePrinter(str(Path("job.ps").resolve()))
    try:
        pages_pdf(8)
        assert ok(START + f"""mode.SetNUp(mode.e_NUp_2_2, 0)
mode.SetPaperSize(mode.e_a4)
mode.SetCopyCount(2)
mode.SetDuplexing(mode.e_Duplex_LongSide)
put xtra("PDFPrinter").new().IsInstalled("{printer.name}")
put print.StartPrintJob(doc, "{printer.name}", "quarterly report", "", VOID, mode)
""") == ["1", "1"]
        text = Path("job.ps").read_bytes()
        for setting in (b"%%Title: quarterly report", b"media=A4", b"copies=2", b"collate=true",
                        b"sides=two-sided-long-edge", b"*Duplex DuplexNoTumble"):
            assert setting in text, (setting, text[:800])
        assert text.count(b"%%Page: ") == 2, text.count(b"%%Page: ")  # The sheets once: the driver copies them.

        # Uncollated copies; a Letter page and then a wide one, each on its paper turned its way.
        write_pdf("pages.pdf", [
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 842 595] >>",
        ])
        assert ok(START + f"""mode.SetCopyCount(3)
mode.Collation = 0
put print.StartPrintJob(doc, "{printer.name}", "", "", VOID, mode)
""") == ["1"]
        text = Path("job.ps").read_bytes()
        assert b"copies=3" in text and b"collate=false" in text and b"media=Letter" in text, text[:800]
        pages = text.split(b"%%Page: ")[1:]
        assert len(pages) == 2 and b"-90 rotate" not in pages[0] and b"-90 rotate" in pages[1], len(pages)
    finally:
        printer.close()

    # The spooler cannot write the job where the port says; and the prefix has no default printer.
    printer = WinePrinter(str(Path("missing", "job.ps").resolve()))
    try:
        outcome = run(START + f'put print.StartPrintJob(doc, "{printer.name}", "", "")\n'
                      'put print.StartPrintJob(doc, "", "", "")')
        assert outcome.out == "0\n0\n" and "the spooler did not take the whole job" in outcome.err \
            and "the system has no default printer" in outcome.err, outcome
    finally:
        printer.close()


def test():
    check_four_up_orders()
    check_layouts()
    check_postscript()
    check_content_and_colour()
    check_made_appearances()
    check_failures()
    check_virtual_printer()
    if RUNNER:
        check_gdi_printer()
    else:
        check_cups_queue()
