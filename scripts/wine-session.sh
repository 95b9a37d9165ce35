# Sourced by the scripts that run Windows programs. wine_session_start makes a throwaway
# Wine prefix in a temporary folder and starts a Wine server that stays up until
# wine_session_end; Wine's debug output is off, and Wine reads file names and arguments
# as UTF-8. The server and wineboot get their output sent away: a child that kept the
# caller's pipe open would make ctest wait for it forever.
wine_session_start() {
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/qm-wine.XXXXXX")
  export WINEPREFIX
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LC_ALL=C.UTF-8
  # A missing or broken Wine fails the run here, with a message, never by running nothing.
  local tool
  for tool in wine wineserver wineboot; do
    if ! command -v "$tool" >/dev/null; then
      echo "wine-session: $tool is not installed" >&2
      return 1
    fi
  done
  if ! wineserver -p </dev/null >/dev/null 2>&1 || ! wineboot -i </dev/null >/dev/null 2>&1; then
    echo "wine-session: Wine cannot start a prefix in $WINEPREFIX" >&2
    return 1
  fi
}

wine_session_end() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k </dev/null >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
  fi
}
