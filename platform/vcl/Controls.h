#pragma once
// Controls: components with a parent, a place, texts, a font, a colour and states that take
// messages; windowed controls that hold child controls and get a window handle when one is
// first asked for; controls that paint themselves on a canvas.
//
// Messages reach a control through WndProc, which dispatches them to the handler of its class
// (Dispatch); Perform calls WndProc directly. A windowless control gets its paint and mouse
// messages from its parent's window. Changes of a control's state are told to it as component
// notifications (CM_...), which derived classes may handle.
#include "platform/vcl/Control.h"
#include "platform/vcl/ControlActionLink.h"
#include "platform/vcl/CustomControl.h"
#include "platform/vcl/GraphicControl.h"
#include "platform/vcl/WinControl.h"
