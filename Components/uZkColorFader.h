#pragma once
// The pack's colour arithmetic, and a fader that plays a list of timed colour steps against the
// performance counter, cross-fading at their boundaries. System colours are resolved to red,
// green and blue before any arithmetic; alpha colours are 0xAARRGGBB.
#include <cstdint>
#include <memory>

#include "Components/uZkTimeStamp.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/RtlString.h"
#include "platform/vcl/Colors.h"

using TAlphaColor = uint32_t;

class TZkColorStep : public TObject {
 public:
  TZkColorStep(int32_t aTime, TColor aTargetColor) : theTime(aTime), theTargetColor(aTargetColor) {}

  // In milliseconds.
  int32_t Time() const { return theTime; }
  void SetTime(int32_t aTime) { theTime = aTime; }
  TColor TargetColor() const { return theTargetColor; }
  void SetTargetColor(TColor aTargetColor) { theTargetColor = aTargetColor; }

 private:
  int32_t theTime;
  TColor theTargetColor;
};

class TZkColorFader : public TObject {
 public:
  explicit TZkColorFader(TColor aColor);
  TZkColorFader(bool aSmooth, bool aCyclic, int32_t aFadeTime);
  ~TZkColorFader() override;

  bool Smooth() const { return theSmooth; }
  void SetSmooth(bool aSmooth) { theSmooth = aSmooth; }
  bool Cyclic() const { return theCyclic; }
  void SetCyclic(bool aCyclic) { theCyclic = aCyclic; }
  // In milliseconds; 0 or less: no cross-fade.
  int32_t FadeTime() const { return theFadeTime; }
  void SetFadeTime(int32_t aFadeTime) { theFadeTime = aFadeTime; }

  // The colour of this moment; the state advances only here. EListError when the current step
  // index names no step (after deletions). A cyclic sequence whose durations add up to 0 or less
  // holds its current step.
  TColor CurrentColor();
  // Restarts the sequence at its first step, fading into it from aColor within 500 ms.
  void SetCurrentColor(TColor aColor);

  int32_t StepCount() const { return theSteps->Count(); }
  // EListError outside 0 .. StepCount - 1.
  TZkColorStep* Steps(int32_t aIndex) const;
  void AddStep(int32_t aTime, TColor aTargetColor);
  // Neither deletion touches the current step index.
  void DeleteStep(int32_t aIndex);
  void DeleteAllSteps();
  // The index of the first step with that duration, target colour (as stored) or both; -1 for
  // none.
  int32_t FindStep(int32_t aTime) const;
  int32_t FindColorStep(TColor aColor) const;
  int32_t FindStep(int32_t aTime, TColor aColor) const;

  // Offsets added to red, green and blue, each channel limited to 0..255.
  static TColor AddColor(TColor aColor, int32_t aR, int32_t aG, int32_t aB);
  // Channels multiplied by the factors, each through Clamp.
  static TColor MulColor(TColor aColor, long double aR, long double aG, long double aB);
  // aMix of aColor1 and 1 - aMix of aColor2, its brightness moving linearly between the two;
  // black when the mixed colour is black.
  static TColor VectorInterpolate(long double aMix, TColor aColor1, TColor aColor2);
  // Limited to 0..255 (not a number: 0), then rounded with halves to even.
  static uint8_t Clamp(long double aValue);
  static TAlphaColor ColorToAlphaColor(TColor aColor);
  static TAlphaColor ColorToAlphaColor(TColor aColor, uint8_t aAlpha);
  // Without resolving: aColor read as 0x00BBGGRR.
  static TAlphaColor RGBToAlphaColor(TColor aColor, uint8_t aAlpha);
  // Without resolving: the top byte becomes the alpha.
  static TAlphaColor RGBAToAlphaColor(TColor aColor);
  // The lightness L of the HSL model becomes L + aValue * L, at most 1.
  static TColor Lighten(TColor aColor, float aValue);
  // The lightness L becomes L - aValue * L, at least 0.
  static TColor Darken(TColor aColor, float aValue);
  // The colour's keyword, or six upper-case hexadecimal digits (behind "#" with aIncludeHash).
  static String Color2HTML(TColor aColor, bool aIncludeHash);
  // The colour of the keyword spelt exactly so; black for none.
  static TColor TranslateColorName(const String& aName);
  // "#RRGGBB" ("#" optional, pairs cut short by the end read as far as they go), else the
  // keyword of the text in lower case; black for neither.
  static TColor HTML2Color(const String& aHTML);
  static TColor IfThen(bool aValue, TColor aTrue, TColor aFalse) { return aValue ? aTrue : aFalse; }

 private:
  TZkColorFader(TColor aColor, bool aSmooth, bool aCyclic, int32_t aFadeTime);
  // The colour of step aIndex aTime milliseconds after it began.
  TColor StepColor(int32_t aIndex, int32_t aTime) const;
  // The step index after aIndex, or before it with aStep -1, wrapping round.
  int32_t WrappedIndex(int32_t aIndex, int32_t aStep) const;
  // The durations of all steps added up.
  int64_t CycleTime() const;
  template <class Match>
  int32_t FindFirst(Match aMatch) const;

  bool theStartUp = false;
  TColor theStartUpColor;
  int32_t theStartUpFadeTime = 500;
  TColor theLastColor;
  int32_t theLastStep = 0;
  std::unique_ptr<TZkTimeStamp> theLastStepStart;
  std::unique_ptr<TZkTimeStamp> theNow;
  bool theSmooth;
  bool theCyclic;
  int32_t theFadeTime;
  std::unique_ptr<TList> theSteps;
};
