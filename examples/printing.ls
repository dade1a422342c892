-- Eight pages printed four to a sheet of A4, left to right then down, into a PDF file and into PostScript; then
-- the same pages two by one on landscape letter, the odd pages only.
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
repeat with i = 1 to 8
  doc.AddPage(595, 842)
end repeat

mode = xtra("PDFPrinterMode").new()
mode.SetPaperSize(mode.e_a4)
mode.SetNUp(mode.e_NUp_2_2, mode.e_PageOrder_LeftToRightThenTopToBottom)
mode.OutputPageBorder = 1
print = xtra("PDFPrint").new()
expect(print.StartPrintJob(doc, "", "four up", "four-up.pdf", VOID, mode) = 1, "the sheets are written as PDF")
expect(print.StartPrintJob(doc, "", "four up", "four-up.ps", VOID, mode) = 1, "and as PostScript")

mode = xtra("PDFPrinterMode").new()
mode.SetPaperSize(mode.e_letter)
mode.Orientation = mode.e_Orientation_Landscape
mode.SetNUp(mode.e_NUp_2_1, 0)
odd = xtra("PageSet").new().New(1, 8, xtra("PageSet").new().e_odd)
expect(print.StartPrintJob(doc, "", "odd pages", "odd.pdf", odd, mode) = 1, "the odd pages are laid out")
sheets = xtra("PDFDoc").new().New("odd.pdf")
expect(sheets.PageCount = 2, "four odd pages two to a sheet make two sheets")

printer = xtra("PDFPrinter").new()
expect(printer.Install() = 0, "there is no virtual printer to install")
