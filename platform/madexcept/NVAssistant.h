#pragma once
// The crash reporter's assistant: a sequence of small forms with a title, a message and items.
// The reporter calls the assistant-created hook with every assistant before it shows it.
#include <cstdint>

#include "platform/rtl/Interfaced.h"
#include "platform/rtl/RtlString.h"

// An item of an assistant form; asked for one of the item kinds below.
struct INVItem : IUnknown {
  static constexpr IID kIid = GUID_NULL;  // never asked for by itself
};

struct INVButton : INVItem {
  static constexpr IID kIid = {0x20E07644, 0x4788, 0x4FDF, {0x8F, 0x90, 0xB6, 0x2C, 0x0E, 0x61, 0xE2, 0x0B}};
  virtual String GetCaption() = 0;
  virtual void SetCaption(const String& aValue) = 0;
};

struct INVLabel : INVItem {
  static constexpr IID kIid = {0xEA968486, 0x7DA2, 0x486F, {0x9D, 0x40, 0xDE, 0x0B, 0x7B, 0xDE, 0xCB, 0xEC}};
  virtual String GetCaption() = 0;
  virtual void SetCaption(const String& aValue) = 0;
};

struct INVEdit : INVItem {
  static constexpr IID kIid = {0x22AC205D, 0x0FED, 0x425B, {0xBE, 0xBB, 0x9F, 0xBA, 0xB8, 0x50, 0xC1, 0xDC}};
  virtual String GetText() = 0;
  virtual void SetText(const String& aValue) = 0;
};

struct INVCheckBox : INVItem {
  static constexpr IID kIid = {0x34E76977, 0xC2B5, 0x4819, {0xB8, 0xF6, 0xB6, 0x17, 0x00, 0x89, 0xA0, 0x3C}};
  virtual String GetCaption() = 0;
  virtual void SetCaption(const String& aValue) = 0;
};

struct INVImage : INVItem {
  static constexpr IID kIid = {0xA0DE7AC1, 0xF790, 0x4BDB, {0xB6, 0xB2, 0x45, 0x3A, 0xF2, 0x5A, 0x6B, 0x7B}};
};

struct INVForm : IUnknown {
  static constexpr IID kIid = GUID_NULL;  // handed out by the assistant, never asked for
  virtual String GetTitle() = 0;
  virtual void SetTitle(const String& aValue) = 0;
  virtual String GetMessage() = 0;
  virtual void SetMessage(const String& aValue) = 0;
  virtual int32_t ItemCount() = 0;
  virtual TComPtr<INVItem> GetItem(int32_t aIndex) = 0;
};

struct INVAssistant : IUnknown {
  static constexpr IID kIid = GUID_NULL;  // handed to the hook, never asked for
  virtual String GetTitle() = 0;
  virtual void SetTitle(const String& aValue) = 0;
  virtual int32_t FormCount() = 0;
  virtual TComPtr<INVForm> GetForm(int32_t aIndex) = 0;
};

// The reporter's settings, passed along to the hook.
struct IMESettings : IUnknown {
  static constexpr IID kIid = GUID_NULL;
};

using TAssistantCreatedHook = void (*)(INVAssistant* aAssistant, IMESettings* aSettings);

// Called with every assistant right after it was created; unset until someone installs it.
extern TAssistantCreatedHook AssistantCreatedHook;

// The reporter's side: announces a new assistant to the hook, if one is installed.
void AssistantCreated(INVAssistant* aAssistant, IMESettings* aSettings);
