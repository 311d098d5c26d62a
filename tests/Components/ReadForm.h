#pragma once
// A form made as the form reader makes one: its components are created and set while it is
// loading, then each is loaded in creation order.
#include <functional>

#include "platform/vcl/Forms.h"

class TReadForm : public TForm {
 public:
  TReadForm(TComponent* aOwner, const std::function<void(TReadForm&)>& aCreate) : TForm(aOwner) {
    ReadComponents([&] { aCreate(*this); });
  }
};
