// Translation of the crash reporter's assistants through a language manager.
#include <gtest/gtest.h>

#include <vector>

#include "Components/uMadExceptZkW.h"
#include "Components/uZkWManager.h"
#include "tests/Components/LangFileBuilder.h"

namespace {

// An item that offers the interfaces Kinds, the first of them first, and counts its writes.
template <class... Kinds>
class TTestItem : public TInterfacedObject<Kinds...> {
 public:
  explicit TTestItem(String aText) : fText(std::move(aText)) {}

  String GetCaption() { return fText; }
  void SetCaption(const String& aValue) { Write(aValue); }
  String GetText() { return fText; }
  void SetText(const String& aValue) { Write(aValue); }

  const String& Text() const { return fText; }
  int Writes() const { return fWrites; }

 private:
  void Write(const String& aValue) {
    fText = aValue;
    ++fWrites;
  }
  String fText;
  int fWrites = 0;
};

class TTestForm : public TInterfacedObject<INVForm> {
 public:
  TTestForm(String aTitle, String aMessage) : fTitle(std::move(aTitle)), fMessage(std::move(aMessage)) {}

  String GetTitle() override { return fTitle; }
  void SetTitle(const String& aValue) override { fTitle = aValue; }
  String GetMessage() override { return fMessage; }
  void SetMessage(const String& aValue) override { fMessage = aValue; }
  int32_t ItemCount() override { return static_cast<int32_t>(fItems.size()); }
  TComPtr<INVItem> GetItem(int32_t aIndex) override { return fItems.at(static_cast<size_t>(aIndex)); }

  template <class First, class... Rest>
  TTestItem<First, Rest...>* Add(String aText) {
    auto* item = new TTestItem<First, Rest...>(std::move(aText));
    fItems.emplace_back(static_cast<INVItem*>(static_cast<First*>(item)));
    return item;
  }

 private:
  String fTitle;
  String fMessage;
  std::vector<TComPtr<INVItem>> fItems;
};

class TTestAssistant : public TInterfacedObject<INVAssistant> {
 public:
  explicit TTestAssistant(String aTitle) : fTitle(std::move(aTitle)) {}

  String GetTitle() override { return fTitle; }
  void SetTitle(const String& aValue) override { fTitle = aValue; }
  int32_t FormCount() override { return static_cast<int32_t>(fForms.size()); }
  TComPtr<INVForm> GetForm(int32_t aIndex) override { return fForms.at(static_cast<size_t>(aIndex)).get(); }

  TTestForm* Add(String aTitle, String aMessage) {
    fForms.emplace_back(new TTestForm(std::move(aTitle), std::move(aMessage)));
    return static_cast<TTestForm*>(fForms.back().get());
  }

 private:
  String fTitle;
  std::vector<TComPtr<INVForm>> fForms;
};

class MadExceptZkWTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const String file = folder.Put(
        "madexcept.zld",
        LangFileBytes({{u"Polski", 0x0415, true}, {u"English", 0x0409}},
                      {{1, "Close application", {u"Zamknij program", u"Close the application"}},
                       {2, "Send bug report", {u"Wyślij raport", u""}},
                       {3, "Please wait...", {u"Proszę czekać...", u"Please wait..."}},
                       {4, "An error occurred", {u"Wystąpił błąd", u"An error occurred"}},
                       {5, "Details", {u"Szczegóły", u"Details"}}}));
    manager = std::make_unique<TZkWMain>(nullptr);
    manager->SetLanguageFile(file);
    InstallAssistantTranslation(manager.get());

    assistant = new TTestAssistant(u"Please wait...");
    held = assistant;
    form = assistant->Add(u"Details", u"An error occurred");
  }

  TTestFolder folder;
  std::unique_ptr<TZkWMain> manager;
  TTestAssistant* assistant = nullptr;
  TComPtr<INVAssistant> held;
  TTestForm* form = nullptr;
};

