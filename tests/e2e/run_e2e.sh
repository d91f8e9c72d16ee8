#!/usr/bin/env bash
# Plays one scripted game in the real gemfall window and checks what it left behind.
#
#   run_e2e.sh GEMFALL SCRIPT WORKDIR
#
# The window opens on SDL's offscreen video driver (no display needed); when that driver cannot
# open a window, the run goes through xvfb-run instead. The game runs with --virtual-time, a
# fixed seed and a fresh preference store in WORKDIR, from inside WORKDIR, so the script's
# screenshots land there. WORKDIR is kept after the run for a look at the screenshots.
# GEMFALL_E2E_DISPLAY=xvfb skips the offscreen driver.
#
# Besides its commands, the script carries the run's settings and its checks in comment lines:
#   # seed: N                      the game's seed (default 1)
#   # args: ...                    more options for gemfall (e.g. --size 270x480, --lang German)
#   # start-prefs: FILE            start from this preference store (beside the script), not empty
#   # asset-missing: PATH          play with a copy of the assets that lacks this resource
#   # asset: PATH FILE             ... in which this resource is FILE (beside the script)
#   # expect: KEY OP VALUE         a value of the preference store after the run;
#                                  OP is one of == != < <= > >= (numbers) or eq (text)
#   # expect: KEY absent           the key is not in the store
#   # trace-has: TEXT              a line of the game's event trace contains TEXT
#   # log-has: TEXT                a line of the game's log contains TEXT
#   # log-lacks: TEXT              no line of the game's log contains TEXT
# Every "screenshot FILE.png" of the script must have written a PNG image.
# A "# disabled: why" line keeps the session out of CTest (a known fault); by hand it still runs.
set -uo pipefail

