#pragma once
// The form that a program's own forms derive from.
#include "platform/vcl/CustomForm.h"

class TForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
};
