/*
 * Checks the answers of MessageBoxW when nobody can click a button. Without a responder the box is
 * written to standard error and answers its default button, which MessageBoxDefaultAnswer derives
 * from the type flags. While a TMessageBoxRecorder lives, it supplies the answer and keeps what a
 * shown box was given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/user/MessageBox.h"
#include "tests/support/MessageBoxRecorder.h"

namespace {

TEST(MessageBox, HeadlessBoxWritesAndAnswersItsDefault) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxW(nullptr, u"Arkusz 2 nie zmieścił się", u"Zodadid 352-ZID", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OK), IDOK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[Zodadid 352-ZID] Arkusz 2 nie zmieścił się\n[Error] \n");
}

TEST(MessageBox, DefaultAnswers) {
  const struct {
    UINT type;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_DEFBUTTON2, IDOK},  // beyond the last button: the first
      {MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONERROR, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
      {MB_YESNOCANCEL, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON4, IDYES},
      {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageBoxDefaultAnswer(c.type), c.answer) << c.type;
}

TEST(MessageBox, ResponderSeesEveryBox) {
  // Declared outside the block so that the copied records outlive the recorder and are checked
  // after it is gone.
  std::vector<TRecordedBox> boxes;
  {
    // An MB_OK box has no Retry button, so IDRETRY can only come from the recorder and not from
    // the default.
    TMessageBoxRecorder recorder(IDRETRY);
    EXPECT_EQ(MessageBoxW(nullptr, u"text", u"title", MB_ICONERROR | MB_OK), IDRETRY);
    EXPECT_EQ(MessageBoxW(reinterpret_cast<HWND>(0x7), u"t", u"c", MB_OK), 0);  // not a window: not shown
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    boxes = recorder.boxes;
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[0].text, u"text");
  EXPECT_EQ(boxes[0].caption, u"title");
  EXPECT_EQ(boxes[0].flags, MB_ICONERROR | MB_OK);
}

}  // namespace
