#!/usr/bin/env bash
# Kills writers with SIGKILL at random moments and checks what they leave:
# a 100,000-row batch written in one transaction must be there whole or not at
# all, a transfer must have both rows or none, and the file must pass
# integrity_check. Then the command-line tool writes while the program has the
# file open: its log must stay in place and the file stay whole. The moments come from a fixed seed (printed), so a failing
# run can be repeated: TESSALY_CRASH_SEED=<seed> ctest -R store_crashsafety.
set -euo pipefail

driver=$1
cli=$2
trials=${TESSALY_CRASH_TRIALS:-20}
seed=${TESSALY_CRASH_SEED:-61012}
rows=${TESSALY_CRASH_ROWS:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

RANDOM=$seed
echo "seed $seed; $trials trials of a $rows-row batch, $trials of a loop of transfer saves"

sleep_ms() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }
# A random number below $1 into $delay; in this shell, not a subshell, so that
# the sequence follows the seed.
random_delay() { delay=$(((RANDOM * 32768 + RANDOM) % $1)); }

# Starts "$@" in the background, kills it after $delay ms, and waits for it.
# Prints "killed" when the process was still running, "finished" otherwise.
run_and_kill() {
    local delay=$1
    shift
    "$@" >"$work/driver.out" 2>"$work/driver.err" &
    local pid=$!
    sleep_ms "$delay"
    if kill -KILL "$pid" 2>/dev/null; then
        wait "$pid" 2>/dev/null || true
        echo killed
    else
        if ! wait "$pid"; then
            cat "$work/driver.err" >&2
            echo failed
            return
        fi
        echo finished
    fi
}

"$driver" init "$work/base.QXdata"

fresh_copy() {
    rm -f "$work/trial.QXdata" "$work/trial.QXdata-wal" "$work/trial.QXdata-shm"
    cp "$work/base.QXdata" "$work/trial.QXdata"
}

# How long one whole batch takes here; the kills fall anywhere in 0 … 1.1× that.
# The machine may get faster (other work ends): a batch that finishes before
# its kill narrows the window, so that most kills still land inside the batch.
commit_ms() { sed -n 's/^committed .* after \([0-9]*\) ms$/\1/p' "$1"; }
fresh_copy
"$driver" bulk "$work/trial.QXdata" calibration "$rows" >"$work/driver.out"
span=$(( $(commit_ms "$work/driver.out") * 11 / 10 + 1 ))
echo "one uninterrupted batch: $(( span * 10 / 11 )) ms"

failures=0
none=0
all=0
for ((t = 1; t <= trials; t++)); do
    fresh_copy
    random_delay "$span"
    outcome=$(run_and_kill "$delay" "$driver" bulk "$work/trial.QXdata" "batch$t" "$rows")
    if result=$("$driver" check "$work/trial.QXdata" "batch$t" "$rows" 2>&1); then
        case $result in
        "ok: batch rows 0,"*) none=$((none + 1)) ;;
        *) all=$((all + 1)) ;;
        esac
    else
        failures=$((failures + 1))
    fi
    echo "batch trial $t: kill after $delay ms ($outcome): $result"
    [ "$outcome" = failed ] && failures=$((failures + 1))
    if [ "$outcome" = finished ]; then
        took=$(commit_ms "$work/driver.out")
        if [ -n "$took" ] && [ $((took * 11 / 10 + 1)) -lt "$span" ]; then
            span=$((took * 11 / 10 + 1))
        fi
    fi
done
echo "batches: $none without any row (killed inside the transaction), $all with all rows, $failures failed"

# Transfers: one file for all trials, so the pairs of earlier trials are checked again.
cp "$work/base.QXdata" "$work/transfers.QXdata"
transfer_failures=0
for ((t = 1; t <= trials; t++)); do
    random_delay 1800
    delay=$((delay + 200))
    outcome=$(run_and_kill "$delay" "$driver" transfers "$work/transfers.QXdata")
    if result=$("$driver" check "$work/transfers.QXdata" 2>&1); then :; else
        transfer_failures=$((transfer_failures + 1))
    fi
    echo "transfer trial $t: kill after $delay ms ($outcome): $result"
    [ "$outcome" != killed ] && transfer_failures=$((transfer_failures + 1))
done
echo "transfers: $transfer_failures failed"

# The command-line tool writes while the program keeps the file open and saves:
# the tool must see the program's connection, so it leaves the log and the
# shared index in place, and the file stays whole.
cp "$work/base.QXdata" "$work/shared.QXdata"
race_failures=0
for ((t = 1; t <= trials; t++)); do
    rm -f "$work/ready" "$work/stop"
    printf '%s\n' 交易类型,日期,类别,子类别,项目,账户,账户币种,金额,成员,商家,备注,关联Id \
        "支出,2026-11-01 12:00:00,餐饮,午饭,,A,人民币,12.5,,食堂,命令行$t," >"$work/rows.csv"
    "$driver" program "$work/shared.QXdata" "$work/ready" "$work/stop" \
        >"$work/program.out" 2>"$work/program.err" &
    pid=$!
    for ((w = 0; w < 400; w++)); do
        [ -e "$work/ready" ] && break
        sleep 0.05
    done
    outcome=ok
    if [ ! -e "$work/ready" ]; then
        outcome="the program did not open the file: $(cat "$work/program.err")"
    elif ! "$cli" recalc --db "$work/shared.QXdata" >/dev/null 2>"$work/cli.err" ||
        ! "$cli" import --db "$work/shared.QXdata" --kind finance "$work/rows.csv" \
            >/dev/null 2>>"$work/cli.err"; then
        outcome="the command-line tool failed: $(cat "$work/cli.err")"
    elif [ ! -e "$work/shared.QXdata-wal" ] || [ ! -e "$work/shared.QXdata-shm" ]; then
        outcome="the log was removed under the program"
    fi
    touch "$work/stop"
    if ! wait "$pid"; then
        [ "$outcome" = ok ] && outcome="the program failed: $(cat "$work/program.err")"
    fi
    if [ "$outcome" = ok ]; then
        result=$("$driver" check "$work/shared.QXdata" 2>&1) || outcome=$result
        "$cli" check --db "$work/shared.QXdata" >/dev/null 2>"$work/cli.err" ||
            outcome="check: $(cat "$work/cli.err")"
    fi
    [ "$outcome" = ok ] || race_failures=$((race_failures + 1))
    echo "shared-file trial $t: $outcome"
done
echo "shared file: $race_failures failed"

[ "$failures" -eq 0 ] && [ "$transfer_failures" -eq 0 ] && [ "$race_failures" -eq 0 ]