TEST_F(MadExceptZkWTest, TextsBecomeTheCaptionsOfTheirNamesInTheCurrentLanguage) {
  auto* button = form->Add<INVButton>(u"Close application");
  auto* checkBox = form->Add<INVCheckBox>(u"Send bug report");
  AssistantCreated(assistant, nullptr);
  EXPECT_EQ(assistant->GetTitle(), u"Proszę czekać...");
  EXPECT_EQ(form->GetMessage(), u"Wystąpił błąd");
  EXPECT_EQ(form->GetTitle(), u"Details");  // a form's own title is not touched
  EXPECT_EQ(button->Text(), u"Zamknij program");
  EXPECT_EQ(checkBox->Text(), u"Wyślij raport");

  manager->SetCurrentLanguage(manager->Translations()->Languages()->LanguageById(0x0409));
  auto* again = new TTestAssistant(u"Please wait...");
  TComPtr<INVAssistant> second = again;
  auto* secondButton = again->Add(u"", u"")->Add<INVButton>(u"Close application");
  AssistantCreated(again, nullptr);
  EXPECT_EQ(secondButton->Text(), u"Close the application");
}

TEST_F(MadExceptZkWTest, TextsWithoutACaptionOrAWordBecomeEmpty) {
  auto* label = form->Add<INVLabel>(u"No caption has this name");
  manager->SetCurrentLanguage(manager->Translations()->Languages()->LanguageById(0x0409));
  auto* checkBox = form->Add<INVCheckBox>(u"Send bug report");  // no English word
  TranslateAssistant(assistant);
  EXPECT_EQ(label->Text(), u"");
  EXPECT_EQ(checkBox->Text(), u"");
}

TEST_F(MadExceptZkWTest, EditsImagesAndUnknownItemsKeepTheirTexts) {
  auto* edit = form->Add<INVEdit>(u"Details");
  auto* image = form->Add<INVImage>(u"Details");
  // The first kind offered decides: an edit that is also a check box stays as it is.
  auto* editFirst = form->Add<INVEdit, INVCheckBox>(u"Details");
  auto* buttonFirst = form->Add<INVLabel, INVButton>(u"Details");
  TranslateAssistant(assistant);
  EXPECT_EQ(edit->Writes(), 0);
  EXPECT_EQ(image->Writes(), 0);
  EXPECT_EQ(editFirst->Writes(), 0);
  EXPECT_EQ(buttonFirst->Text(), u"Szczegóły");
  EXPECT_EQ(buttonFirst->Writes(), 1);
}

TEST_F(MadExceptZkWTest, EqualTranslationsAreWrittenBackToo) {
  manager->SetCurrentLanguage(manager->Translations()->Languages()->LanguageById(0x0409));
  auto* button = form->Add<INVButton>(u"Details");
  TranslateAssistant(assistant);
  EXPECT_EQ(button->Text(), u"Details");
  EXPECT_EQ(button->Writes(), 1);
}

TEST_F(MadExceptZkWTest, NoLanguageEmptiesEveryText) {
  auto* button = form->Add<INVButton>(u"Details");
  manager->SetCurrentLanguage(nullptr);
  TranslateAssistant(assistant);
  EXPECT_EQ(assistant->GetTitle(), u"");
  EXPECT_EQ(button->Text(), u"");
}

TEST_F(MadExceptZkWTest, AnAssistantAfterItsManagerWasDestroyedIsLeftAsItIs) {
  auto* button = form->Add<INVButton>(u"Details");
  manager.reset();
  AssistantCreated(assistant, nullptr);
  EXPECT_EQ(assistant->GetTitle(), u"Please wait...");
  EXPECT_EQ(button->Writes(), 0);
}

TEST_F(MadExceptZkWTest, InstallingAgainReplacesTheManager) {
  auto other = std::make_unique<TZkWMain>(nullptr);  // no language file: no language
  InstallAssistantTranslation(other.get());
  manager.reset();  // no longer the translating one: nothing to forget
  AssistantCreated(assistant, nullptr);
  EXPECT_EQ(assistant->GetTitle(), u"");
}

}  // namespace
