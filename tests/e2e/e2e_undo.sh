#!/usr/bin/env bash
# Undo, redo and the clipboard on the real program: a sticker dragged off the window, where
# no press can reach it, comes home with Ctrl+Z and goes again with Ctrl+Shift+Z; a caption
# emptied with Cancel gets its text back with Ctrl+Z, pressed while the focus is in a list
# whose text stays as it was; Ctrl+E exports, Ctrl+C and "Copy Picture" in the picture's
# context menu put the 572x659 picture on the clipboard, Escape goes back with the history
# kept, and after a sticker is dropped Ctrl+S saves the very picture the clipboard holds.
source "$(dirname "$0")/lib.sh"
e2e_init e2e_undo "${1:-}"

command -v xclip >/dev/null || fatal "xclip is missing (scripts/packages.sh installs it)"

start_main

# Image5's palette slot (client 568, 384, 125 x 124); Label2, the upper caption of the
# "Blank" layout (client 48, 32, 505 x 185); Combo1's text (client 588, 36, 110 x 22).
SLOT="568 384 125 124"
LABEL2="48 32 505 185"
COMBO1_TEXT="588 36 110 22"

poll_window_shot 5 start "$MAIN" palette_drawn
client_shot start
START=$CLIENT
check "at the start Image5 sits in its palette slot" float_gt "$(dark_fraction "$START" $SLOT)" 0.05
check "at the start Label2 shows its text" float_gt "$(dark_fraction "$START" $LABEL2)" 0.01

# --- A sticker dragged off the window comes back with Ctrl+Z -----------------------------------

# Grabbed at its centre and let go at the screen's top-left corner, above and left of the
# window: the whole sticker lies outside the client area.
move_to $((CX + 630)) $((CY + 446))
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
    move_to $((CX + 630 - (CX + 630 - 20) * step / 10)) $((CY + 446 - (CY + 446 - 20) * step / 10))
    sleep 0.02
done
xdotool mouseup 1
slot_empty() { all_white "$1" $((3 + 568 + 4)) $((26 + 384 + 6)) 114 110; }
poll_window_shot 5 dragged-off "$MAIN" slot_empty
client_shot dragged-off
OFF=$CLIENT
check "the dragged sticker has left its slot" all_white "$OFF" 572 390 114 110
check "the sticker is nowhere on the canvas" [ "$(changed_pixels "$START" "$OFF" 0 0 568 630)" -eq 0 ]

key_to "$MAIN" ctrl+z
slot_filled() { float_gt "$(dark_fraction "$1" $((3 + 568)) $((26 + 384)) 125 124)" 0.05; }
poll_window_shot 5 undone-drag "$MAIN" slot_filled
client_shot undone-drag
check "Ctrl+Z brings Image5 back to its home place, framed, as at the start" \
    [ "$(changed_pixels "$START" "$CLIENT" $SLOT)" -eq 0 ]
check "after Ctrl+Z the canvas and the palette are as at the start" \
    [ "$(changed_pixels "$START" "$CLIENT" 0 0 1051 630)" -eq 0 ]

key_to "$MAIN" ctrl+shift+z
poll_window_shot 5 redone-drag "$MAIN" slot_empty
client_shot redone-drag
check "Ctrl+Shift+Z takes it off the window again" [ "$(changed_pixels "$OFF" "$CLIENT" 0 0 1051 630)" -eq 0 ]

key_to "$MAIN" ctrl+z
poll_window_shot 5 home-again "$MAIN" slot_filled
client_shot home-again
check "a second Ctrl+Z brings it home again" [ "$(changed_pixels "$START" "$CLIENT" $SLOT)" -eq 0 ]

# --- A caption emptied with Cancel comes back with Ctrl+Z ------------------------------------

click_at $((CX + 150)) $((CY + 60))
if expect_box "Comment must not be over 50 chars" "a click on Label2"; then
    key_to "$BOX" Escape
    check "Escape (Cancel) closes the input box" wait_until 5 eval '! window_viewable "$BOX"'
