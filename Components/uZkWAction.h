#pragma once
// The language-aware action: a control action with a language manager, caption and hint
// identifiers and a hot name, which it hands to every linked client whose link offers
// IZkWActionLink. It translates nothing itself.
#include <cstdint>

#include "platform/rtl/RtlString.h"
#include "platform/vcl/ActnList.h"
#include "platform/winapi/core/WinTypes.h"

class TZkWMain;

// The action link of a language-aware control. The queries compare the client's value with the
// action's (false when the action is not a TZkWAction); the setters pass a value to the client.
struct IZkWActionLink : IUnknown {
  static constexpr IID kIid = {0xE241434D, 0xF11F, 0x473F, {0x95, 0x07, 0x1F, 0xED, 0xB3, 0xD6, 0x66, 0x9D}};

  virtual bool IsZkWMainLinked() = 0;
  virtual bool IsCaptionIdLinked() = 0;
  virtual bool IsHintIdLinked() = 0;
  virtual bool IsHotNameLinked() = 0;
  virtual bool IsHotNameIdLinked() = 0;
  virtual void SetZkWMain(TZkWMain* aValue) = 0;
  virtual void SetCaptionId(int32_t aValue) = 0;
  virtual void SetHintId(int32_t aValue) = 0;
  virtual void SetHotName(const String& aValue) = 0;
  virtual void SetHotNameId(int32_t aValue) = 0;

 protected:
  ~IZkWActionLink() = default;
};

class TZkWAction : public TControlAction {
 public:
  explicit TZkWAction(TComponent* AOwner) : TControlAction(AOwner) {}

  // Each setter does nothing for the stored value; otherwise it hands the value to every
  // client's IZkWActionLink in client order, then stores it and fires the action's change.
  TZkWMain* ZkWMain() const { return theZkWMain; }
  // The manager is forgotten when it is destroyed.
  void SetZkWMain(TZkWMain* aValue);
  int32_t CaptionId() const { return theCaptionId; }
  void SetCaptionId(int32_t aValue);
  int32_t HintId() const { return theHintId; }
  void SetHintId(int32_t aValue);
  const String& HotName() const { return theHotName; }
  void SetHotName(const String& aValue);
  int32_t HotNameId() const { return theHotNameId; }
  void SetHotNameId(int32_t aValue);

 protected:
  void Notification(TComponent* aComponent, TOperation aOperation) override;

 private:
  template <class V, class P>
  void SetLinked(V& aField, const V& aValue, void (IZkWActionLink::*aSetter)(P));

  TZkWMain* theZkWMain = nullptr;
  int32_t theCaptionId = -1;
  int32_t theHintId = -1;
  String theHotName;
  int32_t theHotNameId = -1;
};

// The IZkWActionLink that aLink offers, or nil; the reference is not kept.
IZkWActionLink* ZkWActionLinkOf(TBasicActionLink* aLink);
