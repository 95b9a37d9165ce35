#!/usr/bin/env bash
# The game look-up of the Windows build: quillmere-cli.exe game-folder run in a throwaway
# Wine prefix, into whose registry the installers' and Steam's entries are written step by
# step with "wine reg add", each step checked against the folder it should find.
#
#   scripts/windows-game-folder.sh WINDOWS_BUILD
#
# Wine must be ready, in a prefix whose registry may be changed: see scripts/wine-session.sh.
set -euo pipefail

cli=$(cd "$1" && pwd)/cli/quillmere-cli.exe
work=$(mktemp -d "${TMPDIR:-/tmp}/qm-game-folder.XXXXXX")
trap 'rm -rf "$work"' EXIT

windows_path() {
  printf 'Z:%s' "${1//\//\\}"
}

checked=0
failed=0

# expect STATUS STDOUT STDERR: what game-folder should give now.
expect() {
  local out err status=0
  out=$(wine "$cli" game-folder </dev/null 2>"$work/err") || status=$?
  err=$(cat "$work/err")
  checked=$((checked + 1))
  if [ "$status" != "$1" ] || [ "$out" != "$2" ] || [ "$err" != "$3" ]; then
    echo "game-folder: expected status $1, '$2', '$3'; got $status, '$out', '$err'" >&2
    failed=$((failed + 1))
  fi
}

registry() {
  wine reg add "$1" /v "$2" /t REG_SZ /d "$3" /f </dev/null >/dev/null 2>&1
}

# Install folders; "missing" has no Oblivion.esm.
mkdir -p "$work/steam/steamapps" "$work/library/steamapps/common/Oblivion/Data" "$work/Игры/GOG Oblivion/data" "$work/missing/Data" \
  "$work/retail/Data"
touch "$work/library/steamapps/common/Oblivion/Data/Oblivion.esm" "$work/Игры/GOG Oblivion/data/oblivion.esm" \
  "$work/retail/Data/Oblivion.esm"
library=$(windows_path "$work/library")
printf '"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n\t"1"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n}\n' \
  "$(windows_path "$work/steam" | sed 's/\\/\\\\/g')" "$(printf '%s' "$library" | sed 's/\\/\\\\/g')" >"$work/steam/steamapps/libraryfolders.vdf"
printf '"AppState"\n{\n\t"appid"\t\t"22330"\n\t"installdir"\t\t"Oblivion"\n}\n' >"$work/library/steamapps/appmanifest_22330.acf"

expect 1 "" "quillmere-cli: no game Data folder found"

# Steam writes its path with forward slashes, in lower case.
registry 'HKCU\Software\Valve\Steam' SteamPath "$(windows_path "$work/steam" | tr '\\' '/' | tr 'A-Z' 'a-z')"
expect 0 "$library\\steamapps\\common\\Oblivion\\Data\\" ""

# The names are found whatever their case; the folder is spelt as on the disk, as on Linux.
registry 'HKLM\SOFTWARE\WOW6432Node\GOG.com\Games\1458058109' path "$(windows_path "$work/Игры/GOG Oblivion")"
expect 0 "$(windows_path "$work/Игры/GOG Oblivion")\\data\\" ""

registry 'HKLM\SOFTWARE\WOW6432Node\Bethesda Softworks\Oblivion' "Installed Path" "$(windows_path "$work/missing")\\"
expect 0 "$(windows_path "$work/Игры/GOG Oblivion")\\data\\" ""

registry 'HKLM\SOFTWARE\Bethesda Softworks\Oblivion' "Installed Path" "$(windows_path "$work/retail")\\"
expect 0 "$(windows_path "$work/retail")\\Data\\" ""

echo "windows-game-folder: $checked checks, $failed failed" >&2
[ "$failed" -eq 0 ]
