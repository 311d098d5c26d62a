// A form's worth of drawing on its raster (431 x 170: background, a dozen buttons and labels with
// their captions, a focus rectangle) beside one fill of the same raster; the argument scales the
// form's sides. And the measuring of word-broken text by its number of words.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/uxtheme/UxTheme.h"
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

}  // namespace
