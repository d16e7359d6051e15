/*
 * Keeps synthesised speech in one folder, a file per line of text. A caller makes the key with
 * keyOf, asks find for it, and on a miss synthesises the speech and hands it to store under the
 * same key. The file is a four-byte mark, the sample rate, the sample count and then the raw
 * 16-bit samples, in the machine's own byte order. Reading treats doubt as a miss, while failures
 * in writing throw.
 */
#include "speech_cache.h"

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "build_error.h"
#include "builder_version.h"
#include "content_hash.h"

namespace builder {

namespace {

// Opens each cache file. find and store must agree on the layout behind it, so a new layout needs
// a new mark for older files to read as misses.
constexpr char kMagic[4] = {'C', 'S', 'P', '1'};

}  // namespace

// A folder that already exists is no error, and missing parents are created too.
SpeechCache::SpeechCache(std::filesystem::path folder) : folder_(std::move(folder)) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) throw BuildError("speech cache " + folder_.string() + ": " + ec.message());
}

// The numbers enter with three decimals, so shifts of 1.0001 and 1.0004 share a key. Raising the
// builder version changes the keys and so leaves the old entries unused.
std::string SpeechCache::keyOf(const std::string& text, const Delivery& delivery) {
  char settings[96];
  std::snprintf(settings, sizeof settings, "%d|%s|%.3f|%.3f|", kBuilderVersion,
                delivery.voice.c_str(), delivery.f0Shift, delivery.durationStretch);
  return contentHash(settings + text);
}

std::filesystem::path SpeechCache::pathOf(const std::string& key) const {
  return folder_ / (key + ".pcm");
}

std::optional<RawSpeech> SpeechCache::find(const std::string& key) const {
  std::ifstream in(pathOf(key), std::ios::binary);
  if (!in) return std::nullopt;
  char magic[4];
  int32_t rate = 0, count = 0;
  in.read(magic, 4);
  in.read(reinterpret_cast<char*>(&rate), sizeof rate);
  in.read(reinterpret_cast<char*>(&count), sizeof count);
  // The stream is tested first, because a short file leaves these values partly unread. A count of
  // zero is refused, so an empty recording is never served from the cache.
  if (!in || std::string(magic, 4) != std::string(kMagic, 4) || rate <= 0 || count <= 0) {
    return std::nullopt;  // damaged: synthesise again
  }
  RawSpeech speech;
  speech.sampleRate = rate;
  speech.samples.resize(static_cast<size_t>(count));
  in.read(reinterpret_cast<char*>(speech.samples.data()),
          static_cast<std::streamsize>(count * sizeof(int16_t)));
  // Fewer samples than the header promises count as a miss too.
  if (!in) return std::nullopt;
  return speech;
}

void SpeechCache::store(const std::string& key, const RawSpeech& speech) const {
  std::ostringstream tmpName;
  // Process and thread together keep two writers of the same key off each other's temporary file.
  tmpName << key << ".tmp." << ::getpid() << "." << std::this_thread::get_id();
  std::filesystem::path tmp = folder_ / tmpName.str();
  {
    // The inner block closes the stream before the rename, so the buffered samples have been
    // handed over by the time the final name appears.
    std::ofstream out(tmp, std::ios::binary);
    int32_t rate = speech.sampleRate;
    int32_t count = static_cast<int32_t>(speech.samples.size());
    out.write(kMagic, 4);
    out.write(reinterpret_cast<const char*>(&rate), sizeof rate);
    out.write(reinterpret_cast<const char*>(&count), sizeof count);
    out.write(reinterpret_cast<const char*>(speech.samples.data()),
              static_cast<std::streamsize>(count * sizeof(int16_t)));
    if (!out) throw BuildError("speech cache: cannot write " + tmp.string());
  }
  std::error_code ec;
  // Both names lie in the same folder, so the rename stays on one file system and replaces an
  // existing entry in a single step.
  std::filesystem::rename(tmp, pathOf(key), ec);
  if (ec) throw BuildError("speech cache: cannot rename " + tmp.string() + ": " + ec.message());
}

}  // namespace builder
