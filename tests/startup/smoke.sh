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

# A search walks every window, and one that goes away meanwhile (the splash screen does) makes
# xdotool give up; so each search is tried again until the time is up.
# The first argument is a window to pass over (the splash screen, whose X name differs from the
# main window's only in case, which xdotool may not heed).
find_window() {
    local skip=$1 found
    shift
    for _ in $(seq $((wait_seconds * 10))); do
        found=$(xdotool search --onlyvisible "$@" 2>/dev/null | grep -v -x -e "$skip" | head -n 1)
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

splash=$(find_window none --pid "$pid")
[ -n "$splash" ] || fail "no splash screen within ${wait_seconds}s"
xdotool key --window "$splash" space || fail "could not send a key to the splash screen"

main=$(find_window "$splash" --name '^Quorvane$')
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
