#!/usr/bin/env bash
# The Windows window, quillmere.exe, run under Wine on a display of its own (Xvfb) and driven
# from outside by quillmere-window-driver.exe with the window's own messages, as a user
# would drive it:
#
#  1. On a generated game Data folder: Read Nif-File (F6, Yes), Extract (F7, Yes), the error
#     list closed, Normal Map ticked, the window moved, Esc. The working Data folder beside
#     the program must hold exactly what the Linux quillmere-cli extract writes with the
#     same settings (base textures, grouped by NIF), byte for byte, and the settings file
#     the options and the placement.
#  2. On the Oblivion-sized data set with a mod archive (14,000 NIFs): F6, then Esc 4 s into
#     Extract. The work must stop within 1.5 s, the window stay open, and every file left
#     be whole: the same bytes as the Linux build's full extraction writes.
#
# It prints the program's start-up time, F6's time on 14,000 NIFs and the cancel's.
#
#   scripts/windows-window-test.sh LINUX_BUILD WINDOWS_BUILD [SCREENSHOT.png]
#
# With a third argument, a picture of the window on the sample data, a row selected, is
# written there (Wine draws the window's frame on a desktop of its own).
#
# It makes a Wine prefix of its own once the display is up: a prefix started without a
# display keeps its windows on no screen.
set -euo pipefail
source "$(dirname "$0")/wine-session.sh"

linux_build=$(cd "$1" && pwd)
windows_build=$(cd "$2" && pwd)
screenshot=${3:-}
cli=$linux_build/cli/quillmere-cli
driver=$windows_build/tests/win/quillmere-window-driver.exe

work=$(mktemp -d "${TMPDIR:-/tmp}/qm-window.XXXXXX")
xvfb_pid=
cleanup() {
  wine_session_end
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and tells it.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "windows-window-test: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
wine_session_start

failed=0
fail() {
  echo "FAILED: $*" >&2
  failed=$((failed + 1))
}

milliseconds() {
  date +%s%3N
}

# program FOLDER GAME_DATA: quillmere.exe in a folder of its own with a settings file that
# names the game's Data folder, so that the working folders are made beside it.
program() {
  mkdir -p "$1"
  cp "$windows_build/win/quillmere.exe" "$1/"
  local data=$2
  printf '[Quillmere]\r\nOblivionData=Z:%s\r\n' "${data//\//\\}" >"$1/quillmere.ini"
}

# start FOLDER: runs the program there in the background; its process id is in $program_pid.
start() {
  (cd "$1" && exec wine ./quillmere.exe) </dev/null >"$1.log" 2>&1 &
  program_pid=$!
}

# finish: waits for the program to end (it writes its settings after its window has gone).
finish() {
  local status=0
  wait "$program_pid" || status=$?
  [ "$status" -eq 0 ] || fail "quillmere.exe ended with $status"
}

# --- 1. the sample data ------------------------------------------------------------------
game=$work/game/Data
"$linux_build/tests/writers/quillmere-sample-data" "$game" >/dev/null
rows=$("$cli" nifs "$game" | wc -l)
"$cli" extract --game "$game" --out "$work/reference/Data" --temp "$work/reference/Temp" --texture --by-nif "$game" \
  >/dev/null 2>&1 || fail "the Linux extract of the sample data"

program "$work/sample" "$game"
begin=$(milliseconds)
start "$work/sample"
wine "$driver" window >/dev/null
echo "windows-window-test: start-up of quillmere.exe until its window shows: $(($(milliseconds) - begin)) ms"
# Return on the tree's node (100) reads it again, as F6 does, adding no row twice. The filter
# box (1001) shows one row for "lamp", the count (1002) says so, and Esc there clears the
# filter instead of closing the window. Normal Map is the second check box (1008); it is
# ticked after the extraction.
if ! wine "$driver" window key F6 answer Question Yes rows "$rows" key-in 100 Return answer Question Yes rows "$rows" \
  type 1001 lamp text 1002 "1 of $rows NIFs" rows 1 key-in 1001 Escape text 1002 "$rows NIFs" rows "$rows" \
  key F7 answer Question Yes close List \
  click 1008 move 37 41 900 700 key Escape gone >"$work/sample-driver.log" 2>&1; then
  fail "driving the window on the sample data"
  cat "$work/sample-driver.log" >&2
fi
finish
if ! diff -r "$work/reference/Data" "$work/sample/Data" >"$work/sample.diff" 2>&1; then
  fail "the window's working Data folder differs from the Linux extract's"
  cat "$work/sample.diff" >&2
fi
for line in "OblivionData=Z:${game//\//\\}" FlagTxtr=1 FlagNMap=1 FlagGMap=0 DirName=1 WindowLeft=37 WindowTop=41 \
  WindowWidth=900 WindowHeight=700 IsZoomed=0 Inspector=1; do
  if ! tr -d '\r' <"$work/sample/quillmere.ini" | grep -qxF "$line"; then
    fail "the settings file lacks $line"
    cat "$work/sample/quillmere.ini" >&2
  fi
done
tr -d '\r' <"$work/sample/quillmere.ini" | grep -qE '^InspectorHeight=[1-9][0-9]*$' || fail "the settings file lacks the inspector's height"

# --- 2. cancelling Extract on 14,000 NIFs ------------------------------------------------
full=$work/full/Data
"$linux_build/tests/writers/quillmere-full-data" "$full" 5800
"$cli" extract --game "$full" --out "$work/full-reference/Data" --temp "$work/full-reference/Temp" --texture --by-nif \
  "$full" >/dev/null 2>&1 || fail "the Linux extract of the full data set"
program "$work/cancel" "$full"
start "$work/cancel"
if ! wine "$driver" window key F6 answer Question Yes rows 14000 key F7 answer Question Yes cancel 4000 1500 \
  key Escape gone >"$work/cancel-driver.log" 2>&1; then
  fail "cancelling Extract"
fi
sed -n 's/^\(rows\|cancel\): /windows-window-test: \1: /p' "$work/cancel-driver.log"
finish
# Every file the cancelled run left is whole: as the full extraction writes it.
left=0
while IFS= read -r -d '' file; do
  left=$((left + 1))
  if ! cmp -s "$work/cancel/Data/$file" "$work/full-reference/Data/$file"; then
    fail "the cancelled extraction left $file, which is not what a whole extraction writes"
  fi
done < <(cd "$work/cancel/Data" && find . -type f -print0)
total=$(find "$work/full-reference/Data" -type f | wc -l)
echo "windows-window-test: the cancelled extraction left $left whole files of $total"
[ "$left" -lt "$total" ] || fail "Esc did not stop the extraction before its end"
if [ "$failed" -ne 0 ]; then
  cat "$work/cancel-driver.log" >&2
fi

# --- the picture -------------------------------------------------------------------------
# Wine draws the windows' frames itself on a desktop of its own, which a prefix's programs
# use once its server has started anew.
if [ -n "$screenshot" ]; then
  wine_session_end
  wine_session_start
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1100x720 /f >/dev/null 2>&1
  wineserver -k
  wineserver -p
  program "$work/picture" "$game"
  start "$work/picture"
  wine "$driver" window move 0 0 1100 720 key F6 answer Question Yes rows "$rows" key Down sleep 2000 >/dev/null
  import -window root -crop 1100x720+0+0 "$screenshot"
  wine "$driver" window key Escape gone >/dev/null
  finish
fi

echo "windows-window-test: $failed failed" >&2
[ "$failed" -eq 0 ]
