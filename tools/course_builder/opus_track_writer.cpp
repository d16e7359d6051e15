/*
 * Encodes mono float samples to an Ogg Opus file through libopusenc. The constructor opens the
 * file and applies the settings, write adds samples in order, and finish ends the stream. Library
 * errors become a BuildError naming the call and the file.
 */
#include "opus_track_writer.h"

#include <opus/opusenc.h>

#include <string>
#include <utility>

#include "build_error.h"
#include "content_hash.h"
#include "track_recording.h"

namespace builder {

namespace {

[[noreturn]] void fail(const std::string& call, const std::string& file, int error) {
  throw BuildError(call + " (" + file + "): " + ope_strerror(error));
}

}  // namespace

OpusTrackWriter::OpusTrackWriter(const std::filesystem::path& file, int bitrate,
                                 const std::string& title)
    : file_(file.string()) {
  comments_ = ope_comments_create();
  if (!comments_) throw BuildError("ope_comments_create (" + file_ + "): out of memory");
  ope_comments_add(comments_, "TITLE", title.c_str());
  int error = OPE_OK;
  encoder_ = ope_encoder_create_file(file_.c_str(), comments_, 48000, 1, 0, &error);
  if (!encoder_ || error != OPE_OK) {
    ope_comments_destroy(comments_);
    comments_ = nullptr;
    fail("ope_encoder_create_file", file_, error);
  }
  // The stream's serial number comes from the title rather than from the C library's random
  // sequence, so the same recording is the same file.
  error =
      ope_encoder_ctl(encoder_, OPE_SET_SERIALNO(static_cast<opus_int32>(contentHashValue(title))));
  // Each setting is tried only if those before it held, so `error` keeps the first failure.
  if (error == OPE_OK) error = ope_encoder_ctl(encoder_, OPUS_SET_BITRATE(bitrate));
  if (error == OPE_OK) error = ope_encoder_ctl(encoder_, OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
  if (error == OPE_OK) error = ope_encoder_ctl(encoder_, OPUS_SET_MAX_BANDWIDTH(kOpusMaxBandwidth));
  if (error != OPE_OK) {
    // A constructor that throws gets no destructor call, so both handles are released by hand.
    ope_encoder_destroy(encoder_);
    ope_comments_destroy(comments_);
    encoder_ = nullptr;
    comments_ = nullptr;
    fail("ope_encoder_ctl", file_, error);
  }
}

OpusTrackWriter::~OpusTrackWriter() {
  if (encoder_) ope_encoder_destroy(encoder_);
  if (comments_) ope_comments_destroy(comments_);
}

// Leaves the source with null handles, so its destructor frees nothing.
OpusTrackWriter::OpusTrackWriter(OpusTrackWriter&& other) noexcept
    : comments_(std::exchange(other.comments_, nullptr)),
      encoder_(std::exchange(other.encoder_, nullptr)),
      file_(std::move(other.file_)) {}

void OpusTrackWriter::write(const std::vector<float>& samples) {
  // With one channel, the vector's size is also the per-channel count the library expects.
  int error = ope_encoder_write_float(encoder_, samples.data(), static_cast<int>(samples.size()));
  if (error != OPE_OK) fail("ope_encoder_write_float", file_, error);
}

void OpusTrackWriter::finish() {
  // Draining pushes out the audio still buffered in the encoder, so no write may follow.
  int error = ope_encoder_drain(encoder_);
  if (error != OPE_OK) fail("ope_encoder_drain", file_, error);
}

}  // namespace builder
