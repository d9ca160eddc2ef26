#!/usr/bin/env bash
# Regenerates the seed corpus of the EXIF fuzz target (fuzz/corpus/exif) from the test fixtures.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake --build "$build" --target make_exif_corpus
QT_QPA_PLATFORM=offscreen "$build/tests/util/make_exif_corpus" fuzz/corpus/exif
