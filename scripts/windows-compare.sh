#!/usr/bin/env bash
# Runs the Linux build's quillmere-cli and the Windows build's quillmere-cli.exe (under
# Wine) on the same inputs and compares what they do byte for byte: stdout, stderr, the
# exit status and every file written. The inputs: a generated game Data folder (also below
# a folder with Cyrillic letters), files with other non-ASCII names, and the shared sample
# archives and NIFs when ../shared/samples is there.
#
#   scripts/windows-compare.sh LINUX_BUILD WINDOWS_BUILD
#
# Each program runs in a folder of its own holding the same inputs, with the same relative
# paths. Absolute paths that a program prints start with its own folder, written the way
# its system writes paths; both are turned into ROOT and forward slashes before comparing.
# An argument @ROOT@/PATH names PATH below the program's folder as an absolute path.
#
# Folders are walked in the same order on both systems, so every output is compared line
# for line. One thing differs by design and is compared accordingly: the Windows build
# deflates with zlib, the Linux build with libdeflate, so both archives hold the same files
# but compressed records differ in bytes and length. Stored archives are compared byte for
# byte, compressed ones through their listing (without lengths) and their unpacked files.
# Wine must be ready (WINEPREFIX, a running wineserver): see scripts/wine-session.sh.
set -euo pipefail

linux_build=$(cd "$1" && pwd)
windows_build=$(cd "$2" && pwd)
linux_cli=$linux_build/cli/quillmere-cli
sample_data=$linux_build/tests/writers/quillmere-sample-data
windows_cli=$windows_build/cli/quillmere-cli.exe
samples=$(cd "$(dirname "$0")/.." && pwd)/../shared/samples

work=$(mktemp -d "${TMPDIR:-/tmp}/qm-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT
input=$work/input
results=$work/results
mkdir -p "$input" "$results"

# --- the inputs -----------------------------------------------------------------------
"$sample_data" "$input/Data" >/dev/null
mkdir -p "$input/Игра"
cp -a "$input/Data" "$input/Игра/Data"
# Loose meshes and textures with names outside ASCII: Cyrillic on disk only, Latin-1
# letters that Windows-1252 holds and the archive format can take.
mkdir -p "$input/Игра/Data/meshes/Доспех" "$input/pack/textures/Über" "$input/pack/meshes/ÄÖÜ" "$input/pack-refused/Шлем"
first_nif=$(find "$input/Data/meshes" -name '*.nif' | sort | head -n 1)
cp "$first_nif" "$input/Игра/Data/meshes/Доспех/шлем.nif"
cp -a "$input/Data/textures/." "$input/pack/textures/"
cp "$first_nif" "$input/pack/meshes/ÄÖÜ/café.nif"
printf 'ab\x1a\r\ncd\n' >"$input/pack/textures/Über/ctrl-z and crlf.txt"
head -c 70000 /dev/zero >"$input/pack/textures/Über/zeros.bin"
printf 'x' >"$input/pack-refused/Шлем/a.dds"
# pack writes into an existing folder only; compressed archives go apart from "out".
mkdir -p "$input/packed"
if [ -d "$samples" ]; then
  mkdir -p "$input/samples"
  cp -a "$samples/bsa" "$samples/nif" "$input/samples/"
fi
cp -a "$input" "$work/linux"
mv "$input" "$work/windows"

linux_root=$work/linux
windows_root="Z:${work//\//\\}\\windows"

# --- running and comparing --------------------------------------------------------------
compared=0
failed=0

# Replaces the program's own folder in absolute paths with ROOT, and the backslashes in
# the rest of such a path with forward slashes.
normalize() {
  ROOT_TEXT=$1 perl -pe 's{\Q$ENV{ROOT_TEXT}\E((?:(?! \()[^\t\n\x27"])*)}{my $rest = $1; $rest =~ tr{\\}{/}; "ROOT$rest"}ge'
}

differ() {
  echo "DIFFERS: $1" >&2
  shift
  "$@" >&2 || true
  failed=$((failed + 1))
}

# The lines as they are, or with the lengths of compressed records blanked (for the listing
# of a compressed archive).
canonical() {
  case $1 in
    exact) cat ;;
    no-lengths) sed 's/\t[0-9]*\tcompressed$/\t-\tcompressed/' ;;
  esac
}

# with_root ROOT ARG...: the arguments, @ROOT@ replaced with ROOT.
with_root() {
  local root=$1 arg
  shift
  for arg in "$@"; do
    printf '%s\0' "${arg/#@ROOT@/$root}"
  done
}

# compare [--no-lengths] NAME ARG...: runs both programs in their folders and compares what
# they printed.
compare() {
  local form=exact
  if [ "$1" = --no-lengths ]; then
    form=no-lengths
    shift
  fi
  local name=$1
  shift
  local status linux_args windows_args
  mapfile -d '' -t linux_args < <(with_root "$linux_root" "$@")
  mapfile -d '' -t windows_args < <(with_root "$windows_root" "$@")
  status=0
  (cd "$linux_root" && "$linux_cli" "${linux_args[@]}" </dev/null >"$results/$name.linux.out" 2>"$results/$name.linux.err") || status=$?
  echo "$status" >"$results/$name.linux.status"
  status=0
  (cd "$work/windows" && wine "$windows_cli" "${windows_args[@]}" </dev/null >"$results/$name.windows.out" 2>"$results/$name.windows.err") || status=$?
  echo "$status" >"$results/$name.windows.status"
  for stream in out err; do
    normalize "$linux_root" <"$results/$name.linux.$stream" | canonical "$form" >"$results/$name.linux.$stream.n"
    normalize "$windows_root" <"$results/$name.windows.$stream" | canonical "$form" >"$results/$name.windows.$stream.n"
    if ! cmp -s "$results/$name.linux.$stream.n" "$results/$name.windows.$stream.n"; then
      differ "$name: std$stream" diff "$results/$name.linux.$stream.n" "$results/$name.windows.$stream.n"
    fi
  done
  if ! cmp -s "$results/$name.linux.status" "$results/$name.windows.status"; then
    differ "$name: exit status $(cat "$results/$name.linux.status") on Linux, $(cat "$results/$name.windows.status") on Windows" true
  fi
  compared=$((compared + 1))
}

