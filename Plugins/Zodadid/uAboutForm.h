#pragma once
// The about box: the plug-in's name, its version, author, copyright, the maker's logo and web
// page, and an OK button; its texts come from the data module's language manager, its place on
// the screen is kept below RegRoot.
#include "Components/uZkWButton.h"
#include "Components/uZkWLabel.h"
#include "Components/uZkWLinkLabel.h"
#include "Components/uZkWWindow.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

class TfAbout : public TForm {
 public:
  // Made as its form description makes it; raises when there is no data module to take the
  // texts from.
  explicit TfAbout(TComponent* AOwner);

  const String& RegRoot() const { return theRegRoot; }
  void SetRegRoot(const String& aValue) { theRegRoot = aValue; }

  TZkWWindow* ZkW = nullptr;
  TBevel* Bevel2 = nullptr;
  TZkWLabel* lName = nullptr;
  TZkWLabel* lVersion = nullptr;
  TBevel* Bevel1 = nullptr;
  TZkWLabel* lAuthorsLabel = nullptr;
  TZkWLabel* lCopyrightLalbel = nullptr;
  TZkWLabel* lAuthors = nullptr;
  TZkWLabel* lCopyright = nullptr;
  TZkWLabel* ZkLabel1 = nullptr;
  TImage* iLogo = nullptr;
  TZkWButton* bOK = nullptr;
  TZkWLinkLabel* lWebPage = nullptr;

  void bOKClick(TObject* Sender);
  // The version line, then the placement stored below RegRoot.
  void FormShow(TObject* Sender);
  // Stores the placement; a registry that cannot take it is told on the debugger output and the
  // box closes all the same.
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  // The caption (caption 6 and "...") and the version line.
  void ZkWUpdateLanguage(TObject* Sender);

  // aPrefix, a blank and the four parts of aFileName's file version ("Version 1.0.0.222").
  static String VersionLine(const String& aPrefix, const String& aFileName);

 private:
  // The form description: the form's settings, then its components in their order.
  void CreateComponents();
  // A language-aware label of ZkW with the settings that the box's labels share.
  TZkWLabel* NewLabel(const String& aName, const RECT& aBounds, int32_t aCaptionId, const String& aCaption);
  void SetVersionLine();

  String theRegRoot;
};

// The about box while it is shown, else nil.
extern TfAbout* fAbout;
