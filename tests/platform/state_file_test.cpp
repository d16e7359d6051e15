// The kept place: the file written whole and read back, what is not ours ignored with one line,
// a folder that cannot be written, a write cut off before its rename, what is not a regular file
// in place of the kept file or its temporary one, and the writer that keeps the disk off the line
// cue's path.
#include "platform/sdl/state_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "course/progress.h"
#include "disk_audio.h"
#include "platform/sdl/state_writer.h"
#include "temp_content.h"
#include "timeline/stage.h"

namespace {

using course::Place;
using platform::sdl::StateFile;
using platform::sdl::StateWriter;

std::string contents(const std::filesystem::path& file) {
  // Binary mode keeps the bytes exactly as they are on the disk. A file that is missing or can't
  // be opened gives an empty string rather than an error, so a caller comparing with real text
  // still fails.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(StateFile, APlaceIsWrittenIntoANewFolderAndReadBackByTheNextRun) {
  TempContent dir;
  StateFile file(dir.path("state/english-course/place.json"));
  // Neither the file nor its two folders exist yet. That counts as having no place, and the first
  // write has to make the folders.
  EXPECT_EQ(file.read(), std::nullopt);
  {
    // The first run ends with this scope, so the place has to come back through the store and not
    // from the object that noted it.
    course::Progress first(file);
    EXPECT_EQ(first.lastRun(), std::nullopt);
    first.remember({81, 3});
    // Changing the pace keeps the line already noted: {81, 3} becomes {81, 4}, which is what the
    // next run must find.
    first.rememberPace(4);
  }
  course::Progress next(file);
  EXPECT_EQ(next.lastRun(), (Place{81, 4}));
  // The text goes to a neighbour named .new first and is then renamed over the real name, so a
  // finished write leaves no such neighbour behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path("state/english-course/place.json.new")));
}

TEST(StateFile, WhatIsNotAPlaceOfOursIsIgnoredWithOneLine) {
  struct Case {
    const char* text;
    std::optional<Place> place;
  };
  const Case cases[] = {
      {R"({"format":"english-course place","version":1,"line":12,"pace":3})", Place{12, 3}},
      {R"({"format":"english-course place","version":1,"line":265,"pace":1})", Place{265, 1}},
      {"\x89PNG\r\n\x1a\n garbage", std::nullopt},
      {R"({"format":"english-course place","version":1,"line":12)", std::nullopt},  // cut off
      {R"([12, 3])", std::nullopt},
      {R"({"format":"another app","version":1,"line":12,"pace":3})", std::nullopt},
      {R"({"format":"english-course place","version":2,"line":12,"pace":3})", std::nullopt},
      {R"({"format":"english-course place","version":1,"line":0,"pace":3})", std::nullopt},
      {R"({"format":"english-course place","version":1,"line":266,"pace":3})", std::nullopt},
      {R"({"format":"english-course place","version":1,"line":"12","pace":3})", std::nullopt},
      {R"({"format":"english-course place","version":1,"line":12})", std::nullopt},
      {R"({"format":5,"version":1,"line":12,"pace":3})", std::nullopt},
      {R"({"format":"english-course place","version":"1","line":12,"pace":3})", std::nullopt},
      {R"({"format":"english-course place","version":1,"line":4294967308,"pace":3})", std::nullopt},
      {R"({"format":"english-course place","version":1,"line":12,"pace":1e400})", std::nullopt},
  };
  for (const Case& c : cases) {
    TempContent dir;
    dir.write("place.json", c.text);
    StateFile file(dir.path("place.json"));
    // The capture has to begin before Progress is built, because the stored place is read, and any
    // complaint made, in its constructor.
    testing::internal::CaptureStderr();
    course::Progress progress(file);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(progress.lastRun(), c.place) << c.text;
    // Counting line ends checks both sides: an accepted place says nothing, and a refused one says
    // exactly one line, whichever of the checks refused it.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.place ? 0 : 1) << c.text << said;
  }
}

TEST(StateFile, AFolderThatCannotBeMadeLosesNothingAndIsSaidOnce) {
  TempContent dir;
  // A plain file stands where a folder is needed, so making the folder fails whatever the user's
  // permissions are, even for root.
  dir.write("a-file", "not a folder");
  StateFile file(dir.path("a-file/english-course/place.json"));
  course::Progress progress(file);
  testing::internal::CaptureStderr();
  // Two different places, so the second call has something new to store and meets the same failure
  // again. Only the first failure may be told, or a learner's whole session would fill the log
  // with one line per cue.
  progress.remember({5, 1});
  progress.remember({6, 1});
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(file.read(), std::nullopt);
  // The file that stood in the way must not be removed or overwritten to make room for the folder.
  EXPECT_EQ(contents(dir.path("a-file")), "not a folder");
}

TEST(StateFile, AWriteCutOffBeforeItsRenameLeavesTheOldFileWhole) {
  TempContent dir;
  StateFile file(dir.path("place.json"));
  const std::string old = course::formatPlace({40, 2});
  file.write(old);
  // This does only the first half of a write, filling the .new file without renaming it. It is
  // asserted because, had it failed, the old place would survive for the wrong reason and the rest
  // would prove nothing.
  ASSERT_TRUE(file.writeTemporary(course::formatPlace({41, 2})));
  // The process ends here, before the rename: the next run finds the old place.
  StateFile nextRun(dir.path("place.json"));
  EXPECT_EQ(nextRun.read(), old);
  EXPECT_EQ(course::Progress(nextRun).lastRun(), (Place{40, 2}));
  // Its own next write replaces both.
  nextRun.write(course::formatPlace({42, 2}));
  EXPECT_EQ(course::parsePlace(contents(dir.path("place.json"))), (Place{42, 2}));
  EXPECT_FALSE(std::filesystem::exists(dir.path("place.json.new")));
}

// Something that is not a regular file stands where the temporary file goes: the write is
// refused with one line, the old place stays whole and the thing itself is left as it was.
TEST(StateFile, WritesOnlyARegularFileOfItsOwnInPlaceOfTheTemporaryFile) {
  struct Case {
    const char* name;
    void (*make)(const TempContent& dir, const std::filesystem::path& at);
    // What the thing holds afterwards, read without waiting (`reader`: the pipe's reading end).
    std::string (*left)(const TempContent& dir, const std::filesystem::path& at, int reader);
  };
  const Case cases[] = {
      {"a link to another file",
       [](const TempContent& dir, const std::filesystem::path& at) {
         dir.write("notes.txt", "the learner's own notes");
         std::filesystem::create_symlink(dir.path("notes.txt"), at);
       },
       [](const TempContent& dir, const std::filesystem::path&, int) {
         return contents(dir.path("notes.txt"));
       }},
      {"a link to nothing yet",
       [](const TempContent& dir, const std::filesystem::path& at) {
         std::filesystem::create_symlink(dir.path("elsewhere.json"), at);
       },
       [](const TempContent& dir, const std::filesystem::path&, int) {
         return std::string(std::filesystem::exists(dir.path("elsewhere.json")) ? "made" : "");
       }},
      {"a named pipe that someone reads",
       [](const TempContent&, const std::filesystem::path& at) {
         ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
       },
       [](const TempContent&, const std::filesystem::path& at, int reader) {
         char bytes[256];
         ssize_t n = ::read(reader, bytes, sizeof bytes);
         std::string left = n > 0 ? std::string(bytes, static_cast<std::size_t>(n)) : "";
         return std::filesystem::exists(at) ? left : left + "(gone)";
       }},
  };
  for (const Case& c : cases) {
    TempContent dir;
    const auto temporary = dir.path("place.json.new");
    const std::string old = course::formatPlace({40, 2});
    StateFile(dir.path("place.json")).write(old);
    c.make(dir, temporary);
    // A reader held open, so that nothing waits here however the pipe is opened.
    int reader = ::open(temporary.c_str(), O_RDONLY | O_NONBLOCK);
    StateFile file(dir.path("place.json"));
    testing::internal::CaptureStderr();
    file.write(course::formatPlace({41, 2}));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
    EXPECT_EQ(contents(dir.path("place.json")), old) << c.name;
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.path("place.json"))))
        << c.name;
    EXPECT_EQ(c.left(dir, temporary, reader),
              c.name == cases[0].name ? "the learner's own notes" : "")
        << c.name;
    if (reader >= 0) ::close(reader);
  }
}

