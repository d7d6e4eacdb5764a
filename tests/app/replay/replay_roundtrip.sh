#!/usr/bin/env bash
# Records a run of the real game, replays it to the same digests, events and stored keys,
# and checks that damaged, cut and foreign recordings are refused with a reason.
# usage: replay_roundtrip.sh TILLWICK WORKDIR [RUN ARGS...]
set -euo pipefail
game=$1 work=$2
shift 2
rm -rf "$work" && mkdir -p "$work"
cd "$work"
"$game" --headless --data-dir data --fresh-data --record run.rec "$@" > record.out
grep -q '^digest ' run.rec || { echo "FAIL: the recording holds no state digest"; exit 1; }
"$game" --headless --replay run.rec > replay.out 2> replay.err || { cat replay.err; echo "FAIL: the replay differs"; exit 1; }
grep -q "matched" replay.out

refused() {  # FILE REASON
    if "$game" --headless --replay "$1" > /dev/null 2> err.txt; then echo "FAIL: $1 was replayed"; exit 1; fi
    grep -q "$2" err.txt || { cat err.txt; echo "FAIL: $1 refused without saying '$2'"; exit 1; }
}
sed '0,/^digest /s/ coins \(-\?[0-9]*\)$/ coins 9\1/' run.rec > edited.rec
refused edited.rec "damaged"
head -c $(( $(wc -c < run.rec) / 2 )) run.rec > cut.rec
refused cut.rec "cut short"
printf 'GIF89a not a recording\n' > foreign.rec
refused foreign.rec "not a recording"
echo "1 passed, 0 failed"
