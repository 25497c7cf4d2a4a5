#!/usr/bin/env bash
# Keyboard and mouse on the real binary: the two option groups each keep one option
# selected, a click or Space on the selected one changes nothing, and the arrow keys walk
# one group round without entering the other; in the open list Combo1 each arrow key
# chooses its item at once and Escape keeps it; and a Return typed right after a caption
# always closes the input box, many times in a row, with layouts changed in between.
source "$(dirname "$0")/lib.sh"
e2e_init e2e_keyboard "${1:-}"

start_main
blank_drawn() { all_dark "$1" $((3 + 3)) $((26 + 300)) 6 20; }
poll_window_shot 5 start "$MAIN" blank_drawn || true

# The client x, y of each option button shown; its dot lies 4..7 px right and 10..13 px
# down from there.
declare -A OPTION_AT=([6]="584 8" [5]="736 8" [1]="592 64" [2]="592 88" [3]="592 112")

# selected_options IMAGE: the shown options with a dot, in the order 6 5 1 2 3.
selected_options() {
    local n x y out=""
    for n in 6 5 1 2 3; do
        read -r x y <<<"${OPTION_AT[$n]}"
        float_gt "$(dark_fraction "$1" $((x + 4)) $((y + 10)) 4 4)" 0.6 && out="$out $n"
    done
    echo "${out# }"
}

# expect_options NAME EXPECTED WHAT: a settled shot of the client area shows exactly these
# options selected.
expect_options() {
    client_shot "$1"
    local shown
    shown=$(selected_options "$CLIENT")
    check "$3: selected options '$shown', expected '$2'" [ "$shown" = "$2" ]
}

# The "Import Template" placeholder's lettering and frame, on the canvas.
placeholder_shown() { float_gt "$(dark_fraction "$1" 80 445 410 85)" 0.05 && all_dark "$1" 17 100 6 400; }

expect_options start "6 3" "at the start"
check "the start shows the Blank layout, no placeholder" all_white "$CLIENT" 80 445 410 70

# --- Option groups ----------------------------------------------------------------------

click_at $((CX + 632)) $((CY + 76))
expect_options enlarge "6 1" "a click on Enlarge"
click_at $((CX + 640)) $((CY + 20))
expect_options free-clicked "6 1" "a click on the selected Free Template keeps it and runs nothing"
key_to "$MAIN" space
expect_options free-space "6 1" "Space on the selected Free Template keeps it and runs nothing"

key_to "$MAIN" Down
import_drawn() { placeholder_shown "$(crop_to "$1" 3 26 1051 630 "$E2E_WORK/tmp/import.png" && echo "$E2E_WORK/tmp/import.png")"; }
poll_window_shot 5 import-raw "$MAIN" import_drawn || true
expect_options import "5" "Down from Free Template selects Import Template, not a tool option"
check "Import Template shows the placeholder on the canvas" placeholder_shown "$CLIENT"

key_to "$MAIN" Right
expect_options bonus "" "Right from Import Template selects the unseen Bonus Template"
check "Bonus Template hides the placeholder again" all_white "$CLIENT" 80 445 410 70

key_to "$MAIN" Down
expect_options free-again "6 3" "Down from Bonus Template goes round to Free Template"
check "Free Template shows the Blank layout" all_white "$CLIENT" 80 445 410 70

# --- Arrow keys in the open list ------------------------------------------------------------

click_at $((CX + 656)) $((CY + 47))
wait_until 5 find_popup 584 || fatal "a click on Combo1 opened no list (windows:$(describe_windows "$APP_PID"))"
pass "a click on Combo1 opens its list"
# The list holds the keyboard while it is open: the keys go to it as typed.
xdotool key --clearmodifiers Down
half_drawn() { all_dark "$1" $((3 + 20)) $((26 + 315)) 500 8; }
poll_window_shot 5 list-half-raw "$MAIN" half_drawn || true
client_shot list-half
check "Down in the open list shows Half at once (divider rows 315-322)" all_dark "$CLIENT" 10 315 548 8
check "the list is still open on Half" window_viewable "$POPUP"
screenshot list-half-screen >/dev/null

xdotool key --clearmodifiers Down
trio_drawn() { all_dark "$1" $((3 + 20)) $((26 + 227)) 500 8; }
poll_window_shot 5 list-trio-raw "$MAIN" trio_drawn || true
client_shot list-trio
check "a second Down shows Trio at once (divider rows 227-234)" all_dark "$CLIENT" 10 227 548 8
check "Trio has its second divider (rows 419-426)" all_dark "$CLIENT" 10 419 548 8
check "Half's divider is gone" all_white "$CLIENT" 20 300 520 12
check "the list is still open on Trio" window_viewable "$POPUP"

xdotool key --clearmodifiers Escape
check "Escape closes the list" wait_until 5 eval '! window_viewable "$POPUP"'
client_shot list-closed
check "after Escape the canvas keeps Trio" all_dark "$CLIENT" 10 227 548 8
TRIO=$CLIENT

# --- Return right after typing a caption --------------------------------------------------

# Each round throws typed characters at Combo1, changes the layout with an arrow key
# (Comic and Trio in turn, both with a caption at the top left), clicks that caption,
# types its text and presses Return at once.
ROUNDS=20
lost=0
for round in $(seq "$ROUNDS"); do
    click_at $((CX + 610)) $((CY + 47))
    wait_until 5 find_popup 584 && xdotool key --clearmodifiers Escape
    wait_until 5 eval '! window_viewable "$POPUP"'
    type_to "$MAIN" "qz"
    if [ $((round % 2)) -eq 1 ]; then
        key_to "$MAIN" Down
        title="Comment must not be over 30 chars"
    else
        key_to "$MAIN" Up
        title="Comment must not be over 50 chars"
    fi
    click_at $((CX + 100)) $((CY + 40))
    if ! wait_window 10 "$APP_PID" "$title"; then
        fail "round $round: a click on the top-left caption showed no '$title' box (windows:$(describe_windows "$APP_PID"))"
        break
    fi
    BOX=$FOUND_WINDOW
    type_to "$BOX" "round $round"
    xdotool key --clearmodifiers Return
    if ! wait_until 5 eval '! window_viewable "$BOX"'; then
        lost=$((lost + 1))
        screenshot_of_window "return-lost-$round" "$BOX" >/dev/null
        key_to "$BOX" Escape
        wait_until 5 eval '! window_viewable "$BOX"'
    fi
done
check "Return right after typing closed the input box in every one of $ROUNDS rounds ($lost lost)" [ "$lost" -eq 0 ]
client_shot after-rounds
check "the last round's caption is on the canvas" \
    [ "$(changed_pixels "$TRIO" "$CLIENT" 24 16 537 73)" -gt 100 ]

e2e_finish
