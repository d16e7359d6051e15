#include "platform/web/arriving_sound.h"

#include <emscripten/emscripten.h>

#include <set>

// The page answers from its list of sound still to come, and fetches a file asked about next.
EM_JS(int, course_sound_arriving, (const char* file), {
  return Module.courseSoundArriving && Module.courseSoundArriving(UTF8ToString(file)) ? 1 : 0;
});

EM_JS(void, course_sound_may_come, (), {
  if (Module.courseSoundMayCome) Module.courseSoundMayCome();
});

namespace platform::web {

bool soundArriving(const std::string& file) {
  // Asked on every tick while a line is heard: a file that has arrived stays so.
  static std::set<std::string> arrived;
  if (arrived.contains(file)) return false;
  if (course_sound_arriving(file.c_str()) != 0) return true;
  arrived.insert(file);
  return false;
}

void soundMayCome() {
  course_sound_may_come();
}

}  // namespace platform::web
