"""Every member of every class, as the class itself lists it in `Interface`: read, assigned and called with 0, 1, 2,
3 and 5 arguments of every kind (missing, of the wrong type, extreme, of another class, stale, empty, the object
itself), on a new object, on a working one and on one whose object or document has gone; then with each setting at
its extremes, and with texts in other encodings. Nothing may crash, hang, trip the sanitizers, leak, or hold more
memory than a script could need.

Each class and state is one script, which writes the number of each call before it makes it: a crash or a hang
names its call by the last number written, and the sweep goes on after it. What is only seen at the end is found by
halving the calls. Each fault is one line: class, state, the call. QUIRE_SWEEP=Page,PDFRect sweeps those alone."""

import os
import pty
import re
import select
import shutil
import signal
import subprocess
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from harness import BUILD, EXE, RUNNER, SANITIZER_REPORT, write_pdf

# A page of text in a font, an image, a path and a shading; a link, a text field, a highlight with its pop-up; a
# second, turned page; an outline and page labels.
CONTENT = (b"BT /F1 18 Tf 20 180 Td (Hello world) Tj ET q 40 0 0 40 200 200 cm /Im1 Do Q"
           b" 0 0 1 RG 10 10 m 100 60 l S q 0 0 100 8 re W n /Sh1 sh Q")


def fixture(path):
    return write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R /Outlines 9 0 R /PageLabels << /Nums [0 << /S /D >> 1 << /S /r /P (x) >>] >>"
        " /AcroForm << /Fields [12 0 R] /DR << /Font << /Helv 5 0 R >> >> /DA (/Helv 0 Tf 0 g) >> >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 6 0 R /Resources << /Font << /F1 5 0 R >>"
        " /XObject << /Im1 7 0 R >> /Shading << /Sh1 8 0 R >> >> /Annots [11 0 R 12 0 R 13 0 R 14 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate 90 /Contents 15 0 R"
        " /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        ("<< >>", CONTENT),
        ("<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 >>",
         bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0])),
        "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Extend [true false]"
        " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>",
        "<< /Type /Outlines /First 10 0 R /Last 10 0 R /Count 1 >>",
        "<< /Title (Start) /Parent 9 0 R /Dest [3 0 R /XYZ 0 300 0] >>",
        "<< /Type /Annot /Subtype /Link /Rect [10 10 50 50] /A << /S /GoTo /D [4 0 R /Fit] >> >>",
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (Ann) /Rect [20 250 200 280] /P 3 0 R"
        " /DA (/Helv 12 Tf 0 g) >>",
        "<< /Type /Annot /Subtype /Highlight /Rect [18 175 80 195] /QuadPoints [18 195 80 195 18 175 80 175]"
        " /C [1 1 0] /Contents (note) /Popup 14 0 R >>",
        "<< /Type /Annot /Subtype /Popup /Rect [100 100 200 150] /Parent 13 0 R >>",
        ("<< >>", b"BT /F1 12 Tf 10 50 Td (Turned) Tj ET"),
    ])


