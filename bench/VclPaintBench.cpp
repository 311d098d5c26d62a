// A full repaint of a 431 × 170 form with a dozen controls (the about box's kind: bevels,
// labels, an image and a button) beside filling the same raster once; the argument scales the
// form's sides and the controls' places.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/WindowPaint.h"

namespace {

constexpr int kWidth = 431, kHeight = 170;

class TBenchForm : public TForm {
 public:
  explicit TBenchForm(int aScale) : TForm(nullptr) {
    SetClientSize(kWidth * aScale, kHeight * aScale);
    const auto addBevel = [this, aScale](int aLeft, int aTop, int aWidth) {
      auto* bevel = new TBevel(this);
      bevel->SetParent(this);
      bevel->SetShape(bsTopLine);
      bevel->SetBounds(aLeft * aScale, aTop * aScale, aWidth * aScale, 2);
    };
    addBevel(5, 130, 421);
    addBevel(120, 48, 306);
    const auto addLabel = [this, aScale](int aLeft, int aTop, const char16_t* aCaption) {
      auto* label = new TLabel(this);
      label->SetParent(this);
      label->SetLeft(aLeft * aScale);
      label->SetTop(aTop * aScale);
      label->SetCaption(aCaption);
    };
    addLabel(125, 8, u"Zodadid 352-ZID");
    addLabel(300, 32, u"Version 1.0.0.222");
    addLabel(125, 56, u"Author:");
    addLabel(125, 74, u"Copyright:");
    addLabel(240, 56, u"The author");
    addLabel(240, 74, u"The copyright line");
    addLabel(125, 34, u"Plug-in for Kalvo");
    addLabel(10, 142, u"www.example.com");
    auto* image = new TImage(this);
    image->SetParent(this);
    image->SetBounds(10 * aScale, 12 * aScale, 96, 57);
    image->SetCenter(true);
    TBitmap logo(80, 57);
    logo.Canvas().Brush().SetColor(clBlue);
    logo.Canvas().FillRect(RECT{0, 0, 80, 57});
    image->Picture().SetGraphic(&logo);
    auto* button = new TButton(this);
    button->SetParent(this);
    button->SetBounds(346 * aScale, 138 * aScale, 75, 25);
    button->SetCaption(u"OK");
    Show();
    UpdateWindow(Handle());
  }
};

class TUnits {
 public:
  TUnits() {
    UseHeadlessDisplay();
    uForms::Initialization();
  }
  ~TUnits() { uForms::Finalization(); }
};

TBenchForm& Form(int aScale) {
  static TUnits units;
  static std::map<int, std::unique_ptr<TBenchForm>> forms;
  auto& form = forms[aScale];
  if (!form) form = std::make_unique<TBenchForm>(aScale);
  return *form;
}

void BM_FullRepaint(benchmark::State& aState) {
  TBenchForm& form = Form(static_cast<int>(aState.range(0)));
  for (auto _ : aState) {
    InvalidateRect(form.Handle(), nullptr, TRUE);
    UpdateWindow(form.Handle());
  }
}
BENCHMARK(BM_FullRepaint)->Arg(1)->Arg(2)->Arg(4);

void BM_FillRasterOnce(benchmark::State& aState) {
  const int scale = static_cast<int>(aState.range(0));
  TBenchForm& form = Form(scale);
  const HDC dc = GetDC(form.Handle());
  const HBRUSH brush = CreateSolidBrush(RGB(240, 240, 240));
  const RECT client{0, 0, kWidth * scale, kHeight * scale};
  for (auto _ : aState) {
    FillRect(dc, &client, brush);
    benchmark::ClobberMemory();
  }
  DeleteObject(brush);
  ReleaseDC(form.Handle(), dc);
}
BENCHMARK(BM_FillRasterOnce)->Arg(1)->Arg(2)->Arg(4);

}  // namespace
