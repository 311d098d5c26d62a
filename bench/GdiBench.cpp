// A form's worth of drawing on its raster (431 x 170: background, a dozen buttons and labels with
// their captions, a focus rectangle) beside one fill of the same raster; the argument scales the
// form's sides. The measuring of word-broken text by its number of words. And each drawing
// operation beside pixman (cairo for text, memset and memcpy for fills and copies) doing the same
// work on the same pixels, at the raster sizes of the arguments.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <random>
#include <string>

#include "bench/CairoText.h"
#include "bench/SideBySide.h"
#include "platform/uxtheme/UxTheme.h"
#include "platform/winapi/gdi/Blend.h"
#include "platform/winapi/gdi/Text.h"
#include "platform/winapi/user/ControlFaces.h"
#include "platform/winapi/user/SysColors.h"

namespace {

constexpr int kWidth = 431, kHeight = 170, kControls = 12;

RECT FormRect(const benchmark::State& aState) {
  return RECT{0, 0, kWidth * static_cast<LONG>(aState.range(0)), kHeight * static_cast<LONG>(aState.range(0))};
}

class TFormRaster {
 public:
  explicit TFormRaster(const RECT& aRect) : fRaster(aRect.right, aRect.bottom), fDc(CreateRasterDC(&fRaster)) {
    LOGFONTW logFont{};
    logFont.lfHeight = -12;
    const char16_t face[] = u"Segoe UI";
    std::copy(std::begin(face), std::end(face), logFont.lfFaceName);
    fFont = CreateFontIndirectW(&logFont);
    SelectObject(fDc, fFont);
    SetBkMode(fDc, TRANSPARENT);
  }
  ~TFormRaster() {
    DeleteDC(fDc);
    DeleteObject(fFont);
  }
  HDC Dc() const { return fDc; }

