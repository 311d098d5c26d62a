// A full repaint of a 431 × 170 form with a dozen controls (the about box's kind: bevels,
// labels, an image and a button) beside filling the same raster once; the argument scales the
// form's sides and the controls' places. Then the plug-in's own about box repainted 10,000
// times, with the process's live drawing objects and resident size before and after.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>

#include "Components/uZkTimeStamp.h"
#include "Components/uZkUxTheme.h"
#include "Foundation/uDvApplication.h"
#include "Foundation/uDvSystem.h"
#include "Foundation/uDvWindows.h"
#include "Plugins/Zodadid/uAboutForm.h"
#include "Plugins/Zodadid/uPluginMain.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/winapi/Processes.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/GuiResources.h"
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

// The units, started in the module's order.
class TUnits {
 public:
  TUnits() {
    UseHeadlessDisplay();
    uForms::Initialization();
    uDvSystem::Initialization();
    uDvApplication::Initialization();
    uDvWindows::Initialization();
    uZkUxTheme::Initialization();
    uZkTimeStamp::Initialization();
  }
  ~TUnits() {
    uZkUxTheme::Finalization();
    uDvApplication::Finalization();
    uDvSystem::Finalization();
    uForms::Finalization();
  }
};

void StartUnits() { static TUnits units; }

TBenchForm& Form(int aScale) {
  StartUnits();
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

// The plug-in with its data module, and its about box shown; the units are started before.
class TShownAboutBox {
 public:
  TShownAboutBox() {
    fPlugin.Initialize(u"Software\\KvhostBench\\Kalvo", 0x0409, nullptr);
    fBox = std::make_unique<TfAbout>(Application);
    fBox->Show();
    fBox->Update();
  }
  ~TShownAboutBox() {
    fBox.reset();
    fPlugin.Finalize();
  }
  TfAbout& Box() { return *fBox; }

 private:
  TPluginMain fPlugin;
  std::unique_ptr<TfAbout> fBox;
};

double LiveDrawingObjects() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

// The resident set, from the second field of /proc/self/statm.
double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void BM_AboutBoxRepaint(benchmark::State& aState) {
  StartUnits();
  static TShownAboutBox shown;
  TfAbout& box = shown.Box();
  box.Repaint();
  const double objects = LiveDrawingObjects(), resident = ResidentBytes();
  for (auto _ : aState) box.Repaint();
  using benchmark::Counter;
  aState.counters["objects_before"] = objects;
  aState.counters["objects_after"] = LiveDrawingObjects();
  aState.counters["rss_before"] = Counter(resident, Counter::kDefaults, Counter::kIs1024);
  aState.counters["rss_after"] = Counter(ResidentBytes(), Counter::kDefaults, Counter::kIs1024);
}
BENCHMARK(BM_AboutBoxRepaint)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
