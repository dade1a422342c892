// GDI plays a metafile written by the engine: a page of a red square, a thick blue line, a green square clipped
// to a disc and a shading (which goes as a bitmap) is drawn onto a bitmap of GDI's, whose pixels must match.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "vez/vez.h"

namespace {

// 200 x 100 points.
const char kPage[] =
    "%PDF-1.7\n"
    "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
    "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
    "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R"
    " /Resources << /Shading << /Sh 5 0 R >> >> >> endobj\n"
    "4 0 obj << /Length 240 >> stream\n"
    "1 0 0 rg 10 50 40 40 re f\n"
    "0 0 1 RG 6 w 10 20 m 90 20 l S\n"
    "q 130 70 m 130 81 121 90 110 90 c 99 90 90 81 90 70 c 90 59 99 50 110 50 c 121 50 130 59 130 70 c W n\n"
    "0 0.5 0 rg 80 40 60 60 re f Q\n"
    "q 150 10 40 40 re W n /Sh sh Q\n"
    "endstream endobj\n"
    "5 0 obj << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [150 0 190 0]"
    " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [1 1 0] /N 1 >> >> endobj\n"
    "trailer << /Root 1 0 R >>\n"
    "%%EOF\n";

VEZ_UString Text(const std::u16string& text) {
  VEZ_UString out{};
  VEZ_UStringCreateFromSubstring(reinterpret_cast<const uint16_t*>(text.data()), static_cast<int32_t>(text.size()),
                                 &out);
  return out;
}

struct Dib {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  std::uint32_t* bits = nullptr;
  int width, height;

  Dib(int w, int h) : width(w), height(h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc = CreateCompatibleDC(nullptr);
    void* pixels = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    bits = static_cast<std::uint32_t*>(pixels);
    SelectObject(dc, bitmap);
    for (int i = 0; i < w * h; ++i) bits[i] = 0xFFFFFF;
  }
  ~Dib() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  /// 0xRRGGBB at a point of the page, in points from its top left.
  std::uint32_t At(double x, double y) const {
    const int px = static_cast<int>(x * width / 200), py = static_cast<int>(y * height / 100);
    return bits[py * width + px] & 0xFFFFFF;
  }
};

bool Near(std::uint32_t color, std::uint32_t expected) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = (color >> shift) & 0xFF, b = (expected >> shift) & 0xFF;
    if (a - b > 48 || b - a > 48) return false;
  }
  return true;
}

TEST(EmfGdi, GdiPlaysTheMetafileOfAPage) {
  VEZ_PDFDoc doc{};
  ASSERT_EQ(VEZ_PDFDocCreateFromBuffer(reinterpret_cast<const uint8_t*>(kPage), sizeof kPage - 1, &doc), 0)
      << VEZ_LastFailure();
  VEZ_Page page{};
  ASSERT_EQ(VEZ_PDFDocGetPage(doc, 1, &page), 0) << VEZ_LastFailure();
  const VEZ_UString name = Text(u"gdi_page.emf");
  ASSERT_EQ(VEZ_ConvertPageToEmf(page, name), 0) << VEZ_LastFailure();
  VEZ_UStringDestroy(name);
  VEZ_PDFDocDestroy(doc);

  HENHMETAFILE emf = GetEnhMetaFileW(L"gdi_page.emf");
  ASSERT_NE(emf, nullptr);
  Dib dib(400, 200);
  const RECT whole = {0, 0, dib.width, dib.height};
  ASSERT_TRUE(PlayEnhMetaFile(dib.dc, emf, &whole));
  GdiFlush();
  DeleteEnhMetaFile(emf);
  std::remove("gdi_page.emf");

  EXPECT_TRUE(Near(dib.At(30, 30), 0xFF0000)) << std::hex << dib.At(30, 30);    // the red square
  EXPECT_TRUE(Near(dib.At(50, 80), 0x0000FF)) << std::hex << dib.At(50, 80);    // the line
  EXPECT_TRUE(Near(dib.At(110, 30), 0x008000)) << std::hex << dib.At(110, 30);  // the green square in the disc
  EXPECT_TRUE(Near(dib.At(85, 5), 0xFFFFFF)) << std::hex << dib.At(85, 5);      // the green square outside it
  EXPECT_TRUE(Near(dib.At(170, 70), 0xFFFF00)) << std::hex << dib.At(170, 70);  // the shading, as a bitmap
  EXPECT_TRUE(Near(dib.At(170, 20), 0xFFFFFF)) << std::hex << dib.At(170, 20);  // beside it
}

}  // namespace
