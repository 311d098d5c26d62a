#pragma once
// The user's folders after the XDG base-directory rules.
#include <string>
#include <string_view>

// The folder that aVariable names when it holds an absolute path, else aBelowHome in the user's
// home folder.
std::string XdgFolder(const char* aVariable, std::string_view aBelowHome);

// Creates aFolder and every missing folder above it, readable by the user only; whether it exists.
bool MakeUserFolders(const std::string& aFolder);
