#!/usr/bin/env bash
# Runs the real program on a virtual X server: a key goes past the splash screen, the main
# window appears, closing it ends the program with status 0. Exits 77 (skip) without xvfb-run.
#   smoke.sh PROGRAM CLOSE_WINDOW
set -u
program=$1
closer=$2
wait_seconds=15

if [ "${QUORVANE_SMOKE_DISPLAY:-}" != 1 ]; then
    if ! command -v xvfb-run >/dev/null 2>&1; then
        echo "SKIP: xvfb-run is not installed (Debian package xvfb)"
        exit 77
    fi
    QUORVANE_SMOKE_DISPLAY=1 exec xvfb-run -a "$0" "$@"
fi

pid=
fail() {
    echo "FAIL: $*" >&2
    if [ -n "$pid" ]; then
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
        else
            wait "$pid"
            echo "      (the program had ended with status $?)" >&2
        fi
    fi
    exit 1
}
command -v xdotool >/dev/null 2>&1 || fail "xdotool is not installed"

# The test runner may ask Qt for its offscreen platform; this test wants the X server.
QT_QPA_PLATFORM=xcb "$program" &
pid=$!

splash=$(timeout "$wait_seconds" xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
[ -n "$splash" ] || fail "no splash screen within ${wait_seconds}s"
xdotool key --window "$splash" space || fail "could not send a key to the splash screen"

main=$(timeout "$wait_seconds" xdotool search --sync --onlyvisible --name '^Quorvane$' 2>/dev/null | head -n 1)
[ -n "$main" ] || fail "no window named Quorvane within ${wait_seconds}s after the key"
kill -0 "$pid" 2>/dev/null || fail "the program ended while the main window should be open"
"$closer" "$main" || fail "could not ask the main window to close"

for _ in $(seq $((wait_seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        pid=
        [ "$status" -eq 0 ] || fail "the program exited with status $status"
        echo "PASS: splash, key, main window, close, exit 0"
        exit 0
    fi
    sleep 0.1
done
fail "the program still runs ${wait_seconds}s after its main window was closed"
