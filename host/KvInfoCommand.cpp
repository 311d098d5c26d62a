/*
 * Opens a session on the module, reads the plug-in's properties through ReadValue and prints them
 * as labelled lines. The plotter values, the extensions and the language line follow, each made by
 * a helper, and the session is finalized last. Failures travel to the caller as exceptions.
 */
#include "host/KvInfoCommand.h"

#include "host/KvExtensions.h"
#include "host/KvHostError.h"
#include "host/KvLanguage.h"
#include "host/KvNames.h"
#include "host/KvPlotterInfoText.h"
#include "host/KvSession.h"
#include "host/KvText.h"

void RunInfoCommand(const TKvHostArgs& aArgs, std::ostream& aOut) {
  TKvSession session(aArgs.module, aArgs.languageId);
  IKvPlugin& plugin = session.Plugin();

  // These getters all run before the first output, so a failure in one of them leaves aOut
  // untouched. A failure further down comes after some lines have been written.
  const std::string name = TakeText(ReadValue(plugin, &IKvPlugin::GetName, "GetName"));
  const std::string title = TakeText(ReadValue(plugin, &IKvPlugin::GetTitle, "GetTitle"));
  const uint64_t version = ReadValue(plugin, &IKvPlugin::GetVersion, "GetVersion");
  const int32_t interfaceVersion = ReadValue(plugin, &IKvPlugin::GetInterfaceVersion, "GetInterfaceVersion");
  const uint8_t professional = ReadValue(plugin, &IKvPlugin::GetProfessional, "GetProfessional");
  const TKvpFeatures features = ReadValue(plugin, &IKvPlugin::GetFeatures, "GetFeatures");
  // A getter that succeeds without setting a pointer gives null, which is printed as "none" below.
  // Declared after session, info is destroyed before it, on an exception as well.
  const TComPtr<IKvPlotterInfo> info =
      TComPtr<IKvPlotterInfo>::Attach(ReadValue(plugin, &IKvPlugin::GetPlotterInfo, "GetPlotterInfo"));

  aOut << "Name: " << name << "\n"
       << "Title: " << title << "\n"
       << "Version: " << VersionText(version) << " (" << HexText(version, 16) << ")\n"
       << "Interface version: " << interfaceVersion << "\n"
       << "Professional: " << (professional ? "true" : "false") << "\n"
       << "Features: " << FeatureNames(features) << " (" << HexText(features, 4) << ")\n";
  if (info) {
    aOut << "Plotter information:\n";
    for (const auto& [valueName, text] : PlotterInfoValues(*info.get())) aOut << "  " << valueName << ": " << text << "\n";
  } else {
    aOut << "Plotter information: none\n";
  }
  // Kind 2: the files that the plug-in writes from a solution.
  const std::vector<std::string> extensions = PluginExtensions(plugin, 2);
  // No blank ends this heading, since each extension, or "none", brings its own.
  aOut << "Extensions of kind 2:";
  for (const std::string& extension : extensions) aOut << " " << extension;
  aOut << (extensions.empty() ? " none\n" : "\n");
  aOut << LanguageLine(aArgs.module, aArgs.languageId) << "\n";
  session.Finalize();
}
