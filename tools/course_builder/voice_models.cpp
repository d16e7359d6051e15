/*
 * Finds a model file for each neural voice asked for, either in a folder the caller names or by
 * running a Python script that prints where the models are. Both ways fill the same two
 * collections, found and missing. Missing voices are gathered to the end, so a single error names
 * them all; a normal return has a path for each voice asked for.
 */
#include "voice_models.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "build_error.h"
#include "speech_worker.h"

namespace builder {

namespace {

constexpr char kFetchScript[] = "fetch_voice_models.py";

// A voice counts as present only with both its model and the model's JSON file, though the map
// returned holds just the .onnx path.
bool modelIn(const std::filesystem::path& folder, const std::string& voice) {
  return std::filesystem::is_regular_file(folder / (voice + ".onnx")) &&
         std::filesystem::is_regular_file(folder / (voice + ".onnx.json"));
}

}  // namespace

std::map<std::string, std::filesystem::path> findVoiceModels(const std::set<std::string>& voices,
                                                             const VoiceModelSource& source) {
  std::map<std::string, std::filesystem::path> found;
  std::vector<std::string> missing;
  // A given folder is the only place searched: a voice absent from it is reported, not fetched.
  // With no folder and no voices the script is not run and the result is empty.
  if (source.folder) {
    for (const std::string& voice : voices) {
      if (modelIn(*source.folder, voice)) {
        found[voice] = *source.folder / (voice + ".onnx");
      } else {
        missing.push_back(voice);
      }
    }
  } else if (!voices.empty()) {
    // The script prints "NAME<tab>PATH" for each model it has, "NAME" alone for one the hub
    // does not serve.
    std::vector<std::string> argv{source.python, programFolder() + "/" + kFetchScript};
    argv.insert(argv.end(), voices.begin(), voices.end());
    int status = 0;
    std::istringstream out(runForOutput(argv, status));
    // Status 3 is let through like 0, so the output is still read and voices without a path are
    // named in the error below. Any other status, including -1 for a script that did not exit,
    // stops here.
    if (status != 0 && status != 3) {
      throw BuildError("the neural voices' models could not be fetched (" + source.python + " " +
                       kFetchScript + " exited with " + std::to_string(status) + ")");
    }
    for (std::string line; std::getline(out, line);) {
      // The line is split at its first tab, so "x<tab>/m/x.onnx" stores /m/x.onnx under x, and a
      // path may hold spaces.
      size_t tab = line.find('\t');
      if (tab == std::string::npos) {
        if (!line.empty()) missing.push_back(line);
      } else {
        found[line.substr(0, tab)] = line.substr(tab + 1);
      }
    }
    for (const std::string& voice : voices) {
      // Catches voices the script printed nothing about. The search through `missing` keeps a name
      // already reported from being listed twice.
      if (!found.count(voice) && std::find(missing.begin(), missing.end(), voice) == missing.end())
        missing.push_back(voice);
    }
  }
  if (!missing.empty()) {
    std::string names;
    for (const std::string& voice : missing)
      names += (names.empty() ? "" : ", ") + voice;
    std::string where = source.folder ? "in " + source.folder->string()
                                      : std::string("on the model hub (rhasspy/piper-voices)");
    throw BuildError("no model for the neural voice" +
                     std::string(missing.size() > 1 ? "s " : " ") + names + " " + where +
                     ": give --voices DIR with NAME.onnx and NAME.onnx.json for each, or "
                     "--voices classic to build with the classic voices");
  }
  return found;
}

}  // namespace builder
