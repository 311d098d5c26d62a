/*
 * Does colour arithmetic in red, green and blue or in HSL, converts colours to and from HTML text,
 * and plays a list of timed steps. CurrentColor drives the playing: it measures the time since
 * theLastStepStart, moves theLastStep past the steps that have run out and lets StepColor mix
 * colours near the boundaries. SetCurrentColor only resets this state; later calls of CurrentColor
 * carry out the start-up fade.
 */
#include "Components/uZkColorFader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Components/uZkColorNames.h"
#include "Foundation/uDvCommon.h"
#include "platform/rtl/Round.h"
#include "platform/rtl/StrToInt.h"

namespace {

// Red, green and blue of a resolved colour.
struct TChannels {
  int32_t r;
  int32_t g;
  int32_t b;
};

TChannels Resolved(TColor aColor) {
  const COLORREF rgb = ColorToRGB(aColor);
  return {static_cast<int32_t>(rgb & 0xFF), static_cast<int32_t>((rgb >> 8) & 0xFF),
          static_cast<int32_t>((rgb >> 16) & 0xFF)};
}

TColor FromChannels(uint32_t aR, uint32_t aG, uint32_t aB) { return static_cast<TColor>(aR | aG << 8 | aB << 16); }

uint8_t ClampChannel(int64_t aValue) { return static_cast<uint8_t>(std::clamp<int64_t>(aValue, 0, 255)); }

// 0x00BBGGRR and 0xRRGGBB into each other.
uint32_t SwapRedAndBlue(uint32_t aColor) {
  return (aColor & 0xFF) << 16 | (aColor & 0xFF00) | ((aColor >> 16) & 0xFF);
}

struct THsl {
  float h;
  float s;
  float l;
};

THsl ToHsl(TChannels aColor) {
  const float r = aColor.r / 255.0f;
  const float g = aColor.g / 255.0f;
  const float b = aColor.b / 255.0f;
  const float high = std::max({r, g, b});
  const float low = std::min({r, g, b});
  THsl hsl{0, 0, (high + low) / 2};
  const float range = high - low;
  if (range == 0) return hsl;
  hsl.s = hsl.l > 0.5f ? range / (2 - high - low) : range / (high + low);
  // Red with more blue than green would get a negative hue, so 6 moves it to the top end: (255, 0,
  // 51) gives -0.2 + 6 = 5.8, divided by 6 about 0.967.
  if (high == r)
    hsl.h = (g - b) / range + (g < b ? 6 : 0);
  else if (high == g)
    hsl.h = (b - r) / range + 2;
  else
    hsl.h = (r - g) / range + 4;
  hsl.h /= 6;
  return hsl;
}

float HueToChannel(float aP, float aQ, float aHue) {
  if (aHue < 0) aHue += 1;
  if (aHue > 1) aHue -= 1;
  if (aHue < 1.0f / 6) return aP + (aQ - aP) * 6 * aHue;
  if (aHue < 1.0f / 2) return aQ;
  if (aHue < 2.0f / 3) return aP + (aQ - aP) * (2.0f / 3 - aHue) * 6;
  return aP;
}

TColor FromHsl(THsl aHsl) {
  if (aHsl.s == 0) {
    const uint8_t grey = TZkColorFader::Clamp(aHsl.l * 255.0L);
    return FromChannels(grey, grey, grey);
  }
  // q and p are the highest and the lowest channel: lightness 0.5 with saturation 1 gives q = 1
  // and p = 0.
  const float q = aHsl.l < 0.5f ? aHsl.l * (1 + aHsl.s) : aHsl.l + aHsl.s - aHsl.l * aHsl.s;
  const float p = 2 * aHsl.l - q;
  const auto channel = [&](float aHue) { return TZkColorFader::Clamp(HueToChannel(p, q, aHue) * 255.0L); };
  return FromChannels(channel(aHsl.h + 1.0f / 3), channel(aHsl.h), channel(aHsl.h - 1.0f / 3));
}

// aColor with its HSL lightness L replaced by aLightness(L).
template <class Lightness>
TColor WithLightness(TColor aColor, Lightness aLightness) {
  THsl hsl = ToHsl(Resolved(aColor));
  hsl.l = aLightness(hsl.l);
  return FromHsl(hsl);
}

String AsciiLowerCase(String aText) {
  for (char16_t& c : aText)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return aText;
}

}  // namespace

