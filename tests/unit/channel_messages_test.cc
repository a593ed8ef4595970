// The channel messages for the SoundFont engine: their order at one time
// across tracks, and the bank and program that a program change selects.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "hex_fixture.h"

#include "orchestra/soundfont.h"
#include "score/channel_statements.h"
#include "score/statement_layout.h"
#include "score/score_writer.h"

namespace scorgen {
namespace {

struct OrderCase {
  const char* name;
  std::vector<std::vector<double>> tracks;  // the start of each message, track by track
  std::vector<std::vector<uint32_t>> places;
};

class MessageOrdering : public ::testing::TestWithParam<OrderCase> {};

TEST_P(MessageOrdering, PlacesEachMessageAfterThoseBeforeItInFileOrder) {
  const OrderCase& c = GetParam();
  MessageOrder order;
  std::vector<std::vector<uint32_t>> places;
  double latest = 0.0;
  for (const auto& starts : c.tracks) {
    order.beginTrack();
    places.emplace_back();
    for (double start : starts) places.back().push_back(order.takePlace(start));
    const double end = starts.empty() ? 0.0 : starts.back();
    order.endTrack(end);
    latest = std::max(latest, end);
  }
  EXPECT_EQ(places, c.places);
  EXPECT_EQ(order.end(), latest) << "the end of the latest track";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageOrdering,
    ::testing::Values(
        OrderCase{"OneTrack", {{0, 0, 0, 1, 1, 2}}, {{0, 1, 2, 0, 1, 0}}},
        // A later track's messages at a time follow every earlier track's there.
        OrderCase{"TracksFollowEachOther", {{0, 0, 1}, {0, 1, 1, 2}, {1}}, {{0, 1, 0}, {2, 1, 2, 0}, {3}}},
        // Times that only one track has, before, between and after the
        // other's, start from 0.
        OrderCase{"TimesOfOneTrackAlone", {{1, 3}, {0, 1, 2, 3, 4}, {0, 2, 4}}, {{0, 0}, {0, 1, 0, 1, 0}, {1, 1, 1}}},
        // Starts equal as printed (five decimals) share one count.
        OrderCase{"EqualAsPrinted", {{0.5}, {0.500001, 0.499999}}, {{0}, {1, 2}}},
        OrderCase{"EmptyTrackBetween", {{2, 2}, {}, {2}}, {{0, 1}, {}, {2}}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// A font with a piano, program 5 in banks 0 and 8, a standard drum kit and
// a kit on program 25.
SoundFont testFont(std::vector<uint16_t> presets = {0, 5, 8 * 128 + 5, 128 * 128, 128 * 128 + 25}) {
  return SoundFont{"test.sf2", "test.sf2", std::move(presets)};
}

TEST(ChooseProgram, ResolvesAsFluidSynthDoes) {
  struct Case {
    int channel, bank, program;
    int chosenBank, chosenProgram;
  };
  const Case cases[] = {
      {0, 0, 5, 0, 5},      // present
      {0, 8, 5, 8, 5},      // present in its bank
      {3, 9, 5, 0, 5},      // bank missing: bank 0, same program
      {0, 0, 7, 0, 0},      // program missing everywhere: the piano
      {0, 8, 7, 0, 0},
      {9, 0, 25, 128, 25},  // the drum channel plays bank 128 whatever the bank select
      {9, 8, 30, 128, 0},   // a kit that is missing: the standard kit
      {9, 0, 0, 128, 0},
      {8, 128, 25, 128, 25},  // a melodic channel may select the drum bank
  };
  const SoundFont font = testFont();
  for (const Case& c : cases) {
    const ProgramChoice choice = chooseProgram(font, c.channel, c.bank, c.program);
    EXPECT_EQ(choice.bank, c.chosenBank) << c.channel << " " << c.bank << " " << c.program;
    EXPECT_EQ(choice.program, c.chosenProgram) << c.channel << " " << c.bank << " " << c.program;
  }
  // A font without the fallbacks keeps what was asked for.
  const SoundFont sparse = testFont({3});
  EXPECT_EQ(chooseProgram(sparse, 0, 2, 9).bank, 2);
  EXPECT_EQ(chooseProgram(sparse, 0, 2, 9).program, 9);
  EXPECT_EQ(chooseProgram(sparse, 9, 0, 9).bank, 128);
  EXPECT_EQ(chooseProgram(sparse, 9, 0, 9).program, 9);
}

// The statements after the legend, one per line.
std::vector<std::string> statements(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    if (line.rfind("i", 0) == 0) lines.push_back(line);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// A score in a temporary stream, a time base of 96 ticks per beat and a
// plan with the test font.
class ChannelStatementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    score->attach(file);
    plan.fonts.push_back(testFont());
    plan.messageInstrument = 3;
    time.division = 96;
  }
  void TearDown() override {
    if (file != nullptr) std::fclose(file);
  }
  std::string written() {
    score->flush();
    return testing::streamContents(file);
  }

  std::FILE* file = nullptr;
  std::unique_ptr<ScoreWriter> score = std::make_unique<ScoreWriter>();
  SoundFontPlan plan;
  MessageOrder order;
  TimeBase time;
  TrackSettings track;
};

// Every kind of message as a statement; the program change leaves the bank
// to the engine, which keeps it per channel at performance time.
TEST_F(ChannelStatementsTest, EveryMessageKindAsAStatement) {
  ChannelStatements messages(*score, MessageTarget::soundFont, plan, order, time, track, 1);
  ASSERT_TRUE(messages.active());
  messages.control(0, 0, 0, 8);
  messages.program(0, 0, 5);
  messages.program(96, 9, 200);  // data bytes are 7 bits: program 72
  messages.bend(192, 2, 0x7F, 0x40);
  messages.channelPressure(192, 3, 100);
  messages.keyPressure(192, 4, 60, 0xFF);
  messages.finish(192);
  const std::vector<std::string> expected = {
      "i03    0.00000 0.000000001 176  1   0   8",
      "i03    0.00000 0.000000002 192  1   5   0 1",
      "i03    1.00000 0.000000001 192 10  72   0 1",
      "i03    2.00000 0.000000001 224  3 127  64",
      "i03    2.00000 0.000000002 208  4 100   0",
      "i03    2.00000 0.000000003 160  5  60 127",
  };
  EXPECT_EQ(statements(written()), expected);
}

// The channel state takes the messages that the instruments follow, in the
// same order of one time; program changes and system messages are the
// engine's alone.
TEST_F(ChannelStatementsTest, TheChannelStateTakesControllersBendsAndPressure) {
  ChannelStatements messages(*score, MessageTarget::channelState, plan, order, time, track, 1);
  ASSERT_TRUE(messages.active());
  messages.control(0, 0, 101, 0);
  messages.control(0, 0, 100, 0);
  messages.control(0, 0, 6, 12);
  messages.program(0, 0, 5);
  const unsigned char gmOn[] = {0x7E, 0x7F, 0x09, 0x01, 0xF7};
  messages.systemExclusive(0, gmOn, sizeof gmOn);
  messages.bend(96, 15, 0, 0x7F);
  messages.channelPressure(96, 3, 100);
  messages.keyPressure(192, 4, 60, 90);
  messages.finish(192);
  const std::vector<std::string> expected = {
      "i \"channelstate\"    0.00000 0.000000001 176  1 101   0",
      "i \"channelstate\"    0.00000 0.000000002 176  1 100   0",
      "i \"channelstate\"    0.00000 0.000000003 176  1   6  12",
      "i \"channelstate\"    1.00000 0.000000001 224 16   0 127",
      "i \"channelstate\"    1.00000 0.000000002 208  4 100   0",
      "i \"channelstate\"    2.00000 0.000000001 160  5  60  90",
  };
  EXPECT_EQ(statements(written()), expected);
}

TEST_F(ChannelStatementsTest, WriteNothingWithoutATargetOrForATrackLeftOut) {
  ChannelStatements withoutTarget(*score, MessageTarget::none, plan, order, time, track, 1);
  withoutTarget.program(0, 0, 1);
  withoutTarget.control(0, 0, 7, 100);
  track.selected = 0;
  ChannelStatements leftOut(*score, MessageTarget::soundFont, plan, order, time, track, 2);
  leftOut.control(0, 0, 7, 100);
  ChannelStatements stateLeftOut(*score, MessageTarget::channelState, plan, order, time, track, 2);
  stateLeftOut.bend(0, 0, 0, 64);
  EXPECT_FALSE(withoutTarget.active());
  EXPECT_FALSE(leftOut.active());
  EXPECT_FALSE(stateLeftOut.active());
  EXPECT_EQ(written(), "");
}

// The system-exclusive messages that FluidSynth acts on, from the
// manufacturer ID on, and a few it passes by.
TEST(SystemMessage, RecognizesWhatFluidSynthActsOn) {
  namespace message = channelMessage;
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    int kind, channel, value;
  };
  const Case cases[] = {
      {"GM System On", {0x7E, 0x7F, 0x09, 0x01, 0xF7}, message::gmSystemOn, 0, 0},
      {"GM2 System On", {0x7E, 0x00, 0x09, 0x03, 0xF7}, message::gmSystemOn, 0, 0},
      {"GM System Off", {0x7E, 0x7F, 0x09, 0x02, 0xF7}, 0, 0, 0},
      {"GM for device 16", {0x7E, 0x10, 0x09, 0x01, 0xF7}, 0, 0, 0},
      {"GS reset", {0x41, 0x7F, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}, message::gsReset, 0, 0},
      {"GS mode set to GM", {0x41, 0x00, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x7F, 0x42, 0xF7}, message::gmSystemOn, 0, 0},
      {"GS reset, wrong checksum", {0x41, 0x7F, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x40, 0xF7}, 0, 0, 0},
      {"GS reset, two data bytes", {0x41, 0x7F, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x00, 0x41, 0xF7}, 0, 0, 0},
      {"rhythm part 1 (channel 1)", {0x41, 0x7F, 0x42, 0x12, 0x40, 0x11, 0x15, 0x02, 0x18, 0xF7},
       message::rhythmPart, 0, 2},
      {"rhythm part 10 melodic (channel 10)", {0x41, 0x7F, 0x42, 0x12, 0x40, 0x10, 0x15, 0x00, 0x1B, 0xF7},
       message::rhythmPart, 9, 0},
      {"rhythm part 11 (channel 11)", {0x41, 0x7F, 0x42, 0x12, 0x40, 0x1A, 0x15, 0x01, 0x10, 0xF7},
       message::rhythmPart, 10, 1},
      {"rhythm part value 3", {0x41, 0x7F, 0x42, 0x12, 0x40, 0x11, 0x15, 0x03, 0x17, 0xF7}, 0, 0, 0},
      {"XG System On", {0x43, 0x00, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}, message::xgSystemOn, 0, 0},
      {"XG reset to factory", {0x43, 0x7F, 0x4C, 0x00, 0x00, 0x7F, 0x00, 0xF7}, message::xgSystemOn, 0, 0},
      {"XG for device 16", {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}, 0, 0, 0},
      {"cut short", {0x41, 0x7F, 0x42, 0x12, 0x40}, 0, 0, 0},
      {"nothing", {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const SystemMessage m = systemMessage(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(m.kind, c.kind) << c.what;
    EXPECT_EQ(m.channel, c.channel) << c.what;
    EXPECT_EQ(m.value, c.value) << c.what;
  }
}

}  // namespace
}  // namespace scorgen