# compare_files FOLDER: what both programs wrote below FOLDER, names and bytes.
compare_files() {
  if ! diff -r "$linux_root/$1" "$work/windows/$1" >"$results/files.diff" 2>&1; then
    differ "files below $1" cat "$results/files.diff"
  fi
  compared=$((compared + 1))
}

# --- the cases --------------------------------------------------------------------------
archives=("Data/Oblivion - Meshes.bsa" "Data/Oblivion - Textures - Compressed.bsa")
if [ -d "$linux_root/samples" ]; then
  while IFS= read -r archive; do
    archives+=("$archive")
  done < <(cd "$linux_root" && find samples -name '*.bsa' | LC_ALL=C sort)
fi

compare version --version
compare help help
compare help-extract help extract
compare usage-error list
compare missing-archive list Data/missing.bsa
compare not-an-archive list Data/readme.txt

index=0
for archive in "${archives[@]}"; do
  index=$((index + 1))
  compare "list-$index" list "$archive"
  # The second unpack replaces every file the first one wrote.
  compare "unpack-$index-first" unpack "$archive" "out/распаковка/$index"
  compare "unpack-$index-again" unpack "$archive" "out/распаковка/$index"
done
compare unpack-some unpack "Data/Oblivion - Meshes.bsa" out/some 'meshes\clutter\bucket01.nif' 'MESHES\ARMOR\IRON\BOOTS.NIF' 'meshes\not-there.nif'
compare_files out

mapfile -t loose_nifs < <(cd "$linux_root" && find Data Игра -name '*.nif' | LC_ALL=C sort)
compare textures-loose textures "${loose_nifs[@]}"
if [ -d "$linux_root/samples" ]; then
  mapfile -t sample_nifs < <(cd "$linux_root" && find samples -name '*.nif' | LC_ALL=C sort)
  compare textures-samples textures "${sample_nifs[@]}"
fi

# The meshes of a Data folder one by one, in a fixed order: its archives, then its loose NIFs.
meshes_of() {
  (cd "$linux_root" && find "$1" -maxdepth 1 -name '*.bsa' | LC_ALL=C sort && find "$1" -name '*.nif' | LC_ALL=C sort)
}
mapfile -t data_meshes < <(meshes_of Data)
mapfile -t cyrillic_meshes < <(meshes_of Игра/Data)

compare nifs-data nifs Data
compare nifs-data-listed nifs "${data_meshes[@]}"
compare nifs-cyrillic nifs Игра/Data/meshes Игра/Data/meshes/Доспех/шлем.nif
compare nifs-archive nifs "Data/Oblivion - Meshes.bsa"
compare nifs-archive-folder nifs 'Data/Oblivion - Meshes:bsa\meshes\armor' 'Data/Oblivion - Meshes:bsa\meshes\clutter\bucket01.nif'
compare nifs-missing nifs Data/nothing-here

extract_runs=(
  "plain"
  "--texture --normal --glow"
  "--normal --glow --by-textures --meshes"
  "--texture --by-nif --by-textures --lang de --status"
  "--glow --meshes --lang en --status"
)
index=0
for options in "${extract_runs[@]}"; do
  index=$((index + 1))
  read -r -a option_list <<<"${options/plain/}"
  compare "extract-$index" extract --game Data --out "out/extract-$index" --temp "tmp/extract-$index" "${option_list[@]}" \
    "${data_meshes[@]}"
  compare "extract-$index-again" extract --game Data --out "out/extract-$index" --temp "tmp/extract-$index" "${option_list[@]}" \
    "${data_meshes[@]}"
done
compare extract-folder extract --game Data --out out/extract-folder --temp tmp/extract-folder --texture --normal --glow Data
compare extract-cyrillic extract --game Игра/Data --out out/вывод/Data --temp tmp/врем --texture --normal --glow --meshes --status \
  "${cyrillic_meshes[@]}"
compare extract-absolute extract --game @ROOT@/Игра/Data --out @ROOT@/out/абсолютно --temp @ROOT@/tmp/абсолютно --texture \
  @ROOT@/Игра/Data/meshes/Доспех/шлем.nif
compare extract-archive-paths extract --game Data --out out/extract-parts --temp tmp/extract-parts \
  'Data/Oblivion - Meshes:bsa\meshes\armor' Data/meshes/clutter
compare extract-refused extract --game Data/readme.txt --out out/refused Data
compare_files out

compare inspect-folder inspect --game Data Data
compare inspect inspect --game Data "${data_meshes[@]}"
compare inspect-maps inspect --game Игра/Data --normal --glow "${cyrillic_meshes[@]}" 'Data/Oblivion - Meshes:bsa\meshes\clutter'

compare pack pack pack packed/packed.bsa
compare pack-store pack pack out/stored.bsa --store
compare pack-again pack pack packed/packed.bsa
compare pack-refused pack @ROOT@/pack-refused out/refused.bsa
compare --no-lengths list-packed list packed/packed.bsa
compare unpack-packed unpack packed/packed.bsa out/repacked
compare list-stored list out/stored.bsa
compare_files out

echo "windows-compare: $compared comparisons, $failed differ" >&2
[ "$failed" -eq 0 ]