# What every script holds first: the engine, and an object of each kind that the members take, made from a document
# of their own, `k_doc`; `k_gone` is a page of a document that has closed, `k_dead` a filter that was destroyed.
KIT = """\
k_engine = xtra("PDFEngine").new()
k_engine.Initialize()
k_big = "abcdefghij"
repeat with i = 1 to 12
  k_big = k_big & k_big
end repeat
k_odd = "a" & QUOTE & "b\x00c%00\u2400" & RETURN & "\u00e9\u6f22\U0001f600\uffff"
k_doc = xtra("PDFDoc").new().New("fixture.pdf")
k_page = k_doc.Page[1]
k_sdf = k_doc.SDFDoc
k_obj = k_doc.Root
k_annot = k_page.Annot[0]
k_field = k_doc.FieldIterator.Current
k_bookmark = k_doc.FirstBookmark
k_rect = xtra("PDFRect").new().New(10, 10, 100, 100)
k_mtx = xtra("PDFMatrix2D").new().New(2, 0, 0, 2, 5, 5)
k_color = xtra("ColorPt").new()
k_color.Set(1, 0, 0)
k_date = xtra("PDFDate").new().New(2020, 2, 29, 12, 30, 0)
k_pages = xtra("PageSet").new().New(1, 2)
k_filter = xtra("MemoryFilter").new().New(64, 0)
k_reader = xtra("FilterReader").new()
k_image_obj = k_page.ResourceDict.Get("XObject").Get("Im1")
k_image = xtra("PDFImage").new().New(k_image_obj)
k_font = xtra("PDFFont").new().Create(k_doc, 0)
k_cs = xtra("PDFColorSpace").new().CreateDeviceRGB()
k_shading = xtra("Shading").new().New(k_page.ResourceDict.Get("Shading").Get("Sh1"))
k_dest = xtra("Destination").new().CreateFit(k_page)
k_action = xtra("Action").new().CreateGoto(k_dest)
k_filespec = xtra("FileSpec").new().CreateURL(k_sdf, "http://example.com/")
k_reader_page = xtra("ElementReader").new()
k_reader_page.Begin(k_page)
k_element = k_reader_page.Next
k_gstate = k_element.GState
k_point = xtra("PDFPoint").new().New(1, 2)
k_hdc = xtra("HDC").new().New(20, 20)
k_logfont = xtra("LOGFONT").new().New("Sans")
k_file = xtra("FILE").new().New("fixture.pdf")
k_ocg = xtra("OCGContext").new().New(k_doc)
k_vfdf = xtra("VEZ_FDFDoc").new().New()
k_mode = xtra("PDFPrinterMode").new()
k_settings = xtra("ImageSettings").new()
k_chardata = xtra("CharData").new()
g_doc = xtra("PDFDoc").new().New("fixture.pdf")
k_gone = g_doc.Page[1]
g_sdf = g_doc.SDFDoc
g_obj = g_doc.Root
g_annot = k_gone.Annot[0]
g_field = g_doc.FieldIterator.Current
g_bookmark = g_doc.FirstBookmark
g_dest = xtra("Destination").new().CreateFit(k_gone)
g_font = xtra("PDFFont").new().Create(g_doc, 1)
g_reader = xtra("ElementReader").new()
g_reader.Begin(k_gone)
g_element = g_reader.Next
g_doc.Close()
g_doc = VOID
k_dead = xtra("MemoryFilter").new().New(64, 0)
k_dead.Destroy()
d_pages = xtra("PageSet").new().New(1)
d_pages.Destroy()
d_cs = xtra("PDFColorSpace").new().CreateDeviceGray()
d_cs.Destroy()
d_shading = xtra("Shading").new().New(k_page.ResourceDict.Get("Shading").Get("Sh1"))
d_shading.Destroy()
"""

# The argument values that every member is given; `{o}` is the object itself, `{other}` one of another class.
VALUES = ["VOID", "0", "-1", "2147483647", "-2147483647 - 1", "1e308", "-0.0", '""', "k_big", "k_odd", "#sym",
          '[1, "two", [3]]', "[#r: 1.0, #g: 0]", "{other}", "k_gone", "k_dead", "{o}"]

# A value that fits an argument of each type, so that the bad one in a call is the one being tried.
TYPED = {
    "page": "k_page", "pdfdoc": "k_doc", "sdfdoc": "k_sdf", "sdfobj": "k_obj", "pdf_obj": "k_obj", "sdf::obj": "k_obj",
    "pdfrect": "k_rect", "pdfmatrix2d": "k_mtx", "colorpt": "k_color", "pageset": "k_pages", "filter": "k_filter",
    "filterreader": "k_reader", "annot": "k_annot", "annote": "k_annot", "field": "k_field", "bookmark": "k_bookmark",
    "destination": "k_dest", "action": "k_action", "filespec": "k_filespec", "pdffont": "k_font", "image": "k_image",
    "pdfimage": "k_image", "pdfcolorspace": "k_cs", "element": "k_element", "shading": "k_shading",
    "gstate": "k_gstate", "pdfpoint": "k_point", "hdc": "k_hdc", "logfont": "k_logfont", "file": "k_file",
    "ocgcontext": "k_ocg", "ocg_context": "k_ocg", "chardata": "k_chardata", "pdfdate": "k_date",
    "printermode": "k_mode", "vez_fdfdoc": "k_vfdf", "imagesettings": "k_settings", "list": "[1, 2]",
    "color": "rgb(255, 0, 0)", "float": "1.5", "string": '"text"',
}
# A stale value of each type that has one: of a document that has closed, or destroyed.
STALE = {
    "page": "k_gone", "sdfdoc": "g_sdf", "sdfobj": "g_obj", "pdf_obj": "g_obj", "sdf::obj": "g_obj",
    "annot": "g_annot", "annote": "g_annot", "field": "g_field", "bookmark": "g_bookmark", "destination": "g_dest",
    "pdffont": "g_font", "element": "g_element", "filter": "k_dead", "pageset": "d_pages", "pdfcolorspace": "d_cs",
    "shading": "d_shading",
}
# A script that holds more memory than this at once has a member that asks for what it cannot need.
MOST_MEMORY = 1024
# Encodings for `DirectorCode`, in which each object then reads and answers its texts: wide ones, one with shift
# states, and one that does not exist.
CODES = ['"UTF-16LE"', '"UTF-32"', '"ISO-2022-JP"', '"UTF-7"', '"no such code"', "k_big"]
# The settings that each setter of a working object is given before every handler is called once more.
EXTREMES = ["-1", "2147483647", "1e308", "-0.0"]
PATH = re.compile(r"path|file|save_as|^ph\d", re.IGNORECASE)

