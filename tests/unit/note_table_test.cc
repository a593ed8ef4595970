// Pairing of note-ons and note-offs into notes, and the sustain pedals that
// hold released notes, driven as a track's conversion drives them: each
// case is a short performance of one track chunk (with the pedal events of
// the other chunks of the file) and the notes it gives, in the order they end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "score/note_table.h"

namespace scorgen {
namespace {

enum class Act { on, off, control, endTrack };

struct Step {
  Act act;
  double tick;
  int16_t channel;
  int key;    // or the controller
  int value;  // velocity or controller value
};

// The notes, as "channel/key start+duration vVelocity", and what each
// note-off did ("e" ended, "h" held, "r" re-strike, "-" nothing).
struct Outcome {
  std::string notes;
  std::string releases;
};

// A pedal event of another chunk than the performed one (chunk 1), and the
// end of the file.
struct Other {
  double tick;
  int16_t chunk;
  int channel, controller, value;
};

constexpr int16_t performedChunk = 1;

Outcome perform(const std::vector<Step>& steps, bool sustain, const std::vector<Other>& others, double fileEnd) {
  PedalTimeline timeline;
  for (int16_t chunk = 0; chunk < 3; ++chunk) {
    for (const Other& o : others) {
      if (o.chunk == chunk) timeline.control(chunk, o.channel, o.controller, o.value, o.tick);
    }
  }
  timeline.chunkEnded(fileEnd);
  timeline.finish();
  NoteTable table;
  ChannelPedals pedals(timeline, performedChunk);
  Outcome outcome;
  auto ended = [&](const FinishedNote& note) {
    if (!outcome.notes.empty()) outcome.notes += ", ";
    outcome.notes += std::to_string(note.channel) + "/" + std::to_string(note.key) + " " +
                     std::to_string(static_cast<int>(note.startTicks)) + "+" +
                     std::to_string(static_cast<int>(note.durationTicks)) + " v" + std::to_string(note.velocity);
  };
  const auto release = [&](int16_t channel, double tick) { table.endHeld(channel, tick, ended); };
  for (const Step& step : steps) {
    if (sustain) pedals.catchUp(step.tick, release);
    switch (step.act) {
      case Act::on: table.strike(step.channel, step.key, step.value, step.tick, ended); break;
      case Act::off: {
        const bool pedalDown = sustain && pedals.down(step.channel);
        const Release release = table.release(step.channel, step.key, step.tick, pedalDown, ended);
        outcome.releases += "ehr-"[static_cast<int>(release)];
        break;
      }
      case Act::control:
        if (sustain && pedals.control(step.channel, step.key, step.value)) table.endHeld(step.channel, step.tick, ended);
        break;
      case Act::endTrack:
        if (sustain) pedals.playOut([&] { return table.anyHeld(); }, release);
        for (int16_t channel = 0; channel < 16; ++channel) {
          table.endHeld(channel, std::max(step.tick, timeline.endTicks()), ended);
        }
        table.endSounding(step.tick, ended);
        break;
    }
  }
  return outcome;
}

struct PairingCase {
  const char* name;
  bool sustain;
  std::vector<Step> steps;
  Outcome expected;
  std::vector<Other> others = {};
  double fileEnd = 0.0;
};

class NotePairing : public ::testing::TestWithParam<PairingCase> {};

TEST_P(NotePairing, GivesTheNotesOfThePerformance) {
  const PairingCase& c = GetParam();
  const Outcome outcome = perform(c.steps, c.sustain, c.others, c.fileEnd);
  EXPECT_EQ(outcome.notes, c.expected.notes);
  EXPECT_EQ(outcome.releases, c.expected.releases);
}

const Act on = Act::on, off = Act::off, cc = Act::control, end = Act::endTrack;

INSTANTIATE_TEST_SUITE_P(
    Cases, NotePairing,
    ::testing::Values(
        PairingCase{"OneNote", false, {{on, 0, 0, 60, 100}, {off, 96, 0, 60, 0}}, {"0/60 0+96 v100", "e"}},
        // Channels and keys are apart: the same key on two channels, two keys on one.
        PairingCase{"ChannelsAndKeysApart",
                    false,
                    {{on, 0, 0, 60, 90}, {on, 0, 1, 60, 80}, {on, 10, 0, 64, 70}, {off, 20, 1, 60, 0},
                     {off, 30, 0, 60, 0}, {off, 40, 0, 64, 0}},
                    {"1/60 0+20 v80, 0/60 0+30 v90, 0/64 10+30 v70", "eee"}},
        // A sequencer's repeated note: the new note-on comes before the old
        // note's note-off at one tick; that note-off is the old note's.
        PairingCase{"RestrikeBeforeNoteOffAtOneTick",
                    false,
                    {{on, 0, 0, 60, 100}, {on, 96, 0, 60, 50}, {off, 96, 0, 60, 0}, {off, 192, 0, 60, 0}},
                    {"0/60 0+96 v100, 0/60 96+96 v50", "re"}},
        // A re-strike whose note-off comes later ends the new note there.
        PairingCase{"RestrikeThenLaterNoteOff",
                    false,
                    {{on, 0, 0, 60, 100}, {on, 50, 0, 60, 60}, {off, 80, 0, 60, 0}, {off, 90, 0, 60, 0}},
                    {"0/60 0+50 v100, 0/60 50+30 v60", "e-"}},
        // Note-off then note-on at one tick: two notes, the second a whole one.
        PairingCase{"NoteOffThenNoteOnAtOneTick",
                    false,
                    {{on, 0, 0, 60, 100}, {off, 96, 0, 60, 0}, {on, 96, 0, 60, 40}, {off, 192, 0, 60, 0}},
                    {"0/60 0+96 v100, 0/60 96+96 v40", "ee"}},
        // A note-on and its note-off at one tick: a note of duration 0.
        PairingCase{"NoteOnAndOffAtOneTick", false, {{on, 5, 0, 60, 100}, {off, 5, 0, 60, 0}}, {"0/60 5+0 v100", "e"}},
        // Note-offs without a note, and a second note-off, change nothing.
        PairingCase{"LostNoteOffs",
                    false,
                    {{off, 0, 0, 60, 0}, {on, 10, 0, 60, 100}, {off, 20, 0, 60, 0}, {off, 30, 0, 60, 0}},
                    {"0/60 10+10 v100", "-e-"}},
        // Notes without a note-off end with the track, channel by channel.
        PairingCase{"LostNoteOnsEndWithTheTrack",
                    false,
                    {{on, 0, 2, 62, 10}, {on, 0, 1, 61, 20}, {on, 4, 1, 60, 30}, {end, 100, 0, 0, 0}},
                    {"1/60 4+96 v30, 1/61 0+100 v20, 2/62 0+100 v10", ""}},
        // Without the keyword the pedal is only a controller.
        PairingCase{"PedalIgnoredWithoutSustain",
                    false,
                    {{cc, 0, 0, 64, 127}, {on, 0, 0, 60, 100}, {off, 10, 0, 60, 0}, {cc, 50, 0, 64, 0}},
                    {"0/60 0+10 v100", "e"}},
        PairingCase{"PedalHoldsUntilItGoesUp",
                    true,
                    {{cc, 0, 0, 64, 127}, {on, 0, 0, 60, 100}, {on, 0, 0, 64, 90}, {off, 10, 0, 64, 0},
                     {off, 20, 0, 60, 0}, {cc, 30, 0, 64, 100}, {cc, 50, 0, 64, 63}},
                    {"0/60 0+50 v100, 0/64 0+50 v90", "hh"}},
        // The pedal of one channel holds nothing on another.
        PairingCase{"PedalIsPerChannel",
                    true,
                    {{cc, 0, 1, 64, 127}, {on, 0, 0, 60, 100}, {off, 10, 0, 60, 0}, {cc, 50, 1, 64, 0}},
                    {"0/60 0+10 v100", "e"}},
        // A held key struck again ends the held note and starts a new one,
        // whose note-off at the same tick is its own.
        PairingCase{"HeldNoteStruckAgain",
                    true,
                    {{cc, 0, 0, 64, 127}, {on, 0, 0, 60, 100}, {off, 10, 0, 60, 0}, {on, 40, 0, 60, 80},
                     {off, 40, 0, 60, 0}, {cc, 70, 0, 64, 0}},
                    {"0/60 0+40 v100, 0/60 40+30 v80", "hh"}},
        // All sound off, all notes off and reset all controllers end the
        // held notes; reset also lifts the pedal.
        PairingCase{"AllNotesOffEndsHeldNotes",
                    true,
                    {{cc, 0, 0, 64, 127}, {on, 0, 0, 60, 100}, {off, 10, 0, 60, 0}, {cc, 20, 0, 123, 0},
                     {on, 30, 0, 62, 100}, {off, 40, 0, 62, 0}, {cc, 45, 0, 120, 0}},
                    {"0/60 0+20 v100, 0/62 30+15 v100", "hh"}},
        PairingCase{"ResetAllControllersLiftsThePedal",
                    true,
                    {{cc, 0, 0, 64, 127}, {on, 0, 0, 60, 100}, {off, 10, 0, 60, 0}, {cc, 20, 0, 121, 0},
                     {on, 30, 0, 62, 100}, {off, 40, 0, 62, 0}},
                    {"0/60 0+20 v100, 0/62 30+10 v100", "he"}},
        // Held notes end with the track.
        PairingCase{"HeldNotesEndWithTheTrack",
                    true,
                    {{cc, 0, 3, 64, 64}, {on, 0, 3, 60, 100}, {off, 10, 3, 60, 0}, {end, 99, 0, 0, 0}},
                    {"3/60 0+99 v100", "h"}},
        // The pedal of a channel holds its notes whatever chunk it is in;
        // its own events, which the timeline holds too, count once.
        PairingCase{"PedalOfAnotherChunkHolds",
                    true,
                    {{on, 0, 0, 60, 100}, {off, 10, 0, 60, 0}, {on, 20, 0, 62, 90}, {off, 30, 0, 62, 0},
                     {cc, 60, 0, 64, 127}, {on, 60, 0, 64, 80}, {off, 65, 0, 64, 0}, {cc, 70, 0, 64, 0}},
                    {"0/60 0+50 v100, 0/62 20+30 v90, 0/64 60+10 v80", "hhh"},
                    {{0, 2, 0, 64, 127}, {50, 2, 0, 64, 0}, {60, 1, 0, 64, 127}, {70, 1, 0, 64, 0}}},
        PairingCase{"PedalOfAnotherChannelHoldsNothing",
                    true,
                    {{on, 0, 0, 60, 100}, {off, 10, 0, 60, 0}},
                    {"0/60 0+10 v100", "e"},
                    {{0, 2, 1, 64, 127}, {50, 2, 1, 64, 0}}},
        // At one tick the chunks come in file order: a pedal put down by an
        // earlier chunk holds the note released there, one of a later
        // chunk comes after the note-off; a pedal going up there ends the
        // note there either way.
        PairingCase{"AtOneTickAnEarlierChunksPedalComesFirst",
                    true,
                    {{on, 0, 0, 60, 100}, {off, 10, 0, 60, 0}, {end, 40, 0, 0, 0}},
                    {"0/60 0+30 v100", "h"},
                    {{10, 0, 0, 64, 127}, {30, 0, 0, 64, 0}}},
        PairingCase{"AtOneTickALaterChunksPedalComesAfter",
                    true,
                    {{on, 0, 0, 60, 100}, {off, 10, 0, 60, 0}},
                    {"0/60 0+10 v100", "e"},
                    {{10, 2, 0, 64, 127}, {30, 2, 0, 64, 0}}},
        PairingCase{"AtOneTickAPedalGoingUpEndsTheNoteThere",
                    true,
                    {{on, 0, 0, 60, 100}, {on, 0, 0, 62, 100}, {off, 10, 0, 60, 0}, {off, 20, 0, 62, 0},
                     {end, 20, 0, 0, 0}},
                    {"0/60 0+10 v100, 0/62 0+20 v100", "eh"},
                    {{0, 0, 0, 64, 127}, {10, 0, 0, 64, 0}, {10, 2, 0, 64, 127}, {20, 2, 0, 64, 0}}},
        // All notes off, all sound off and reset all controllers of another
        // chunk end the held notes of their channel; reset lifts the pedal.
        PairingCase{"ControllersOfAnotherChunkEndHeldNotes",
                    true,
                    {{on, 0, 0, 60, 100}, {off, 10, 0, 60, 0}, {on, 30, 0, 62, 100}, {off, 35, 0, 62, 0},
                     {on, 40, 0, 63, 100}, {off, 42, 0, 63, 0}, {on, 50, 0, 64, 100}, {off, 60, 0, 64, 0}},
                    {"0/60 0+20 v100, 0/62 30+10 v100, 0/63 40+5 v100, 0/64 50+10 v100", "hhhe"},
                    {{0, 2, 0, 64, 127}, {20, 2, 0, 123, 0}, {40, 2, 0, 120, 0}, {45, 2, 0, 121, 0}}},
        // A note held at the end of its chunk sounds on until its channel's
        // pedal goes up in another chunk, else to the end of the file; a
        // note that no note-off ended ends with its chunk.
        PairingCase{"HeldPastTheChunkUntilThePedalGoesUp",
                    true,
                    {{on, 0, 0, 60, 100}, {off, 10, 0, 60, 0}, {on, 20, 0, 62, 90}, {end, 100, 0, 0, 0}},
                    {"0/60 0+200 v100, 0/62 20+80 v90", "h"},
                    {{0, 2, 0, 64, 127}, {200, 2, 0, 64, 0}},
                    300},
        PairingCase{"HeldPastTheChunkToTheEndOfTheFile",
                    true,
                    {{on, 0, 4, 60, 100}, {off, 10, 4, 60, 0}, {end, 100, 0, 0, 0}},
                    {"4/60 0+300 v100", "h"},
                    {{0, 0, 4, 64, 127}, {200, 2, 5, 64, 0}},
                    300}),
    [](const ::testing::TestParamInfo<PairingCase>& info) { return std::string(info.param.name); });

// The timeline keeps the controllers that the pedal answers to, in the
// order a synthesizer meets them: by tick, and at one tick chunk by chunk,
// each chunk's in its own order.
TEST(PedalTimeline, KeepsThePedalEventsInTheOrderOfTheFile) {
  PedalTimeline timeline;
  timeline.control(0, 0, 64, 127, 10);
  timeline.control(0, 0, 7, 100, 15);  // volume: not kept
  timeline.control(0, 0, 64, 0, 20);
  timeline.chunkEnded(25);
  timeline.control(1, 3, 123, 0, 5);
  timeline.control(1, 3, 121, 0, 10);
  timeline.control(1, 3, 122, 0, 10);  // local control: not kept
  timeline.control(1, 3, 120, 0, 10);
  timeline.chunkEnded(40);
  timeline.control(2, 9, 64, 200, 10);
  timeline.chunkEnded(30);
  timeline.finish();
  std::string order;
  for (const PedalEvent& event : timeline.events()) {
    order += std::to_string(static_cast<int>(event.ticks)) + "/" + std::to_string(event.chunk) + "/" +
             std::to_string(event.controller) + "=" + std::to_string(event.value) + " ";
  }
  EXPECT_EQ(order, "5/1/123=0 10/0/64=127 10/1/121=0 10/1/120=0 10/2/64=200 20/0/64=0 ");
  EXPECT_EQ(timeline.endTicks(), 40) << "the end of the chunk that ends last";
}

TEST(SustainPedals, SaysWhenHeldNotesEnd) {
  struct Case {
    int controller, value;
    bool ends, downAfter;
  };
  // From a pedal that is down.
  const Case cases[] = {
      {64, 64, false, true},  {64, 127, false, true}, {64, 63, true, false}, {64, 0, true, false},
      {120, 0, true, true},   {123, 0, true, true},   {121, 0, true, false}, {7, 0, false, true},
  };
  for (const Case& c : cases) {
    SustainPedals pedals;
    pedals.down[5] = true;
    EXPECT_EQ(pedals.control(5, c.controller, c.value), c.ends) << "CC" << c.controller << " " << c.value;
    EXPECT_EQ(pedals.down[5], c.downAfter) << "CC" << c.controller << " " << c.value;
  }
  SustainPedals up;
  EXPECT_FALSE(up.control(0, 64, 0)) << "a pedal that is up going up ends nothing";
}

}  // namespace
}  // namespace scorgen
