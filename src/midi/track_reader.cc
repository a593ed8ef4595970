// Decoding of one track chunk into events.
#include "midi/track_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace scorgen {

namespace {

// The meta events that have a length of their own, and what the console
// says when a file gives them another: their data bytes are then read as
// the events that follow.
struct MetaLength {
  int type;
  int length;
  const char* message;
};

const MetaLength metaLengths[] = {
    {0x00, 2, "SEQUENCE_EVENT else shit\n"},
    {0x21, 1, "corrupted MIDIPORT_EVENT\n"},
    {0x2F, 0, "shit 0x2F\n"},
    {0x51, 3, "shit 0x03\n"},
    {0x54, 5, "shit 0x03\n"},
    {0x58, 4, "can not happen TIME_EVENT, send message to QUENMAR\n"},
    {0x59, 2, "shit KEY_EVENT\n"},
};

}  // namespace

void TrackReader::decodeOther(MidiEvent& event, int byte, bool statusByte) {
  event.status = byte;
  if (runningKind_ != 0xF0) {  // a data byte before any status byte of the track
    event.kind = EventKind::strayData;
  } else if (!statusByte) {
    event.kind = EventKind::strayAfterSystem;
  } else if (byte == 0xF0) {
    beginSysex(event);
  } else if (byte == 0xFF) {
    beginMeta(event);
    // Files put meta events (lyrics, markers, tempo) in the middle of
    // running-status runs, and MIDI readers carry the running status
    // across them; system-exclusive and system messages still end it.
    if (channelKind_ != 0) runningKind_ = channelKind_;
  } else {
    event.kind = EventKind::system;
  }
}

void TrackReader::beginMeta(MidiEvent& event) {
  event.kind = EventKind::meta;
  event.data1 = readByte(midi_, budget_);
  event.data2 = readByte(midi_, budget_);
  event.malformed = false;
  metaLeft_ = event.data2;
  dataOpen_ = true;
  for (const MetaLength& rule : metaLengths) {
    if (rule.type != event.data1 || rule.length == event.data2) continue;
    if (!midi_.quiet) std::fputs(rule.message, stdout);
    event.malformed = true;
    metaLeft_ = 0;
  }
}

void TrackReader::beginSysex(MidiEvent& event) {
  event.kind = EventKind::systemExclusive;
  event.sysexHeader = sysexHeaderApart_;
  if (sysexHeaderApart_) {
    event.data1 = readByte(midi_, budget_);
    event.data2 = readByte(midi_, budget_);
  }
  sysexEnded_ = false;
  dataOpen_ = true;
}

const unsigned char* TrackReader::takeBufferedMeta() {
  const auto left = static_cast<std::size_t>(metaLeft_);
  if (left == 0 || budget_ < metaLeft_ || midi_.len - midi_.pos < left) return nullptr;
  const unsigned char* data = midi_.buffer + midi_.pos;
  midi_.pos += left;
  budget_ -= metaLeft_;
  metaLeft_ = 0;
  return data;
}

bool TrackReader::sysexByte(int& byte) {
  if (sysexEnded_) return false;
  byte = readByte(midi_, budget_);
  if (byte == 0xF7 || budget_ <= 0) sysexEnded_ = true;
  return true;
}

const unsigned char* TrackReader::takeBufferedSysex(std::size_t most, std::size_t& count) {
  count = 0;
  if (sysexEnded_ || budget_ <= 0 || midi_.pos >= midi_.len) return nullptr;
  const std::size_t available = std::min({midi_.len - midi_.pos, static_cast<std::size_t>(budget_), most});
  const unsigned char* const data = midi_.buffer + midi_.pos;
  const void* end = std::memchr(data, 0xF7, available);
  count = end != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(end) - data) + 1 : available;
  midi_.pos += count;
  budget_ -= static_cast<int32_t>(count);
  if (end != nullptr || budget_ <= 0) sysexEnded_ = true;
  return data;
}

void TrackReader::passOverData() {
  dataOpen_ = false;
  while (metaLeft_ > 0) metaByte();
  std::size_t count = 0;
  while (!sysexEnded_) {
    if (takeBufferedSysex(static_cast<std::size_t>(budget_ > 0 ? budget_ : 1), count) == nullptr) {
      int byte = 0;
      sysexByte(byte);
    }
  }
}

}  // namespace scorgen