fi
label2_empty() { all_white "$1" $((3 + 48)) $((26 + 32)) 505 185; }
poll_window_shot 5 cancelled "$MAIN" label2_empty
client_shot cancelled
check "Cancel has emptied Label2" all_white "$CLIENT" $LABEL2

# The editor keeps the keyboard focus in Combo1, where it opened: Ctrl+Z there is undo.
key_to "$MAIN" ctrl+z
label2_back() { float_gt "$(dark_fraction "$1" $((3 + 48)) $((26 + 32)) 505 185)" 0.01; }
poll_window_shot 5 caption-undone "$MAIN" label2_back
client_shot caption-undone
RESTORED=$CLIENT
check "Ctrl+Z gives Label2 its text back" [ "$(changed_pixels "$START" "$RESTORED" $LABEL2)" -eq 0 ]
check "Combo1 still reads 'Blank': Ctrl+Z did not edit the list" \
    [ "$(changed_pixels "$START" "$RESTORED" $COMBO1_TEXT)" -eq 0 ]

# --- Ctrl+E exports, Ctrl+C and Copy Picture copy, Escape goes back ----------------------------

# read_clipboard NAME: the clipboard's image/png into NAME.png; fails when there is none.
read_clipboard() {
    local file=$E2E_ARTIFACTS/$1.png
    timeout 5 xclip -selection clipboard -t image/png -o >"$file" 2>"$E2E_WORK/tmp/xclip.err" &&
        [ "$(identify -format '%m %w %h' "$file" 2>/dev/null)" = "PNG 572 659" ] || return 1
    CLIPPED=$file
}
# forget_clipboard: the clipboard holds text, so a copy that does nothing leaves no picture.
forget_clipboard() { printf 'not a picture' | xclip -selection clipboard -i; }

# open_preview_with_keys NAME: Ctrl+E in the editor, then waits for the drawn preview.
open_preview_with_keys() {
    key_to "$MAIN" ctrl+e
    if ! wait_until 10 find_preview; then
        fail "Ctrl+E showed no 728x694 preview (windows:$(describe_windows "$APP_PID"))"
        return 1
    fi
    pass "Ctrl+E shows the preview"
    poll_window_shot 5 "$1" "$PREVIEW" preview_drawn
    window_shot_settled "$1" "$PREVIEW"
    check "the editor is hidden while the preview is shown" eval '! window_viewable "$MAIN"'
}

# The focus is still in Combo1, whose text field would take Ctrl+E as "end of line".
open_preview_with_keys preview || fatal "no preview to copy from"
PREVIEWED=$SHOT

forget_clipboard
key_to "$PREVIEW" ctrl+c
check "Ctrl+C puts a 572x659 PNG picture on the clipboard ($(cat "$E2E_WORK/tmp/xclip.err" 2>/dev/null))" \
    wait_until 5 read_clipboard copied
COPIED=${CLIPPED:-}
if [ -n "$COPIED" ]; then
    rmse=$(region_rmse "$COPIED" "0 0 572 659" "$PREVIEWED" "2 2 572 659")
    check "the copied picture is the previewed one (rmse $rmse)" float_lt "$rmse" 0.01
fi
window_shot_settled after-copy "$PREVIEW"
check "after Ctrl+C the preview stays as it was" same_picture "$PREVIEWED" "$SHOT"

# A right-click on the picture opens its context menu, a window of its own.
find_menu() {
    local w
    MENU=""
    for w in $(visible_windows "$APP_PID"); do
        [ "$w" = "$PREVIEW" ] || [ "$w" = "$MAIN" ] || { MENU=$w; return 0; }
    done
    return 1
}
forget_clipboard
CLIPPED=""
window_geometry "$PREVIEW"
move_to $((GX + 1 + 300)) $((GY + 1 + 300))
xdotool click 3
if wait_until 5 find_menu; then
    pass "a right-click on the picture opens a context menu"
    screenshot_of_window context-menu "$MENU" >/dev/null
    window_geometry "$MENU"
    check "the menu holds one item (${GW}x${GH})" [ "$GH" -lt 40 ]
    click_at $((GX + GW / 2)) $((GY + GH / 2))
    check "the menu closes after the click on 'Copy Picture'" wait_until 5 eval '! window_viewable "$MENU"'
    check "'Copy Picture' puts the picture on the clipboard" wait_until 5 read_clipboard copied-from-menu
    [ -n "$CLIPPED" ] && [ -n "$COPIED" ] &&
        check "it is the same picture as Ctrl+C copied" same_picture "$COPIED" "$CLIPPED"
