#!/usr/bin/env python3
"""Prepares a MIDI file for a comparison of two renders.

    prepare_midi.py IN.mid SECONDS CUT.mid RETIMED.mid

CUT.mid is IN.mid ended after SECONDS (0: not ended): every event later than
that is dropped, and the notes still sounding then end there, with the pedal
up. Its tempo map stays the file's own. When nothing is dropped, CUT.mid is a
copy of IN.mid, byte for byte. RETIMED.mid plays the same events at
the same times in seconds, but at one tempo (120 beats per minute, 30720 ticks
a beat), so that a player whose clock drifts after tempo changes plays it on
time; the ticks are short (1/61440 s), so that the player, which rounds its
clock to the nearest tick, sends each event in the block it would send it at
its exact time.

Prints the length in seconds of what is kept.
"""
import shutil
import sys

import mido

RETIMED_TEMPO = 500000
RETIMED_DIVISION = 30720


def tempo_map(midi):
    """(tick, seconds, microseconds per beat) at every tempo change."""
    changes = sorted(
        (tick, i, msg.tempo)
        for track in midi.tracks
        for i, (tick, msg) in enumerate(absolute(track))
        if msg.type == 'set_tempo')
    segments = [(0, 0.0, 500000)]
    for tick, _, tempo in changes:
        start, seconds, current = segments[-1]
        seconds += (tick - start) * current / 1e6 / midi.ticks_per_beat
        if tick == start:
            segments[-1] = (tick, seconds, tempo)
        else:
            segments.append((tick, seconds, tempo))
    return segments


def absolute(track):
    tick = 0
    for msg in track:
        tick += msg.time
        yield tick, msg


def to_seconds(segments, division, tick):
    for start, seconds, tempo in reversed(segments):
        if tick >= start:
            return seconds + (tick - start) * tempo / 1e6 / division
    return 0.0


def to_tick(segments, division, when):
    for start, seconds, tempo in reversed(segments):
        if when >= seconds:
            return start + int(round((when - seconds) * 1e6 * division / tempo))
    return 0


def ended(track, cut_tick):
    """The events of one track up to cut_tick (absolute ticks), with the
    notes still sounding there ended."""
    kept = []
    dropped = False
    sounding = set()
    pedals = set()
    end = None
    end_tick = 0
    for tick, msg in absolute(track):
        if msg.type == 'end_of_track':
            end, end_tick = msg, tick
            continue
        if cut_tick is not None and tick > cut_tick:
            dropped = True
            continue
        kept.append((tick, msg))
        if msg.type == 'note_on' and msg.velocity > 0:
            sounding.add((msg.channel, msg.note))
        elif msg.type in ('note_on', 'note_off'):
            sounding.discard((msg.channel, msg.note))
        elif msg.type == 'control_change' and msg.control == 64:
            (pedals.add if msg.value >= 64 else pedals.discard)(msg.channel)
    last = kept[-1][0] if kept else 0
    if dropped:
        for channel, note in sorted(sounding):
            kept.append((cut_tick, mido.Message('note_off', channel=channel, note=note, velocity=0)))
        for channel in sorted(pedals):
            kept.append((cut_tick, mido.Message('control_change', channel=channel, control=64, value=0)))
        last = max(last, cut_tick) if (sounding or pedals) else last
    else:
        # The track ends where the file ends it, after its last event: a
        # player releases its notes there.
        last = max(last, end_tick)
    kept.append((last, end or mido.MetaMessage('end_of_track')))
    return kept, dropped


def relative(events):
    track = mido.MidiTrack()
    previous = 0
    for tick, msg in events:
        track.append(msg.copy(time=max(0, tick - previous)))
        previous = max(previous, tick)
    return track


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    source, seconds, cut_name, retimed_name = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4]
    midi = mido.MidiFile(source, clip=True)
    division = midi.ticks_per_beat
    segments = tempo_map(midi)
    cut_tick = to_tick(segments, division, seconds) if seconds > 0 else None

    cut = mido.MidiFile(type=midi.type, ticks_per_beat=division)
    retimed = mido.MidiFile(type=midi.type, ticks_per_beat=RETIMED_DIVISION)
    length = 0.0
    any_dropped = False
    for number, track in enumerate(midi.tracks):
        events, dropped = ended(track, cut_tick)
        any_dropped = any_dropped or dropped
        cut.tracks.append(relative(events))
        moved = []
        if number == 0:
            moved.append((0, mido.MetaMessage('set_tempo', tempo=RETIMED_TEMPO)))
        for tick, msg in events:
            if msg.type == 'set_tempo':
                continue
            when = to_seconds(segments, division, tick)
            length = max(length, when)
            moved.append((int(round(when * 1e6 * RETIMED_DIVISION / RETIMED_TEMPO)), msg))
        retimed.tracks.append(relative(moved))
    if any_dropped:
        cut.save(cut_name)
    else:
        shutil.copyfile(source, cut_name)
    retimed.save(retimed_name)
    print('%.3f' % length)


if __name__ == '__main__':
    main()
