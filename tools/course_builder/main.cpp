// course-builder: makes the conversation content of the course from its sources: speech for
// every lesson line, laid on the three tracks, the clip file and the tables the logic reads;
// and the quiz's clips and answers.
//
//   course-builder --content DIR --assets DIR --cache DIR --fonts DIR [--jobs N]
//                  [--banner-image PNG] [--python PYTHON] [--voices DIR|classic]
//
// The course speaks with neural voices (the cast in conversation/voices.json), run by the speech
// runtime's PYTHON, their models from the model hub or from --voices DIR; --voices classic
// speaks with flite's and festival's voices instead (conversation/voices-classic.json).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "build_error.h"
#include "command_line/whole_number.h"
#include "content/content_error.h"
#include "conversation_sources.h"
#include "course_voices.h"
#include "delivery_pace.h"
#include "flite_speech.h"
#include "generated_content.h"
#include "grammar_build.h"
#include "keyed_work_pool.h"
#include "lesson_source.h"
#include "line_speech.h"
#include "line_table.h"
#include "neural_speech.h"
#include "quiz_content.h"
#include "quiz_source.h"
#include "review_clips.h"
#include "speech_cache.h"
#include "speech_report.h"
#include "track_layout.h"
#include "track_recording.h"
#include "vocabulary_build.h"
#include "voice_cast.h"
#include "voice_models.h"
#include "word_times.h"

namespace fs = std::filesystem;
using namespace builder;

namespace {

struct Options {
  fs::path content;
  fs::path assets;
  fs::path cache;
  fs::path fonts;  // the app's text faces, which the vocabulary panel is laid out in
  int jobs = 2;
  std::optional<std::string> bannerImage;  // the title banner art, once the build draws it
  std::string python = "python3";          // the speech runtime, which runs the neural voices
  std::optional<std::string> voices;       // a folder of neural voice models, or "classic"
  bool classic() const { return voices && *voices == "classic"; }
};

// Reads flag and value pairs; nothing comes back for an unknown flag, a flag without its value, a
// missing folder or a job count below 1. A flag given twice keeps its last value.
std::optional<Options> parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--content") {
      o.content = value;
    } else if (flag == "--assets") {
      o.assets = value;
    } else if (flag == "--cache") {
      o.cache = value;
    } else if (flag == "--fonts") {
      o.fonts = value;
    } else if (flag == "--jobs") {
      // The limit is the largest int because the result is stored as one. Zero is turned down by
      // the check after the loop.
      auto jobs = command_line::parseWholeNumber(value, std::numeric_limits<int>::max());
      if (!jobs) return std::nullopt;
      o.jobs = static_cast<int>(*jobs);
    } else if (flag == "--banner-image") {
      o.bannerImage = value;
    } else if (flag == "--python") {
      o.python = value;
    } else if (flag == "--voices") {
      o.voices = value;
    } else {
      return std::nullopt;
    }
  }
  // With the program's name counted, complete pairs make argc odd. A name, one pair and a lone
  // flag make 4, and the loop stops before that flag, so it is caught here.
  if (argc % 2 != 1 || o.content.empty() || o.assets.empty() || o.cache.empty() ||
      o.fonts.empty() || o.jobs < 1) {
    return std::nullopt;
  }
  return o;
}

// Writes to a neighbouring temporary file and renames it over the target, so a reader does not
// meet a half-written table. The inner block closes the stream before the rename.
void writeJson(const fs::path& file, const nlohmann::json& json) {
  fs::create_directories(file.parent_path());
  fs::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    out << json.dump(1) << '\n';
    if (!out) throw BuildError("cannot write " + file.string());
  }
  fs::rename(tmp, file);
}

// Rounds up, so a line's last part frame still counts: 90.2 frames become 91. The small
// subtraction keeps a whole count that floating point left a hair high, such as 90.0000000001, at
// 90.
int speechFramesOf(double seconds) {
  return static_cast<int>(std::ceil(seconds * kFramesPerSecond - 1e-9));
}

