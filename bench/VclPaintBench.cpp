// A full repaint of a 431 × 170 form with a dozen controls (the about box's kind: bevels,
// labels, an image and a button) beside filling the same raster once; the argument scales the
// form's sides and the controls' places. And a repaint of the plug-in's own about box beside
// cairo drawing the same picture, at its size and with its client area grown to 1920 × 1080 and
// 4310 × 1700; then the box repainted 10,000 times, with the process's live drawing objects and
// resident size before and after.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Components/uZkTimeStamp.h"
#include "Components/uZkUxTheme.h"
#include "Foundation/uDvApplication.h"
#include "Foundation/uDvSystem.h"
#include "Foundation/uDvWindows.h"
#include "Plugins/Zodadid/uAboutForm.h"
#include "Plugins/Zodadid/uPluginMain.h"
#include "bench/BenchFolder.h"
#include "bench/CairoText.h"
#include "bench/SideBySide.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/winapi/core/Processes.h"
#include "platform/winapi/core/Utf8.h"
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

// The units that the forms stand on, started in the module's order.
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

// The plug-in's about box as the module shows it (its data module's texts, the logo, the themed
// OK button), its client area aWidth × aHeight, its registry in a folder of its own.
class TAboutBox {
 public:
  TAboutBox(int aWidth, int aHeight) {
    StartUnits();
    setenv("ZK_REGISTRY_DB", fFolder.File("registry.sqlite3").c_str(), 1);
    fPlugin = std::make_unique<TPluginMain>();
    if (fPlugin->Initialize(u"Software\\Kvhost\\Kalvo", 0x0409, nullptr) != prDone) std::abort();
    fBox = std::make_unique<TfAbout>(nullptr);
    fBox->SetClientSize(aWidth, aHeight);
    fBox->Show();
    UpdateWindow(fBox->Handle());
  }
  ~TAboutBox() {
    fBox.reset();
    fPlugin->Finalize();
  }
  TfAbout& Box() { return *fBox; }

 private:
  TBenchFolder fFolder;
  std::unique_ptr<TPluginMain> fPlugin;
  std::unique_ptr<TfAbout> fBox;
};