 private:
  TRaster fRaster;
  HDC fDc;
  HFONT fFont;
};

void FillOnce(benchmark::State& aState) {
  const RECT all = FormRect(aState);
  TFormRaster form(all);
  for (auto _ : aState) FillRect(form.Dc(), &all, GetSysColorBrush(COLOR_BTNFACE));
}
BENCHMARK(FillOnce)->Arg(1)->Arg(2)->Arg(4);

// Half the controls are buttons, half labels, in two rows.
void RepaintForm(benchmark::State& aState, bool aThemed) {
  const RECT all = FormRect(aState);
  TFormRaster form(all);
  const HTHEME theme = aThemed ? OpenThemeData(nullptr, u"BUTTON") : 0;
  for (auto _ : aState) {
    FillRect(form.Dc(), &all, GetSysColorBrush(COLOR_BTNFACE));
    for (int i = 0; i < kControls; ++i) {
      RECT rect{10 + (i % 6) * 70, 20 + (i / 6) * 70, 10 + (i % 6) * 70 + 64, 20 + (i / 6) * 70 + 24};
      if (i % 2 == 0) {
        if (theme)
          DrawThemeBackground(theme, form.Dc(), BP_PUSHBUTTON, PBS_NORMAL, &rect, nullptr);
        else
          DrawFrameControl(form.Dc(), &rect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
      }
      DrawTextW(form.Dc(), i % 2 == 0 ? u"&Cancel" : u"Label text", -1, &rect,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
      if (i == 0) DrawFocusRect(form.Dc(), &rect);
    }
  }
  if (theme) CloseThemeData(theme);
}
BENCHMARK_CAPTURE(RepaintForm, classic, false)->Arg(1)->Arg(2)->Arg(4);
BENCHMARK_CAPTURE(RepaintForm, themed, true)->Arg(1)->Arg(2)->Arg(4);

// A text of aState.range(0) words measured as one line, as a message box wide enough for it would.
void MeasureWordBrokenText(benchmark::State& aState) {
  std::u16string text;
  for (int64_t i = 0; i < aState.range(0); ++i) text += u"word ";
  TFormRaster form(RECT{0, 0, 1, 1});
  for (auto _ : aState) {
    RECT rect{0, 0, 1 << 30, 0};
    benchmark::DoNotOptimize(DrawTextW(form.Dc(), text.c_str(), -1, &rect, DT_CALCRECT | DT_WORDBREAK));
  }
  aState.SetComplexityN(aState.range(0));
}
BENCHMARK(MeasureWordBrokenText)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

// A raster of the benchmark's size (arguments: width, height) with a DC that draws on it, and
// pixman's view of the same pixels.
class TSharedRaster {
 public:
  explicit TSharedRaster(const benchmark::State& aState)
      : TSharedRaster(static_cast<int>(aState.range(0)), static_cast<int>(aState.range(1))) {}
  TSharedRaster(int aWidth, int aHeight)
      : fRaster(aWidth, aHeight),
        fDc(CreateRasterDC(&fRaster)),
        fImage(pixman_image_create_bits(PIXMAN_a8r8g8b8, aWidth, aHeight, fRaster.Bits(), Stride())) {}
  ~TSharedRaster() {
    pixman_image_unref(fImage);
    DeleteDC(fDc);
  }
  TSharedRaster(const TSharedRaster&) = delete;
  TSharedRaster& operator=(const TSharedRaster&) = delete;

  int Width() const { return fRaster.Width(); }
  int Height() const { return fRaster.Height(); }
  int Stride() const { return Width() * static_cast<int>(sizeof(TPixel)); }
  size_t Bytes() const { return static_cast<size_t>(Stride()) * Height(); }
  TPixel* Bits() { return fRaster.Bits(); }
  HDC Dc() const { return fDc; }
  pixman_image_t* Image() const { return fImage; }

  // Seeded random pixels; with aPremultiplied no colour above its alpha, else opaque.
  void FillRandom(bool aPremultiplied) {
    std::mt19937 random(17);
    for (TPixel* pixel = Bits(); pixel != Bits() + static_cast<size_t>(Width()) * Height(); ++pixel) {
      const TPixel alpha = aPremultiplied ? random() & 0xFF : 0xFF;
      const auto channel = [&] { return random() % (alpha + 1); };
      *pixel = MakePixel(alpha, channel(), channel(), channel());
    }
  }

 private:
  TRaster fRaster;
  HDC fDc;
  pixman_image_t* fImage;
};

// The sizes of an operation on a whole raster: a small form, a full-HD screen, ten times the form.
void RasterSizes(benchmark::internal::Benchmark* aBenchmark) {
  aBenchmark->Args({431, 170})->Args({1920, 1080})->Args({4310, 1700});
}

// Black, because memset can fill only that of the colours that FillRect writes.
void SolidFill(benchmark::State& aState) {
  TSharedRaster raster(aState);
  const RECT all{0, 0, raster.Width(), raster.Height()};
  const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  SideBySide(aState, {"ours", [&] { FillRect(raster.Dc(), &all, black); }},
             {{"pixman",
               [&] {
                 if (!pixman_fill(raster.Bits(), raster.Width(), 32, 0, 0, raster.Width(), raster.Height(), 0)) std::abort();
               }},
              {"memset", [&] { std::memset(raster.Bits(), 0, raster.Bytes()); }}});
  DeleteObject(black);
}
BENCHMARK(SolidFill)->Apply(RasterSizes);

void Copy(benchmark::State& aState) {
  TSharedRaster source(aState), dest(aState);
  source.FillRandom(false);
  const int width = dest.Width(), height = dest.Height();
  SideBySide(aState, {"ours", [&] { BitBlt(dest.Dc(), 0, 0, width, height, source.Dc(), 0, 0, SRCCOPY); }},
             {{"pixman",
               [&] {
                 if (!pixman_blt(source.Bits(), dest.Bits(), width, width, 32, 32, 0, 0, 0, 0, width, height)) std::abort();
               }},
              {"memcpy", [&] { std::memcpy(dest.Bits(), source.Bits(), dest.Bytes()); }}});
}
BENCHMARK(Copy)->Apply(RasterSizes);

// A source of premultiplied pixels of every alpha over opaque ones, or with aConstantAlpha an
// opaque source blended by that alpha (pixman: the same source through a solid mask).
void BlendOver(benchmark::State& aState, BYTE aConstantAlpha) {
  TSharedRaster source(aState), dest(aState);
  source.FillRandom(aConstantAlpha == 255);
  dest.FillRandom(false);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, aConstantAlpha, aConstantAlpha == 255 ? AC_SRC_ALPHA : BYTE{0}};
  const pixman_color_t maskColor{0, 0, 0, static_cast<uint16_t>(aConstantAlpha * 257)};
  pixman_image_t* mask = aConstantAlpha == 255 ? nullptr : pixman_image_create_solid_fill(&maskColor);
  const int width = dest.Width(), height = dest.Height();
  SideBySide(aState, {"ours", [&] { AlphaBlend(dest.Dc(), 0, 0, width, height, source.Dc(), 0, 0, width, height, blend); }},
             {{"pixman", [&] {
                 pixman_image_composite32(PIXMAN_OP_OVER, source.Image(), mask, dest.Image(), 0, 0, 0, 0, 0, 0, width, height);
               }}});
  if (mask) pixman_image_unref(mask);
}
BENCHMARK_CAPTURE(BlendOver, premultiplied, 255)->Apply(RasterSizes);
BENCHMARK_CAPTURE(BlendOver, constant_alpha, 128)->Apply(RasterSizes);

// Opaque orange on the left to opaque blue on the right.
void HorizontalGradient(benchmark::State& aState) {
  TSharedRaster raster(aState);
  const int width = raster.Width(), height = raster.Height();
  const TRIVERTEX vertices[] = {{0, 0, 0xFF00, 0x8000, 0x2000, 0xFF00}, {width, height, 0x1000, 0x4000, 0xFF00, 0xFF00}};
  const GRADIENT_RECT rect{0, 1};
  const pixman_point_fixed_t from{0, 0}, to{pixman_int_to_fixed(width), 0};
  const pixman_gradient_stop_t stops[] = {{0, {0xFF00, 0x8000, 0x2000, 0xFFFF}},
                                          {pixman_fixed_1, {0x1000, 0x4000, 0xFF00, 0xFFFF}}};
  pixman_image_t* gradient = pixman_image_create_linear_gradient(&from, &to, stops, 2);
  SideBySide(aState, {"ours", [&] { GradientFill(raster.Dc(), vertices, 2, &rect, 1, GRADIENT_FILL_RECT_H); }},
             {{"pixman", [&] {
                 pixman_image_composite32(PIXMAN_OP_SRC, gradient, nullptr, raster.Image(), 0, 0, 0, 0, 0, 0, width, height);
               }}});
  pixman_image_unref(gradient);
}
BENCHMARK(HorizontalGradient)->Apply(RasterSizes);

// A solid line one pixel wide across 1,900 pixels, beside filling the same pixels as a rectangle.
void SolidLine(benchmark::State& aState) {
  TSharedRaster raster(aState);
  constexpr int kLeft = 10, kRight = 1910, kY = 500;
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(20, 40, 200));
  const HBRUSH brush = CreateSolidBrush(RGB(20, 40, 200));
  SelectObject(raster.Dc(), pen);
  const RECT pixels{kLeft, kY, kRight, kY + 1};
  SideBySide(aState,
             {"ours",
              [&] {
                MoveToEx(raster.Dc(), kLeft, kY, nullptr);
                LineTo(raster.Dc(), kRight, kY);
              }},
             {{"FillRect", [&] { FillRect(raster.Dc(), &pixels, brush); }}});
  SelectObject(raster.Dc(), GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  DeleteObject(brush);
}
BENCHMARK(SolidLine)->Args({1920, 1080});

// 54 characters of DejaVu Sans at 12 pixels, black on the raster, beside cairo showing the glyphs
// of the same text from the same font file.
void TextLine(benchmark::State& aState) {
  static constexpr char kText[] = "The quick brown fox jumps over the lazy dog 0123456789";
  static_assert(sizeof kText - 1 == 54);
  const std::u16string text(std::begin(kText), std::end(kText) - 1);
  TSharedRaster raster(aState);
  LOGFONTW logFont{};
  logFont.lfHeight = -12;
  const char16_t face[] = u"DejaVu Sans";
  std::copy(std::begin(face), std::end(face), logFont.lfFaceName);
  const HFONT font = CreateFontIndirectW(&logFont);
  SelectObject(raster.Dc(), font);
  SetBkMode(raster.Dc(), TRANSPARENT);
  TEXTMETRICW metrics{};
  GetTextMetricsW(raster.Dc(), &metrics);

  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(raster.Bits()),
                                                                 CAIRO_FORMAT_RGB24, raster.Width(), raster.Height(),
                                                                 raster.Stride());
  cairo_t* cairo = cairo_create(surface);
  cairo_font_face_t* cairoFace = CairoFace("DejaVu Sans", false);
  cairo_set_font_face(cairo, cairoFace);
  cairo_set_font_size(cairo, 12);
  cairo_set_source_rgb(cairo, 0, 0, 0);
  constexpr int kX = 10, kY = 20;
  const std::vector<cairo_glyph_t> glyphs = CairoGlyphs(cairo, kText, kX, kY + metrics.tmAscent);
  SideBySide(aState, {"ours", [&] { TextOutW(raster.Dc(), kX, kY, text.c_str(), static_cast<int>(text.size())); }},
             {{"cairo", [&] {
                 cairo_show_glyphs(cairo, glyphs.data(), static_cast<int>(glyphs.size()));
                 cairo_surface_flush(surface);
               }}});
  cairo_destroy(cairo);
  cairo_font_face_destroy(cairoFace);
  cairo_surface_destroy(surface);
  SelectObject(raster.Dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}
BENCHMARK(TextLine)->Args({431, 170});

}  // namespace