// A named pipe that nobody reads waits in open() for ever: in place of the temporary file it
// must not hold up the frame loop's write between ticks, nor the last write as the app ends; in
// place of the kept file, not the start. Each runs in a child that an alarm would end, so that
// a wait fails the test rather than hanging it.
TEST(StateFile, ANamedPipeNobodyReadsHoldsUpNeitherTheWriteNorTheStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempContent dir;
  useDiskAudio(dir.path("out.raw"));
  const auto file = dir.path("place.json");
  ASSERT_EQ(::mkfifo(dir.path("place.json.new").c_str(), 0600), 0);
  EXPECT_EXIT(
      {
        ::alarm(20);
        {
          platform::sdl::SdlPlatform platform(dir.dir(), 24, std::make_unique<StateFile>(file));
          course::Progress progress(platform.stateStore());
          progress.remember({81, 3});
          platform.beforeTick();
          progress.remember({82, 3});
        }
        std::exit(0);
      },
      testing::ExitedWithCode(0), "where you left off is not kept");

  std::filesystem::remove(dir.path("place.json.new"));
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_EXIT(
      {
        ::alarm(20);
        StateFile kept(file);
        std::exit(course::Progress(kept).lastRun() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "is ignored: not a file this app keeps");
}

TEST(StateFile, LivesInTheUsersStateFolder) {
  struct Case {
    const char* stateHome;
    const char* home;
    std::optional<std::string> path;
  };
  // An absolute XDG_STATE_HOME wins. A relative one is ignored, as the XDG rules ask, and HOME is
  // used as if it were unset. With neither variable there is no path at all, and the caller must
  // cope with nullopt.
  const Case cases[] = {
      {"/x/state", "/home/a", "/x/state/english-course/place.json"},
      {nullptr, "/home/a", "/home/a/.local/state/english-course/place.json"},
      {"relative", "/home/a", "/home/a/.local/state/english-course/place.json"},
      {nullptr, nullptr, std::nullopt},
  };
  // Copied into a string before the loop, since the pointer getenv returns may no longer hold once
  // setenv or unsetenv changes the variable.
  std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  for (const Case& c : cases) {
    c.stateHome ? setenv("XDG_STATE_HOME", c.stateHome, 1) : unsetenv("XDG_STATE_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    auto path = StateFile::defaultPath();
    EXPECT_EQ(path ? std::optional(path->string()) : std::nullopt, c.path);
  }
  unsetenv("XDG_STATE_HOME");
  setenv("HOME", savedHome.c_str(), 1);
}

// Every text that reached the store, in order.
class WrittenTexts final : public platform::StateStore {
 public:
  // The writer takes ownership of this store, so the texts are kept in the test's own vector,
  // where they can still be looked at. That vector must outlive the writer, which is why the test
  // declares it first.
  explicit WrittenTexts(std::vector<std::string>& written) : written_(written) {}
  std::optional<std::string> read() override { return std::nullopt; }
  void write(const std::string& text) override { written_.push_back(text); }

 private:
  std::vector<std::string>& written_;
};

TEST(StateWriter, WritesTheLatestPlaceBetweenTicksAtMostOnceAnInterval) {
  std::vector<std::string> written;
  StateWriter writer(std::make_unique<WrittenTexts>(written));
  // Time is handed in by the caller, so the test picks its own moments and never sleeps.
  const StateWriter::Clock::time_point start{};
  const auto second = std::chrono::seconds(1);
  writer.writeIfDue(start);  // nothing noted, nothing written
  writer.write("line 1");
  EXPECT_TRUE(written.empty());  // the cue only notes it
  // The first text has no earlier write to wait for, so it goes out at this tick.
  writer.writeIfDue(start);
  writer.write("line 2");
  writer.write("line 3");
  writer.writeIfDue(start + 4 * second);
  EXPECT_EQ(written, (std::vector<std::string>{"line 1"}));
  writer.writeIfDue(start + StateWriter::kInterval);
  writer.writeIfDue(start + StateWriter::kInterval + second);
  EXPECT_EQ(written, (std::vector<std::string>{"line 1", "line 3"}));
  // After a quiet spell the next change goes at the next tick.
  writer.write("line 4");
  writer.writeIfDue(start + 60 * second);
  EXPECT_EQ(written.back(), "line 4");
  EXPECT_EQ(written.size(), 3u);
}

// On the device's platform, with the real file: a line heard less than the interval after the
// last write is not on the disk yet, and is there once the app has quit.
TEST(StateWriter, APlaceChangedSoonAfterTheLastWriteIsKeptAtQuit) {
  TempContent dir;
  useDiskAudio(dir.path("out.raw"));
  const auto file = dir.path("state/place.json");
  {
    // Leaving this scope destroys the platform, which stands for quitting the app. Progress is
    // declared after it and so goes first, while the store it refers to still exists.
    platform::sdl::SdlPlatform platform(dir.dir(), 24, std::make_unique<StateFile>(file));
    course::Progress progress(platform.stateStore());
    progress.remember({81, 3});
    platform.beforeTick();
    EXPECT_EQ(course::parsePlace(contents(file)), (Place{81, 3}));
    progress.remember({82, 3});
    platform.beforeTick();
    EXPECT_EQ(course::parsePlace(contents(file)), (Place{81, 3}));
  }
  StateFile nextRun(file);
  EXPECT_EQ(course::Progress(nextRun).lastRun(), (Place{82, 3}));
}

TEST(StateWriter, APlaceIsWrittenAtOnceWhenTheAppLeavesTheForeground) {
  TempContent dir;
  useDiskAudio(dir.path("out.raw"));
  // The course is as small as it can be, one clip of one frame, because only a stage that can be
  // deactivated is needed.
  auto clips = dir.course(R"({"clips": {"root": {"frames": 1}}})");
  timeline::Stage stage(*clips->root);
  const auto file = dir.path("place.json");
  platform::sdl::SdlPlatform platform(dir.dir(), 24, std::make_unique<StateFile>(file));
  platform.keepStateOnLeaving(stage);
  course::Progress progress(platform.stateStore());
  progress.remember({81, 3});
  // This uses up the immediate first write. Without it, {82, 4} would have been due at the next
  // tick anyway.
  platform.beforeTick();
  progress.remember({82, 4});
  // No tick follows and the platform is still alive below, so only the hook set by
  // keepStateOnLeaving can have written the second place.
  stage.deactivate();
  EXPECT_EQ(course::parsePlace(contents(file)), (Place{82, 4}));
}

}  // namespace
