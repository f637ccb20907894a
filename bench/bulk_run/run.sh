#!/usr/bin/env bash
# Whole bulk runs, as a school runs them: N certificates of the default layout read from a
# companion .mdb and printed to one PDF by belgebas-cli, and in the same run the same kind of
# work by the gLabels peer (glabels-3-batch, one run and chunked). Prints one line per run and
# the medians; the results are recorded by hand in bench/RESULTS.md.
#
#   bench/bulk_run/run.sh [RUNS]        (default 3)
set -euo pipefail
RUNS=${1:-3}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/build/bench-bulk"
peer_src="$root/../shared/bench-peer"
mkdir -p "$out"

"$root/scripts/install-deps"
missing=()
for p in glabels time python3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBELGEBAS_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target belgebas-cli belgebas-demo-gen belgebas-mdbread >/dev/null
cli="$build/src/cli/belgebas-cli"

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END{ if (NR%2) print a[(NR+1)/2]; else printf "%g\n", (a[NR/2]+a[NR/2+1])/2 }'; }

# A school with S students, set up as the demo is, with the default layout; its graduates on
# the marked date (about a third of the students) in the bulk list's order.
okul() {
  local S=$1 school="$out/school_$1" data="$out/okul_$1"
  [ -f "$school/Data/Kalfa.mdb" ] || "$build/tools/demo_data/belgebas-demo-gen" --students "$S" "$school" >/dev/null
  rm -rf "$data"
  "$cli" --data-dir "$data" demo --source "$school" >/dev/null
  "$cli" --data-dir "$data" layout defaults --form 1 >/dev/null
  local codes
  codes=$("$cli" --data-dir "$data" trades --json | python3 -c 'import json,sys; print(",".join(sorted({t["Meslek Kodu"] for t in json.load(sys.stdin)})))')
  "$cli" --data-dir "$data" list --trade "$codes" --json \
    | python3 -c 'import json,sys; print("\n".join(s["Numara"] for s in json.load(sys.stdin)))' > "$data.graduates"
}

# One timed bulk run per repetition: the first N graduates ticked, printed to one PDF.
olc() {
  local label=$1 S=$2 N=$3 data="$out/okul_$2"
  local students walls=() rsss=() pdf="$out/belgebas_${label}.pdf"
  students=$(head -n "$N" "$data.graduates" | paste -sd, -)
  for i in $(seq 1 "$RUNS"); do
    rm -f "$pdf"
    local tf="$out/time_${label}_$i.txt"
    /usr/bin/time -v -o "$tf" "$cli" --data-dir "$data" print --all --students "$students" --pdf "$pdf" >/dev/null 2>"$out/log_$label.txt"
    local wall rss bytes pages
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/{n=split($2,a,":"); s=0; for(k=1;k<=n;k++) s=s*60+a[k]; print s}' "$tf")
    rss=$(awk -F': ' '/Maximum resident set size/{printf "%.1f", $2/1024}' "$tf")
    bytes=$(stat -c %s "$pdf")
    pages=$(pdfinfo "$pdf" | awk '/^Pages:/{print $2}')
    echo "belgebas $label students=$S N=$N run=$i wall_s=$wall peak_rss_MB=$rss pdf_bytes=$bytes pages=$pages"
    walls+=("$wall"); rsss+=("$rss")
  done
  echo "SUMMARY belgebas $label students=$S N=$N median_wall_s=$(median "${walls[@]}") median_peak_rss_MB=$(median "${rsss[@]}") pdf_bytes=$bytes"
}

# Each run from a school of its size (three students per graduate, plus some)...
for N in 100 1000 10000; do
  S=$((N * 3 + 400))
  okul "$S"
  olc "N$N" "$S" "$N"
done
# ...and every run from one large file, to show what the file's size costs.
okul 31000
for N in 100 1000 10000; do
  olc "N$N-big" 31000 "$N"
done

# The peer, in the same run.
peer="$out/peer"
rm -rf "$peer"; mkdir -p "$peer"
cp "$peer_src"/gen.py "$peer_src"/run.sh "$peer_src"/run_chunked.sh "$peer_src"/verify.py "$peer"/
chmod +x "$peer"/*.sh
(cd "$peer" && python3 gen.py 100 1000 10000 >/dev/null)
"$peer/run.sh" 100 "$RUNS" | grep SUMMARY | sed 's/^SUMMARY/SUMMARY glabels-single/'
"$peer/run.sh" 1000 "$RUNS" | grep SUMMARY | sed 's/^SUMMARY/SUMMARY glabels-single/'
"$peer/run_chunked.sh" 1000 250 "$RUNS" | grep SUMMARY | sed 's/^SUMMARY/SUMMARY glabels-chunked/'
"$peer/run_chunked.sh" 10000 250 "$RUNS" | grep SUMMARY | sed 's/^SUMMARY/SUMMARY glabels-chunked/'
