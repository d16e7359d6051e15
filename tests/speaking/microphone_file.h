/*
 * Resamples 48 kHz speech to the microphone's rate and writes it to the temp folder as a raw file,
 * which lives as long as the object that made it.
 */
#pragma once

#include <soxr.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "model_lines.h"

constexpr int kMicrophoneRate = 44100;

// A microphone file as the disk audio driver reads one: 32-bit floats at 44.1 kHz, removed
// afterwards.
class MicrophoneFile {
 public:
  explicit MicrophoneFile(const std::vector<float>& at48k) {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("microphone-" + std::to_string(rd()) + std::to_string(rd()) + ".f32");
    // The division rounds down, so 16 spare places are added: 48000 samples in get 44100 + 16.
    // Only the `done` samples really made are written.
    std::vector<float> samples(at48k.size() * kMicrophoneRate / ModelLines::kRate + 16);
    size_t done = 0;
    soxr_oneshot(ModelLines::kRate, kMicrophoneRate, 1, at48k.data(), at48k.size(), nullptr,
                 samples.data(), samples.size(), &done, nullptr, nullptr, nullptr);
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()), long(done * sizeof(float)));
  }
  ~MicrophoneFile() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};