TZkColorFader::TZkColorFader(TColor aColor, bool aSmooth, bool aCyclic, int32_t aFadeTime)
    : theStartUpColor(aColor),
      theLastColor(aColor),
      theLastStepStart(std::make_unique<TZkTimeStamp>(true)),
      theNow(std::make_unique<TZkTimeStamp>(true)),
      theSmooth(aSmooth),
      theCyclic(aCyclic),
      theFadeTime(aFadeTime),
      theSteps(std::make_unique<TList>()) {}

TZkColorFader::TZkColorFader(TColor aColor) : TZkColorFader(aColor, true, false, 100) {}

TZkColorFader::TZkColorFader(bool aSmooth, bool aCyclic, int32_t aFadeTime)
    : TZkColorFader(clNone, aSmooth, aCyclic, aFadeTime) {}

TZkColorFader::~TZkColorFader() {
  FreeObjectAndNil(theLastStepStart);
  FreeObjectAndNil(theNow);
  FreeListWithObjects(theSteps);
}

TZkColorStep* TZkColorFader::Steps(int32_t aIndex) const { return static_cast<TZkColorStep*>(theSteps->Items(aIndex)); }

void TZkColorFader::AddStep(int32_t aTime, TColor aTargetColor) {
  // The list holds bare pointers that the fader owns. The unique_ptr keeps the step until Add has
  // succeeded, so an exception there does not leak it.
  auto step = std::make_unique<TZkColorStep>(aTime, aTargetColor);
  theSteps->Add(step.get());
  step.release();
}

void TZkColorFader::DeleteStep(int32_t aIndex) {
  TZkColorStep* step = Steps(aIndex);
  theSteps->Delete(aIndex);
  delete step;
}

void TZkColorFader::DeleteAllSteps() {
  while (StepCount() > 0) DeleteStep(StepCount() - 1);
}

template <class Match>
int32_t TZkColorFader::FindFirst(Match aMatch) const {
  for (int32_t i = 0; i < StepCount(); ++i)
    if (aMatch(*Steps(i))) return i;
  return -1;
}

int32_t TZkColorFader::FindStep(int32_t aTime) const {
  return FindFirst([&](const TZkColorStep& aStep) { return aStep.Time() == aTime; });
}

int32_t TZkColorFader::FindColorStep(TColor aColor) const {
  return FindFirst([&](const TZkColorStep& aStep) { return aStep.TargetColor() == aColor; });
}

int32_t TZkColorFader::FindStep(int32_t aTime, TColor aColor) const {
  return FindFirst([&](const TZkColorStep& aStep) { return aStep.Time() == aTime && aStep.TargetColor() == aColor; });
}

int64_t TZkColorFader::CycleTime() const {
  int64_t cycle = 0;
  for (int32_t i = 0; i < StepCount(); ++i) cycle += Steps(i)->Time();
  return cycle;
}

int32_t TZkColorFader::WrappedIndex(int32_t aIndex, int32_t aStep) const {
  // Adding StepCount keeps the remainder from turning negative: with 3 steps, index 0 and step -1
  // give (0 - 1 + 3) % 3 = 2. There must be at least one step.
  return (aIndex + aStep + StepCount()) % StepCount();
}

// A fade of theFadeTime is centred on each boundary, half in either step. With a fade of 100 ms
// and a step of 1000 ms, the step's own share is 0.5 at 0 ms, 0.75 at 25 ms and 1 from 50 to 950
// ms. At 975 ms the next colour has 0.5 - 25 / 100 = 0.25, and at 1000 ms it has 0.5, where the
// next step takes over.
TColor TZkColorFader::StepColor(int32_t aIndex, int32_t aTime) const {
  const TZkColorStep* step = Steps(aIndex);
  if (!theSmooth || theFadeTime <= 0) return step->TargetColor();
  const long double fade = theFadeTime;
  if (aTime < theFadeTime / 2)
    return VectorInterpolate(aTime / fade + 0.5L, step->TargetColor(), Steps(WrappedIndex(aIndex, -1))->TargetColor());
  if (static_cast<int64_t>(aTime) <= static_cast<int64_t>(step->Time()) - theFadeTime / 2) return step->TargetColor();
  // The last step of a sequence that does not repeat has nothing to fade into.
  if (aIndex == StepCount() - 1 && !theCyclic) return step->TargetColor();
  return VectorInterpolate(0.5L - (static_cast<long double>(step->Time()) - aTime) / fade,
                           Steps(WrappedIndex(aIndex, 1))->TargetColor(), step->TargetColor());
}

