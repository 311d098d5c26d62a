#pragma once
// Translates the crash reporter's assistant dialogs through a language manager: every English
// text is replaced by the caption of that name in the manager's current language.
#include "platform/madexcept/NVAssistant.h"

class TZkWMain;

// Makes the reporter translate every assistant it creates through aZkWMain. The manager is
// forgotten when it is destroyed; assistants are then left as they are.
void InstallAssistantTranslation(TZkWMain* aZkWMain);

// Translates the title, the form messages and the captions of buttons, labels and check boxes.
void TranslateAssistant(INVAssistant* aAssistant);

// Called by a manager that is being destroyed.
void ForgetAssistantTranslation(const TZkWMain* aZkWMain);
