#pragma once

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/course_app.h"
#include "content/course_content.h"
#include "platform/headless/headless_platform.h"
#include "scenario/scenario_runner.h"

// The real built course on the headless platform, driven through the scenario language.
class CourseRun {
 public:
  // The course laid out by the arrangement of that name (the first one's clips when the content
  // has none of that name, which the caller's checks then find).
  explicit CourseRun(const std::string& arrangement = "desktop")
      : content_(content::loadCourse(assets())), app_(*content_, platform_) {
    if (const content::Arrangement* a = content_->arrangement(arrangement))
      content::putOnStage(app_.stage(), *a);
    app_.start();
  }

  static std::string assets() {
    const char* dir = std::getenv("COURSE_ASSETS");
    return dir ? dir : "assets";
  }

  // Runs scenario lines and returns what they printed.
  std::string run(const std::string& script) {
    std::ostringstream out;
    std::istringstream in(script);
    scenario::ScenarioRunner runner(app_.stage(), platform_, out);
    runner.allowArrangements([this](const std::string& name) {
      const content::Arrangement* a = content_->arrangement(name);
      if (a) content::putOnStage(app_.stage(), *a);
      return a != nullptr;
    });
    runner.run(in);
    return out.str();
  }
  // One query line, without its newline.
  std::string query(const std::string& line) {
    std::string out = run(line + "\n");
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  void tick() { scenario::ScenarioRunner::tick(app_.stage(), platform_); }
  timeline::Stage& stage() { return app_.stage(); }
  course::Course& course() { return app_.course(); }
  const content::CourseContent& content() const { return *content_; }
  const timeline::Stage& stage() const { return const_cast<app::CourseApp&>(app_).stage(); }
  platform::headless::HeadlessPlatform& platform() { return platform_; }

 private:
  platform::headless::HeadlessPlatform platform_;
  std::unique_ptr<content::CourseContent> content_;
  app::CourseApp app_;
};

// Helpers for the road of a line on the real content.
namespace road {

inline bool isPace(std::string_view label) {
  return label == "t1" || label == "t2" || label == "t3" || label == "t4";
}

// Shows the selector and steps it with its arrows until it stands on `label` ("" for manual).
inline void setPace(CourseRun& s, const std::string& label) {
  timeline::Clip& selector = s.stage().at("timerr");
  if (!selector.visible()) s.run("click clock\n");
  for (int i = 0; i < 20 && selector.currentFrame() > 1; ++i)
    s.run("click movieClip_6\n");
  for (int i = 0; i < 20; ++i) {
    std::string_view now = selector.currentLabel();
    if (label.empty() ? !isPace(now) : now == label) return;
    s.run("click movieClip_5\n");
  }
}

// Frames of the pause that label `pace` starts: from the label to the stop frame after it.
inline int pauseTicks(const CourseRun& s, const std::string& pace) {
  int label = *s.stage().at("timerr/delaytime").def().frameOfLabel(pace);
  for (int stop : {25, 97, 215, 385}) {
    if (stop > label) return stop - label;
  }
  return 0;
}

}  // namespace road
