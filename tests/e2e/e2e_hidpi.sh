#!/usr/bin/env bash
# At a scale factor of 2 every picture is drawn from a raster made for that scale: the
# layout dividers keep their crisp rows (no grey row between black and white), and a comic
# and the stickers are drawn at full resolution. The screenshots stay for a look.
export ZAPQUIL_SCREEN=2400x1500x24
source "$(dirname "$0")/lib.sh"
e2e_init e2e_hidpi "${1:-}"
export QT_SCALE_FACTOR=2

app_start
wait_window 20 "$APP_PID" "$TITLE" 2114x1318 ||
    fatal "no 2114x1318 main window at scale 2 (windows:$(describe_windows "$APP_PID"))"
MAIN=$FOUND_WINDOW
window_geometry "$MAIN"
# Inside the 6-px frame and 44-px caption bar, in screen pixels.
CX=$((GX + 6)) CY=$((GY + 52))

# find_list_popup: the drop-down list of $APP_PID, the one mapped window besides $MAIN.
find_list_popup() {
    local w
    POPUP=""
    for w in $(visible_windows "$APP_PID"); do
        [ "$w" != "$MAIN" ] && POPUP=$w && return 0
    done
    return 1
}

# choose_in_list X INDEX COUNT: opens the list at client x X (logical) and clicks item INDEX.
choose_in_list() {
    click_at $((CX + 2 * ($1 + 70))) $((CY + 2 * 47))
    wait_until 5 find_list_popup || fatal "the list at client x $1 did not open"
    window_geometry "$POPUP"
    click_at $((GX + 80)) $((GY + 2 + (2 * $2 + 1) * (GH - 4) / (2 * $3)))
    wait_until 5 eval '! window_viewable "$POPUP"' || fatal "the list at client x $1 did not close"
}

# --- The Comic layout's divider rows ---------------------------------------------------------

stickers_drawn() { float_gt "$(dark_fraction "$1" $((2 * 575)) $((2 * 440)) 220 220)" 0.05; }
poll_window_shot 10 start "$MAIN" stickers_drawn || true
choose_in_list 584 3 5
comic_drawn() { all_dark "$1" $((6 + 40)) $((52 + 2 * 243)) 1000 16; }
poll_window_shot 5 comic-layout "$MAIN" comic_drawn || true
window_shot_settled comic-layout "$MAIN"
crop_to "$SHOT" 6 52 2102 1260 "$E2E_ARTIFACTS/comic-layout-client.png"
LAYOUT=$E2E_ARTIFACTS/comic-layout-client.png

# row_means IMAGE X Y W H: the mean brightness (0-255) of each row of the region, one a line.
row_means() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace Gray -scale "1x${5}!" -depth 8 txt:- |
        sed -n 's/^0,[0-9]*: (\([0-9.]*\).*/\1/p' | awk '{ printf "%d\n", $1 + 0.5 }'
}

# check_divider NAME TOP: the divider whose first row is TOP (logical) is 16 black rows at 2x,
# with white rows right above and below it and nothing grey in between.
check_divider() {
    local means grey dark
    means=$(row_means "$LAYOUT" 20 $((2 * $2 - 12)) 510 40)
    grey=$(awk '$1 > 8 && $1 < 247' <<<"$means" | wc -l)
    dark=$(awk '$1 <= 8' <<<"$means" | wc -l)
    check "$1: no grey row between black and white at 2x ($grey grey rows)" [ "$grey" -eq 0 ]
    check "$1: 16 black rows at 2x ($dark)" [ "$dark" -eq 16 ]
    check "$1: its black rows start at row $((2 * $2))" all_dark "$LAYOUT" 20 $((2 * $2)) 510 16
    check "$1: white right above it" all_white "$LAYOUT" 20 $((2 * $2 - 12)) 510 12
    check "$1: white right below it" all_white "$LAYOUT" 20 $((2 * $2 + 16)) 510 12
}
check_divider "the first divider" 243
check_divider "the second divider" 437

# --- A comic and the stickers ----------------------------------------------------------------

click_at $((CX + 2 * 812)) $((CY + 2 * 20))
choose_in_list 736 0 10
troller_drawn() { float_gt "$(dark_fraction "$1" 6 52 1136 1264)" 0.05; }
poll_window_shot 5 comic "$MAIN" troller_drawn || true
window_shot_settled comic "$MAIN"
crop_to "$SHOT" 6 52 1136 1264 "$E2E_ARTIFACTS/comic-canvas.png"
check "the comic Troller fills the canvas at 2x" troller_drawn "$SHOT"
crop_to "$SHOT" $((6 + 2 * 568)) $((52 + 2 * 136)) $((2 * 480)) $((2 * 480)) "$E2E_ARTIFACTS/stickers.png"

e2e_finish