// The box's picture drawn by cairo from the box's own controls on a surface of the same size: the
// background, the bevels' two lines each, the labels' texts (laid out on each paint, as the labels
// do), the logo over the background, the OK button's face (a copy of the one the button keeps) and
// the underlined link.
class TCairoAboutBox {
 public:
  explicit TCairoAboutBox(TfAbout& aBox)
      : fBox(aBox),
        fSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, aBox.ClientWidth(), aBox.ClientHeight())),
        fCairo(cairo_create(fSurface)),
        fRegular(CairoFace("DejaVu Sans", false)),
        fBold(CairoFace("DejaVu Sans", true)),
        fLogo(LogoSurface(dynamic_cast<TBitmap&>(*aBox.iLogo->Picture().Graphic()))),
        fButtonFace(PaintedSurface(aBox, *aBox.bOK)),
        fLink(Utf16ToUtf8(aBox.lWebPage->Caption())) {
    for (TCustomLabel* label : {aBox.lName, aBox.lVersion, aBox.lAuthorsLabel, aBox.lCopyrightLalbel, aBox.lAuthors,
                                aBox.lCopyright, aBox.ZkLabel1})
      fLabels.emplace_back(label, Utf16ToUtf8(label->Caption()));
  }
  ~TCairoAboutBox() {
    for (cairo_surface_t* surface : {fButtonFace, fLogo}) cairo_surface_destroy(surface);
    for (cairo_font_face_t* face : {fBold, fRegular}) cairo_font_face_destroy(face);
    cairo_destroy(fCairo);
    cairo_surface_destroy(fSurface);
  }
  TCairoAboutBox(const TCairoAboutBox&) = delete;
  TCairoAboutBox& operator=(const TCairoAboutBox&) = delete;

  void Paint() {
    Fill(fBox.Color(), 0, 0, fBox.ClientWidth(), fBox.ClientHeight());
    for (const TBevel* bevel : {fBox.Bevel2, fBox.Bevel1}) {
      Fill(clBtnShadow, bevel->Left(), bevel->Top(), bevel->Width(), 1);
      Fill(clBtnHighlight, bevel->Left(), bevel->Top() + 1, bevel->Width(), 1);
    }
    for (const auto& [label, text] : fLabels) {
      UseFont(label->Font());
      const int left = label->Alignment() == taRightJustify ? label->Left() + label->Width() - Width(text) : label->Left();
      Show(*label, text, left, label->Top());
    }
    Picture(fLogo, fBox.iLogo->Left() + (fBox.iLogo->Width() - cairo_image_surface_get_width(fLogo)) / 2,
            fBox.iLogo->Top() + (fBox.iLogo->Height() - cairo_image_surface_get_height(fLogo)) / 2);
    Picture(fButtonFace, fBox.bOK->Left(), fBox.bOK->Top());
    // At the top, centred across, as the box's link is laid out.
    TZkWLinkLabel& link = *fBox.lWebPage;
    UseFont(link.Font());
    cairo_font_extents_t font;
    cairo_font_extents(fCairo, &font);
    const int width = Width(fLink);
    const int left = link.Left() + (link.Width() - width) / 2, top = link.Top() + link.Margin();
    Show(link, fLink, left, top);
    ClipTo(link);
    cairo_rectangle(fCairo, left, top + std::ceil(font.ascent) + 1, width, 1);
    cairo_fill(fCairo);
    cairo_reset_clip(fCairo);
    cairo_surface_flush(fSurface);
  }

 private:
  void Fill(TColor aColor, int aLeft, int aTop, int aWidth, int aHeight) {
    SetColor(aColor);
    cairo_rectangle(fCairo, aLeft, aTop, aWidth, aHeight);
    cairo_fill(fCairo);
  }
  void SetColor(TColor aColor) {
    const COLORREF rgb = ColorToRGB(aColor);
    cairo_set_source_rgb(fCairo, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0);
  }
  // The font and its colour become cairo's.
  void UseFont(TFont& aFont) {
    cairo_set_font_face(fCairo, aFont.Style() & fsBold ? fBold : fRegular);
    cairo_set_font_size(fCairo, -aFont.Height());
    SetColor(aFont.Color());
  }
  int Width(const std::string& aText) {
    cairo_text_extents_t extents;
    cairo_text_extents(fCairo, aText.c_str(), &extents);
    return static_cast<int>(std::lround(extents.x_advance));
  }
  // As the controls draw: within their bounds.
  void ClipTo(const TControl& aControl) {
    cairo_rectangle(fCairo, aControl.Left(), aControl.Top(), aControl.Width(), aControl.Height());
    cairo_clip(fCairo);
  }
  // aText of aControl with the top of its line at aTop.
  void Show(const TControl& aControl, const std::string& aText, int aLeft, int aTop) {
    ClipTo(aControl);
    cairo_font_extents_t font;
    cairo_font_extents(fCairo, &font);
    cairo_move_to(fCairo, aLeft, aTop + std::ceil(font.ascent));
    cairo_show_text(fCairo, aText.c_str());
    cairo_reset_clip(fCairo);
  }
  void Picture(cairo_surface_t* aPicture, int aLeft, int aTop) {
    cairo_set_source_surface(fCairo, aPicture, aLeft, aTop);
    cairo_rectangle(fCairo, aLeft, aTop, cairo_image_surface_get_width(aPicture), cairo_image_surface_get_height(aPicture));
    cairo_fill(fCairo);
  }
  // The logo's pixels with their alpha premultiplied, as cairo keeps a picture it loads.
  static cairo_surface_t* LogoSurface(TBitmap& aLogo) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, aLogo.Width(), aLogo.Height());
    for (int y = 0; y < aLogo.Height(); ++y) {
      auto* row = reinterpret_cast<TPixel*>(cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
      for (int x = 0; x < aLogo.Width(); ++x) {
        const TPixel pixel = aLogo.ScanLine(y)[x], alpha = PixelAlpha(pixel);
        const auto times = [alpha](TPixel aChannel) { return (aChannel * alpha + 127) / 255; };
        row[x] = MakePixel(alpha, times(PixelRed(pixel)), times(PixelGreen(pixel)), times(PixelBlue(pixel)));
      }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
  }
  // What the box painted where aControl lies.
  static cairo_surface_t* PaintedSurface(TfAbout& aBox, const TControl& aControl) {
    const HDC dc = GetDC(aBox.Handle());
    const TRaster& painted = *GetDCRaster(dc);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, aControl.Width(), aControl.Height());
    for (int y = 0; y < aControl.Height(); ++y)
      std::copy_n(painted.ScanLine(aControl.Top() + y) + aControl.Left(), aControl.Width(),
                  reinterpret_cast<TPixel*>(cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface)));
    cairo_surface_mark_dirty(surface);
    ReleaseDC(aBox.Handle(), dc);
    return surface;
  }

  TfAbout& fBox;
  cairo_surface_t* fSurface;
  cairo_t* fCairo;
  cairo_font_face_t* fRegular;
  cairo_font_face_t* fBold;
  cairo_surface_t* fLogo;
  cairo_surface_t* fButtonFace;
  // The texts as cairo takes them.
  std::string fLink;
  std::vector<std::pair<TCustomLabel*, std::string>> fLabels;
};

// Arguments: the client area's width and height; the controls keep their places.
void AboutBoxRepaint(benchmark::State& aState) {
  TAboutBox about(static_cast<int>(aState.range(0)), static_cast<int>(aState.range(1)));
  const HWND box = about.Box().Handle();
  TCairoAboutBox cairo(about.Box());
  SideBySide(aState,
             {"ours",
              [&] {
                InvalidateRect(box, nullptr, TRUE);
                UpdateWindow(box);
              }},
             {{"cairo", [&] { cairo.Paint(); }}});
}
BENCHMARK(AboutBoxRepaint)->Args({431, 170})->Args({1920, 1080})->Args({4310, 1700});

double LiveDrawingObjects() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

// The resident set, from the second field of /proc/self/statm.
double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void BM_AboutBoxRepaint(benchmark::State& aState) {
  TAboutBox about(431, 170);
  TfAbout& box = about.Box();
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
