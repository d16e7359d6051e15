#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/course_content.h"

namespace content {

// What the logic needs of one clip of the content, reached by a path of instance names from the
// root ("" is the root itself).
struct ClipNeed {
  ClipNeed(std::string at, int onFrame = 0, std::vector<std::string> withLabels = {},
           int atLeastFrames = 0)
      : path(std::move(at)),
        onParentFrame(onFrame),
        labels(std::move(withLabels)),
        frames(atLeastFrames) {}

  std::string path;
  // The frame of its parent on which the logic reaches it; 0 when any frame will do.
  int onParentFrame = 0;
  std::vector<std::string> labels;  // labels its every definition has
  int frames = 0;                   // frames its every definition has at least
};

// What one part of the app needs of the content, and the part's name for the messages.
struct ContentContract {
  explicit ContentContract(std::string of, std::vector<std::string> readsTables = {})
      : part(std::move(of)), tables(std::move(readsTables)) {}

  std::string part;
  std::vector<std::string> tables;  // tables named in course.json
  std::vector<ClipNeed> clips;
};

// Every need of `contract` the content fails, one message each, naming the file, the object path
// and the field, as the loader's own faults do. Every instance along a path is followed: a name
// placed twice must hold what the path needs below both.
std::vector<std::string> contractProblems(const CourseContent& content,
                                          const ContentContract& contract);

// Throws ContentError with every problem of every contract, one a line, when there are any.
void checkContracts(const CourseContent& content, const std::vector<ContentContract>& contracts);

}  // namespace content