# How to get a working object of a class, from `w_doc` and `w_page`, which its state "gone" closes; a class missing
# here works as `new` makes it.
WORKING = {
    "PDFEngine": "xtra(\"PDFEngine\").new()",
    "Page": "w_page",
    "PageIterator": "w_doc.PageIterator",
    "SDFDoc": "w_doc.SDFDoc",
    "PDFRect": "xtra(\"PDFRect\").new().New(w_doc.Page[1].MediaBox)",
    "PDFMatrix2D": "xtra(\"PDFMatrix2D\").new().New(1, 2, 3, 4, 5, 6)",
    "ColorPt": "k_color",
    "PDFDate": "xtra(\"PDFDate\").new().New(2021, 12, 31, 23, 59, 59)",
    "QuadPoint": "xtra(\"QuadPoint\").new().New(k_rect)",
    "PageSet": "xtra(\"PageSet\").new().New(1, 5)",
    "PageLabel": "w_doc.PageLabel[2]",
    "PDFDocInfo": "xtra(\"PDFDocInfo\").new().New(w_doc.Info)",
    "PDFDocViewPrefs": "xtra(\"PDFDocViewPrefs\").new().New(w_doc.Root)",
    "ObjSet": "xtra(\"ObjSet\").new().New()",
    "SecurityHandler": "xtra(\"SecurityHandler\").new().New(\"Standard\", 128, 4)",
    "MemoryFilter": "xtra(\"MemoryFilter\").new().New(256, 0)",
    "StdFile": "xtra(\"StdFile\").new().New(\"fixture.pdf\")",
    "Filter": "w_doc.Root.Get(\"Pages\").Get(\"Kids\").Get(0).Get(\"Contents\").Data",
    "FlateEncode": "xtra(\"FlateEncode\").new().New(xtra(\"MemoryFilter\").new().New(256, 0))",
    "ASCII85Encode": "xtra(\"ASCII85Encode\").new().New(xtra(\"MemoryFilter\").new().New(256, 0))",
    "FilterReader": "xtra(\"FilterReader\").new().New(xtra(\"StdFile\").new().New(\"fixture.pdf\"))",
    "FilterWriter": "xtra(\"FilterWriter\").new().New(xtra(\"MemoryFilter\").new().New(256, 0))",
    "Annot": "w_page.Annot[0]",
    "AnnotLink": "xtra(\"AnnotLink\").new().New(w_page.Annot[0])",
    "AnnotMarkup": "xtra(\"AnnotMarkup\").new().New(w_page.Annot[2])",
    "AnnotTextMarkup": "xtra(\"AnnotTextMarkup\").new().New(w_page.Annot[2])",
    "AnnotPopup": "xtra(\"AnnotPopup\").new().New(w_page.Annot[3])",
    "AnnotCircle": "xtra(\"AnnotCircle\").new().Create(w_doc, 10, 10, 60, 60)",
    "AnnotSquare": "xtra(\"AnnotSquare\").new().Create(w_doc, 10, 10, 60, 60)",
    "AnnotMovie": "xtra(\"AnnotMovie\").new().Create(w_doc, 10, 10, 60, 60)",
    "AnnotWatermark": "xtra(\"AnnotWatermark\").new().Create(w_doc, 10, 10, 60, 60)",
    "Bookmark": "w_doc.FirstBookmark",
    "Destination": "xtra(\"Destination\").new().CreateXYZ(w_page, 0, 300, 1)",
    "Action": "xtra(\"Action\").new().CreateURI(w_doc.SDFDoc, \"http://example.com/\")",
    "FileSpec": "xtra(\"FileSpec\").new().Create(w_doc.SDFDoc, \"fixture.pdf\", 1)",
    "Field": "w_doc.FieldIterator.Current",
    "FieldIterator": "w_doc.FieldIterator",
    "FDFDoc": "xtra(\"FDFDoc\").new().New(w_doc)",
    "FDFFieldIterator": "xtra(\"FDFDoc\").new().New(w_doc).FieldIterator",
    "FDFField": "w_fdf.FieldCreate(\"sweep\", 0, \"value\")",
    "ElementReader": "w_reader",
    "Element": "w_run",
    "ElementWriter": "w_writer",
    "ElementBuilder": "xtra(\"ElementBuilder\").new()",
    "PathData": "w_path.PathData",
    "CharIterator": "xtra(\"CharData\").new().IteratorOf(w_run)",
    "PDFFont": "xtra(\"PDFFont\").new().Create(w_doc, 4)",
    "PDFImage": "xtra(\"PDFImage\").new().New(w_page.ResourceDict.Get(\"XObject\").Get(\"Im1\"))",
    "PDFImage2RGB": "xtra(\"PDFImage2RGB\").new().New(k_image)",
    "PDFImage2RGBA": "xtra(\"PDFImage2RGBA\").new().New(k_image, 1)",
    "PDFColorSpace": "xtra(\"PDFColorSpace\").new().CreateDeviceCMYK()",
    "Shading": "xtra(\"Shading\").new().New(w_page.ResourceDict.Get(\"Shading\").Get(\"Sh1\"))",
    "Stamper": "xtra(\"Stamper\").new().New(1, 0.5, 0.5)",
    "TextExtractor": "w_text",
    "PDFLine": "w_text.FirstLine",
    "PDFWord": "w_text.FirstLine.FirstWord",
    "PDFStyle": "w_text.FirstLine.FirstWord.Style",
    "TextSearch": "w_search",
    "SearchResult": "w_search.Run()",
    "Highlights": "w_search.Run().Highlights",
    "PDFDraw": "xtra(\"PDFDraw\").new().New(36)",
    "PDFBitmapInfo": "xtra(\"PDFDraw\").new().New(36).GetBitmap(w_page)",
    "PDFRasterizer": "xtra(\"PDFRasterizer\").new().New()",
    "PDFDC": "w_dc",
    "PDFDoc": "w_doc",
    "SDFObj": "w_doc.Root",
    "GState": "w_run.GState",
    "GSChangesIterator": "w_reader.GSChangesIterator",
    "PDFBorderStyle": "xtra(\"PDFBorderStyle\").new().New(2)",
    "PDFPoint": "xtra(\"PDFPoint\").new().New(1, 2)",
    "HDC": "xtra(\"HDC\").new().New(30, 20)",
    "FILE": "xtra(\"FILE\").new().New(\"fixture.pdf\")",
    "VEZ_FDFDoc": "xtra(\"VEZ_FDFDoc\").new().New()",
    "LOGFONT": "xtra(\"LOGFONT\").new().New(\"Serif\")",
    "OCGContext": "xtra(\"OCGContext\").new().New(w_doc)",
    "PDFDCEX": "w_dcex",
}

