/*
 * Opens a plug-in through its module's entry point and finalizes it on request. The destructor
 * does not call Finalize, so the user of a session has to.
 */
#include "host/KvSession.h"

#include <exception>
#include <string>

#include "host/KvHostError.h"
#include "host/KvNames.h"

TKvSession::TKvSession(const std::filesystem::path& aModule, int32_t aLanguageId)
    : fModule(aModule), fKalvo(new TKvKalvo()) {
  // The module's exception is turned into the host's here, before the module can go.
  try {
    fModule.Entry()(fPlugin.Out(), kRegRoot, aLanguageId, fKalvo.get());
  } catch (const std::exception& e) {
    throw EKvHostError(std::string("KvpInitialize failed: ") + e.what());
  } catch (...) {
    throw EKvHostError("KvpInitialize failed with an unknown exception");
  }
  if (!fPlugin) throw EKvHostError("KvpInitialize gave no plug-in");
}

void TKvSession::Finalize() {
  // Starts as failed, so a plug-in that returns success without setting a result is not taken as
  // done.
  TKvpResult result = prFailed;
  CheckCall(fPlugin->Finalize(&result), "Finalize");
  if (result != prDone) throw EKvHostError("Finalize answered " + ResultName(result));
}
