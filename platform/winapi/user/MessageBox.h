#pragma once
// Message boxes. Under X11 a box is a modal dialog of the system's own controls that answers the
// button pressed (a click, Space or Enter on the focused button, Enter for the default one, Esc
// or the close button for Cancel where the box has one, or OK when that is its only button, the
// underlined letter of a button). Without a display the caption and the text go to standard
// error and the box answers its default button. A test installs a responder that sees every box
// instead.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/winapi/core/WinTypes.h"

// Buttons (the low four bits of the flags).
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_CANCELTRYCONTINUE = 0x6;
constexpr UINT MB_TYPEMASK = 0xF;
// Icons.
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0xF0;
// Default button.
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFBUTTON4 = 0x300;
constexpr UINT MB_DEFMASK = 0xF00;
// Modality.
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

// Answers: the button pressed.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

// Shows a modal box owned by aWnd (nil: none) and answers the button pressed; a nil caption
// reads "Error". An owner that is not a window answers 0 with ERROR_INVALID_WINDOW_HANDLE.
int MessageBoxW(HWND aWnd, LPCWSTR aText, LPCWSTR aCaption, UINT aType);

// The buttons of a box of the flags aType in the order they stand on it; the one that answers
// Enter; the one that answers Esc (0: none).
std::vector<int> MessageBoxButtons(UINT aType);
int MessageBoxDefaultAnswer(UINT aType);
int MessageBoxCancelAnswer(UINT aType);

using TMessageBoxResponder =
    std::function<int(HWND aWnd, std::u16string_view aText, std::u16string_view aCaption, UINT aType)>;
// Installs aResponder (empty: none) and answers the one it replaces.
TMessageBoxResponder SetMessageBoxResponder(TMessageBoxResponder aResponder);
// The box as MessageBoxW shows it without a responder, for a responder that leaves a box to it.
int ShowMessageBox(HWND aWnd, std::u16string_view aText, std::u16string_view aCaption, UINT aType);
