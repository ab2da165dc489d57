#!/bin/sh
# Plots a balance report: the median computer capital's citizens and the
# player's citizens, pool, troops and money, turn by turn, on a log scale.
#   tools/plot_balance.sh report.csv picture.png [title]
# The CSV is what `orvane_check balance` writes on its standard output.
set -e
csv=$1
png=$2
title=${3:-$(basename "$csv" .csv)}
[ -n "$csv" ] && [ -n "$png" ] || { echo "usage: $0 report.csv picture.png [title]" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-plot-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Computer capitals' citizens sorted within each turn; the middle one (the
# mean of the middle two for an even count) is the median.
awk -F, 'NR > 1 && $3 == "computer" { print $1, $4 }' "$csv" | sort -k1,1n -k2,2g |
  awk '{ t = $1; v[t, ++n[t]] = $2; if (!(t in seen)) { seen[t] = 1; order[++k] = t } }
       END { for (i = 1; i <= k; i++) { t = order[i]; m = n[t];
               med = (m % 2) ? v[t, (m + 1) / 2] : (v[t, m / 2] + v[t, m / 2 + 1]) / 2;
               print t, med } }' > "$work/median.dat"
# Zero cannot be drawn on a log scale; it is lifted to 1.
awk -F, 'NR > 1 && $3 == "player" {
  f = 4; line = $1; for (f = 4; f <= 7; f++) line = line " " ($f > 1 ? $f : 1); print line }' "$csv" > "$work/player.dat"

gnuplot <<GP
set terminal pngcairo size 900,540 font "sans,10"
set output "$png"
set title "$title"
set xlabel "turn"
set logscale y
set format y "10^{%L}"
set key outside right top
set grid ytics xtics lc rgb "#dddddd"
plot "$work/median.dat" using 1:2 with lines lw 2 lc rgb "#1f5fa8" title "median capital: citizens", \
     "$work/player.dat" using 1:2 with lines lw 2 lc rgb "#c0392b" title "player: citizens", \
     "$work/player.dat" using 1:3 with lines lc rgb "#e67e22" title "player: pool", \
     "$work/player.dat" using 1:4 with lines lc rgb "#27ae60" title "player: troops", \
     "$work/player.dat" using 1:5 with lines dt 2 lc rgb "#7f3fbf" title "player: money"
GP
