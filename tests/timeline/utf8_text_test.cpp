// Fields store well-formed UTF-8 only, whole characters within their limit, whatever is typed.
#include <gtest/gtest.h>

#include "clip_fixture.h"
#include "timeline/stage.h"
#include "timeline/utf8_text.h"

namespace {

// Checks the text cleaning first as a plain function over a table of strings, then through setText
// on two clips, one with a limit of its own and one without. Each case's name becomes part of its
// test's name, so it must be unique and made of letters and digits.
struct Case {
  const char* name;
  std::string in;
  std::size_t maxChars;
  std::string out;
};

const std::string kFffd = "\xEF\xBF\xBD";

class ValidUtf8 : public ::testing::TestWithParam<Case> {};

TEST_P(ValidUtf8, ReplacesIllFormedSequencesAndCountsCharacters) {
  EXPECT_EQ(timeline::validUtf8(GetParam().in, GetParam().maxChars), GetParam().out);
}

// Bytes that could still begin a character are replaced together: E2 82 before "x" gives one mark.
// 80 can never follow E0, so in E0 80 AF each byte gets a mark of its own, three in all.
INSTANTIATE_TEST_SUITE_P(
    Text, ValidUtf8,
    ::testing::Values(
        Case{"plain", "caf\xC3\xA9 \xF0\x9F\x98\x80", 10, "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        Case{"cutShortAtTheEnd", "abc\xF0\x9F\x98", 10, "abc" + kFffd},
        Case{"strayContinuations", "\x80\x80x", 10, kFffd + kFffd + "x"},
        Case{"overlongSlash", "\xC0\xAF", 10, kFffd + kFffd},
        Case{"overlongThreeBytes", "\xE0\x80\xAF", 10, kFffd + kFffd + kFffd},
        Case{"surrogate", "\xED\xA0\x80", 10, kFffd + kFffd + kFffd},
        Case{"beyondTheLastCodePoint", "\xF4\x90\x80\x80", 10, kFffd + kFffd + kFffd + kFffd},
        Case{"interruptedSequence", "\xE2\x82x", 10, kFffd + "x"},
        Case{"limitInCharactersNotBytes", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
        Case{"replacementsCountAsCharacters", std::string(10, '\x80'), 3, kFffd + kFffd + kFffd},
        Case{"nulKept", std::string("a\0b", 3), 10, std::string("a\0b", 3)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TextField, StoresValidTextWithinItsLimitAndTheCeiling) {
  ClipFixture f;
  auto& root = f.def("root", 1);
  auto& limited = f.def("limited", 1);
  limited.textField = timeline::TextFieldDef{};
  limited.textField->editable = true;
  limited.textField->maxChars = 4;
  auto& open = f.def("open", 1);
  open.textField = timeline::TextFieldDef{};
  ClipFixture::place(root, "limited", limited, 1, 1);
  ClipFixture::place(root, "open", open, 1, 1);
  timeline::Stage stage(root);
  stage.start();
  // a, b, the four-byte emoji and the mark that replaces FF make four characters, so "zz" is
  // dropped.
  stage.at("limited").setText("ab\xF0\x9F\x98\x80\xFFzz");
  EXPECT_EQ(stage.at("limited").text(), "ab\xF0\x9F\x98\x80" + kFffd);
  // Each stray byte would grow into a three-byte mark, so the stored size must be three times the
  // ceiling, not thirty million bytes.
  stage.at("open").setText(std::string(10'000'000, '\x80'));
  EXPECT_EQ(stage.at("open").text().size(), 3u * timeline::TextFieldDef::kMostChars)
      << "a field with no limit of its own still holds at most the ceiling";
}

}  // namespace
