// Content made to break the app: each fault is a message naming the file, the object path and
// the field (exit 3 in the app), never a crash, a hang or memory beyond what the course needs.
#include <gtest/gtest.h>

#include <zlib.h>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "../platform/opus_fixture.h"
#include "content/content_limits.h"
#include "temp_content.h"

namespace fs = std::filesystem;

namespace {

// Builds course folders holding one fault each and checks that the load reports that fault. Every
// case starts from a small folder that loads, then overwrites or adds files through its own
// callable, and the text of the load's error is searched for the expected part. The helpers put
// together clip JSON, PNG chunks and compressed rows, with lengths and checksums kept right except
// where a case wants them wrong, so that a file gets past the earlier checks. Two closing tests
// cover the other side: large or unusual content that must still load.
const std::string kManifest = R"({"fps": 24, "width": 1280, "height": 800, "root": "root",
  "clipFiles": ["clips.json"], "tables": {"lessons": "lessons.json"}})";

// A clip file whose root shows one graphic or has one extra field.
std::string rootWith(const std::string& fields) {
  // The fields are pasted in as raw JSON members without outer braces, which lets a case write
  // numbers such as -1e999 that a JSON writer would refuse.
  return R"({"clips": {"root": {"frames": 2, )" + fields + "}}}";
}
// The drawn box stays 10 x 10 whatever the file holds, so a fault in these cases comes from the
// picture and not from its place.
std::string imageOf(const std::string& file) {
  return rootWith(R"("graphics": [{"type": "image", "file": ")" + file +
                  R"(", "x": 0, "y": 0, "w": 10, "h": 10}])");
}
// The frame count is the length the clip claims for its sound, which the loader holds against the
// recording.
std::string soundOf(const std::string& file, int frames) {
  return rootWith(R"("sound": {"file": ")" + file + R"(", "frames": )" + std::to_string(frames) +
                  "}");
}

// `count` clips c0 .. c(count - 1), each placing the next `fanOut` times; root places c0.
std::string chainOfClips(int count, int fanOut) {
  // With a fan-out of 2 the instances double at each level: c0 once, c1 twice, c2 four times.
  // Counting root, 13 clips make 8,192 and 24 clips make 16,777,216, from a text that grows only
  // with the count. With a fan-out of 1 the chain only gets deeper.
  std::string s = R"({"clips": {"root": {"frames": 1, "children": [{"name": "a", "clip": "c0"}]})";
  for (int i = 0; i < count; ++i) {
    s += ", \"c" + std::to_string(i) + "\": {\"frames\": 1";
    // The last clip places nothing, which ends the chain and leaves no reference to a clip that
    // does not exist.
    if (i + 1 < count) {
      s += ", \"children\": [";
      // Children of one clip get different names, k0, k1 and so on, so the rule against siblings
      // of the same name does not stop the load first.
      for (int k = 0; k < fanOut; ++k)
        s += std::string(k ? ", " : "") + "{\"name\": \"k" + std::to_string(k) +
             "\", \"clip\": \"c" + std::to_string(i + 1) + "\"}";
      s += "]";
    }
    s += "}";
  }
  // The text ends with exactly two braces, for the clips object and the whole file.
  // LimitsLeaveRoomForTheCourse inserts another clip just before them.
  return s + "}}";
}

// A JSON array of `count` copies of `element`.
std::string arrayOf(const std::string& element, int count) {
  std::string s = "[";
  // The comma goes before every element but the first, so a count of 0 gives a valid empty array.
  for (int i = 0; i < count; ++i)
    s += (i ? "," : "") + element;
  return s + "]";
}

