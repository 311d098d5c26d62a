#pragma once
#include "platform/vcl/Control.h"

// The link of a control to an action: the control's caption, enabled and visible state, hint
// and click handler follow the action's where they still equal its values.
class TControlActionLink : public TActionLink {
 public:
  void AssignClient(TObject* aClient) override { fClient = dynamic_cast<TControl*>(aClient); }
  TControl* Client() const { return fClient; }

  bool IsCaptionLinked() const override;
  bool IsEnabledLinked() const override;
  bool IsHintLinked() const override;
  bool IsVisibleLinked() const override;
  bool IsOnExecuteLinked() const override;
  void SetCaption(String aValue) override;
  void SetEnabled(bool aValue) override;
  void SetHint(String aValue) override;
  void SetVisible(bool aValue) override;

 private:
  TControl* fClient = nullptr;
};
