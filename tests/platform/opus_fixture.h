#pragma once

#include <opus/opusenc.h>
#include <opus/opusfile.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

// A rising tone (300 Hz, climbing 150 Hz a second, starting over every 20 s), so that any
// stretch of it tells where in the recording it lies; left and right at different levels.
// Encoded as Ogg Opus with libopusenc a little at a time, so a long one takes little memory.
// `channels`: 2, left and right at different levels, or 1 (as speech is recorded).
inline void writeRisingTone(const std::filesystem::path& file, double seconds,
                            int bitsPerSecond = 96'000, int channels = 2) {
  OggOpusComments* comments = ope_comments_create();
  int error = 0;
  OggOpusEnc* encoder =
      ope_encoder_create_file(file.c_str(), comments, 48'000, channels, 0, &error);
  if (!encoder) {
    ope_comments_destroy(comments);
    throw std::runtime_error("ope_encoder_create_file failed: " + std::string(ope_strerror(error)));
  }
  ope_encoder_ctl(encoder, OPUS_SET_BITRATE(bitsPerSecond));
  const auto frames = static_cast<std::size_t>(seconds * 48'000);
  const std::size_t chunk = 4800;
  std::vector<float> pcm(2 * chunk);
  for (std::size_t at = 0; at < frames; at += chunk) {
    std::size_t n = std::min(chunk, frames - at);
    for (std::size_t i = 0; i < n; ++i) {
      double t = std::fmod(static_cast<double>(at + i) / 48'000, 20.0);
      double v = std::cos(2 * std::numbers::pi * (300 * t + 75 * t * t));
      if (channels == 1) {
        pcm[i] = static_cast<float>(0.4 * v);
      } else {
        pcm[2 * i] = static_cast<float>(0.4 * v);
        pcm[2 * i + 1] = static_cast<float>(0.3 * v);
      }
    }
    ope_encoder_write_float(encoder, pcm.data(), static_cast<int>(n));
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
