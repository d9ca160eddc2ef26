#!/usr/bin/env bash
# Regenerates the seed corpora of the fuzz targets (fuzz/corpus/<corpus>): each target writes its
# own seeds with "--write-seeds"; the EXIF corpus comes from tools/make_exif_corpus.sh. Inputs kept
# from findings ("regression-*") are left as they are.
# Usage: tools/make_fuzz_corpora.sh [target...]   (BUILD_DIR, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
wanted=("$@")
cmake --build "$build" --target velmora_fuzz
while read -r name corpus _; do
  case "$name" in ''|'#'*|exif|exif_header) continue ;; esac
  if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " == *" $name "* ]]; then
    continue
  fi
  folder=fuzz/corpus/$corpus
  mkdir -p "$folder"
  find "$folder" -maxdepth 1 -type f ! -name 'regression-*' -delete
  QT_QPA_PLATFORM=offscreen "$build/fuzz/fuzz_$name" --write-seeds="$folder"
done < fuzz/targets
