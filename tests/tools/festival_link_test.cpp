// The messages between the builder and its festival worker, over a real socket pair.
#include "course_builder/festival_link.h"

#include "course_builder/build_error.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using builder::BuildError;
using builder::FestivalLink;

class FestivalLinkTest : public ::testing::Test {
 protected:
  // Both ends come from one connected pair, so what one link writes the other reads on the same
  // thread. That works because these messages are small enough to wait in the socket's buffer.
  void SetUp() override { ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends_), 0); }
  void TearDown() override {
    for (int& end : ends_) {
      if (end >= 0) ::close(end);
    }
  }
  // Marks the end as -1 so that TearDown skips it. Closing the number twice could close an
  // unrelated descriptor that had since been given the same number.
  void closeEnd(int i) {
    ::close(ends_[i]);
    ends_[i] = -1;
  }
  int ends_[2] = {-1, -1};
};

TEST_F(FestivalLinkTest, CarriesARequestAndItsSpeechOrFailure) {
  FestivalLink builderSide(ends_[0]), workerSide(ends_[1]);
  builderSide.writeRequest("Good morning, Mr Brown. \"Ah\", please.", 1.1);
  std::string text;
  double stretch = 0;
  ASSERT_TRUE(workerSide.readRequest(text, stretch));
  EXPECT_EQ(text, "Good morning, Mr Brown. \"Ah\", please.");
  EXPECT_DOUBLE_EQ(stretch, 1.1);

  // The samples include both limits of a 16-bit integer, so clipping or a lost sign would show.
  workerSide.writeSpeech({32000, {0, -32768, 32767, 5}});
  builder::RawSpeech speech = builderSide.readReply();
  EXPECT_EQ(speech.sampleRate, 32000);
  EXPECT_EQ(speech.samples, (std::vector<int16_t>{0, -32768, 32767, 5}));

  workerSide.writeFailure("festival: festival_text_to_wave failed for \"x\"");
  try {
    builderSide.readReply();
    ADD_FAILURE() << "a failure read as speech";
  } catch (const BuildError& e) {
    EXPECT_STREQ(e.what(), "festival: festival_text_to_wave failed for \"x\"");
  }
}

TEST_F(FestivalLinkTest, AClosedLinkEndsTheRequestsOrFailsMidMessage) {
  FestivalLink workerSide(ends_[1]);
  const uint32_t halfALength = 7;
  // Sends two of the value's four bytes. The close that follows leaves the reader partway through
  // a message, which must throw instead of returning false.
  ASSERT_EQ(::send(ends_[0], &halfALength, 2, 0), 2);
  closeEnd(0);
  std::string text;
  double stretch = 0;
  EXPECT_THROW(workerSide.readRequest(text, stretch), BuildError);

  closeEnd(1);
  // The new pair goes into ends_ again, so TearDown closes whatever is left of it.
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends_), 0);
  FestivalLink builderSide(ends_[0]), worker(ends_[1]);
  closeEnd(0);
  EXPECT_FALSE(worker.readRequest(text, stretch));  // between messages: the builder is done
  EXPECT_THROW(worker.writeSpeech({32000, {1, 2}}), BuildError);  // and no SIGPIPE
}

}  // namespace
