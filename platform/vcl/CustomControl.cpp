#include "platform/vcl/CustomControl.h"

#include "platform/vcl/PaintOn.h"

void TCustomControl::PaintWindow(HDC aDc) {
  PaintOn(fCanvas, aDc, [this] { Paint(); });
}
