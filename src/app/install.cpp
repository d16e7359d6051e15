#include "app/about_panel.h"
#include "app/control_looks.h"
#include "app/line_repeats.h"
#include "app/shell.h"
#include "app/startup.h"

namespace app {

void install(course::Course& course) {
  MainControls& controls = course.keep<MainControls>(course);
  TextControls& text = course.keep<TextControls>(course);
  installStartup(controls, text);
  installAboutPanel(course);
  installVolume(text);
  installLineRepeats(course);
  installControlLooks(controls);
}

}  // namespace app