else
    fail "a right-click on the picture opened no menu (windows:$(describe_windows "$APP_PID"))"
fi
check "after Copy Picture the preview is still shown" window_viewable "$PREVIEW"

key_to "$PREVIEW" Escape
check "Escape closes the preview" wait_until 5 eval '! window_viewable "$PREVIEW"'
check "Escape brings the editor back at its full width" \
    wait_until 5 eval 'window_viewable "$MAIN" && window_size_is "$MAIN" 1057x659'
main_origin

# The history is kept over the preview: Ctrl+Y empties Label2 again, Ctrl+Z refills it.
key_to "$MAIN" ctrl+y
poll_window_shot 5 redone-cancel "$MAIN" label2_empty
client_shot redone-cancel
check "after Back, Ctrl+Y empties Label2 again" all_white "$CLIENT" $LABEL2
key_to "$MAIN" ctrl+z
poll_window_shot 5 undone-again "$MAIN" label2_back
client_shot undone-again
check "and Ctrl+Z gives its text back" [ "$(changed_pixels "$START" "$CLIENT" $LABEL2)" -eq 0 ]

# --- Ctrl+S saves the picture the clipboard holds ----------------------------------------------

# Something new to export: Image1 dragged from its slot (client 568, 264) onto the canvas.
move_to $((CX + 630)) $((CY + 326))
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
    move_to $((CX + 630 - 330 * step / 6)) $((CY + 326 - 20 * step / 6))
    sleep 0.02
done
xdotool mouseup 1
sticker_on_canvas() { float_gt "$(dark_fraction "$1" $((3 + 238)) $((26 + 244)) 125 124)" 0.05; }
poll_window_shot 5 sticker-dropped "$MAIN" sticker_on_canvas

PICTURES_BEFORE=$(list_pictures)
if open_preview_with_keys preview-to-save; then
    forget_clipboard
    CLIPPED=""
    key_to "$PREVIEW" ctrl+c
    check "Ctrl+C copies the second preview's picture" wait_until 5 read_clipboard copied-to-save
    key_to "$PREVIEW" ctrl+s
    if wait_window 10 "$APP_PID" Successfull; then
        pass "Ctrl+S saves: the 'Successfull' box is shown"
        key_to "$FOUND_WINDOW" Return
        SAVED=$(comm -13 <(echo "$PICTURES_BEFORE") <(list_pictures) | head -n 1)
        check "Ctrl+S wrote a picture ($SAVED)" [ -n "$SAVED" ]
        if [ -n "$SAVED" ] && [ -n "$CLIPPED" ]; then
            cp "$SAVED" "$E2E_ARTIFACTS/saved.jpg"
            info=$(identify -format '%m %w %h' "$SAVED" 2>&1)
            check "the saved file is a 572x659 JPEG ($info)" [ "$info" = "JPEG 572 659" ]
            rmse=$(region_rmse "$SAVED" "0 0 572 659" "$CLIPPED" "0 0 572 659")
            check "the clipboard's picture is the saved one within JPEG tolerance (rmse $rmse)" float_lt "$rmse" 0.02
            rmse=$(region_rmse "$SAVED" "0 0 572 659" "$COPIED" "0 0 572 659")
            check "the first copy, made before the sticker was dropped, is not (rmse $rmse)" float_gt "$rmse" 0.02
        fi
    else
        fail "Ctrl+S showed no 'Successfull' box (windows:$(describe_windows "$APP_PID"))"
    fi
fi

e2e_finish
