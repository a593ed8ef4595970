#!/usr/bin/env bash
# Prints the sha256 of everything scorgen writes (score, orchestra, console)
# for each MIDI file, with the default settings and with the six p-fields of
# the benchmark, so that two builds can be compared byte for byte:
#
#   bench/output_digests.sh OLD/scorgen FILES... > old.txt
#   bench/output_digests.sh NEW/scorgen FILES... > new.txt
#   diff old.txt new.txt
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 SCORGEN MIDIFILE..."; exit 2; }
scorgen=$(realpath "$1")
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1700000000
for midi in "$@"; do
  for setting in default six; do
    dir="$work/$setting"
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$midi" "$dir/input.mid"
    if [ "$setting" = six ]; then
      printf 'p_pch\np_midinote\np_midivelocity\np_maxamplitude 32000\np_cps scorgen.cps\np_fixeddB -6\n' >"$dir/scorgen.pro"
    fi
    (cd "$dir" && "$scorgen" input.mid >console.txt 2>&1 || true)
    for output in input.sco input.orc console.txt; do
      if [ -f "$dir/$output" ]; then
        digest=$(sha256sum "$dir/$output" | cut -c1-64)
      else
        digest=missing
      fi
      printf '%s  %s %s %s\n' "$digest" "$(basename "$midi")" "$setting" "$output"
    done
  done
done