TColor TZkColorFader::CurrentColor() {
  if (StepCount() == 0) {
    theStartUp = false;
    return theLastColor;
  }
  theNow->Update();
  int64_t elapsed = theNow->GetDiffFromMs(*theLastStepStart);
  // The fade aims at the colour the sequence has when the fade ends, not at the first step's
  // colour, so no jump follows. With steps of 200 and 400 ms, 500 ms end 300 ms into the second
  // step.
  if (theStartUp) {
    int32_t index = 0;
    int64_t time = theStartUpFadeTime;
    while (Steps(index)->Time() > 0 && time >= Steps(index)->Time()) {
      time -= Steps(index)->Time();
      index = WrappedIndex(index, 1);
    }
    const TColor target = StepColor(index, static_cast<int32_t>(time));
    if (elapsed < theStartUpFadeTime) {
      theLastColor = VectorInterpolate(static_cast<long double>(elapsed) / theStartUpFadeTime, target, theStartUpColor);
      return theLastColor;
    }
    theStartUp = false;
    // The clock has been running since SetCurrentColor, so the loop below moves on from the first
    // step to the one now due.
    theLastStep = 0;
    theLastColor = target;
  }
  if (StepCount() == 1) return theLastColor = Steps(0)->TargetColor();
  const TZkColorStep* step = Steps(theLastStep);
  // Without this, a cycle that takes no time off elapsed would keep the loop below running for
  // ever.
  const bool holds = theCyclic && CycleTime() <= 0;
  while (!holds && elapsed > step->Time()) {
    if (theLastStep == StepCount() - 1 && !theCyclic) break;
    elapsed -= step->Time();
    theLastStep = WrappedIndex(theLastStep, 1);
    step = Steps(theLastStep);
    theLastStepStart->Update();
    // The step's start is dated back by the time already spent in it, so late calls do not delay
    // the sequence. With steps of 300, 200 and 400 ms, 750 ms elapsed leave 450, then 250: the
    // third step counts as begun 250 ms ago.
    theLastStepStart->AddSeconds(-static_cast<long double>(elapsed) / 1000);
  }
  return theLastColor = StepColor(theLastStep, static_cast<int32_t>(elapsed));
}

void TZkColorFader::SetCurrentColor(TColor aColor) {
  theLastStep = 0;
  theLastStepStart->Update();
  theStartUp = true;
  theStartUpColor = aColor;
}

TColor TZkColorFader::AddColor(TColor aColor, int32_t aR, int32_t aG, int32_t aB) {
  const TChannels c = Resolved(aColor);
  return FromChannels(ClampChannel(int64_t{c.r} + aR), ClampChannel(int64_t{c.g} + aG), ClampChannel(int64_t{c.b} + aB));
}

TColor TZkColorFader::MulColor(TColor aColor, long double aR, long double aG, long double aB) {
  const TChannels c = Resolved(aColor);
  return FromChannels(Clamp(c.r * aR), Clamp(c.g * aG), Clamp(c.b * aB));
}

uint8_t TZkColorFader::Clamp(long double aValue) {
  // Written as a negation so that not-a-number, for which > gives false, ends here too.
  if (!(aValue > 0)) return 0;
  if (aValue >= 255) return 255;
  return static_cast<uint8_t>(*Round(aValue));
}

