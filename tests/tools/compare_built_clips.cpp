// compare-built-clips FIRST SECOND: loads two built content folders as the app does and says
// whether their clip definitions are the same in every field the app reads. Exit status 0 when
// they are, 1 when they differ (the first difference is printed), 3 when one does not load.
#include <cstdio>
#include <exception>

#include "clip_def_difference.h"
#include "content/content_error.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: compare-built-clips FIRST SECOND\n");
    return 2;
  }
  try {
    auto first = content::loadCourse(argv[1]);
    auto second = content::loadCourse(argv[2]);
    std::string difference = ClipDefDifference::of(*first, *second);
    if (!difference.empty()) {
      std::printf("differ: %s\n", difference.c_str());
      return 1;
    }
    std::printf("the same: %zu clips\n", first->clips.size());
    return 0;
  } catch (const content::ContentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 3;
  }
}
