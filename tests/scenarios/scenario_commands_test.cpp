// The runner's table of commands against what is kept beside it: the fuzzer's dictionary offers
// every command, and a line that lacks a word is refused with that command's own usage.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "../conversation/course_run.h"
#include "scenario/scenario_runner.h"

namespace {

// The dictionary's entries without their quotes; comment lines left out.
std::set<std::string> dictionaryEntries(const std::string& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in) << "cannot read " << file;
  std::set<std::string> entries;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
      entries.insert(line.substr(1, line.size() - 2));
  }
  return entries;
}

TEST(ScenarioCommands, FuzzDictionaryOffersEveryCommand) {
  auto entries = dictionaryEntries(COURSE_SOURCE_DIR "/tests/fuzz/fuzz_scenario.dict");
  for (const auto& command : scenario::ScenarioRunner::commands()) {
    std::string name(command.name);
    EXPECT_TRUE(entries.contains(name) || entries.contains(name + " "))
        << "fuzz_scenario.dict lacks \"" << name << "\" (or \"" << name << " \")";
  }
}

struct MissingWordCase {
  const char* line;
  const char* printed;
};

void PrintTo(const MissingWordCase& c, std::ostream* os) {
  *os << c.line;
}

class MissingWords : public testing::TestWithParam<MissingWordCase> {};

// Words in capitals must be there; an optional [WORD] and a TEXT may be left out.
const MissingWordCase kMissingWords[] = {
    {"click", "error line 1: missing argument: click PATH\n"},
    {"over", "error line 1: missing argument: over PATH\n"},
    {"out", "error line 1: missing argument: out PATH\n"},
    {"drag txtcon", "error line 1: missing argument: drag PATH VALUE\n"},
    {"type", "error line 1: missing argument: type PATH TEXT\n"},
    {"mic", "error line 1: missing argument: mic N [VALUE]\n"},
    {"permission", "error line 1: missing argument: permission STATUS\n"},
    {"section", "error line 1: missing argument: section PATH\n"},
    {"tick", ""},
    {"mic 10", ""},
    {"keep", ""},
    {"type txtcon", "type txtcon: not an editable field\n"},
    {"expect", "1 passed, 0 failed\n"},
};

TEST_P(MissingWords, AreNamedByTheCommandsUsage) {
  static CourseRun course;
  EXPECT_EQ(course.run(std::string(GetParam().line) + "\n"), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Lines, MissingWords, testing::ValuesIn(kMissingWords));

}  // namespace