// A PNG signature and header chunk of the given size, with a right CRC unless `damage`.
std::string pngHeader(unsigned width, unsigned height, bool damage = false) {
  // These 33 bytes are the 8-byte signature, then the header chunk: length at 8, type at 12, width
  // at 16, height at 20 and CRC at 29. No pixel data follows; a case that needs some appends it.
  std::string png = TempContent::tinyPng().substr(0, 33);
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  // Computed after the new size is in place, over the 4 bytes of type and 13 of data, so bytes 12
  // to 28.
  auto crc = crc32(0, reinterpret_cast<const unsigned char*>(png.data()) + 12, 17);
  for (int i = 0; i < 4; ++i)
    png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  // One flipped bit is enough to make the CRC wrong while the size still reads as given.
  if (damage) png[29] ^= 1;
  return png;
}

// One PNG chunk: length, type, data and CRC.
std::string chunk(const std::string& type, const std::string& data) {
  // PNG stores the length and the CRC with the highest byte first, so the shifts run 24, 16, 8, 0.
  // A length of 13 becomes 00 00 00 0d.
  std::string c;
  for (int i = 0; i < 4; ++i)
    c += static_cast<char>(data.size() >> (24 - 8 * i));
  c += type + data;
  // The CRC leaves out the 4 length bytes at the front and covers type and data.
  auto crc = crc32(0, reinterpret_cast<const unsigned char*>(c.data()) + 4, 4 + data.size());
  for (int i = 0; i < 4; ++i)
    c += static_cast<char>(crc >> (24 - 8 * i));
  return c;
}

// An 8-bit RGBA PNG of the given size whose one IDAT chunk holds `rows` (each row's filter byte
// and pixels) compressed, with every chunk's CRC right; `cut` bytes left off the compressed
// stream's end.
std::string rgbaPng(unsigned width, unsigned height, const std::string& rows, bool interlaced,
                    std::size_t cut = 0) {
  std::string header;
  for (unsigned v : {width, height}) {
    for (int i = 0; i < 4; ++i)
      header += static_cast<char>(v >> (24 - 8 * i));
  }
  // Bit depth 8, colour type 6 for RGBA, compression 0 and filter method 0, then 1 for Adam7
  // interlacing or 0 for none. The explicit length of 4 keeps the zero bytes, at which a plain
  // literal would end.
  header += std::string("\x08\x06\x00\x00", 4) + static_cast<char>(interlaced);
  // The buffer starts at the worst-case size, and compress then puts the real size into the same
  // variable.
  uLongf size = compressBound(rows.size());
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size,
           reinterpret_cast<const Bytef*>(rows.data()), rows.size());
  // The cut must not exceed the compressed size, or the subtraction wraps. A zlib stream ends in a
  // 4-byte checksum, so a cut of 6 also takes 2 bytes of the compressed data itself.
  packed.resize(size - cut);
  return TempContent::tinyPng().substr(0, 8) + chunk("IHDR", header) + chunk("IDAT", packed) +
         chunk("IEND", "");
}
// The rows of a grey picture, each under filter `filter`: `height` rows of `width` pixels, or,
// interlaced, those of each of the seven passes in turn that has any pixels.
std::string rowsOf(unsigned width, unsigned height, char filter = 0, bool interlaced = false) {
  // Where a pass has its first pixel and how far apart its pixels lie across and down.
  struct Pass {
    unsigned x, y, dx, dy;
  };
  const Pass whole[] = {{0, 0, 1, 1}};
  const Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::string rows;
  for (const Pass& p : interlaced ? std::span<const Pass>(adam7) : std::span<const Pass>(whole)) {
    // Rounds up the number of pixels the pass has in a row: at width 33 the first pass takes (33 +
    // 7) / 8 = 5. The comparison comes first because the unsigned subtraction would wrap for a
    // picture narrower than the pass's start.
    unsigned w = width > p.x ? (width - p.x + p.dx - 1) / p.dx : 0;
    unsigned h = height > p.y ? (height - p.y + p.dy - 1) / p.dy : 0;
    // A pass without columns must add nothing, not even filter bytes. Each row is 1 filter byte
    // and 4 bytes per pixel. The bytes are not really filtered, so filters other than 0 decode to
    // varying colours, which is still valid data.
    for (unsigned y = 0; w > 0 && y < h; ++y)
      rows += filter + std::string(4 * w, '\x80');
  }
  return rows;
}

