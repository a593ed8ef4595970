#!/usr/bin/env bash
# Writes the benchmark's files of every shape into WORKDIR and measures them
# against midicsv in one run of bench:
#
#   bench/shapes.sh BUILD WORKDIR [SCORGEN] [bench options...]
#
# BUILD is a build folder holding bench/make_midi and bench/bench (and, when
# SCORGEN is not given, scorgen). The note-heavy and 45-track files are
# measured with both settings, the dump-heavy and tempo-dense files with the
# default settings only.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 BUILD WORKDIR [SCORGEN] [bench options...]"; exit 2; }
build=$(realpath "$1")
work=$2
shift 2
scorgen="$build/scorgen"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  scorgen=$(realpath "$1")
  shift
fi
mkdir -p "$work"
make() { [ -f "$work/$1" ] || "$build/bench/make_midi" "${@:2}"; }
make large.mid "$work/large.mid"
make tracks45.mid --tracks 45 "$work/tracks45.mid"
make dumps.mid --dumps "$work/dumps.mid"
make tempo100k.mid --tempo 100000 "$work/tempo100k.mid"
make tempo1m.mid --tempo 1000000 "$work/tempo1m.mid"
"$build/bench/bench" "$@" "$scorgen" "$work/large.mid" "$work/tracks45.mid"
"$build/bench/bench" --default-only "$@" "$scorgen" "$work/dumps.mid" "$work/tempo100k.mid" "$work/tempo1m.mid"