# What the working objects above need made first.
WORKING_SETUP = """\
w_doc = xtra("PDFDoc").new().New("fixture.pdf")
w_page = w_doc.Page[1]
w_reader = xtra("ElementReader").new()
w_reader.Begin(w_page)
repeat with i = 1 to 3
  w_run = w_reader.Next
end repeat
repeat with i = 1 to 3
  w_path = w_reader.Next
end repeat
w_fdf = xtra("FDFDoc").new().New(xtra("VEZ_FDFDoc").new())
w_writer = xtra("ElementWriter").new()
w_writer.Begin(w_doc.Page[2])
w_text = xtra("TextExtractor").new()
w_text.Begin(w_page)
w_search = xtra("TextSearch").new()
x = w_search.Begin(w_doc, "world", 0)
w_dc = xtra("PDFDC").new()
x = w_dc.Begin(w_page, k_rect)
w_dcex = xtra("PDFDCEX").new()
x = w_dcex.Begin(w_doc)
"""

# Objects whose maker is not their document, made and then left by it: "orphan" is each of these after its maker
# has ended.
ORPHANS = {
    "Element": ('w_builder = xtra("ElementBuilder").new()\no = w_builder.CreateRect(1, 2, 3, 4)', "w_builder.Destroy()"),
    "PathData": ('w_builder = xtra("ElementBuilder").new()\no = w_builder.CreateRect(1, 2, 3, 4).PathData',
                 "w_builder.Destroy()"),
    "CharIterator": ("o = xtra(\"CharData\").new().IteratorOf(w_run)", "w_reader.End()\nw_reader.Destroy()"),
    "PDFLine": ("o = w_text.FirstLine", "w_text.Destroy()"),
    "PDFWord": ("o = w_text.FirstLine.FirstWord", "w_text.Destroy()"),
    "PDFStyle": ("o = w_text.FirstLine.FirstWord.Style", "w_text.Destroy()"),
    "SearchResult": ("o = w_search.Run()", "w_search.Destroy()"),
    "Highlights": ("o = w_search.Run().Highlights", "w_search.Destroy()"),
    "Field": ("w_fields = w_doc.FieldIterator\no = w_fields.Current", "w_fields.Destroy()"),
    "FDFField": ("o = w_fdf.FieldCreate(\"sweep\", 0, \"value\")", "w_fdf = VOID"),
    "PDFBitmapInfo": ('w_draw = xtra("PDFDraw").new().New(36)\no = w_draw.GetBitmap(w_page)', "w_draw.Destroy()"),
    "SDFDoc": ("o = w_doc.SDFDoc", "w_doc = VOID\nw_page = VOID"),
}

