#pragma once
// The application object: who the running application is (name, id, version), where it lives
// (its executable's folder and a per-user data folder), its logger and its code page.
#include <cstdint>
#include <memory>

#include "Foundation/uDvCodePage.h"
#include "Foundation/uDvLog.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/RtlString.h"

class TCustomForm;
class TRegistry;

class EDvApplication : public Exception {
 public:
  using Exception::Exception;
};

class TDvApplication : public TObject {
 public:
  TDvApplication();
  ~TDvApplication() override;

  // The file version of any module file; all four parts 0 when it has none.
  static void GetProductVersion(const String& aFileName, uint16_t& aMajor, uint16_t& aMinor,
                                uint16_t& aRelease, uint16_t& aBuild);

  const String& Name() const { return theName; }
  void SetName(const String& aName) { theName = aName; }
  const String& Id() const { return theId; }
  void SetId(const String& aId) { theId = aId; }
  // The executable's folder with its trailing delimiter (inside a library: the host's).
  const String& AppPath() const { return theAppPath; }
  // Worked out on the first read: the system's application-data folder, "Dravel", Id; the
  // folder is created then. EDvApplication "Application id is not set!" without an Id.
  const String& DataPath();
  // Stored as it is; the empty text makes the next read work it out again.
  void SetDataPath(const String& aDataPath) { theDataPath = aDataPath; }
  const String& VersionSuffix() const { return theVersionSuffix; }
  void SetVersionSuffix(const String& aVersionSuffix) { theVersionSuffix = aVersionSuffix; }

  const String& ModuleName() const { return theModuleName; }
  uint16_t VersionMajor() const { return theVersionMajor; }
  uint16_t VersionMinor() const { return theVersionMinor; }
  uint16_t VersionRelease() const { return theVersionRelease; }
  uint16_t VersionBuild() const { return theVersionBuild; }
  const String& BaseVersion() const { return theBaseVersion; }

  TDvLog* Log() const { return theLog.get(); }
  TDvCodePage* CodePage() const { return theCodePage.get(); }

  // Attaches a file output for DataPath + "Log.txt", unless one for that file is attached.
  void LogToFile();
  // Attaches a debug-view output.
  void LogToDebugView();

  // Opens, from aReg's root key, aAppBaseRootKey\BaseVersion\aSubKey when it exists and holds
  // the value aReqValue (when one is named); else the same key of the newest older version
  // (numeric major.minor below this one) that has it. aVersion receives the version whose key
  // is open, or BaseVersion when none is. Never creates a key; false when nothing was found.
  bool OpenAppRootKey(TRegistry& aReg, const String& aAppBaseRootKey, const String& aSubKey, const String& aReqValue,
                      String& aVersion) const;
  bool OpenAppRootKey(TRegistry& aReg, const String& aAppBaseRootKey, const String& aReqValue, String& aVersion) const;
  bool OpenAppRootKey(TRegistry& aReg, const String& aAppBaseRootKey, String& aVersion) const;

  // Window placement below aRegKey\"Window Sizes"\<form name>, stored at 96 pixels per inch with
  // the centre of the work area of the form's monitor. The readers never raise: without a stored
  // placement the form is centred on its monitor's work area at its present size. Only sizeable
  // forms get their stored size back.
  void SaveWindowRect(TCustomForm* aForm, const String& aRegKey) const;
  // State, position (kept on the work area of the monitor it was on, or the nearest one) and size.
  void JustReadWindowRect(TCustomForm* aForm, const String& aRegKey) const;
  // State and size; the position stays.
  void JustReadWindowDims(TCustomForm* aForm, const String& aRegKey) const;
  // As JustReadWindowRect below aBaseRegKey\<version>, where the newest older version's
  // placements are copied to this version's key first; a minimised state is applied only with
  // aAllowMinimized.
  void ReadWindowRect(TCustomForm* aForm, const String& aBaseRegKey, bool aAllowMinimized) const;

 private:
  String theName;
  String theId;
  String theDataPath;
  String theAppPath;
  uint16_t theVersionMajor = 0;
  uint16_t theVersionMinor = 0;
  uint16_t theVersionRelease = 0;
  uint16_t theVersionBuild = 0;
  String theVersionSuffix;
  String theModuleName;
  String theBaseVersion;
  std::unique_ptr<TDvLog> theLog;
  std::unique_ptr<TDvCodePage> theCodePage;
};

extern TDvApplication* DvApplication;

// Unit start-up and shut-down: create DvApplication (and DvSystem when there is none yet);
// free DvApplication, then DvSystem when this unit made it.
namespace uDvApplication {
void Initialization();
void Finalization();
}  // namespace uDvApplication
