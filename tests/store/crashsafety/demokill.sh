#!/usr/bin/env bash
# Kills `tessaly-cli demo` with SIGKILL at random moments: the target name must
# then be free or hold the whole sample family (a file that passes `check`
# with as many members as an uninterrupted run), and a second run into it is
# refused without doubling the families. Stale hidden leftovers of the killed
# runs are what the next start removes (see store_backup). Same seed rules as
# crashsafety.sh: TESSALY_CRASH_SEED, TESSALY_CRASH_TRIALS.
set -euo pipefail

cli=$1
trials=${TESSALY_CRASH_TRIALS:-20}
seed=${TESSALY_CRASH_SEED:-61012}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

RANDOM=$seed
echo "seed $seed; $trials kills of demo --scale 1"

sleep_ms() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }
random_delay() { delay=$(((RANDOM * 32768 + RANDOM) % $1)); }
members() { "$cli" sql --db "$1" "select count(*) from 家庭成员" | tail -n 1; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

start=$(now_ms)
"$cli" demo --db "$work/whole.QXdata" >/dev/null
span=$(( ($(now_ms) - start) * 11 / 10 + 1 ))
expected=$(members "$work/whole.QXdata")
echo "one uninterrupted run: $(( span * 10 / 11 )) ms, $expected members"

failures=0
none=0
whole=0
for ((t = 1; t <= trials; t++)); do
    target="$work/trial$t/家.QXdata"
    mkdir -p "$work/trial$t"
    random_delay "$span"
    "$cli" demo --db "$target" >/dev/null 2>&1 &
    pid=$!
    sleep_ms "$delay"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ ! -e "$target" ]; then
        none=$((none + 1))
        result="no file"
    elif "$cli" check --db "$target" >/dev/null 2>&1 && [ "$(members "$target")" = "$expected" ]; then
        whole=$((whole + 1))
        result="whole"
        if "$cli" demo --db "$target" >/dev/null 2>&1 || [ "$(members "$target")" != "$expected" ]; then
            failures=$((failures + 1))
            result="whole, but a second run was not refused"
        fi
    else
        failures=$((failures + 1))
        result="HALF A FILE"
    fi
    echo "demo trial $t: kill after $delay ms: $result"
done
echo "demo: $none without a file, $whole whole, $failures failed"
[ "$failures" -eq 0 ]
