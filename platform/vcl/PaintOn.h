#pragma once
// Painting a control's canvas on a device context.
#include <absl/cleanup/cleanup.h>

#include "platform/vcl/Graphics.h"

// Runs aPaint with aCanvas drawing on aDc, and lets the DC go again whatever happens.
template <class F>
void PaintOn(TCanvas& aCanvas, HDC aDc, F aPaint) {
  aCanvas.SetHandle(aDc);
  const absl::Cleanup release = [&aCanvas] { aCanvas.SetHandle(nullptr); };
  aPaint();
}
