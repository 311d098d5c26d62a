#pragma once
// The user's folders after the XDG base-directory rules.
#include <string>
#include <string_view>

// The folder that aVariable names when it holds an absolute path, else aBelowHome in the user's
// home folder.
std::string XdgFolder(const char* aVariable, std::string_view aBelowHome);

// Creates the missing folders of aFolder, each readable by the user only, below the folder that
// aVariable names (when it holds an absolute path) or else the home folder; that one must exist
// and is never made. Answers "" when aFolder is there, else why not.
std::string MakeXdgFolders(const char* aVariable, const std::string& aFolder);