if [ $# -ne 3 ]; then
    echo "usage: run_e2e.sh GEMFALL SCRIPT WORKDIR" >&2
    exit 2
fi
gemfall=$(realpath "$1")
script=$(realpath "$2")
work=$3
name=$(basename "$script" .script)
scriptdir=$(dirname "$script")
time_limit=${GEMFALL_E2E_TIMEOUT:-180}

rm -rf "$work" && mkdir -p "$work" || exit 2
work=$(realpath "$work")
prefs=$work/prefs.xml
log=$work/game.log
trace=$work/trace.jsonl

directive() {  # the values of one kind of settings line, one per line
    sed -n "s/^# $1: *//p" "$script"
}

failures=0
fail() {
    echo "FAIL ($name): $*"
    failures=$((failures + 1))
}

# --- Which display: the offscreen driver, else a virtual X server. ---------------------------
export SDL_AUDIODRIVER=dummy
# SDL's own choice of renderer (OpenGL through Mesa's llvmpipe when there is no GPU, else its
# software renderer); llvmpipe on one drawing thread leaves the other cores to the other tests.
export LP_NUM_THREADS=${LP_NUM_THREADS:-1}
printf 'quit\n' >"$work/probe.script"
launcher=()
if [ "${GEMFALL_E2E_DISPLAY:-}" != xvfb ] &&
    SDL_VIDEODRIVER=offscreen timeout 30 "$gemfall" --virtual-time --prefs "$work/probe.xml" \
        --scene splash --script "$work/probe.script" >"$work/probe.log" 2>&1; then
    export SDL_VIDEODRIVER=offscreen
elif grep -qs "^window: offscreen" "$work/probe.log"; then
    echo "FAIL ($name): the game opened its window and then failed at once:"
    cat "$work/probe.log"
    exit 1
elif command -v xvfb-run >/dev/null; then
    [ "${GEMFALL_E2E_DISPLAY:-}" = xvfb ] ||
        echo "note: the offscreen video driver did not open a window; using xvfb-run"
    unset SDL_VIDEODRIVER
    launcher=(xvfb-run -a -s "-screen 0 1024x1024x24")
else
    echo "FAIL ($name): no window: the offscreen driver failed and xvfb-run is not installed"
    cat "$work/probe.log"
    exit 1
fi
rm -f "$work/probe.script" "$work/probe.xml" "$work/probe.log"

# --- The run. ---------------------------------------------------------------------------------
seed=$(directive seed | tail -n 1)
seed=${seed:-1}
read -r -a extra <<<"$(directive args | tr '\n' ' ')"
start_prefs=$(directive start-prefs | tail -n 1)
if [ -n "$start_prefs" ]; then
    cp "$scriptdir/$start_prefs" "$prefs" || exit 2
fi

# A copy of the assets (links to the files) with resources taken away or replaced.
if [ -n "$(directive asset-missing)$(directive asset)" ]; then
    assets=$(realpath "$scriptdir/../../assets")
    mkdir -p "$work/assets" && cp -rs "$assets/." "$work/assets/" || exit 2
    while read -r path; do
        [ -n "$path" ] && rm -f "$work/assets/$path"
    done < <(directive asset-missing)
    while read -r path file; do
        [ -n "$path" ] && rm -f "$work/assets/$path" && cp "$scriptdir/$file" "$work/assets/$path"
    done < <(directive asset)
    export GEMFALL_ASSETS=$work/assets
fi

started=$(date +%s.%N)
(cd "$work" && timeout "$time_limit" "${launcher[@]}" "$gemfall" --virtual-time --seed "$seed" \
    --prefs "$prefs" --trace "$trace" --script "$script" "${extra[@]}") >"$log" 2>&1
status=$?
seconds=$(echo "$started $(date +%s.%N)" | awk '{printf "%.1f", $2 - $1}')

if [ $status -eq 124 ]; then
    fail "the game did not quit within ${time_limit} s"
elif [ $status -ne 0 ]; then
    fail "the game exited with status $status"
fi

# --- The checks. ------------------------------------------------------------------------------
# The value of KEY in the store: <int name="KEY" value="V" />, <float .../>,
# <string name="KEY">V</string>.
pref_value() {
    [ -f "$prefs" ] || return 1
    local key=$1 line
    line=$(grep -F "name=\"$key\"" "$prefs" | head -n 1)
    [ -n "$line" ] || return 1
    if [[ $line == *"<string"* ]]; then
        sed -e 's/.*<string name="[^"]*">//' -e 's/<\/string>.*//' <<<"$line"
    else
        sed -e 's/.* value="\([^"]*\)".*/\1/' <<<"$line"
    fi
}

while read -r key op want; do
    [ -n "$key" ] || continue
    if [ "$op" = absent ]; then
        pref_value "$key" >/dev/null && fail "$key should not be stored, is $(pref_value "$key")"
        continue
    fi
    if ! have=$(pref_value "$key"); then
        fail "$key is not in the preference store (wanted $op $want)"
        continue
    fi
    if [ "$op" = eq ]; then
        [ "$have" = "$want" ] || fail "$key is \"$have\", wanted \"$want\""
        continue
    fi
    if ! awk -v a="$have" -v b="$want" -v op="$op" 'BEGIN {
            if (a !~ /^-?[0-9.]+$/) exit 1
            if (op == "==") exit !(a + 0 == b + 0); if (op == "!=") exit !(a + 0 != b + 0)
            if (op == "<") exit !(a + 0 < b + 0);   if (op == "<=") exit !(a + 0 <= b + 0)
            if (op == ">") exit !(a + 0 > b + 0);   if (op == ">=") exit !(a + 0 >= b + 0)
            exit 1 }'; then
        fail "$key is $have, wanted $op $want"
    fi
done < <(directive expect)

while IFS= read -r text; do
    grep -qF -- "$text" "$trace" 2>/dev/null || fail "no trace line contains: $text"
done < <(directive trace-has)
while IFS= read -r text; do
    grep -qF -- "$text" "$log" || fail "no log line contains: $text"
done < <(directive log-has)
while IFS= read -r text; do
    grep -qF -- "$text" "$log" && fail "the log has: $(grep -F -- "$text" "$log" | head -n 1)"
done < <(directive log-lacks)

shots=0
while read -r shot; do
    shots=$((shots + 1))
    file=$work/$shot
    [[ $shot == /* ]] && file=$shot
    if [ ! -s "$file" ]; then
        fail "no screenshot $shot"
    elif [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
        fail "$shot is not a PNG image"
    fi
done < <(sed -n 's/^[[:space:]]*screenshot[[:space:]]\+\([^[:space:]]\+\).*/\1/p' "$script")

if [ $failures -ne 0 ]; then
    echo "--- last lines of the game's log ($log):"
    tail -n 40 "$log"
    echo "--- screenshots and the preference store are in $work"
    exit 1
fi
echo "ok ($name): ${seconds} s, $shots screenshots in $work"
exit 0
