/*
 * Passes each announced assistant to a single global hook, if set.
 */
#include "platform/madexcept/NVAssistant.h"

TAssistantCreatedHook AssistantCreatedHook = nullptr;

void AssistantCreated(INVAssistant* aAssistant, IMESettings* aSettings) {
  if (AssistantCreatedHook) AssistantCreatedHook(aAssistant, aSettings);
}