# What makes an object stale: its own end, where it has one, and its document's.
ENDS = ("Destroy", "Close", "Delete_", "Terminate")

# Members that reach past the test's folder by design: a raw address, the system's printers.
SKIPPED = {("FilterWriter", "WriteBuffer"), ("PDFPrinter", "Install"), ("PDFPrinter", "Uninstall")}
# Members that make as much as they are asked for, which the largest size would fill with 2 GB.
SIZED = {("MemoryFilter", "SetStreamLength")}
# Arguments pinned to a value that keeps a member inside the folder: StartPrintJob prints without a file name.
PINNED = {("PDFPrint", "StartPrintJob"): {3: '"job.pdf"'}}

# Members that a class serves but its `Interface` leaves out, in the same form.
EXTRA = {
    "PDFDraw": ["DrawInRect(page:Page, hdc:HDC, rect:PDFRect):void"],
    "PDFRasterizer": ["Rasterize(page:Page, hdc:HDC, mtx:PDFMatrix2D, clip:PDFRect, dpi:int):bool"],
    "Page": ["FindInheritedAttribute(attr:STRING):SDFObj"],
    "FDFField": ["FindAttribute(attr:STRING):SDFObj"],
    "File": ["Rename(src:STRING, target:STRING):BOOL", "-Pointer:LONG_PTR", "-Ppointer:LONG_PTR"],
    "FilterReader": ["New(filter:Filter):FilterReader"],
    "ObjSet": ["Destroy():void"],
    "Element": ["-ImageData:Filter"],
    "Shading": ["-ParamEnd:FLOAT"],
    "PDFBitmapInfo": ["-Pointer:LONG_PTR"],
}
# Under the emulator of another system the output is no terminal's, and comes out in blocks: a crash is found by
# halves too.
TERMINAL = not RUNNER
SEPARATOR = "-- next class --"
CLASSES = {}  # Each class of the build by its name in lower case, for the types of arguments.
PROPERTY = re.compile(r"^([-+#])(\w+)(?:\[(.*)\])?:")
HANDLER = re.compile(r"^(\w+)\s*\(+(.*?)\)[:;]")


def interfaces():
    """Each class of the build, with its property lines and its handler forms, as its `Interface` has them: two
    parts, each opened by a marker, the common one first."""
    names = sorted(path.stem for path in (BUILD / "xtras").glob("**/*.*") if path.suffix in (".so", ".x32"))
    script = "".join(f'put "{SEPARATOR}"\nput xtra("{name}").new().Interface\n' for name in names)
    done = subprocess.run([*RUNNER, str(EXE), "-"], input=script.encode(), capture_output=True, timeout=300)
    assert done.returncode == 0, done.stderr
    texts = done.stdout.decode("utf-8", "replace").replace("\r\n", "\n").split(SEPARATOR + "\n")[1:]
    classes = {}
    for name, text in zip(names, texts):
        lines = [line for line in re.split(r"[\r\n]", text) if line.strip()]
        marker = lines[0].removesuffix("common")
        part = next(i for i, line in enumerate(lines) if i and line.startswith(marker))
        common, members = parse(lines[1:part]), parse(lines[part + 1:] + EXTRA.get(name, []))
        # The common members are handlers too, and so are the reads and assignments by name.
        common["handlers"].update({"Interface": [[]], "GetDirectorCode": [[]], "SetDirectorCode": [["code:STRING"]],
                                   "GetAt": [["name:STRING"]], "SetAt": [["name:STRING", "value:STRING"]]})
        classes[name] = {**members, "common": common}
    CLASSES.update({name.lower(): name for name in classes})
    return classes


