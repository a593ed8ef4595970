#!/usr/bin/python3
"""Largest difference of a note start between Csound and the MIDI file.

    note_starts.py SCORGEN MIDIFILE...

Converts each file with an empty project file, renders the score with
Csound and an orchestra whose instruments print their start, and compares
every start with the time that mido gives the note-on from the file's own
tempo map. Prints the largest difference and the bound that scorgen reports
for a merged tempo map. Needs csound and python3-mido.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import mido


def midi_times(path):
    """(ticks per beat, {tick: seconds}) of every note-on with a velocity."""
    song = mido.MidiFile(path, clip=True)
    tick, seconds, tempo = 0, 0.0, 500000
    times = {}
    for message in mido.merge_tracks(song.tracks):
        if message.time:
            seconds += mido.tick2second(message.time, song.ticks_per_beat, tempo)
            tick += message.time
        if message.type == 'set_tempo':
            tempo = message.tempo
        elif message.type == 'note_on' and message.velocity > 0:
            times.setdefault(tick, seconds)
    return song.ticks_per_beat, times


def measure(scorgen, midi):
    work = tempfile.mkdtemp(prefix='note-starts-')
    try:
        for name in ('scorgen.pro', 'scorgen.cps'):
            open(os.path.join(work, name), 'w').close()
        shutil.copy(midi, os.path.join(work, 'song.mid'))
        run = subprocess.run([scorgen, 'song.mid'], cwd=work, capture_output=True, text=True,
                             env=dict(os.environ, SOURCE_DATE_EPOCH='1700000000'))
        reported = re.search(r'move by at most ([0-9.]+) ms', run.stdout)
        score = open(os.path.join(work, 'song.sco'), encoding='latin-1').read()
        beats, instruments = [], set()
        for line in score.splitlines():
            if line.startswith('i'):
                fields = line[1:].split()
                instruments.add(int(fields[0]))
                beats.append(float(fields[1]))
        orchestra = 'sr = 100\nksmps = 1\nnchnls = 1\n0dbfs = 1\n'
        for number in sorted(instruments):
            orchestra += 'instr %d\nprints "START %%.9f\\n", p2\nendin\n' % number
        open(os.path.join(work, 't.orc'), 'w').write(orchestra)
        rendered = subprocess.run(['csound', '-d', '-n', '-m135', '-+msg_color=0', 't.orc', 'song.sco'], cwd=work,
                                  capture_output=True, text=True)
        starts = sorted(float(line[6:]) for line in (rendered.stdout + rendered.stderr).splitlines()
                        if line.startswith('START '))
        if len(starts) != len(beats):
            return None, reported, 'Csound played %d of %d notes' % (len(starts), len(beats))
        qticks, times = midi_times(midi)
        worst = 0.0
        for beat, start in zip(sorted(beats), starts):
            tick = round(beat * qticks)
            if tick not in times:
                return None, reported, 'no note-on at tick %d' % tick
            worst = max(worst, abs(times[tick] - start) * 1000.0)
        return worst, reported, '%d notes' % len(beats)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip())
        return 2
    scorgen = os.path.abspath(sys.argv[1])
    for midi in sys.argv[2:]:
        worst, reported, note = measure(scorgen, os.path.abspath(midi))
        bound = reported.group(1) + ' ms' if reported else 'none'
        shown = '%.3f ms' % worst if worst is not None else 'not compared'
        print('%-28s largest note start difference %s, reported bound %s (%s)' %
              (os.path.basename(midi), shown, bound, note))
    return 0


if __name__ == '__main__':
    sys.exit(main())
