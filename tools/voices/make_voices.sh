#!/usr/bin/env bash
# Speaks Tallamor's voices with espeak-ng and finishes them with sox.
#
#   make_voices.sh <voices source folder> <program folder> <work folder>
#
# feedback.tsv gives KERECT<i>.WAV and WRNG<i>.WAV, spoken.tsv the sample
# words, the welcome and the sign-in greeting. Every file comes out as 16-bit
# mono PCM at 22050 Hz, with the silence at both ends trimmed to a short pad and
# its loudness brought to the same RMS level, its peaks kept below -1 dBFS.
set -euo pipefail
src="$1"
out="$2"
work="$3"
mkdir -p "$out" "$work"

# A clear, friendly voice for children: American English with the female
# variant f3, a little higher than usual, unhurried; single words slower still.
voice="en-us+f3"
pitch=60
phrase_speed=140
word_speed=120
target_rms_db=-17
peak_limit_db=-1

speak() {  # text, speed, output file
  espeak-ng -v "$voice" -p "$pitch" -s "$2" -w "$work/raw.wav" "$1"
  # Trim anything quieter than 1% at both ends, keep 40 ms before and 100 ms after.
  sox "$work/raw.wav" -b 16 -c 1 -r 22050 "$work/trimmed.wav" \
    silence 1 0.005 1% reverse silence 1 0.005 1% reverse pad 0.04 0.1
  local rms peak gain
  read -r rms peak < <(sox "$work/trimmed.wav" -n stats 2>&1 |
    awk '/^RMS lev dB/ {r = $4} /^Pk lev dB/ {p = $4} END {print r, p}')
  gain=$(awk -v r="$rms" -v p="$peak" -v t="$target_rms_db" -v l="$peak_limit_db" \
    'BEGIN { g = t - r; if (p + g > l) g = l - p; printf "%.2f", g }')
  sox "$work/trimmed.wav" -b 16 "$3" gain "$gain"
}

count=0
while IFS=$'\t' read -r index correct incorrect; do
  case "$index" in '#'* | '') continue ;; esac
  speak "$correct" "$phrase_speed" "$out/KERECT$index.WAV"
  speak "$incorrect" "$phrase_speed" "$out/WRNG$index.WAV"
  count=$((count + 1))
done <"$src/feedback.tsv"
if [ "$count" -ne 39 ]; then
  echo "make_voices.sh: feedback.tsv holds $count entries, 39 are needed" >&2
  exit 1
fi

while IFS=$'\t' read -r name kind words; do
  case "$name" in '#'* | '') continue ;; esac
  if [ "$kind" = word ]; then speed=$word_speed; else speed=$phrase_speed; fi
  speak "$words" "$speed" "$out/$name"
done <"$src/spoken.tsv"
rm -f "$work/raw.wav" "$work/trimmed.wav"
