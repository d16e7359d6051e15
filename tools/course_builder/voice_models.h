#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace builder {

// Where the neural voices' models come from: a folder the user keeps (NAME.onnx and
// NAME.onnx.json for each voice), else the model hub, through its client in the speech runtime,
// into the hub's own cache.
struct VoiceModelSource {
  std::string python;                           // the speech runtime's Python
  std::optional<std::filesystem::path> folder;  // --voices DIR
};

// Each voice's model file. A voice found neither in the folder nor on the hub stops the build
// with a message that names every such voice and the options that supply them.
std::map<std::string, std::filesystem::path> findVoiceModels(const std::set<std::string>& voices,
                                                             const VoiceModelSource& source);

}  // namespace builder