// The message part may stand anywhere in the error, so a case can leave out the path or a number
// it does not want to fix. The name becomes the test's name and has to be unique, in letters,
// digits or underscores.
struct Hostile {
  const char* name;
  std::function<void(const TempContent&)> make;  // on top of a folder that loads
  const char* message;                           // a part the message must hold
};

class HostileContent : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileContent, IsAContentErrorNamingTheFault) {
  TempContent t;
  t.write("course.json", kManifest);
  t.write("clips.json", rootWith(R"("labels": [[1, "a"]])"));
  t.write("lessons.json", R"({"lessons": []})");
  // Without this a fault in the base folder could be taken for the one the case makes.
  ASSERT_EQ(t.loadError(), "") << "the base folder must load";
  GetParam().make(t);
  std::string error = t.loadError();
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << "message was: " << error;
}

// The contents are copied into the callable because it runs long after the table is built. The
// name is kept as a pointer, which is enough for string literals.
auto file(const char* name, std::string contents) {
  return [name, contents](const TempContent& t) { t.write(name, contents); };
}

// Cases that need one file rewritten use the helper above; those that touch several files, or
// build larger ones, have a lambda that does the work only when its test runs. Several go just one
// step past a limit, such as 1,000,001 frames or 8,001 bytes of text, so a limit that moves shows
// up here.
const Hostile kHostile[] = {
    {"numberOverflowInManifest",
     file("course.json", R"({"fps": 1e400, "width": 1280, "height": 800})"),
     "course.json: not usable JSON"},
    {"numberOverflowInClips", file("clips.json", rootWith(R"("x": -1e999)")),
     "clips.json: not usable JSON"},
    {"numberOverflowInTable", file("lessons.json", R"({"lessons": [1e400]})"),
     "lessons.json: not usable JSON"},
    {"bytesAfterTheJson", file("clips.json", rootWith("") + " {}"), "clips.json: not valid JSON"},
    {"nestedWithoutEnd",
     file("lessons.json", std::string(1'000'000, '[') + std::string(1'000'000, ']')),
     "lessons.json: nested more than 64 deep"},
    {"valuesAddingUp",
     [](const TempContent& t) {
       // Each file holds 500,000 zeros and is within the limit of 1,000,000 alone. Together with
       // the arrays, objects and other values around them they pass it, and the fault is put on
       // the table, which is where the sum goes over.
       const int half = content::ContentLimits::kJsonValues / 2;
       t.write("clips.json", rootWith(R"("spare": )" + arrayOf("0", half)));
       t.write("lessons.json", R"({"lessons": )" + arrayOf("0", half) + "}");
     },
     "lessons.json: beyond the limit of 1000000 values in all the JSON files together"},
    {"tableNotAnObject", file("lessons.json", "null"),
     "lessons.json: expected an object, found null"},
    {"tableNotAFile",
     [](const TempContent& t) {
       // The file from the base folder has to go first, as a directory cannot be created under a
       // name already taken by a file.
       fs::remove(t.dir() / "lessons.json");
       fs::create_directory(t.dir() / "lessons.json");
     },
     "\"lessons\": \"lessons.json\" is missing"},
    {"jsonBeyondItsLimit",
     [](const TempContent& t) {
       t.write("clips.json", rootWith(""));
       // One byte past the limit. Growing the file on disk fills it with zero bytes and spares
       // building such a text in memory.
       fs::resize_file(t.dir() / "clips.json", content::ContentLimits::kJsonFileBytes + 1);
     },
     "clips.json: larger than the limit"},
    {"designOfOnePixel",
     file("course.json", R"({"fps": 24, "width": 1, "height": 1, "root": "root"})"),
     "\"width\": out of range 100 to 10000"},
    {"deepChain", file("clips.json", chainOfClips(10'000, 1)),
     "\"children\": clips nest more than 64 deep"},
    {"doublingChain", file("clips.json", chainOfClips(24, 2)), "clip instances at once, the limit"},
    {"millionsOfFrames", file("clips.json", R"({"clips": {"root": {"frames": 1000001}}})"),
     "clips.root: \"frames\": out of range 1 to 1000000"},
    {"framesAddingUp",
     [](const TempContent& t) {
       // Each long clip has the largest frame count a single clip may have, so only the sum is at
       // fault: 21 x 1,000,000 and root's 1 make 21,000,001. The expected text fixes just the
       // first digit of the total.
       std::string s = R"({"clips": {"root": {"frames": 1})";
       for (int i = 0; i < 21; ++i)
         s += ", \"long" + std::to_string(i) + "\": {\"frames\": 1000000}";
       t.write("clips.json", s + "}}");
     },
     "\"frames\": the clips' frames add up to 2"},
    {"textBeyondItsLimit",
     file("clips.json",
          rootWith(R"("graphics": [{"type": "text", "text": ")" + std::string(8001, 'w') +
                   R"(", "x": 0, "y": 0, "w": 10, "h": 10}])")),
     "clips.root.graphics[0]: \"text\": 8001 bytes of text, beyond the limit of 8000"},
    {"hugeBox",
     file("clips.json", rootWith(R"("graphics": [{"type": "rect", "x": 0, "y": 0, "w": 1e6,
                                  "h": 1e6}])")),
     "clips.root.graphics[0]: \"w\": the magnitude"},
    {"hugeScale", file("clips.json", R"({"clips": {"root": {"frames": 1, "children": [{"name": "a",
          "clip": "b", "scaleX": 1000}]}, "b": {"frames": 1}}})"),
     "clips.root.children[0]: \"scaleX\": the magnitude"},
    {"runsBeyondTheTextLimit",
     file(
         "clips.json",
         rootWith(
             R"("graphics": [{"type": "text", "x": 0, "y": 0, "w": 90, "h": 20, "runs": [{"text": ")" +
             std::string(5000, 'w') + R"("}, {"text": ")" + std::string(5000, 'w') +
             R"(", "bold": true}]}])")),
     "clips.root.graphics[0]: \"runs\": 10000 bytes of text, beyond the limit of 8000"},
    {"textAndRunsBoth",
     file("clips.json",
          rootWith(R"("graphics": [{"type": "text", "x": 0, "y": 0, "w": 90, "h": 20, "text": "a",
                                                  "runs": [{"text": "a"}]}])")),
     "clips.root.graphics[0]: \"text\": expected either text or runs"},
    {"anEmptyRun",
     file(
         "clips.json",
         rootWith(
             R"("graphics": [{"type": "text", "x": 0, "y": 0, "w": 90, "h": 20, "runs": [{"text": ""}]}])")),
     "clips.root.graphics[0].runs[0]: \"text\": empty run"},
    {"aMarkPastTheText",
     file("clips.json",
          rootWith(
              R"("graphics": [{"type": "text", "x": 0, "y": 0, "w": 90, "h": 20, "text": "My name",
                                                  "marks": [{"from": 3, "to": 8}]}])")),
     "clips.root.graphics[0].marks[0]: \"from\": bytes 3 to 8 are not a stretch of the text"},
    {"marksOverlapping",
     file("clips.json",
          rootWith(
              R"("graphics": [{"type": "text", "x": 0, "y": 0, "w": 90, "h": 20, "text": "My name",
                                  "marks": [{"from": 3, "to": 7}, {"from": 5, "to": 6}]}])")),
     "clips.root.graphics[0].marks[1]: \"from\": bytes 5 to 6 are not a stretch"},
    {"aMarkInsideACharacter",
     file(
         "clips.json",
         rootWith(
             R"("graphics": [{"type": "text", "x": 0, "y": 0, "w": 90, "h": 20, "text": "caf\u00e9 au lait",
                                                  "marks": [{"from": 0, "to": 4}]}])")),
     "clips.root.graphics[0].marks[0]: \"from\": a mark must begin and end between characters"},
    {"fieldWithoutBound", file("clips.json", rootWith(R"("textField": {"maxChars": 100000000,
          "x": 0, "y": 0, "w": 10, "h": 10})")),
     "clips.root.textField: \"maxChars\": out of range 0 to 10000"},
    {"twinSiblings", file("clips.json", R"({"clips": {"root": {"frames": 9, "children": [
          {"name": "txtcon", "clip": "b", "frames": [1, 5]},
          {"name": "txtcon", "clip": "b", "frames": [5, 9]}]}, "b": {"frames": 1}}})"),
     "clips.root.children[1]: \"name\": a sibling named \"txtcon\" is there on frames 5 to 5"},
    {"xpmNamedPng",
     [](const TempContent& t) {
       // The name ends in .png but the bytes are another picture format, so the loader has to
       // judge by the signature.
       t.write("art/x.png", "/* XPM */\nstatic char *x[] = {\"1 1 1 1\", \". c #000\", \".\"};");
       t.write("clips.json", imageOf("art/x.png"));
     },
     "clips.root.graphics[0]: \"file\": \"art/x.png\": not a PNG file"},
    {"gifNamedPng",
     [](const TempContent& t) {
       // The explicit length of 13 keeps the zero bytes at the end. The header claims a picture of
       // 65535 x 65535.
       t.write("art/x.png", std::string("GIF89a\xff\xff\xff\xff\x00\x00\x00", 13));
       t.write("clips.json", imageOf("art/x.png"));
     },
     "not a PNG file"},
    {"pngOfSixtyThousandSquared",
     [](const TempContent& t) {
       // The header is intact, CRC included, and what follows is no chunk at all. The size must be
       // refused from the header alone, before anything is set aside for 3,600,000,000 pixels.
       t.write("art/x.png", pngHeader(60'000, 60'000) + "rest of a bomb");
       t.write("clips.json", imageOf("art/x.png"));
     },
     "a PNG of 60000 x 60000 pixels is beyond the limit"},
    {"pngOfTooManyPixels",
     [](const TempContent& t) {
       // 8192 x 8192 is 67,108,864 pixels, exactly what all the art together may hold, so this
       // shows that a single picture has a lower limit of its own.
       t.write("art/x.png", pngHeader(8192, 8192));
       t.write("clips.json", imageOf("art/x.png"));
     },
     "a PNG of 8192 x 8192 pixels is beyond the limit"},
    {"pngHeaderDamaged",
     [](const TempContent& t) {
       t.write("art/x.png", pngHeader(10, 10, true));
       t.write("clips.json", imageOf("art/x.png"));
     },
     "a PNG file with a damaged header"},
    {"pngChunkPastItsEnd",
     [](const TempContent& t) {
       // A chunk that claims more bytes than follow: the decoder would read on past the end.
       std::string png = TempContent::tinyPng();
       // The length field claims 65,536 bytes and 20 follow. The picture's header stays whole, so
       // the check of the chunks is the one that stops it.
       t.write("art/x.png",
               png.substr(0, 33) + std::string("\x00\x01\x00\x00zTXt", 8) + std::string(20, 'x'));
       t.write("clips.json", imageOf("art/x.png"));
     },
     "a PNG file with a chunk past its end"},
    {"pngWithoutItsEnd",
     [](const TempContent& t) {
       // The cut falls after the 33 bytes of signature and header, so the header passes and the
       // missing end is what gets reported.
       t.write("art/x.png", TempContent::tinyPng().substr(0, 58));
       t.write("clips.json", imageOf("art/x.png"));
     },
     "a PNG file cut short (no IEND chunk)"},
    {"pngOfAnUnknownFilter",
     [](const TempContent& t) {
       // PNG defines row filters 0 to 4. The stream itself unpacks without error, so the fault
       // appears only when the rows are read.
       t.write("art/x.png", rgbaPng(8, 8, rowsOf(8, 8, 9), false));
       t.write("clips.json", imageOf("art/x.png"));
     },
     "clips.root.graphics[0]: \"file\": \"art/x.png\": a PNG file whose pixels cannot be "
     "decoded"},
    {"pngOfTooFewRows",
     [](const TempContent& t) {
       // The header promises 8 rows of 33 bytes, 264 in all, and the stream unpacks to 5 rows, 165
       // bytes.
       t.write("art/x.png", rgbaPng(8, 8, rowsOf(8, 5), false));
       t.write("clips.json", imageOf("art/x.png"));
     },
     "\"art/x.png\": a PNG file whose pixels cannot be decoded"},
    {"pngOfACutStream",
     [](const TempContent& t) {
       // Cut before it is wrapped in its chunk, the stream is short while the chunk's length and
       // CRC are right, so the chunk checks pass and only unpacking meets the fault.
       t.write("art/x.png", rgbaPng(64, 64, rowsOf(64, 64, 0, true), true, 6));
       t.write("clips.json", imageOf("art/x.png"));
     },
     "\"art/x.png\": a PNG file whose pixels cannot be decoded"},
    {"artBeyondItsBudget",
     [](const TempContent& t) {
       // Each within the limit of one picture; together beyond what all the art may hold.
       std::string graphics;
       // 4096 x 4096 is 16,777,216 pixels. Four pictures come to exactly 67,108,864 and are
       // allowed; the fifth brings the sum to 83,886,080, so the message names graphics[4].
       for (int i = 0; i < 5; ++i) {
         std::string name = "art/big" + std::to_string(i) + ".png";
         // Behind the large header stands the pixel data of the 1 x 1 picture, which could not
         // fill it. The expected message therefore needs the pixels to be counted before any of
         // these pictures is decoded.
         t.write(name, pngHeader(4096, 4096) + TempContent::tinyPng().substr(33));
         graphics += std::string(i ? ", " : "") + R"({"type": "image", "file": ")" + name +
                     R"(", "x": 0, "y": 0, "w": 10, "h": 10})";
       }
       t.write("clips.json", rootWith(R"("graphics": [)" + graphics + "]"));
     },
     "clips.root.graphics[4]: \"file\": \"art/big4.png\": brings the art to 83886080 pixels in "
     "all, beyond the limit of 67108864"},
    {"pngCutShort",
     [](const TempContent& t) {
       // Twenty bytes end right after the width, so the height and the rest of the header are
       // gone.
       t.write("art/x.png", TempContent::tinyPng().substr(0, 20));
       t.write("clips.json", imageOf("art/x.png"));
     },
     "a PNG file cut short in its header"},
    {"opusOfNoBytes",
     [](const TempContent& t) {
       t.write("a.opus", "");
       t.write("clips.json", soundOf("a.opus", 1));
     },
     "clips.root.sound: \"file\": \"a.opus\": not an Ogg Opus file"},
    {"opusOfNoise",
     [](const TempContent& t) {
       // The noise comes from a fixed formula, so a failure repeats with the same bytes on each
       // run.
       std::string noise;
       for (int i = 0; i < 5000; ++i)
         noise += static_cast<char>(i * 7919 % 251);
       // The bytes open with the mark of an Ogg page, so a check of the first four alone would let
       // them in. The expected message leaves open which later check refuses them.
       t.write("a.opus", "OggS" + noise);
       t.write("clips.json", soundOf("a.opus", 1));
     },
     "\"a.opus\": not"},
    {"opusCutShort",
     [](const TempContent& t) {
       // At 24 frames a second, 96 frames take 4 seconds, which the whole recording would fill.
       // Half the file cannot, so the clip's claim is what gets refused.
       writeRisingTone(t.dir() / "a.opus", 4.0, 32'000, 1);
       fs::resize_file(t.dir() / "a.opus", fs::file_size(t.dir() / "a.opus") / 2);
       t.write("clips.json", R"({"clips": {"root": {"frames": 96,
                                "sound": {"file": "a.opus", "frames": 96}}}})");
     },
     "clips.root.sound: \"frames\": \"a.opus\" lasts"},
    {"opusSparseGiant",
     [](const TempContent& t) {
       t.write("a.opus", "OggS");
       // Sets the size to 2,147,483,648 bytes, 16 times the limit, without writing them. The wide
       // type is needed because 2 << 30 does not fit a 32-bit int.
       fs::resize_file(t.dir() / "a.opus", std::uintmax_t{2} << 30);
       t.write("clips.json", soundOf("a.opus", 1));
     },
     "bytes is beyond the limit of 134217728 for a recording"},
};

