/*
 * Turns WM_PAINT into a call of Paint, with the canvas on the DC from WParam; without a DC nothing
 * is painted.
 */
#include "platform/vcl/GraphicControl.h"

#include "platform/vcl/PaintOn.h"

void TGraphicControl::Dispatch(TMessage& aMessage) {
  static constexpr TMessageHandler<TGraphicControl> kHandlers[] = {{WM_PAINT, &TGraphicControl::WMPaint}};
  DispatchWith<TControl>(*this, kHandlers, aMessage);
}

void TGraphicControl::WMPaint(TMessage& aMessage) {
  if (aMessage.WParam) PaintOn(fCanvas, reinterpret_cast<HDC>(aMessage.WParam), [this] { Paint(); });
}
