// Channel messages as score statements for the SoundFont engine.
#include "score/channel_statements.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "orchestra/soundfont.h"
#include "score/score_writer.h"
#include "score/statement_layout.h"

namespace scorgen {

void MessageOrder::beginTrack() {
  merged_.clear();
  cursor_ = 0;
}

uint32_t MessageOrder::takePlace(double start) {
  const auto key = static_cast<int64_t>(std::llround(start * 1e5));  // p2 as printed
  while (cursor_ < before_.size() && before_[cursor_].first < key) merged_.push_back(before_[cursor_++]);
  if (!merged_.empty() && merged_.back().first == key) return merged_.back().second++;
  uint32_t taken = 0;
  if (cursor_ < before_.size() && before_[cursor_].first == key) taken = before_[cursor_++].second;
  merged_.emplace_back(key, taken + 1);
  return taken;
}

void MessageOrder::endTrack(double end) {
  end_ = std::max(end_, end);
  merged_.insert(merged_.end(), before_.begin() + static_cast<std::ptrdiff_t>(cursor_), before_.end());
  before_.swap(merged_);
  merged_.clear();
  cursor_ = 0;
}

SystemMessage systemMessage(const unsigned char* bytes, std::size_t count) {
  namespace message = channelMessage;
  // FluidSynth's device ID is 0 unless set otherwise; 127 is every device.
  const auto ours = [&](std::size_t at) { return count > at && (bytes[at] == 0x00 || bytes[at] == 0x7F); };
  const auto ended = [&](std::size_t at) { return count > at && bytes[at] == 0xF7; };
  if (count >= 4 && bytes[0] == 0x7E && ours(1) && bytes[2] == 0x09 && (bytes[3] == 0x01 || bytes[3] == 0x03)) {
    return {message::gmSystemOn, 0, 0};
  }
  // GS DT1: 41 dev 42 12, a three-byte address, one data byte, the checksum.
  if (count >= 10 && bytes[0] == 0x41 && ours(1) && bytes[2] == 0x42 && bytes[3] == 0x12 && ended(9)) {
    int sum = 0;
    for (std::size_t i = 4; i < 8; ++i) sum += bytes[i];
    if (bytes[8] != 0x80 - (sum & 0x7F)) return {};
    const int address = bytes[4] << 16 | bytes[5] << 8 | bytes[6];
    const int data = bytes[7];
    if (address == 0x40007F && (data == 0 || data == 0x7F)) {
      return {data == 0 ? message::gsReset : message::gmSystemOn, 0, 0};
    }
    if ((address & 0xFFF0FF) == 0x401015 && data <= 2) {
      // GS numbers its 16 parts (MIDI channels) with channel 10 first, as on
      // Roland's synthesizers: block 0 is channel 10, blocks 1 to 9 channels 1 to 9.
      const int part = (address >> 8) & 0x0F;
      return {message::rhythmPart, part >= 10 ? part : (part == 0 ? 9 : part - 1), data};
    }
    return {};
  }
  // XG System On and XG reset to factory: 43 dev 4C 00 00 7E/7F 00.
  if (count >= 8 && bytes[0] == 0x43 && ours(1) && bytes[2] == 0x4C && bytes[3] == 0 && bytes[4] == 0 &&
      (bytes[5] == 0x7E || bytes[5] == 0x7F) && bytes[6] == 0 && ended(7)) {
    return {message::xgSystemOn, 0, 0};
  }
  return {};
}

namespace {

// Places in p3 from 1e-9 up, 1e-9 apart and below 0.0001; later ones share
// the last. Not 0: an instance of p3 0 gets no control period, which a pitch
// bend needs.
constexpr uint32_t lastPlace = 99998;

char* putField(char* out, int value, int width) {
  *out++ = ' ';
  return putInt(out, value, width);
}

}  // namespace

ChannelStatements::ChannelStatements(ScoreWriter& score, MessageTarget target, const SoundFontPlan& plan,
                                     MessageOrder& order, const TimeBase& time, const TrackSettings& track,
                                     int16_t trackNumber)
    : score_(score), order_(order), time_(time) {
  if (target == MessageTarget::none || track.selected == 0) return;
  active_ = true;
  order.beginTrack();
  lastbarPlusOne_ = static_cast<double>(int{track.lastbar} + 1);
  firstbarNumber_ = static_cast<double>(track.firstbar);
  delay_ = track.delay;
  // The legend of the channel state comes with a track's first message.
  if (target == MessageTarget::channelState) {
    legendPending_ = true;
    return;
  }
  soundFont_ = true;
  instrument_ = plan.messageInstrument;
  int font = 1;
  if (trackNumber >= 0 && trackNumber <= highestTrackNumber) {
    const int own = plan.fontOfTrack[static_cast<std::size_t>(trackNumber)];
    if (own != 0) font = own;
  }
  font_ = font;
  writeSoundFontLegend();
}

void ChannelStatements::writeSoundFontLegend() {
  namespace message = channelMessage;
  score_.printf("; channel messages go to instr %d and on to the SoundFont engine: p3 below 0.0001 keeps\n"
                "; the order of the messages of one time (0.0000nnnnn for the n-th at that time);\n"
                "; p%d %d control change, %d program change, %d pitch bend, %d channel pressure,\n"
                "; %d key pressure; p%d MIDI channel; p%d p%d controller value, program 0 (p%d SoundFont %d; the bank\n"
                "; is the channel's when the message plays), the bend's two data bytes, pressure 0, or key pressure\n",
                instrument_, message::kindField, message::control, message::program, message::bend,
                message::channelPressure, message::keyPressure, message::channelField, message::firstDataField,
                message::secondDataField, message::fontField, font_);
}

void ChannelStatements::writeChannelStateLegend() {
  namespace message = channelMessage;
  score_.printf("; channel messages set the channel state of instr %s, which the instruments read:\n"
                "; p3 below 0.0001 keeps the order of the messages of one time (0.0000nnnnn for the n-th);\n"
                "; p%d %d control change, %d pitch bend, %d channel pressure, %d key pressure; p%d MIDI channel;\n"
                "; p%d p%d controller value, the bend's two data bytes (low, high), pressure 0, or key pressure\n",
                channelStateInstrument, message::kindField, message::control, message::bend, message::channelPressure,
                message::keyPressure, message::channelField, message::firstDataField, message::secondDataField);
}

void ChannelStatements::finish(double ticks) {
  if (active_) {
    // The end of a track after the bar window is the window's end.
    const double windowEnd = lastbarPlusOne_ * time_.beatsPerBar * time_.division;
    order_.endTrack(start(std::min(ticks, windowEnd)));
  }
  active_ = false;
  soundFont_ = false;
}

// The start of an event at `ticks`, placed like a note's: the bar window
// shifts it, the delay adds to it, and an event before the window starts at 0.
double ChannelStatements::start(double ticks) const {
  if (time_.division == 0 || time_.beatsPerBar == 0) return 0.0;
  const double beats = ticks / time_.division;
  const double start = (beats - firstbarNumber_ * time_.beatsPerBar) / time_.startDivisor() + delay_;
  return start > 0.0 ? start : 0.0;
}

// "i%02d %10.5f %11.9f" with the start of the event, placed like a note's:
// the bar window shifts it, the delay adds to it, and an event before the
// window sets the channel at 0; p3 is the message's place among those of
// its start (from 1). Null when the event lies after the window.
char* ChannelStatements::statementStart(double ticks) {
  if (time_.division == 0 || time_.beatsPerBar == 0) return nullptr;
  if (!(ticks / time_.division / time_.beatsPerBar < lastbarPlusOne_)) return nullptr;
  const double start = this->start(ticks);
  const uint32_t place = std::min(order_.takePlace(start), lastPlace);
  char* out = score_.space(scoreLineRoom);
  if (soundFont_) {
    *out++ = 'i';
    out = putInt(out, instrument_, 2, true);
    *out++ = ' ';
  } else {
    out = putText(out, "i \"");
    out = putText(out, channelStateInstrument);
    out = putText(out, "\" ");
  }
  out = score_.putFixed(out, start, 10, 5);
  *out++ = ' ';
  return score_.putFixed(out, (place + 1) * 1e-9, 11, 9);
}

void ChannelStatements::message(double ticks, int kind, int channel, int data1, int data2, int font) {
  if (legendPending_) {
    legendPending_ = false;
    writeChannelStateLegend();
  }
  char* out = statementStart(ticks);
  if (out == nullptr) return;
  out = putField(out, kind, 3);
  out = putField(out, channel + 1, 2);
  out = putField(out, data1 & 0x7F, 3);
  out = putField(out, data2 & 0x7F, 3);
  if (font != 0) out = putField(out, font, 1);
  *out++ = '\n';
  score_.commit(out);
}

void ChannelStatements::control(double ticks, int channel, int controller, int value) {
  if (!active_) return;
  message(ticks, channelMessage::control, channel, controller, value);
}

void ChannelStatements::program(double ticks, int channel, int program) {
  if (!soundFont_) return;
  message(ticks, channelMessage::program, channel, program, 0, font_);
}

void ChannelStatements::bend(double ticks, int channel, int lsb, int msb) {
  if (!active_) return;
  // The engine takes a pitch bend at performance time: its instrument
  // keeps the statement for one control period (xtratim).
  message(ticks, channelMessage::bend, channel, lsb, msb);
}

void ChannelStatements::channelPressure(double ticks, int channel, int pressure) {
  if (!active_) return;
  message(ticks, channelMessage::channelPressure, channel, pressure, 0);
}

void ChannelStatements::systemExclusive(double ticks, const unsigned char* bytes, std::size_t count) {
  if (!soundFont_) return;
  const SystemMessage system = systemMessage(bytes, count);
  if (system.kind == 0) return;
  // p5 is the channel of a rhythm-part message, 0 for the others.
  const int channel = system.kind == channelMessage::rhythmPart ? system.channel : -1;
  message(ticks, channelMessage::system, channel, system.kind, system.value, font_);
}

void ChannelStatements::keyPressure(double ticks, int channel, int key, int pressure) {
  if (!active_) return;
  message(ticks, channelMessage::keyPressure, channel, key, pressure);
}

void writeSoundFontTail(ScoreWriter& score, const SoundFontPlan& plan, const MessageOrder& order) {
  if (!plan.active()) return;
  score.printf("\n; the engine's sound dies away: instr soundfonttail holds the performance until it is\n"
               "; silent, at most p4 seconds\n");
  char* out = score.space(scoreLineRoom);
  out = putText(out, "i \"soundfonttail\" ");
  out = score.putFixed(out, order.end(), 10, 5);
  out = putText(out, " 0.001 ");
  out = putInt(out, longestTail, 2);
  *out++ = '\n';
  score.commit(out);
}

}  // namespace scorgen
