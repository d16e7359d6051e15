// course-festival: speaks lines with festival's HTS voice for the course builder, which starts
// it and talks to it over the socket named on its command line (see festival_link.h).
//
//   course-festival --socket FD
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "build_error.h"
#include "festival_link.h"
#include "festival_voice.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "--socket") != 0) {
    std::fprintf(stderr, "usage: course-festival --socket FD\n");
    return 2;
  }
  builder::FestivalLink link(std::atoi(argv[2]));
  try {
    std::optional<builder::FestivalVoice> voice;
    std::string startFailure;
    try {
      voice.emplace();
    } catch (const builder::BuildError& e) {
      startFailure = e.what();  // told to every request, so the builder names it
    }
    std::string text;
    double stretch = 1;
    while (link.readRequest(text, stretch)) {
      if (!voice) {
        link.writeFailure(startFailure);
        continue;
      }
      try {
        link.writeSpeech(voice->speak(text, stretch));
      } catch (const builder::BuildError& e) {
        link.writeFailure(e.what());
      }
    }
  } catch (const builder::BuildError& e) {
    std::fprintf(stderr, "course-festival: %s\n", e.what());
    return 1;
  }
  return 0;
}
