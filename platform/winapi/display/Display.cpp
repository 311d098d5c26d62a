/*
 * Holds the process's one display and creates it on first demand. All entry points share one
 * mutex-guarded record, and once a display is set no path here replaces it, even after it is lost.
 */
#include "platform/winapi/display/Display.h"

#include <cstdlib>
#include <mutex>

#include "platform/winapi/display/Headless.h"
#include "platform/winapi/display/X11.h"

namespace {

struct TChoice {
  std::mutex lock;
  std::unique_ptr<TDisplay> display;
  TDisplayProblem problem = TDisplayProblem::NoProblem;
};

// Never destroyed: windows may still go while the process shuts down.
TChoice& Choice() {
  static auto* choice = new TChoice;
  return *choice;
}

}  // namespace

TDisplay& CurrentDisplay() {
  auto& choice = Choice();
  std::lock_guard guard(choice.lock);
  if (!choice.display) {
    const char* name = std::getenv("DISPLAY");
    // A null result leaves its reason in problem, and the next line falls back to headless.
    if (name && *name) choice.display = CreateX11Display(name, choice.problem);
    if (!choice.display) choice.display = CreateHeadlessDisplay();
  }
  return *choice.display;
}

TDisplay* ChosenDisplay() {
  auto& choice = Choice();
  std::lock_guard guard(choice.lock);
  return choice.display.get();
}

bool UseHeadlessDisplay() {
  {
    auto& choice = Choice();
    std::lock_guard guard(choice.lock);
    if (!choice.display) choice.display = CreateHeadlessDisplay();
  }
  // Asked only after the guard's block has ended: IsHeadlessDisplay goes through CurrentDisplay,
  // which takes the same non-recursive mutex.
  return IsHeadlessDisplay();
}

TDisplayProblem DisplayProblem() {
  auto& choice = Choice();
  std::lock_guard guard(choice.lock);
  return choice.display && choice.display->Lost() ? TDisplayProblem::Lost : choice.problem;
}
