/*
 * Splits a plug-in into two layers: virtual operations that use strings, smart pointers and
 * exceptions, and final COM methods that translate to and from them. Changing what a plug-in
 * answers therefore means overriding an operation, never touching the COM side. The protected
 * fields are the state both the base and derived classes read: some are set once by the
 * constructor, the others by Initialize.
 */
#pragma once
// The plug-in base: implements IKvPlugin with neutral answers. A concrete plug-in passes its
// identity to the constructor and overrides the operations it offers; every interface method
// calls the operation of the same name, and any exception becomes E_UNEXPECTED there.
#include <cstdint>

#include "HostInterfaces/uIKvPlugin.h"
#include "platform/rtl/Interfaced.h"
#include "platform/rtl/RtlString.h"

class TKvPluginBase : public TInterfacedObject<IKvPlugin> {
 public:
  // The version is packed from the module's file version.
  TKvPluginBase(String aName, String aTitle, bool aProfessional, TKvpFeatures aFeatures);

  // Operations, in slot order. Interface arguments are borrowed for the call.
  virtual String GetName();
  // Returns the value packed at construction: major, minor, release and build, 16 bits each from
  // the top.
  virtual uint64_t GetVersion();
  virtual int32_t GetInterfaceVersion();
  virtual String GetTitle();
  // Empty until Initialize has run.
  virtual String GetRegRoot();
  virtual int32_t GetLanguageId();
  // SetLanguageId: a distinct name, as its interface method has the same arguments.
  virtual void DoSetLanguageId(int32_t aLanguageId);
  virtual bool GetProfessional();
  // Null outside Initialize ... Finalize.
  virtual TComPtr<IKalvo> GetKalvo();
  virtual TKvpFeatures GetFeatures();
  // Null in the base; an override returns a reference that the COM method passes on to the host.
  virtual TComPtr<IKvPlotterInfo> GetPlotterInfo();
  // An override should call the base first, since the fields it may read are set there.
  virtual TKvpResult Initialize(const String& aRegRoot, int32_t aLanguageId, IKalvo* aKalvo);
  // Releases the host object; an override that still needs it must call the base last.
  virtual TKvpResult Finalize();
  virtual TKvpResult Configure(uintptr_t aArg1);
  virtual TKvpResult About(HWND aParentWnd);
  virtual TKvpResult LoadConfig(uintptr_t aArg1, uintptr_t aArg2);
  virtual TKvpResult SaveConfig(uintptr_t aArg1);
  virtual TKvpResult BackupConfig(uintptr_t aArg1);
  virtual TKvpResult RestoreConfig(uintptr_t aArg1, uintptr_t aArg2);
  // aKind is a byte here but 32 bits in the COM method, which narrows it.
  virtual TKvpResult EnumExtensions(uint8_t aKind, IKvEnumExtensionsCallback* aCallback);
  virtual TKvpResult IsMyFile(uintptr_t aArg1);
  virtual TKvpResult LoadFile(uintptr_t aArg1, uintptr_t aArg2, IUnknown* aIntf1, IUnknown* aIntf2, IUnknown* aIntf3,
                              IUnknown* aIntf4, IUnknown* aIntf5);
  virtual TKvpResult SaveFile(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3, uintptr_t aArg4);
  virtual TKvpResult SaveResult(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3);
  virtual TKvpResult BatchSaveResult(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3, uintptr_t aArg4);
  virtual TKvpResult Plot(uintptr_t aArg1, uintptr_t aArg2);
  virtual TKvpResult BatchPlot(uintptr_t aArg1, uintptr_t aArg2);
  virtual TKvpResult SavePlot(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3);
  // Takes the file name already converted from its BSTR.
  virtual TKvpResult BatchSavePlot(HWND aParentWnd, uintptr_t aArg2, const String& aFileName, ISolution* aSolution);

  // IKvPlugin
  HRESULT GetInterfaceVersion(int32_t* aValue) final;
  // The caller owns the returned string, as with the other BSTR getters.
  HRESULT GetName(BSTR* aValue) final;
  HRESULT GetVersion(uint64_t* aValue) final;
  HRESULT GetTitle(BSTR* aValue) final;
  HRESULT GetProfessional(uint8_t* aValue) final;
  HRESULT GetRegRoot(BSTR* aValue) final;
  HRESULT GetLanguageId(int32_t* aValue) final;
  // Runs DoSetLanguageId, so overrides take part in the change.
  HRESULT SetLanguageId(int32_t aLanguageId) final;
  // The caller receives a counted reference, or null when there is no host object.
  HRESULT GetKalvo(IKalvo** aValue) final;
  HRESULT GetFeatures(TKvpFeatures* aValue) final;
  HRESULT GetPlotterInfo(IKvPlotterInfo** aValue) final;
  HRESULT Initialize(BSTR aRegRoot, int32_t aLanguageId, IKalvo* aKalvo, TKvpResult* aResult) final;
  HRESULT Finalize(TKvpResult* aResult) final;
  HRESULT Configure(uintptr_t aArg1, TKvpResult* aResult) final;
  HRESULT About(HWND aParentWnd, TKvpResult* aResult) final;
  HRESULT LoadConfig(uintptr_t aArg1, uintptr_t aArg2, TKvpResult* aResult) final;
  HRESULT SaveConfig(uintptr_t aArg1, TKvpResult* aResult) final;
  HRESULT BackupConfig(uintptr_t aArg1, TKvpResult* aResult) final;
  HRESULT RestoreConfig(uintptr_t aArg1, uintptr_t aArg2, TKvpResult* aResult) final;
  HRESULT EnumExtensions(uint32_t aKind, IKvEnumExtensionsCallback* aCallback, TKvpResult* aResult) final;
  HRESULT IsMyFile(uintptr_t aArg1, TKvpResult* aResult) final;
  HRESULT LoadFile(uintptr_t aArg1, uintptr_t aArg2, IUnknown* aIntf1, IUnknown* aIntf2, IUnknown* aIntf3,
                   IUnknown* aIntf4, IUnknown* aIntf5, TKvpResult* aResult) final;
  HRESULT SaveFile(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3, uintptr_t aArg4, TKvpResult* aResult) final;
  HRESULT SaveResult(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3, TKvpResult* aResult) final;
  HRESULT BatchSaveResult(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3, uintptr_t aArg4,
                          TKvpResult* aResult) final;
  HRESULT Plot(uintptr_t aArg1, uintptr_t aArg2, TKvpResult* aResult) final;
  HRESULT BatchPlot(uintptr_t aArg1, uintptr_t aArg2, TKvpResult* aResult) final;
  HRESULT SavePlot(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3, TKvpResult* aResult) final;
  HRESULT BatchSavePlot(HWND aParentWnd, uintptr_t aArg2, BSTR aFileName, ISolution* aSolution,
                        TKvpResult* aResult) final;

 protected:
  // As given to the last Initialize; Finalize does not clear it.
  String theRegRoot;
  // Stays 0 until Initialize or DoSetLanguageId sets it.
  int32_t theLanguageId = 0;
  uint64_t theVersion = 0;
  // Owning reference to the host object, taken by Initialize and dropped by Finalize.
  TComPtr<IKalvo> theKalvo;
  // More than a display text: TPluginMain::GetPlot skips sheets whose device has a plotter name
  // different from this.
  String theName;
  // Starts as the constructor's text; TPluginMain replaces it with a caption whenever the language
  // is selected.
  String theTitle;
  // Like theFeatures, it has no default value and relies on the constructor.
  bool theProfessional;
  TKvpFeatures theFeatures;
};
