#!/usr/bin/env bash
# Lines per second that wendrel-calc answers: LINES valid transformer requests, then LINES
# valid coil requests, each file fed RUNS times; the best run counts (the machine may be
# shared). Prints "transformer <lines/s> <cpu µs/line>" and "coil ...". The CPU time is that
# of all the tool's threads together. Arguments after RUNS go to the tool (for example -j 1).
#
#   bench/calc-throughput.sh path/to/wendrel-calc [LINES] [RUNS] [TOOL ARGUMENTS...]
set -euo pipefail
tool=$1
lines=${2:-200000}
runs=${3:-3}
shift $(($# < 3 ? $# : 3))
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Varied but valid requests: a 25 x 32 mm EI core and friends, and multi-layer coils.
awk -v n="$lines" 'BEGIN {
    srand(1)
    for (i = 0; i < n; i++) {
        a = 10 + int(rand() * 30)
        printf "{\"calc\":\"transformer\",\"core\":\"EI\",\"fields\":{\"editA\":\"%d\",\"editH\":\"%d\",\"editB\":\"12\",\"editC\":\"38\"},\"cells\":{\"1,2\":\"12\",\"2,2\":\"%d\"},\"separator\":\",\",\"id\":%d}\n", a, a + 7, 1 + int(rand() * 5), i
    }
}' >"$tmp/transformer.jsonl"
awk -v n="$lines" 'BEGIN {
    srand(2)
    for (i = 0; i < n; i++)
        printf "{\"calc\":\"coil\",\"coil\":\"multi\",\"want\":\"turns\",\"fields\":{\"editInd\":\"%d\",\"editL\":\"10\",\"editDk\":\"20\",\"editH\":\"5\",\"editDp\":\"0,3\"},\"separator\":\",\",\"id\":%d}\n", 1 + int(rand() * 500), i
}' >"$tmp/coil.jsonl"

for kind in transformer coil; do
    best_wall= best_cpu=
    for ((r = 0; r < runs; r++)); do
        # Wall and CPU (user + system) seconds of one run.
        /usr/bin/time -o "$tmp/time" -f '%e %U %S' "$tool" "$@" <"$tmp/$kind.jsonl" >"$tmp/out" 2>/dev/null ||
            true
        read -r wall cpu < <(awk '{ print $1, $2 + $3 }' "$tmp/time")
        [ "$(wc -l <"$tmp/out")" -eq "$lines" ] || { echo "$kind: wrong answer count" >&2; exit 1; }
        if [ -z "$best_wall" ] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then
            best_wall=$wall
        fi
        if [ -z "$best_cpu" ] || awk -v a="$cpu" -v b="$best_cpu" 'BEGIN { exit !(a < b) }'; then
            best_cpu=$cpu
        fi
    done
    awk -v k="$kind" -v n="$lines" -v w="$best_wall" -v c="$best_cpu" \
        'BEGIN { printf "%s %.0f %.1f\n", k, (w > 0 ? n / w : 0), c * 1e6 / n }'
done
