#pragma once

#include <array>
#include <span>

namespace grammar {

// The narration clips' step cues and end frames. The k-th step cue moves its topic's slide clip
// on by one slide, in the normal course to frame k + 2; the end frame stops the narration. The
// passage labels "l1", "l2", ... between them belong to the content.
struct Narration {
  const char* clip;  // in grammar/Gsoundg
  int topic;         // whose slide clip its step cues move
  std::span<const int> stepCues;
  int endFrame;
  bool speaks = true;  // false: a part that nothing starts, laid out silent
};

inline constexpr std::array kStepsL1 = {1104, 2466, 3584, 4809};
inline constexpr std::array kStepsL2 = {679, 1416, 2000, 3289, 4437};
inline constexpr std::array kStepsL3 = {3582, 6586, 9649, 13660, 14719, 16202};
inline constexpr std::array kStepsL4p1 = {1373, 2206, 3147, 4206, 5164, 5677, 6820};
// Two further parts of topic 4's narration that no control starts: they stay silent and are
// only reset with the others.
inline constexpr std::array kStepsL4p2 = {1892, 3459, 5343, 7941, 8520, 9415};
inline constexpr std::array kStepsL4p3 = {859,  1753, 2735,  3963,  5329,  6821,
                                          8528, 9893, 11836, 13442, 15356, 15890};
inline constexpr std::array kStepsL5 = {1627, 3717, 4874};
inline constexpr std::array kStepsL6 = {1198, 2263, 3697};

// In the order in which every reset takes them.
inline constexpr std::array<Narration, 8> kNarrations = {{
    {"l1", 1, kStepsL1, 6169},
    {"l2", 2, kStepsL2, 5911},
    {"l3", 3, kStepsL3, 17103},
    {"l4p1", 4, kStepsL4p1, 7227},
    {"l4p2", 4, kStepsL4p2, 9530, false},
    {"l4p3", 4, kStepsL4p3, 17913, false},
    {"l5", 5, kStepsL5, 5923},
    {"l6", 6, kStepsL6, 5108},
}};

}  // namespace grammar
