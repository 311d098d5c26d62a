#pragma once
// The steps of a module's entry point, for any plug-in object.
#include <cstdint>

#include "HostInterfaces/uIKvPlugin.h"

// Stores aObject's interface in *aPlugin (releasing what was there) and initialises it; raises
// when Initialize fails or answers anything but prDone. *aPlugin keeps the plug-in either way.
void InitializePlugin(IKvPlugin* aObject, IKvPlugin** aPlugin, const WCHAR* aRegRoot, int32_t aLanguageId,
                      IKalvo* aKalvo);
