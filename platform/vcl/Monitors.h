#pragma once
// One display monitor as the screen object describes it; every read asks the system afresh.
#include "platform/winapi/user/Monitors.h"

enum class TMonitorDefaultTo { mdNearest, mdNull, mdPrimary };

class TMonitor {
 public:
  explicit TMonitor(HMONITOR aHandle) : fHandle(aHandle) {}

  HMONITOR Handle() const { return fHandle; }
  // Empty rectangles, 96 pixels per inch and not primary for a monitor that is gone.
  RECT BoundsRect() const;
  RECT WorkareaRect() const;
  int PixelsPerInch() const;
  bool Primary() const;

 private:
  MONITORINFO Info() const;

  HMONITOR fHandle;
};
