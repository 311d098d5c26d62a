#pragma once
// The plug-in's interface towards the host. Every method answers a status and passes its value
// through the trailing out parameter. One-byte values arrive in a 32-bit slot (the low byte
// counts) and are written out as exactly one byte. Text is BSTR: what comes in stays the
// caller's, what goes out belongs to the receiver. Arguments typed uintptr_t are the host's,
// with a meaning the plug-in does not rely on.
#include <cstdint>

#include "HostInterfaces/uIKalvo.h"
#include "HostInterfaces/uIKvEnumExtensionsCallback.h"
#include "HostInterfaces/uIKvPlotterInfo.h"
#include "HostInterfaces/uIKvPluginCommon.h"
#include "HostInterfaces/uISolution.h"
#include "platform/winapi/core/WinTypes.h"

struct IKvPlugin : IUnknown {
  static constexpr IID kIid = GUID_NULL;

  virtual HRESULT GetInterfaceVersion(int32_t* aValue) = 0;
  virtual HRESULT GetName(BSTR* aValue) = 0;
  virtual HRESULT GetVersion(uint64_t* aValue) = 0;
  virtual HRESULT GetTitle(BSTR* aValue) = 0;
  virtual HRESULT GetProfessional(uint8_t* aValue) = 0;
  virtual HRESULT GetRegRoot(BSTR* aValue) = 0;
  virtual HRESULT GetLanguageId(int32_t* aValue) = 0;
  virtual HRESULT SetLanguageId(int32_t aLanguageId) = 0;
  virtual HRESULT GetKalvo(IKalvo** aValue) = 0;
  virtual HRESULT GetFeatures(TKvpFeatures* aValue) = 0;
  virtual HRESULT GetPlotterInfo(IKvPlotterInfo** aValue) = 0;
  virtual HRESULT Initialize(BSTR aRegRoot, int32_t aLanguageId, IKalvo* aKalvo, TKvpResult* aResult) = 0;
  virtual HRESULT Finalize(TKvpResult* aResult) = 0;
  virtual HRESULT Configure(uintptr_t aArg1, TKvpResult* aResult) = 0;
  virtual HRESULT About(HWND aParentWnd, TKvpResult* aResult) = 0;
  virtual HRESULT LoadConfig(uintptr_t aArg1, uintptr_t aArg2, TKvpResult* aResult) = 0;
  virtual HRESULT SaveConfig(uintptr_t aArg1, TKvpResult* aResult) = 0;
  virtual HRESULT BackupConfig(uintptr_t aArg1, TKvpResult* aResult) = 0;
  virtual HRESULT RestoreConfig(uintptr_t aArg1, uintptr_t aArg2, TKvpResult* aResult) = 0;
  virtual HRESULT EnumExtensions(uint32_t aKind, IKvEnumExtensionsCallback* aCallback, TKvpResult* aResult) = 0;
  virtual HRESULT IsMyFile(uintptr_t aArg1, TKvpResult* aResult) = 0;
  virtual HRESULT LoadFile(uintptr_t aArg1, uintptr_t aArg2, IUnknown* aIntf1, IUnknown* aIntf2, IUnknown* aIntf3,
                           IUnknown* aIntf4, IUnknown* aIntf5, TKvpResult* aResult) = 0;
  virtual HRESULT SaveFile(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3, uintptr_t aArg4,
                           TKvpResult* aResult) = 0;
  virtual HRESULT SaveResult(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3, TKvpResult* aResult) = 0;
  virtual HRESULT BatchSaveResult(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3, uintptr_t aArg4,
                                  TKvpResult* aResult) = 0;
  virtual HRESULT Plot(uintptr_t aArg1, uintptr_t aArg2, TKvpResult* aResult) = 0;
  virtual HRESULT BatchPlot(uintptr_t aArg1, uintptr_t aArg2, TKvpResult* aResult) = 0;
  virtual HRESULT SavePlot(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3, TKvpResult* aResult) = 0;
  virtual HRESULT BatchSavePlot(HWND aParentWnd, uintptr_t aArg2, BSTR aFileName, ISolution* aSolution,
                                TKvpResult* aResult) = 0;

 protected:
  ~IKvPlugin() = default;
};

// The entry point a module exports; aPlugin receives the plug-in (the host passes it empty).
using TKvpInitializeProc = void (*)(IKvPlugin** aPlugin, const WCHAR* aRegRoot, int32_t aLanguageId, IKalvo* aKalvo);
