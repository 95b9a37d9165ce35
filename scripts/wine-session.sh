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
  wineserver -p </dev/null >/dev/null 2>&1
  wineboot -i </dev/null >/dev/null 2>&1
}

wine_session_end() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k </dev/null >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
  fi
}
