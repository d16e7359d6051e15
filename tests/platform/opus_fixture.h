#pragma once

#include <opus/opusenc.h>
#include <opus/opusfile.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

// A rising tone (300 Hz, climbing 150 Hz a second), so that any stretch of it tells where in
// the recording it lies; left and right at different levels.
inline std::vector<float> risingTone(double seconds) {
  auto frames = static_cast<std::size_t>(seconds * 48'000);
  std::vector<float> pcm(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / 48'000;
    double v = std::cos(2 * std::numbers::pi * (300 * t + 75 * t * t));
    pcm[2 * i] = static_cast<float>(0.4 * v);
    pcm[2 * i + 1] = static_cast<float>(0.3 * v);
  }
  return pcm;
}

// Encodes 48 kHz stereo frames as Ogg Opus with libopusenc.
inline void writeOpus(const std::filesystem::path& file, const std::vector<float>& pcm) {
  OggOpusComments* comments = ope_comments_create();
  int error = 0;
  OggOpusEnc* encoder = ope_encoder_create_file(file.c_str(), comments, 48'000, 2, 0, &error);
  if (!encoder) {
    ope_comments_destroy(comments);
    throw std::runtime_error("ope_encoder_create_file failed: " + std::string(ope_strerror(error)));
  }
  ope_encoder_ctl(encoder, OPUS_SET_BITRATE(96'000));
  const int chunk = 4800;
  for (std::size_t at = 0; at < pcm.size() / 2; at += chunk) {
    int n = static_cast<int>(std::min<std::size_t>(chunk, pcm.size() / 2 - at));
    ope_encoder_write_float(encoder, pcm.data() + 2 * at, n);
  }
  ope_encoder_drain(encoder);
  ope_encoder_destroy(encoder);
  ope_comments_destroy(comments);
}

// A straight decode of the whole file, from its start, as the reference.
inline std::vector<float> decodeOpus(const std::filesystem::path& file) {
  int error = 0;
  OggOpusFile* f = op_open_file(file.c_str(), &error);
  if (!f) throw std::runtime_error("op_open_file failed: " + std::to_string(error));
  std::vector<float> out;
  std::vector<float> buffer(2 * 4096);
  int got = 0;
  while ((got = op_read_float_stereo(f, buffer.data(), static_cast<int>(buffer.size()))) > 0) {
    out.insert(out.end(), buffer.begin(), buffer.begin() + 2 * got);
  }
  op_free(f);
  return out;
}
