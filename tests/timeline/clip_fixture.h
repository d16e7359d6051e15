/*
 * Lets a test define clips, place them in one another, and hang logging cues on the stage built
 * from them. The definitions come first, then the stage, then the cues, then the start, since cues
 * added later miss the first entries. The fixture must outlive its stage: placements point into
 * its definitions and cues write to its log.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "timeline/stage.h"

// Builds small clip trees in code and records which cues ran, in order.
class ClipFixture {
 public:
  timeline::ClipDef& def(const std::string& name, int frames) {
    defs_.emplace_back();
    timeline::ClipDef& d = defs_.back();
    d.name = name;
    d.frameCount = frames;
    return d;
  }

  // Fills both lookup directions, which must agree.
  static void label(timeline::ClipDef& d, int frame, const std::string& label) {
    d.frameLabels[frame] = label;
    d.labelFrames[label] = frame;
  }

  static void place(timeline::ClipDef& parent, const std::string& name,
                    const timeline::ClipDef& child, int first, int last, timeline::Rect box = {}) {
    timeline::Placement p;
    p.name = name;
    p.clip = &child;
    p.frames = {first, last};
    // Only the box's corner is used; its size is ignored.
    p.keys.push_back({first, box.x, box.y, 1, 1, 1});
    parent.placements.push_back(p);
  }

  static void box(timeline::ClipDef& d, timeline::Rect r) {
    timeline::Graphic g;
    g.frames = {1, d.frameCount};
    g.box = r;
    d.graphics.push_back(g);
  }

  // A cue that records "path@frame" and then runs `then`.
  void cue(timeline::Stage& stage, const std::string& path, int frame,
           std::function<void(timeline::Clip&)> then = {}) {
    stage.cues().add(path, frame, [this, then](timeline::Clip& self) {
      // Logged before `then` runs, so an action that moves the clip or throws still leaves the
      // entry.
      log.push_back(self.path() + "@" + std::to_string(self.currentFrame()));
      if (then) then(self);
    });
  }

  std::vector<std::string> log;

 private:
  std::deque<timeline::ClipDef> defs_;  // stable addresses for placements
};
