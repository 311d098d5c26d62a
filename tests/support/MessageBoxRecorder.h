/*
 * Installs a responder that stores each box's owner, texts and flags and returns the chosen
 * answer, until destruction restores the previous responder.
 */
#pragma once
// Records every message box while it lives, answering each with one button.
#include <string>
#include <string_view>
#include <vector>

#include "platform/winapi/user/MessageBox.h"

struct TRecordedBox {
  HWND owner;
  std::u16string text, caption;
  UINT flags;
};

class TMessageBoxRecorder {
 public:
  explicit TMessageBoxRecorder(int aAnswer = IDOK)
      : fPrevious(SetMessageBoxResponder(
            [this, aAnswer](HWND aWnd, std::u16string_view aText, std::u16string_view aCaption, UINT aFlags) {
              // The views are copied into strings, so the record does not depend on the caller's
              // buffers.
              boxes.push_back({aWnd, std::u16string(aText), std::u16string(aCaption), aFlags});
              return aAnswer;
            })) {}
  TMessageBoxRecorder(const TMessageBoxRecorder&) = delete;
  TMessageBoxRecorder& operator=(const TMessageBoxRecorder&) = delete;
  ~TMessageBoxRecorder() { SetMessageBoxResponder(fPrevious); }

  // Declared before fPrevious, so it exists before the responder is installed.
  std::vector<TRecordedBox> boxes;

 private:
  TMessageBoxResponder fPrevious;
};
