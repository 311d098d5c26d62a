/*
 * Hooks into the creation of the crash reporter's assistants and passes their texts through the
 * installed language manager. The hook calls TranslateAssistant, which walks the title, the forms
 * and their items and writes each translation back over the English text. Everything depends on
 * one module-wide manager pointer, which has to be reset before that manager goes away.
 */
#include "Components/uMadExceptZkW.h"

#include "Components/uZkWManager.h"
#include "platform/rtl/AnsiText.h"

namespace {

TZkWMain* TheZkWMain = nullptr;

// Needs TheZkWMain to be set; TranslateAssistant checks that once before the first call.
String Translate(const String& aText) { return TheZkWMain->GetCaption(StringToAnsi(aText)); }

template <class I>
bool TranslateCaption(INVItem* aItem) {
  TComPtr<I> item;
  if (FAILED(aItem->QueryInterface(I::kIid, reinterpret_cast<void**>(item.Out())))) return false;
  item->SetCaption(Translate(item->GetCaption()));
  return true;
}

template <class I>
bool Offers(INVItem* aItem) {
  TComPtr<I> item;
  return SUCCEEDED(aItem->QueryInterface(I::kIid, reinterpret_cast<void**>(item.Out())));
}

void TranslateItem(INVItem* aItem) {
  // The first kind the item offers decides.
  if (TranslateCaption<INVButton>(aItem) || TranslateCaption<INVLabel>(aItem) || Offers<INVEdit>(aItem)) return;
  // An edit has ended the search above with its text unchanged.
  TranslateCaption<INVCheckBox>(aItem);
}

void AssistantCreatedTranslation(INVAssistant* aAssistant, IMESettings*) { TranslateAssistant(aAssistant); }

}  // namespace

void InstallAssistantTranslation(TZkWMain* aZkWMain) {
  TheZkWMain = aZkWMain;
  AssistantCreatedHook = AssistantCreatedTranslation;
}

void ForgetAssistantTranslation(const TZkWMain* aZkWMain) {
  // Only the installed manager clears the pointer, so destroying another one leaves the
  // translation running.
  if (TheZkWMain == aZkWMain) TheZkWMain = nullptr;
}

void TranslateAssistant(INVAssistant* aAssistant) {
  if (!TheZkWMain) return;
  aAssistant->SetTitle(Translate(aAssistant->GetTitle()));
  for (int32_t i = 0; i < aAssistant->FormCount(); ++i) {
    TComPtr<INVForm> form = aAssistant->GetForm(i);
    form->SetMessage(Translate(form->GetMessage()));
    for (int32_t j = 0; j < form->ItemCount(); ++j) TranslateItem(form->GetItem(j).get());
  }
}