// Rounds down to a whole number of pace steps; were the step 0.05, 1.13 would give 1.10. The small
// addition keeps an exact multiple from dropping a step through floating-point error.
double floorToStep(double stretch) {
  return std::floor(stretch / PaceLimits{}.step + 1e-9) * PaceLimits{}.step;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the whole build in order: read and check the sources, speak at the natural rate, choose
// paces, speak again until the tracks fit, check the result, then write recordings and tables.
// Failures leave as exceptions, so 0 is the only value returned.
int build(const Options& options) {
  auto started = std::chrono::steady_clock::now();
  QuizSource quiz = readQuizSource(options.content / "quiz" / "questions.txt");
  std::vector<Lesson> lessons = readLessons(options.content / "lessons", kLessonCount);
  checkLineTable(lessons);
  // Flattens the lessons into course order, so line n sits at index n - 1 here and in the stretch,
  // speech and gap lists below. These point into `lessons`, which must stay unchanged while they
  // are used.
  std::vector<const LessonLine*> lines;
  for (const Lesson& lesson : lessons) {
    for (const LessonLine& line : lesson.lines)
      lines.push_back(&line);
  }
  const fs::path sources = options.content / "conversation";
  VoiceCast cast =
      options.classic()
          ? VoiceCast::read(sources / "voices-classic.json", CourseVoices::kClassicNarrator)
          : VoiceCast::read(sources / "voices.json", CourseVoices::kNeuralNarrator);
  // The result is dropped: the lookup is made so that a failure over a pose's voice comes out
  // before any speech is made.
  for (const LessonLine* line : lines)
    cast.voiceOf(line->pose);
  TrackChoices choices = readTrackChoices(sources / "tracks.json");
  PauseClip pause = readPauseClip(sources / "pacing.json");
  std::printf("lessons: %zu lessons, %zu lines, speakers as the line table wants\n", lessons.size(),
              lines.size());

  // A set, so a voice shared by several speakers is looked for once.
  std::set<std::string> neuralVoices;
  for (const auto& [speaker, voice] : cast.speakers()) {
    if (NeuralSpeech::isNeuralName(voice.voice)) neuralVoices.insert(voice.voice);
  }
  VoiceModelSource modelSource{options.python, std::nullopt};
  // "classic" is a choice of cast and not a folder, so it must not be taken for a model path.
  if (options.voices && !options.classic()) modelSource.folder = *options.voices;
  // Each voice may have as many workers as there are jobs, so a run of lines in one voice can
  // still be spoken in parallel.
  NeuralSpeech neural(options.python, findVoiceModels(neuralVoices, modelSource), options.jobs);
  std::printf("voices: %zu neural voices, from %s\n", neuralVoices.size(),
              modelSource.folder ? modelSource.folder->c_str() : "the model hub");
  FliteSpeech flite;
  // Built on the two synthesisers above, which are declared first and so outlive it.
  CourseVoices voices(flite, &neural);
  SpeechCache cache(options.cache);
  // Makes one request per line in course order, with voice and pitch from the cast and only the
  // stretch varying between passes. `stretch` needs an entry for every line.
  auto requestsAt = [&](const std::vector<double>& stretch) {
    std::vector<SpeechRequest> requests;
    for (size_t i = 0; i < lines.size(); ++i) {
      const SpeakerVoice& v = cast.voiceOf(lines[i]->pose);
      requests.push_back({lines[i]->text, {v.voice, v.f0Shift, stretch[i]}});
    }
    return requests;
  };

  // The natural rate first: how long each line is decides how much each track slows it.
  std::vector<double> stretch(lines.size(), 1.0);
  auto stage = std::chrono::steady_clock::now();
  std::vector<SpokenLine> natural =
      speakLines(voices, cache, requestsAt(stretch), options.jobs, "speech (natural rate)");
  std::vector<BuiltTrack> tracks;
  std::vector<int> gapFrames(lines.size());
  // The rule's address is kept in `tracks` after this loop, so trackRules() must hand out rules
  // that last.
  for (const TrackRule& rule : trackRules()) {
    std::vector<double> seconds;
    for (int n = rule.firstLine; n <= rule.lastLine; ++n)
      seconds.push_back(natural[n - 1].seconds);
    TrackPace pace = choosePace(rule, seconds, choices.shapes.at(rule.name), choices.pace);
    // A line the voice already speaks slowly is not slowed below the pace a listener follows.
    const double slowestPace = SpeechNorms{}.slowestWordsPerSecond * 1.02;
    for (int i = 0; i < rule.lineCount(); ++i) {
      // An index from 0 here, whereas `n` in the loops over firstLine to lastLine is a line number
      // from 1.
      const int n = rule.firstLine - 1 + i;
      // The stretch at which the line would fall to the slowest pace. If that pace were 2 words a
      // second, 10 words spoken in 4 s could be stretched by 10 / (4 * 2) = 1.25, so a chosen 1.4
      // becomes 1.25 and a chosen 1.1 stays.
      double unhurried = countWords(lines[n]->text) / (natural[n].seconds * slowestPace);
      stretch[n] = std::max(1.0, std::min(pace.lineStretch[i], floorToStep(unhurried)));
      // The line above never goes below 1, so a pace that hurries the line is put back as chosen.
      if (pace.lineStretch[i] < 1.0) stretch[n] = pace.lineStretch[i];
    }
    // The two empty members are filled anew by each pass of the loop below.
    tracks.push_back({&rule, {}, {}, pace.trackStretch});
  }
  // Hurried speech is not quite as short as the natural rate foretells: a line that comes out
  // too long for its segment is spoken again one step quicker, down to the fastest rate.
  std::vector<SpokenLine> spoken;
  // Each repeat follows at least one line getting a step quicker, and no line goes below the
  // fastest rate, so the loop ends. Lines whose stretch did not change ask for the same cache key
  // as before, so a repeat mainly costs the changed ones.
  for (bool again = true; again;) {
    again = false;
    spoken = speakLines(voices, cache, requestsAt(stretch), options.jobs, "speech (track pace)");
    for (BuiltTrack& track : tracks) {
      const TrackRule& rule = *track.rule;
      track.speechFrames.clear();
      for (int n = rule.firstLine; n <= rule.lastLine; ++n) {
        track.speechFrames.push_back(speechFramesOf(spoken[n - 1].seconds));
      }
      // Takes one step off a line's stretch and asks for another pass, or returns false if that
      // would pass the fastest rate. With a fastest of 0.90 and a step of 0.05, 0.95 becomes 0.90
      // and then stays. The tolerance lets a line land exactly on the limit.
      auto quicker = [&](int line) {
        double& s = stretch[line - 1];
        if (s - choices.pace.step < choices.pace.fastest - 1e-9) return false;
        s -= choices.pace.step;
        return again = true;
      };
      try {
        track.layout = layOutTrack(rule, track.speechFrames, choices.shapes.at(rule.name));
      } catch (const LineTooLong& e) {
        // A line already at its fastest cannot be made to fit, so the error ends the build.
        // Otherwise this track has no new layout to measure gaps in, and the pass goes on to the
        // next track.
        if (!quicker(e.line())) throw;
        continue;
      }
      // A line that leaves the next speaker no breath before its cue is hurried too.
      std::vector<int> silence =
          silenceAfterLines(track.layout, track.speechFrames, choices.shapes.at(rule.name));
      const int leastGap = speechFramesOf(SpeechNorms{}.shortestGapSeconds);
      for (int i = 0; i < rule.lineCount(); ++i) {
        // The result is ignored: a line already at its fastest keeps its short gap, and the speech
        // report below is given that gap.
        if (silence[i] < leastGap) quicker(rule.firstLine + i);
      }
    }
  }
  std::printf("speech: %.1f s\n", secondsSince(stage));
  // Drops the natural-rate samples, which nothing below reads.
  natural.clear();

  for (BuiltTrack& track : tracks) {
    const TrackRule& rule = *track.rule;
    std::vector<int> silence =
        silenceAfterLines(track.layout, track.speechFrames, choices.shapes.at(rule.name));
    std::copy(silence.begin(), silence.end(), gapFrames.begin() + (rule.firstLine - 1));
    std::printf("tracks: %s %d lines, %zu end cues, %d frames, stretch %.2f, gap %d frames%s\n",
                rule.name.c_str(), rule.lineCount(), track.layout.endCues.size(),
                track.layout.frameCount, track.stretch, track.layout.gapFrames,
                track.layout.spareCue
                    ? (", spare end cue " + std::to_string(*track.layout.spareCue)).c_str()
                    : "");
  }

  // Checked before anything is written: a line that drags, rushes or leaves the learner waiting
  // stops the build.
  SpeechReport report = reportSpeech(lines, spoken, gapFrames, cast, SpeechNorms{});
  std::printf("%s\n", report.summary.c_str());
  for (const auto& [voice, figures] : report.json["voices"].items()) {
    std::printf("speech check: %s %d lines, %.2f words per second, gap %.2f s on average\n",
                voice.c_str(), figures["lines"].get<int>(), figures["wordsPerSecond"].get<double>(),
                figures["gapSeconds"].get<double>());
  }
  if (!report.problems.empty()) {
    // Every problem is printed before the build stops, so one run shows them all.
    for (const std::string& problem : report.problems)
      std::fprintf(stderr, "speech check: %s\n", problem.c_str());
    throw BuildError(std::to_string(report.problems.size()) +
                     " lines outside the natural pace (see the speech check above)");
  }

  stage = std::chrono::steady_clock::now();
  const fs::path generated = options.assets / "generated";
  fs::create_directories(generated);
  std::vector<KeyedTask> encoding;
  for (const BuiltTrack& track : tracks) {
    // The task holds references to `track` and `spoken`, so neither may change until runKeyedTasks
    // returns. Keying by track name gives each recording a key of its own.
    encoding.push_back({track.rule->name, [&] {
                          std::vector<const SpokenLine*> trackLines;
                          for (int n = track.rule->firstLine; n <= track.rule->lastLine; ++n) {
                            trackLines.push_back(&spoken[n - 1]);
                          }
                          fs::path file = options.assets / trackSoundFile(*track.rule);
                          bool written =
                              writeTrackRecording(file, track.rule->name, track.layout, trackLines);
                          std::printf("opus: %s %.1f MB%s\n", file.filename().c_str(),
                                      fs::file_size(file) / 1e6, written ? "" : " (unchanged)");
                          std::fflush(stdout);
                        }});
  }
  runKeyedTasks(std::move(encoding), options.jobs);
  std::printf("opus: %.1f s\n", secondsSince(stage));

  writeJson(generated / "conversation.json",
            conversationClips(lessons, tracks, pause, options.bannerImage));
  writeJson(generated / "tracks.json", tracksTable(tracks, pause));
  writeJson(generated / "lessons.json", lessonsTable(lessons));
  // Pairs `lines` and `spoken` by index, which holds because the requests were made in line order.
  writeJson(generated / "word-times.json",
            wordTimesTable(lines, spoken, options.cache, options.jobs));
  writeJson(generated / "quiz.json", quizClips(quiz));
  writeJson(generated / "quiz-answers.json", quizAnswersTable(quiz));
  std::printf("quiz: %zu questions\n", quiz.questions.size());
  // Given the same voices and cache as the lessons, so both draw on one store of speech.
  writeJson(generated / "vocabulary.json",
            buildVocabulary(options.content, options.assets, options.fonts, lessons, cast, voices,
                            cache, options.jobs));
  writeJson(generated / "review.json", reviewClips());
  writeJson(generated / "review-words.json",
            reviewWordsTable(readVocabulary(options.content / "vocabulary", lessons)));
  writeJson(generated / "grammar.json", buildGrammar(voices, cache, cast, options.content,
                                                     options.assets, options.fonts, options.jobs));

  writeJson(generated / "speech-report.json", report.json);

  size_t longest = 0;
  int longestLine = 0;
  for (const LessonLine* line : lines) {
    // Only a strictly longer text replaces the longest, so the first of several equals is named.
    if (line->text.size() > longest) longest = line->text.size(), longestLine = line->number;
  }
  std::printf("text: longest line %d, %zu characters\n", longestLine, longest);
  std::printf("content built in %.1f s\n", secondsSince(started));
  return 0;
}

}  // namespace

// Exits with 2 for a command line that cannot be used, 1 for a build that failed and 0 for one
// that finished.
int main(int argc, char** argv) {
  std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    std::fprintf(
        stderr,
        "usage: course-builder --content DIR --assets DIR --cache DIR --fonts DIR [--jobs N] "
        "[--banner-image PNG] [--python PYTHON] [--voices DIR|classic]\n");
    return 2;
  }
  try {
    return build(*options);
  } catch (const content::ContentError& e) {
    std::fprintf(stderr, "course-builder: %s\n", e.what());
  } catch (const BuildError& e) {
    std::fprintf(stderr, "course-builder: %s\n", e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "course-builder: %s\n", e.what());
  }
  return 1;
}
