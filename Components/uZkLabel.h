#pragma once
// The platform's label, opaque unless visual styles are in use.
#include "platform/vcl/StdCtrls.h"

class TZkLabel : public TCustomLabel {
 public:
  explicit TZkLabel(TComponent* aOwner);
};
