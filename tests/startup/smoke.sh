#!/usr/bin/env bash
# Runs the real program on a virtual X server under a window manager: a key goes past the
# splash screen, the main window appears, its Help button opens the help window, both tell
# the window manager to offer only moving and closing, and closing the main window ends the
# program with status 0. Exits 77 (skip) without xvfb-run.
#   smoke.sh PROGRAM CLOSE_WINDOW [WINDOW_MANAGER]   (openbox by default; icewm also works)
set -u
program=$1
closer=$2
window_manager=${3:-openbox}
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

# --- window manager, and xprop to read what the windows tell it ---
command -v "$window_manager" >/dev/null 2>&1 || fail "$window_manager is not installed"
command -v xprop >/dev/null 2>&1 || fail "xprop is not installed (Debian package x11-utils)"
wm_log=$(mktemp)
"$window_manager" >"$wm_log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; rm -f "$wm_log"' EXIT
for _ in $(seq $((wait_seconds * 10))); do
    xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    || fail "$window_manager did not start: $(cat "$wm_log")"

# The window manager sets _NET_WM_ALLOWED_ACTIONS once it manages the window.
allowed_actions() {
    local actions
    for _ in $(seq $((wait_seconds * 10))); do
        actions=$(xprop -id "$1" -notype _NET_WM_ALLOWED_ACTIONS 2>/dev/null)
        case $actions in *_NET_WM_ACTION_CLOSE*) echo "$actions"; return 0 ;; esac
        sleep 0.1
    done
    echo "$actions"
}

# Functions move and close, decorations border, title and menu: no minimise, maximise or
# resize. Openbox keeps offering minimise whatever a window asks (it never lets the Motif
# hints take a button away), so under openbox that action alone is not checked.
forbidden='*_NET_WM_ACTION_MAXIMIZE*|*_NET_WM_ACTION_RESIZE*|*_NET_WM_ACTION_MINIMIZE*'
[ "$window_manager" = openbox ] && forbidden='*_NET_WM_ACTION_MAXIMIZE*|*_NET_WM_ACTION_RESIZE*'
check_frame() {
    local window=$1 what=$2 hints actions
    hints=$(xprop -id "$window" -notype _MOTIF_WM_HINTS 2>/dev/null)
    [ "$hints" = "_MOTIF_WM_HINTS = 0x3, 0x24, 0x1a, 0x0, 0x0" ] \
        || fail "$what: Motif hints are not move and close only: $hints"
    actions=$(allowed_actions "$window")
    case $actions in *_NET_WM_ACTION_MOVE*) ;; *) fail "$what cannot be moved: $actions" ;; esac
    # shellcheck disable=SC2254
    case $actions in $forbidden) fail "$what can be minimised, maximised or resized: $actions" ;; esac
}
# --- end of window manager ---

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
# Under a window manager the splash screen has the focus and goes on the press, so sending the
# release may fail; whether the key got through shows by the main window appearing.
xdotool key --window "$splash" space 2>/dev/null

main=$(find_window "$splash" --name '^Quorvane$')
[ -n "$main" ] || fail "no window named Quorvane within ${wait_seconds}s after the key"
kill -0 "$pid" 2>/dev/null || fail "the program ended while the main window should be open"
check_frame "$main" "the main window"

# Help sits at 1056, 736 in the main window, 81 x 33 pixels.
xdotool mousemove --window "$main" 1096 752 click 1 || fail "could not click Help"
help=$(find_window "$main" --pid "$pid")
[ -n "$help" ] || fail "no help window within ${wait_seconds}s after clicking Help"
check_frame "$help" "the help window"
for name in _NET_WM_NAME WM_NAME; do
    title=$(xprop -id "$help" -notype "$name" 2>/dev/null)
    [ "$title" = "$name = " ] || [ "$title" = "$name = \"\"" ] \
        || fail "the help window's title bar is not empty: $title"
done

"$closer" "$main" || fail "could not ask the main window to close"

for _ in $(seq $((wait_seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        pid=
        [ "$status" -eq 0 ] || fail "the program exited with status $status"
        echo "PASS: splash, key, main window, help window, frames under $window_manager, close, exit 0"
        exit 0
    fi
    sleep 0.1
done
fail "the program still runs ${wait_seconds}s after its main window was closed"
