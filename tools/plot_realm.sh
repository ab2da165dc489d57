#!/bin/sh
# Plots the player's realm from a balance report: its lands turn by turn and
# its era (0 for the first) on a second axis.
#   tools/plot_realm.sh report.csv picture.png [title]
# The CSV is what `orvane_check balance` writes on its standard output.
set -e
csv=$1
png=$2
title=${3:-$(basename "$csv" .csv)}
[ -n "$csv" ] && [ -n "$png" ] || { echo "usage: $0 report.csv picture.png [title]" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-plot-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The eras in their order; a row's era becomes its position.
awk -F, 'BEGIN { split("Ancient,Middle,Renaissance,Industrial Revolution,Steam Power and Railroad,Electricity,Mass Production,Information and Communications", e, ",");
                 for (i in e) era[e[i]] = i - 1 }
         NR > 1 && $3 == "player" { print $1, $10, ($9 in era) ? era[$9] : -1 }' "$csv" > "$work/realm.dat"

gnuplot <<GP
set terminal pngcairo size 900,540 font "sans,10"
set output "$png"
set title "$title"
set xlabel "turn"
set ylabel "lands"
set y2label "era (0 = Ancient)"
set y2range [-0.2:7.2]
set y2tics 0,1,7
set ytics nomirror
set key outside right top
set grid ytics xtics lc rgb "#dddddd"
plot "$work/realm.dat" using 1:2 with lines lw 2 lc rgb "#c0392b" title "player: lands", \
     "$work/realm.dat" using 1:3 axes x1y2 with steps lw 2 lc rgb "#1f5fa8" title "player: era"
GP