TColor TZkColorFader::VectorInterpolate(long double aMix, TColor aColor1, TColor aColor2) {
  const TChannels c1 = Resolved(aColor1);
  const TChannels c2 = Resolved(aColor2);
  if (c1.r == c2.r && c1.g == c2.g && c1.b == c2.b) return FromChannels(c1.r, c1.g, c1.b);
  const auto length = [](long double r, long double g, long double b) { return std::sqrt(r * r + g * g + b * b); };
  const long double rest = 1 - aMix;
  const long double r = aMix * c1.r + rest * c2.r;
  const long double g = aMix * c1.g + rest * c2.g;
  const long double b = aMix * c1.b + rest * c2.b;
  const long double mixedLength = length(r, g, b);
  // No direction is left to scale, and the division below would be by zero.
  if (mixedLength == 0) return clBlack;
  // Plain mixing would darken the middle, as the mixed vector is shorter than its parts. Half red
  // (255, 0, 0) and half blue (0, 0, 255) give (127.5, 0, 127.5) with length 180.3; scaled to
  // length 255 that becomes (180, 0, 180).
  const long double scale = (aMix * length(c1.r, c1.g, c1.b) + rest * length(c2.r, c2.g, c2.b)) / mixedLength;
  return FromChannels(Clamp(r * scale), Clamp(g * scale), Clamp(b * scale));
}

TAlphaColor TZkColorFader::ColorToAlphaColor(TColor aColor) { return ColorToAlphaColor(aColor, 0xFF); }

TAlphaColor TZkColorFader::ColorToAlphaColor(TColor aColor, uint8_t aAlpha) {
  return RGBToAlphaColor(static_cast<TColor>(ColorToRGB(aColor)), aAlpha);
}

TAlphaColor TZkColorFader::RGBToAlphaColor(TColor aColor, uint8_t aAlpha) {
  // 0x00112233 with alpha 0x80 becomes 0x80332211; a top byte in aColor is dropped.
  return static_cast<TAlphaColor>(aAlpha) << 24 | SwapRedAndBlue(static_cast<uint32_t>(aColor) & 0xFFFFFF);
}

TAlphaColor TZkColorFader::RGBAToAlphaColor(TColor aColor) {
  return RGBToAlphaColor(aColor, static_cast<uint8_t>(static_cast<uint32_t>(aColor) >> 24));
}

TColor TZkColorFader::Lighten(TColor aColor, float aValue) {
  return WithLightness(aColor, [&](float aL) {
    // The change is relative, so a finite aValue leaves black as it is. (200, 100, 100) with 0.2
    // goes from L 0.588 to 0.706 and becomes (216, 144, 144).
    const float l = aL + aValue * aL;
    return std::isnan(l) ? 1.0f : std::min(l, 1.0f);
  });
}

TColor TZkColorFader::Darken(TColor aColor, float aValue) {
  return WithLightness(aColor, [&](float aL) {
    const float l = aL - aValue * aL;
    return std::isnan(l) ? 0.0f : std::max(l, 0.0f);
  });
}

String TZkColorFader::Color2HTML(TColor aColor, bool aIncludeHash) {
  const uint32_t rgb = SwapRedAndBlue(ColorToRGB(aColor));
  // A keyword is returned without a hash; the first row with the colour counts.
  for (const TZkColorName& row : kColorNames)
    if (row.Rgb == rgb) return String(row.Name);
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  String text = aIncludeHash ? u"#" : u"";
  for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[(rgb >> shift) & 0xF];
  return text;
}

TColor TZkColorFader::TranslateColorName(const String& aName) {
  for (const TZkColorName& row : kColorNames)
    if (row.Name == aName) return static_cast<TColor>(SwapRedAndBlue(row.Rgb));
  return clBlack;
}

TColor TZkColorFader::HTML2Color(const String& aHTML) {
  const std::u16string_view digits = std::u16string_view(aHTML).substr(aHTML.starts_with(u'#') ? 1 : 0);
  std::array<int32_t, 3> channels{};
  for (size_t i = 0; i < channels.size(); ++i) {
    // substr throws for a start beyond the end, hence the min. "#12345" yields 12, 34 and 5; with
    // four digits the third pair is empty and the whole text is looked up as a keyword.
    const std::u16string_view pair = digits.substr(std::min(2 * i, digits.size()), 2);
    if (pair.empty() || !TryStrToInt(u"$" + String(pair), channels[i])) return TranslateColorName(AsciiLowerCase(aHTML));
  }
  return FromChannels(channels[0], channels[1], channels[2]);
}