def parse(lines):
    """Property lines as (sign, name, index count); handler lines as the argument lists of each name's forms."""
    members = {"properties": [], "handlers": {}}
    for line in lines:
        if match := PROPERTY.match(line):
            sign, name, index = match.groups()
            members["properties"].append((sign, name, index.count("|") + 1 if index else 0))
        elif match := HANDLER.match(line):
            name, arguments = match.groups()
            forms = members["handlers"].setdefault(name, [])
            forms.append([argument.strip() for argument in arguments.split(",") if argument.strip()])
    return members


def kind_of(argument):
    return argument.partition(":")[2].split("=")[0].split("|")[0].strip().lower()


def typed(argument):
    """A value that fits one argument of a handler line, such as "pos:PDFRect" or "path:STRING"."""
    kind = kind_of(argument)
    if kind.startswith("enum") or kind.startswith("emum"):
        return "0"
    if kind == "string" and PATH.search(argument.partition(":")[0]):
        return '"fixture.pdf"'
    return TYPED.get(kind, "1")


def property_calls(properties, values):
    """Each property read with no index, with each value as its index and with too many; assigned each value; and
    its handlers called as such."""
    out = []
    for sign, prop, indexes in properties:
        out.append(f"o.{prop}")
        if prop.startswith("e_"):
            continue  # An enum constant.
        if indexes:
            out += [f"o.{prop}[{value}]" for value in values] + [f"o.{prop}[1, 1]", f'o.GetAt("{prop}", 1, 1, 1)']
        out += [f"o.Get{prop}({', '.join(args)})" for args in spread(values, (1, 2))]
        if sign in "+#":
            out += [f'o.SetAt("{prop}", {value})' for value in values]
            out += [f"o.Set{prop}({', '.join(args)})" for args in spread(values, (1, 2, 3))]
            if indexes:
                out += [f'o.SetAt("{prop}", 1, {value})' for value in values]
                out += [f'o.SetAt("{prop}", {value}, 1)' for value in values]
    return out


def spread(values, counts):
    """No arguments, then each value as every one of `count` arguments."""
    return [[]] + [[value] * count for count in counts for value in values]


def handler_calls(name, handler, forms, values):
    """A handler called with each value as all of its 1, 2, 3 or 5 arguments; then, for each of its forms, with
    values that fit, one argument at a time given each value (and a stale one of its type), and with two more."""
    tried = spread(values, (1, 2, 3, 5))
    for form in forms:
        good = [typed(argument) for argument in form]
        tried.append(good)
        for position, argument in enumerate(form):
            kind = kind_of(argument)
            stale = [STALE[kind]] if kind in STALE else []
            empty = [f'xtra("{CLASSES[kind]}").new()'] if kind in CLASSES else []  # An object that holds nothing.
            tried += [good[:position] + [value] + good[position + 1:] for value in values + stale + empty]
        tried.append(good + ["1", "1"])
    if pinned := PINNED.get((name, handler)):
        tried = [args for args in tried if len(args) > max(pinned)]
        for args in tried:
            for position, value in pinned.items():
                args[position] = value
    if (name, handler) in SIZED:
        tried = [args for args in tried if "2147483647" not in args]
    return [f"o.{handler}({', '.join(args)})" for args in tried]


