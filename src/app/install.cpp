#include "app/about_panel.h"
#include "app/control_looks.h"
#include "app/line_repeats.h"
#include "app/shell.h"
#include "app/startup.h"

#include <string>

namespace app {

void install(course::Course& course) {
  // A cue cut short by content it cannot use is said once in the debug log, however often it
  // runs.
  course.stage.onNewCueFailure([&platform = course.platform](const std::string& message) {
    platform.debugLog("cue failed: " + message);
  });
  MainControls& controls = course.keep<MainControls>(course);
  TextControls& text = course.keep<TextControls>(course);
  installStartup(controls, text);
  installAboutPanel(course);
  installVolume(text);
  installLineRepeats(course);
  installControlLooks(controls);
}

}  // namespace app
