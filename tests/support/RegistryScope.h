#pragma once
// A fresh registry database for one scope: ZK_REGISTRY_DB names a file in a new folder.
#include <string>

#include "tests/support/EnvironmentScope.h"
#include "tests/support/TestFiles.h"

class TRegistryScope {
 public:
  TRegistryScope() : fVariable("ZK_REGISTRY_DB", DatabasePath().c_str()) {}

  std::string DatabasePath() const { return fFolder.Native(u"registry.sqlite3"); }
  const TTestFolder& Folder() const { return fFolder; }

 private:
  TTestFolder fFolder;
  TEnvironmentScope fVariable;
};