def calls(name, members):
    """The calls of the sweep on `o`, each an expression; what ends the object comes last, after which the object is
    stale."""
    other = "k_mtx" if name == "PDFRect" else "k_rect"
    values = [value.format(o="o", other=other) for value in VALUES]
    common = members["common"]
    properties = common["properties"] + members["properties"]
    handlers = {**common["handlers"], **members["handlers"]}
    usable = {handler: forms for handler, forms in members["handlers"].items()
              if handler not in ENDS and (name, handler) not in SKIPPED and (name, handler) not in PINNED}

    out, ends = property_calls(properties, values), []
    for handler, forms in handlers.items():
        if (name, handler) not in SKIPPED:
            (ends if handler in ENDS else out).extend(handler_calls(name, handler, forms, values))
    # Each setting at its extremes, and then each handler once with values that fit.
    uses = [f"o.{handler}({', '.join(map(typed, forms[0]))})" for handler, forms in usable.items()]
    for sign, prop, indexes in members["properties"]:
        if sign in "+#" and uses:
            for value in EXTREMES:
                out += [f'o.SetAt("{prop}", {", ".join(["1"] * indexes + [value])})'] + uses
    # Texts in and out in other encodings: each form given the odd text wherever it takes one, and each read.
    odd = [f"o.{handler}({', '.join('k_odd' if kind_of(a) == 'string' else typed(a) for a in form)})"
           for handler, forms in usable.items() for form in forms]
    reads = [f"o.{prop}" + "[1]" * bool(indexes) for sign, prop, indexes in properties if sign in "-+"]
    for code in CODES:
        out += [f"o.SetDirectorCode({code})"] + odd + reads
    return out + ['o.SetDirectorCode("")'] + ends


def script(name, state, members, chosen):
    """A script that makes the object in its state and makes the chosen calls, each after its number."""
    lines = [KIT]
    if state == "new":
        lines.append(f'o = xtra("{name}").new()')
    elif state == "orphan":
        made, ended = ORPHANS[name]
        lines += [WORKING_SETUP, made, f'expect(objectP(o), "an orphan {name}")', ended]
    else:
        lines.append(WORKING_SETUP)
        made = WORKING.get(name, f'xtra("{name}").new()')
        lines.append(f"o = {made}")
        lines.append(f'expect(objectP(o), "a working {name}")')
        if state == "gone":
            for end in ENDS:
                if end in members["handlers"]:
                    lines.append(f"x = resultCode(o.{end}())")
            lines.append("x = resultCode(w_doc.Close())")
            lines.append("x = resultCode(w_fdf.Close())")
    for number, call in chosen:
        lines.append(f"put {number}")
        lines.append(f"x = resultCode({call})")
    lines.append('put "end"')
    return "\n".join(lines) + "\n"


class Outcome:
    """How a script ended: its exit code, the last number that it wrote, whether it got to its end, its standard
    error, whether it ran out of time, and the most memory that it held, in MB."""

    def __init__(self, code, out, err, timed_out, memory):
        numbers = [int(word) for word in out.split() if word.isdigit()]
        self.code, self.err, self.timed_out, self.memory = code, err, timed_out, memory
        self.last = numbers[-1] if numbers else None
        self.ended = out.rstrip().endswith("end")

    def sound(self):
        return self.code == 0 and not SANITIZER_REPORT.search(self.err) and self.memory < MOST_MEMORY

    def what(self):
        if self.timed_out:
            return "hangs"
        if self.code == 0 and self.memory >= MOST_MEMORY:
            return f"takes {self.memory} MB"
        lines = self.err.strip().splitlines()
        return f"exit {self.code}: {summary(self.err) or (lines[-1] if lines else '')}"


