// What the events of a track become in the score.
#include "score/track_conversion.h"

#include <algorithm>

#include "orchestra/channel_state.h"
#include "orchestra/soundfont.h"

namespace scorgen {

ScoreRun::ScoreRun(const Settings& settings, const SoundFontPlan& soundFonts)
    : settings(settings),
      soundFonts(soundFonts),
      tempo(settings.project.tempo, time),
      performance(playsPerformance(settings, soundFonts)) {
  time.divisor = settings.quarterNoteDivisor;
  for (const TrackSettings& track : settings.tracks.records) usesTuning = usesTuning || track.tuned != 0;
}

TrackConversion::TrackConversion(ScoreRun& run, int16_t trackNumber, int16_t chunk, double amplitudeScale,
                                 const TrackTally& carried)
    : run_(run),
      score_(run.score),
      track_(run.settings.track(trackNumber)),
      trackNumber_(trackNumber),
      gate_(track_, run.settings.lessComments),
      commentsWithoutStatus_(!run.settings.lessComments || track_.selected != 0),
      // A SoundFont track sends the pedal to the engine, which holds its notes.
      sustain_(track_.sustain != 0 && run.soundFonts.fontOfTrack[static_cast<std::size_t>(trackNumber)] == 0),
      tally_(carried),
      pedals_(run.pedals, chunk),
      keyTuning_(track_.tuned != 0 ? run.keyTunings.of(track_) : nullptr),
      statements_(track_, run.time, keyTuning_ != nullptr ? keyTuning_->table : run.tuning, run.noteTexts, tally_,
                  run.amplitudes, amplitudeScale, keyTuning_ != nullptr ? keyTuning_->mapped : nullptr,
                  keyTuning_ != nullptr ? &run.tuningChanges : nullptr,
                  run.soundFonts.fontOfTrack[static_cast<std::size_t>(trackNumber)] != 0),
      messages_(run.score, run.soundFonts.active() ? MessageTarget::soundFont : MessageTarget::none, run.soundFonts,
                run.messages, run.time, track_, trackNumber),
      performance_(run.score, run.performance ? MessageTarget::channelState : MessageTarget::none, run.soundFonts,
                   run.performanceOrder, run.time, track_, trackNumber) {}

void TrackConversion::convert(TrackReader& reader) {
  try {
    reader.readEvents(*this);
  } catch (const MidiFileEnded&) {
    // The score keeps the events decoded so far and says why it stops.
    if (gateOpen(reader.ticks())) score_.write("\n; unexpected end of midifile\n");
    throw;
  }
  endTrack(reader.ticks());
}

void TrackConversion::channelMessage(const MidiEvent& event) {
  const double ticks = event.ticks;
  switch (event.kind) {
    case EventKind::keyPressure:
      ++counters_.polyaft;
      twoDataComment(score_, "; aftertouch data byte1 ", event.data1, " byte2 ", event.data2);
      messages_.keyPressure(ticks, event.channel, event.data1, event.data2);
      performance_.keyPressure(ticks, event.channel, event.data1, event.data2);
      return;
    case EventKind::control: control(event); return;
    case EventKind::program:
      ++counters_.program;
      programComment(score_, event.data1);
      messages_.program(ticks, event.channel, event.data1);
      return;
    case EventKind::channelPressure:
      ++counters_.chnpres;
      dataComment(score_, "; channel pressure data ", event.data1);
      messages_.channelPressure(ticks, event.channel, event.data1);
      performance_.channelPressure(ticks, event.channel, event.data1);
      return;
    case EventKind::pitchBend:
      ++counters_.pchbend;
      twoDataComment(score_, "; pitch bend data byte1 ", event.data1, " byte2 ", event.data2);
      messages_.bend(ticks, event.channel, event.data1, event.data2);
      performance_.bend(ticks, event.channel, event.data1, event.data2);
      return;
    default: return;
  }
}

void TrackConversion::otherEvent(const MidiEvent& event, TrackReader& reader) {
  switch (event.kind) {
    case EventKind::systemExclusive:
      ++counters_.systems;
      systemExclusive(event, reader);
      return;
    case EventKind::system:
      ++counters_.systems;
      systemMessageComment(score_, event.status, gateOpen(event.ticks));
      return;
    case EventKind::meta:
      ++counters_.systems;
      meta(event, reader);
      return;
    case EventKind::strayAfterSystem:
      ++counters_.systems;
      score_.printf("; cannot happen, system type 0x%x\n", event.status);
      return;
    case EventKind::strayData:
      if (commentsWithoutStatus_) score_.printf("; type %d (decimal) %x (hex) not realised\n", event.status, event.status);
      return;
    default: return;
  }
}

void TrackConversion::note(bool on, int16_t channel, int key, int velocity, double ticks) {
  if (on) {
    ++counters_.noteon;
  } else {
    ++counters_.noteoff;
  }
  // Only a damaged file (or the 0xF7 that stands in for bytes past the end
  // of a chunk) has data bytes of 128 and more; such an event is dropped.
  if (key > 127 || velocity > 127) {
    if (gateOpen(ticks)) {
      score_.printf("; note %s with key %d velocity %d out of range ignored\n", on ? "on" : "off", key, velocity);
    }
    return;
  }
  const auto ended = [this](const FinishedNote& finished) { writeNote(finished); };
  if (sustain_) catchUpPedals(ticks);
  if (on) {
    notes_.strike(channel, key, velocity, ticks, ended);
    return;
  }
  const bool pedalDown = sustain_ && pedals_.down(channel);
  if (notes_.release(channel, key, ticks, pedalDown, ended) != Release::nothing || !gateOpen(ticks)) return;
  // "; single note off  ch%2d  %3d (0x%02x)  %3d (0x%02x)\n"
  char* out = score_.space(scoreLineRoom);
  out = putText(out, "; single note off  ch");
  out = putInt(out, channel + 1, 2);
  out = putText(out, "  ");
  out = putInt(out, key, 3);
  out = putText(out, " (0x");
  out = putHex(out, static_cast<unsigned>(key), 2);
  out = putText(out, ")  ");
  out = putInt(out, velocity, 3);
  out = putText(out, " (0x");
  out = putHex(out, static_cast<unsigned>(velocity), 2);
  out = putText(out, ")\n");
  score_.commit(out);
}

void TrackConversion::control(const MidiEvent& event) {
  ++counters_.control;
  const int controller = event.data1;
  const int value = event.data2;
  if (gateOpen(event.ticks)) controlComment(score_, controller, value);
  if (sustain_) {
    catchUpPedals(event.ticks);
    if (pedals_.control(event.channel, controller, value)) endHeldNotes(event.channel, event.ticks);
  }
  messages_.control(event.ticks, event.channel, controller, value);
  performance_.control(event.ticks, event.channel, controller, value);
}

void TrackConversion::meta(const MidiEvent& event, TrackReader& reader) {
  if (event.malformed) return;
  const double ticks = event.ticks;
  switch (event.data1) {
    case 0x00: sequenceNumber(reader); return;
    case 0x01: textEventComment(score_, reader, commentsWithoutStatus_); return;
    case 0x02: textComment(score_, reader, "\n; Copyright Notice: ", "\n\n"); return;
    case 0x03: trackNameComment(score_, reader, trackNumber_, !run_.settings.quiet); return;
    case 0x04: textComment(score_, reader, "; Instrument Name: ", "\n"); return;
    case 0x05: textComment(score_, reader, "; Lyric: ", "\n"); return;
    case 0x06: textComment(score_, reader, "; Text Marker: ", "\n"); return;
    case 0x07: textComment(score_, reader, "; Cue Point: ", "\n"); return;
    case 0x21: midiPortComment(score_, reader); return;
    case 0x2F: return;
    case 0x51: run_.tempo.event(score_, track_, ticks, tempoValue(reader)); return;
    case 0x54: smpteOffsetComment(score_, reader); return;
    case 0x58: timeSignature(score_, reader, run_.time); return;
    case 0x59: keySignatureComment(score_, reader); return;
    case 0x7F: sequencerSpecificComment(score_, reader, gateOpen(ticks)); return;
    default: otherMetaComment(score_, reader, event.data1, gateOpen(ticks)); return;
  }
}

// With tuned tracks in the run, a MIDI Tuning Standard message retunes keys
// for the notes that start from its tick on, and its comment says how.
void TrackConversion::systemExclusive(const MidiEvent& event, TrackReader& reader) {
  if (!run_.usesTuning && !messages_.active()) {
    systemExclusiveComment(score_, reader, event);
    return;
  }
  sysex_.size = 0;
  systemExclusiveComment(score_, reader, event, &sysex_);
  // The SoundFont engine takes the resets and the GS rhythm part; the bytes
  // after the length byte begin with the manufacturer ID.
  if (sysex_.size > 1) messages_.systemExclusive(event.ticks, sysex_.data + 1, sysex_.size - 1);
  if (!run_.usesTuning) return;
  TuningMessage& message = tuningMessage_;
  decodeTuningMessage(sysex_.data, sysex_.size, message);
  TuningChanges& changes = run_.tuningChanges;
  switch (message.kind) {
    case TuningMessage::Kind::none: return;
    case TuningMessage::Kind::singleNote:
    case TuningMessage::Kind::bulkDump:
      for (int i = 0; i < message.keyCount; ++i) changes.setFrequency(message.keys[i], event.ticks, message.hz[i]);
      break;
    case TuningMessage::Kind::scaleOctave:
      for (int key = 0; key < 128; ++key) {
        changes.setOffset(key, event.ticks, message.channels, message.cents[key % 12]);
      }
      break;
    case TuningMessage::Kind::other: break;
  }
  if (!run_.settings.lessComments) score_.write(tuningMessageComment(message));
}

void TrackConversion::endHeldNotes(int16_t channel, double ticks) {
  notes_.endHeld(channel, ticks, [this](const FinishedNote& finished) { writeNote(finished); });
}

void TrackConversion::catchUpPedals(double ticks) {
  pedals_.catchUp(ticks, [this](int16_t channel, double at) { endHeldNotes(channel, at); });
}

void TrackConversion::endTrack(double ticks) {
  if (sustain_) {
    // A note still held sounds on past the track's end, until its
    // channel's pedal goes up in another track, or to the end of the file.
    catchUpPedals(ticks);
    pedals_.playOut([this] { return notes_.anyHeld(); },
                    [this](int16_t channel, double at) { endHeldNotes(channel, at); });
    const double end = std::max(ticks, run_.pedals.endTicks());
    for (int16_t channel = 0; channel < 16; ++channel) endHeldNotes(channel, end);
  }
  messages_.finish(ticks);
  performance_.finish(ticks);
  if (!notes_.anySounding()) return;
  score_.write("; list of lost midi note on events in this track\n");
  notes_.endSounding(ticks, [this](const FinishedNote& finished) { writeNote(finished); });
  score_.write("; end of list of lost midi note on events in this track\n");
}

}  // namespace scorgen
