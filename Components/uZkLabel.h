#pragma once
// The pack's plain label: the platform's label, opaque unless visual styles are in use.
#include "platform/vcl/StdCtrls.h"

class TZkLabel : public TCustomLabel {
 public:
  explicit TZkLabel(TComponent* AOwner);
};