class Sweep:
    def __init__(self, folder, limit):
        self.folder = folder
        self.limit = limit
        self.runs = 0

    def run(self, text):
        """Runs a script in a folder of its own, with its output on a terminal so that every line is out as soon as
        it is written."""
        self.runs += 1
        folder = Path(self.folder) / f"run{self.runs}-{time.monotonic_ns()}"
        folder.mkdir()
        fixture(folder / "fixture.pdf")
        (folder / "sweep.ls").write_text(text, encoding="utf-8")
        main, terminal = pty.openpty() if TERMINAL else os.pipe()
        process = subprocess.Popen([*RUNNER, str(EXE), "--quiet", "sweep.ls"], cwd=folder, stdin=subprocess.DEVNULL,
                                   stdout=terminal, stderr=subprocess.PIPE, start_new_session=True)
        os.close(terminal)
        out, err, deadline, timed_out = bytearray(), bytearray(), time.monotonic() + self.limit, False
        streams = [main, process.stderr.fileno()]
        while streams:
            left = deadline - time.monotonic()
            if left <= 0:
                timed_out = True
                os.killpg(process.pid, signal.SIGKILL)
                break
            for stream in select.select(streams, [], [], left)[0]:
                try:
                    data = os.read(stream, 65536)
                except OSError:  # The terminal's other side has closed.
                    data = b""
                if not data:
                    streams.remove(stream)
                elif stream == main:
                    deadline = time.monotonic() + self.limit  # A call is made: the time limit is each call's.
                (out if stream == main else err).extend(data)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        os.close(main)
        process.stderr.close()
        shutil.rmtree(folder, ignore_errors=True)
        return Outcome(process.returncode, out.decode(errors="replace"), err.decode(errors="replace"), timed_out,
                       usage.ru_maxrss // 1024)

    def faults(self, name, state, members, chosen):
        """The faults of the chosen calls, a line each. A crash or a hang stops the script at its call, and the
        sweep goes on after it; what is only seen at the end (a leak, an object still counted, too much memory) is
        found by halves."""
        found = []
        while chosen:
            outcome = self.run(script(name, state, members, chosen))
            if outcome.ended or not TERMINAL:
                return found + ([] if outcome.sound() else self.halves(name, state, members, chosen, outcome))
            calls_by_number = dict(chosen)
            if outcome.last not in calls_by_number:
                return found + [f"{name} ({state}): the setup fails: {outcome.what()} {outcome.err.strip()[-300:]}"]
            found.append(f"{name} ({state}): {calls_by_number[outcome.last]}: {outcome.what()}")
            chosen = [(number, call) for number, call in chosen if number > outcome.last]
        return found

    def halves(self, name, state, members, chosen, outcome):
        """The calls that fail by themselves, found by halves; a fault that no half shows alone is the whole group's,
        but for memory that many calls hold together (freed, or cached), where no call asks for too much."""
        def failing(group):
            found = self.run(script(name, state, members, group))
            return None if found.sound() else found

        if setup := failing([]):
            return [f"{name} ({state}): the setup {setup.what()}"]
        groups, found = [(chosen, outcome)], []
        while groups:
            group, seen = groups.pop()
            if len(group) == 1:
                found.append(f"{name} ({state}): {group[0][1]}: {seen.what()}")
                continue
            halves = [(half, failing(half)) for half in (group[:len(group) // 2], group[len(group) // 2:])]
            halves = [(half, seen_there) for half, seen_there in halves if seen_there]
            if not halves and (seen.code or SANITIZER_REPORT.search(seen.err)):
                found.append(f"{name} ({state}): the calls {group[0][1]} to {group[-1][1]} together: {seen.what()}")
            groups += halves
        return found


def summary(err):
    """What went wrong, and where in our code: the report's first line and its first frames in the tree."""
    root = str(Path(__file__).resolve().parents[2]) + "/"
    first = next((line for line in err.splitlines() if re.search(r"ERROR: |runtime error|still counts", line)), "")
    first = re.sub(r"^==\d+==ERROR: \w+: | on address.*| at pc .*|^\S+: ", "", first.replace(root, "")).strip()
    frames = re.findall(r"#\d+ 0x[0-9a-f]+ in (\S+).* " + re.escape(root) + r"(\S+)", err)
    return "; ".join([first] + [f"{function} ({where})" for function, where in frames[:3]])


def sweep(only=None):
    """The faults of every class, or of the classes named; each state of a class is a script of 1500 calls at most,
    and the scripts run side by side."""
    classes = interfaces()
    sanitized = "QUIRE_SANITIZE:BOOL=ON" in (BUILD / "CMakeCache.txt").read_text(errors="replace")
    runner = Sweep(os.getcwd(), limit=120 if sanitized else 60)
    jobs = []
    for name, members in classes.items():
        if only and name not in only:
            continue
        numbered = list(enumerate(calls(name, members), 1))
        for state in ("new", "working", "gone", "orphan"):
            if state == "gone" and not (name in WORKING or any(end in members["handlers"] for end in ENDS)):
                continue  # Nothing of it can go.
            if state == "orphan" and name not in ORPHANS:
                continue
            jobs += [(name, state, members, numbered[start:start + 1500]) for start in range(0, len(numbered), 1500)]
    jobs.sort(key=lambda job: -len(job[3]))
    with ThreadPoolExecutor(min(8, os.cpu_count() or 1)) as pool:
        found = [line for lines in pool.map(lambda job: runner.faults(*job), jobs) for line in lines]
    return list(dict.fromkeys(found))


def test():
    only = os.environ.get("QUIRE_SWEEP")  # Class names, separated by commas, to sweep those alone.
    found = sweep(only.split(",") if only else None)
    assert not found, f"{len(found)} faults:\n" + "\n".join(found)
