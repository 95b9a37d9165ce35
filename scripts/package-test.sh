#!/usr/bin/env bash
# Builds the Debian package as the README's "Install" section does (a plain Release build and
# cpack) and checks it: lintian, the AppStream file and the desktop entry; the programs run
# from the package's files unpacked into a temporary root; both manual pages render and name
# every command and option the help lists; the bash completion, loaded the way
# bash-completion loads it, completes the commands and extract's options the help lists.
# Usage: scripts/package-test.sh [BUILD_DIR]   (default build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${1:-build/package}
samples=${QM_SAMPLES_DIR:-$(pwd)/../shared/samples}

fail() {
  echo "package-test: $*" >&2
  exit 1
}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/quillmere_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/quillmere_*_amd64.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "cpack wrote no single quillmere_VERSION_amd64.deb"
fi
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
[ "$deb" = "$build/quillmere_${version}_amd64.deb" ] || fail "$deb is not named after its version $version"

echo "== lintian $deb"
lintian --fail-on error "$deb" || fail "lintian found errors"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
usr=$root/usr
for file in bin/quillmere bin/quillmere-cli share/applications/quillmere.desktop \
  share/icons/hicolor/scalable/apps/quillmere.svg share/man/man1/quillmere.1.gz \
  share/man/man1/quillmere-cli.1.gz share/bash-completion/completions/quillmere-cli; do
  [ -f "$usr/$file" ] || fail "the package has no /usr/$file"
done
metainfo=("$usr"/share/metainfo/*.metainfo.xml)
if [ ${#metainfo[@]} -ne 1 ] || [ ! -f "${metainfo[0]}" ]; then
  fail "the package has no single AppStream file"
fi

echo "== appstreamcli validate, desktop-file-validate"
# The screenshot's address is checked for its form; the build machine need not reach it.
appstreamcli validate --no-net "${metainfo[0]}" || fail "the AppStream file is not valid"
grep -q '<image>https://[^<]*/docs/screenshot\.png</image>' "${metainfo[0]}" || fail "the AppStream file names no screenshot"
grep -q '<description>' "${metainfo[0]}" || fail "the AppStream file has no description"
# Hints may stay; an error or a warning may keep the program out of the menu.
entry_report=$(desktop-file-validate "$usr/share/applications/quillmere.desktop") || fail "the desktop entry is not valid: $entry_report"
[ -z "$entry_report" ] || echo "$entry_report"
if grep -E ': (error|warning): ' <<<"$entry_report"; then
  fail "the desktop entry has warnings"
fi

echo "== the programs from the unpacked package"
for program in quillmere quillmere-cli; do
  if ldd "$usr/bin/$program" | grep 'not found'; then
    fail "$program needs libraries that are not installed"
  fi
done
cli=$usr/bin/quillmere-cli
[ "$("$cli" --version)" = "quillmere-cli $version" ] || fail "quillmere-cli --version does not say $version"
archive=$samples/bsa/Ryan-rsm-McKenzie+bsa-rs/data/tes4_compression_test/test_104.bsa
if [ -f "$archive" ]; then
  listing=$("$cli" list "$archive")
  [ -n "$listing" ] || fail "quillmere-cli list printed nothing"
  if grep -Pv '^[^\t]+\t[0-9]+\t(compressed|stored)$' <<<"$listing"; then
    fail "quillmere-cli list printed lines of another form"
  fi
else
  echo "skipped: quillmere-cli list (no sample archive at $archive)"
fi

# What the help lists: the program's forms (the word after the program's name) and, for each
# command, every option's name ("--game", "--help", "--").
forms=$("$cli" --help | sed -n 's/^  quillmere-cli \([^ ]*\).*/\1/p')
[ -n "$forms" ] || fail "quillmere-cli --help lists no commands"
options_of() {
  "$cli" help "$1" | awk -F '  +' '/^  /{print $2}' | tr ' ' '\n' | sed 's/,$//' | grep '^--' || true
}

echo "== man -l"
for page in quillmere quillmere-cli; do
  warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page(1) renders with warnings: $warnings"
done
page=$(MANWIDTH=200 LC_ALL=C.UTF-8 man -l "$usr/share/man/man1/quillmere-cli.1.gz")
grep -q '^QUILLMERE-CLI(1)' <<<"$page" || fail "quillmere-cli(1) has no title"
for form in $forms; do
  grep -qF -- "quillmere-cli $form" <<<"$page" || fail "quillmere-cli(1) does not show '$form'"
  if [ "$form" != help ] && [ "$form" != --version ]; then
    for option in $(options_of "$form"); do
      grep -qE -- "(^ +|, )$option( |,|$)" <<<"$page" || fail "quillmere-cli(1) does not explain $form's $option"
    done
  fi
done
MANWIDTH=80 man -l "$usr/share/man/man1/quillmere.1.gz" | grep -q 'F7' || fail "quillmere(1) lists no keys"

echo "== bash completion"
completions=$(
  PATH="$usr/bin:$PATH" XDG_DATA_DIRS="$usr/share" bash --norc --noprofile -c '
    source /usr/share/bash-completion/bash_completion
    __load_completion quillmere-cli || exit 1
    binding=$(complete -p quillmere-cli)
    function=${binding#*-F }
    function=${function%% *}
    # What pressing Tab at the end of the words given offers.
    offers() {
      COMP_WORDS=("$@")
      COMP_CWORD=$(($# - 1))
      COMP_LINE="$*"
      COMP_POINT=${#COMP_LINE}
      COMPREPLY=()
      "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
      printf "%s\n" "${COMPREPLY[@]}" | sort
    }
    offers quillmere-cli ""
    echo ==
    offers quillmere-cli extract --
  '
) || fail "bash-completion does not find the completion of quillmere-cli in the package"
diff <(sort <<<"$forms") <(sed '/^==$/,$d' <<<"$completions") || fail "the completion does not offer the commands --help lists"
diff <(options_of extract | sort) <(sed '1,/^==$/d' <<<"$completions") || fail "the completion does not offer the options extract's help lists"

echo "package-test: $deb passed"