INSTANTIATE_TEST_SUITE_P(Loader, HostileContent, ::testing::ValuesIn(kHostile),
                         [](const auto& param) { return std::string(param.param.name); });

// What the limits must let through: the course's own shapes, with room to spare.
TEST(Loader, LimitsLeaveRoomForTheCourse) {
  TempContent t;
  t.write("course.json", kManifest);
  // A table of many members in one array, which must cost no more than their number.
  t.write("lessons.json", R"({"lessons": )" + arrayOf("{}", 400'000) + "}");
  writeRisingTone(t.dir() / "a.opus", 4.0, 32'000, 1);
  // 13 clips each placing the next twice make 8,192 instances at once; beside them a narrated
  // clip as long as the longest of the course, its twin names on frames apart.
  std::string clips = chainOfClips(13, 2);
  // Goes in before the two closing braces, which makes it one more member of the clips object. Its
  // twin children meet at frames 10 and 11 without sharing one, unlike the refused pair that
  // overlaps on frame 5.
  clips.insert(clips.size() - 2,
               R"(, "narration": {"frames": 17913, "labels": [[1, "a"], [17913, "z"]],
                   "stopFrames": [17913, 1], "sound": {"file": "a.opus", "frames": 96},
                   "children": [{"name": "same", "clip": "c12", "frames": [1, 10]},
                                {"name": "same", "clip": "c12", "frames": [11, 17913]}]})");
  t.write("clips.json", clips);
  // Stops the test with the message itself; the load below would otherwise throw before anything
  // is compared.
  ASSERT_EQ(t.loadError(), "");
  auto course = content::loadCourse(t.dir());
  const timeline::ClipDef* narration = course->clip("narration");
  EXPECT_EQ(narration->frameLabels.size(), 2u) << "labels are kept only where they are";
  // Frame 17912 is one short of where "z" begins, so the label from frame 1 still holds there.
  EXPECT_EQ(narration->labelAtOrBefore(17912), "a");
  // The file lists the stop frames as 17913, 1, and they have to come out in ascending order.
  EXPECT_EQ(narration->stopFrames, (std::vector<int>{1, 17913}));
  EXPECT_TRUE(narration->stopsOn(17913));
  EXPECT_FALSE(narration->stopsOn(17912));
}

// Art that decodes whole loads, whichever filter its rows use and interlaced or not.
TEST(Loader, ArtThatDecodesWholeLoads) {
  TempContent t;
  t.write("course.json", kManifest);
  t.write("lessons.json", R"({"lessons": []})");
  std::string graphics;
  // Five filters, each plain and interlaced, make ten pictures, all shown by root so that one load
  // decodes them all. At 33 x 17 neither side is a multiple of 8, so the interlaced passes end in
  // partial steps and their rounding is tried too.
  for (int filter = 0; filter <= 4; ++filter) {
    for (bool interlaced : {false, true}) {
      std::string name = "art/f" + std::to_string(filter) + (interlaced ? "i" : "") + ".png";
      t.write(name,
              rgbaPng(33, 17, rowsOf(33, 17, static_cast<char>(filter), interlaced), interlaced));
      graphics += std::string(graphics.empty() ? "" : ", ") + R"({"type": "image", "file": ")" +
                  name + R"(", "x": 0, "y": 0, "w": 10, "h": 10})";
    }
  }
  t.write("clips.json", rootWith(R"("graphics": [)" + graphics + "]"));
  EXPECT_EQ(t.loadError(), "");
}

}  // namespace
