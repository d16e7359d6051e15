#pragma once

#include <deque>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "content/course_content.h"
#include "course/extra_voices.h"
#include "course/lesson_texts.h"
#include "course/progress.h"
#include "course/track_table.h"
#include "platform/platform.h"
#include "timeline/stage.h"

namespace course {

// What every cue and handler reaches: the clips (through the stage), the device and the
// content's tables. The subsystems meet only through the clips.
struct Course {
  Course(timeline::Stage& s, platform::Platform& p, const content::CourseContent& c)
      : stage(s), platform(p), content(c) {}
  Course(const Course&) = delete;
  Course& operator=(const Course&) = delete;

  timeline::Stage& stage;
  platform::Platform& platform;
  const content::CourseContent& content;
  // The voices beside the tracks, each added by the subsystem that makes it speak.
  ExtraVoices extraVoices;

  // The tracks' end cues, read from the content once for every subsystem that needs them.
  const TrackTable& tracks() {
    if (!tracks_) tracks_ = std::make_unique<TrackTable>(content);
    return *tracks_;
  }

  // The lessons' titles and each line's words and speaker, read from the content once for every
  // subsystem that shows them.
  const LessonTexts& lessonTexts() {
    if (!lessonTexts_) lessonTexts_ = std::make_unique<LessonTexts>(content);
    return *lessonTexts_;
  }

  // Where the learner left off, read from the kept state the first time it is asked for.
  Progress& progress() {
    if (!progress_) progress_ = std::make_unique<Progress>(platform.stateStore());
    return *progress_;
  }

  // One T for the whole run, made from `args` the first time any subsystem asks for it (what
  // several subsystems add to, such as the learner's kept reviews).
  template <class T, class... Args>
  T& once(Args&&... args) {
    auto [it, made] = once_.try_emplace(std::type_index(typeid(T)));
    if (made) it->second = std::make_shared<T>(std::forward<Args>(args)...);
    return *static_cast<T*>(it->second.get());
  }

  // State a subsystem keeps for the whole run (handlers bind to it by reference).
  template <class T, class... Args>
  T& keep(Args&&... args) {
    auto owned = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    kept_.push_back(std::move(owned));
    return ref;
  }

 private:
  std::deque<std::shared_ptr<void>> kept_;
  std::map<std::type_index, std::shared_ptr<void>> once_;
  std::unique_ptr<TrackTable> tracks_;
  std::unique_ptr<LessonTexts> lessonTexts_;
  std::unique_ptr<Progress> progress_;
};

}  // namespace course
