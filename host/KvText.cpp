/*
 * Converts a plug-in's BSTR to UTF-8 in one step, consuming it.
 */
#include "host/KvText.h"

#include "platform/rtl/RtlString.h"

std::string TakeText(BSTR aText) { return StringToUtf8(TakeBstr(aText)); }
