/*
 * Checks how system libraries are found by name, loaded and asked for exports. An export must
 * resolve to the very function this program links against, so the tables compare addresses.
 * Whether a library counts as loaded, not loaded or absent is shared state that outlives a test,
 * so tests that change it for a known library do so through TLibraryState, which puts the former
 * state back.
 */
#include <gtest/gtest.h>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Modules.h"
#include "platform/winapi/core/Processes.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Input.h"

namespace {

// A system library's state changed for one test.
class TLibraryState {
 public:
  // The setter returns the former state, so one call both switches and remembers. Only the pointer
  // to the name is kept: the text must outlive this object, as string literals do.
  TLibraryState(LPCWSTR aName, TSystemLibraryState aState)
      : fName(aName), fPrevious(SetSystemLibraryState(aName, aState)) {}
  // Runs also when an ASSERT leaves the test early, so later tests find the state they expect.
  ~TLibraryState() { SetSystemLibraryState(fName, fPrevious); }

 private:
  LPCWSTR fName;
  TSystemLibraryState fPrevious;
};

}  // namespace

TEST(SystemLibraries, LoadedOnesAnswerByNameInAnyCase) {
  const struct {
    const char16_t* Name;
    const char* Export;
    FARPROC Address;
  } cases[] = {
      {u"kernel32.dll", "IsWow64Process", reinterpret_cast<FARPROC>(&IsWow64Process)},
      {u"KERNEL32.DLL", "IsWow64Process", reinterpret_cast<FARPROC>(&IsWow64Process)},
      {u"USER32.DLL", "SetLayeredWindowAttributes", reinterpret_cast<FARPROC>(&SetLayeredWindowAttributes)},
      {u"comctl32.dll", "_TrackMouseEvent", reinterpret_cast<FARPROC>(&_TrackMouseEvent)},
  };
  for (const auto& c : cases) {
    const HMODULE module = GetModuleHandleW(c.Name);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(GetProcAddress(module, c.Export), c.Address);
    EXPECT_EQ(GetProcAddress(module, "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  }
  EXPECT_NE(GetModuleHandleW(u"kernel32.dll"), GetModuleHandleW(u"user32.dll"));
  // A path is not matched by its last part: only the bare name finds the library.
  EXPECT_EQ(GetModuleHandleW(u"/usr/lib/kernel32.dll"), nullptr);
}

TEST(SystemLibraries, ProcessStatusLibraryLoadsOnRequest) {
  // Sets the starting state explicitly, so the test does not depend on whether something loaded
  // the library earlier. The destructor also undoes the load made below.
  const TLibraryState notLoaded(u"PSAPI.dll", TSystemLibraryState::NotLoaded);
  EXPECT_EQ(GetModuleHandleW(u"PSAPI.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  const HMODULE psapi = LoadLibraryW(u"PSAPI.dll");
  ASSERT_NE(psapi, nullptr);
  EXPECT_EQ(GetModuleHandleW(u"psapi.dll"), psapi);
  // The last row expects null: a name this library does not export here must not resolve.
  const struct {
    const char* Name;
    FARPROC Address;
  } exports[] = {{"EnumProcesses", reinterpret_cast<FARPROC>(&EnumProcesses)},
                 {"EnumProcessModules", reinterpret_cast<FARPROC>(&EnumProcessModules)},
                 {"GetModuleFileNameExW", reinterpret_cast<FARPROC>(&GetModuleFileNameExW)},
                 {"GetModuleBaseNameW", nullptr}};
  for (const auto& e : exports) EXPECT_EQ(GetProcAddress(psapi, e.Name), e.Address) << e.Name;
  EXPECT_TRUE(FreeLibrary(psapi));
}

TEST(SystemLibraries, AnAbsentOneNeitherAnswersNorLoads) {
  // The handle has to be fetched before the library is made absent; afterwards the lookup answers
  // null and there would be no old handle to try.
  const HMODULE user32 = GetModuleHandleW(u"USER32.DLL");
  const TLibraryState absent(u"user32.dll", TSystemLibraryState::Absent);
  EXPECT_EQ(GetModuleHandleW(u"USER32.DLL"), nullptr);
  EXPECT_EQ(LoadLibraryW(u"USER32.DLL"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  // A handle obtained earlier stops working too, and the error names the missing module, not the
  // missing function.
  EXPECT_EQ(GetProcAddress(user32, "SetLayeredWindowAttributes"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST(SystemLibraries, UnknownNamesHaveNoState) {
  // For an unknown name the setter answers Absent and changes nothing, so the lookup below still
  // fails. No scope is needed, as there is nothing to restore.
  EXPECT_EQ(SetSystemLibraryState(u"gdi32.dll", TSystemLibraryState::Loaded), TSystemLibraryState::Absent);
  EXPECT_EQ(GetModuleHandleW(u"gdi32.dll"), nullptr);
}
