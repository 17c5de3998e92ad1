"""Interface images: windows, head-up display, buttons, trophies, help pictures, editor parts.

images() maps every output path (relative to Resources) to a function that
draws it; generate.py saves them. The drawing lives in ui_level.py,
ui_trophies.py and ui_menus.py.
"""

import paint as P
import widgets as W
from ui_level import (
    caption_button, dollar, highlight_ring, hint_arrow, joker_icon, multiplier_meter, pile_place,
    reshuffle_icon, score_boxes, shadow_square, shop_icon, shop_item, skittles_display,
    window_background,
)
from ui_menus import (
    back_button, cursor, editor_button, field_backdrop, frame_button, icon, knob, logo,
    mode_picture, name_plate, pack_button, plate, sheet_panel, slider_line, text_backdrop, text_field,
    tick_box, type_button, underline, volume_skittle, yellow_point,
)
from ui_trophies import (
    chart_bar, help_picture, hidden_trophy, progress_ball, statistics_panel, trophy, trophy_slot,
)

# ------------------------------------------------------------------ registry

def images():
    out = {}
    # Level head-up display.
    out["interface/background_frameNumber_money.png"] = lambda: W.hud_panel(300, 78, 11)
    out["interface/background_result_packName.png"] = lambda: W.hud_panel(420, 78, 12)
    out["interface/result_frame.png"] = score_boxes
    out["interface/backing.png"] = lambda: pile_place(False)
    out["interface/backingDeck.png"] = lambda: pile_place(True)
    out["interface/dollar.png"] = lambda: dollar(24)
    out["interface/dollar_big.png"] = lambda: dollar(48)
    out["interface/shadow_black_square.png"] = shadow_square
    out["interface/button_close.png"] = lambda: W.strip_round(64, W.RED, W.icon_cross)
    out["interface/button_close2.png"] = lambda: W.strip_round(64, ("#c8503e", "#6a1a10"), W.icon_cross)
    out["interface/button_pause.png"] = lambda: W.strip_round(80, W.BLUE, W.icon_pause)
    out["interface/button_shop.png"] = lambda: W.strip_round(88, W.GREEN, shop_icon)
    out["interface/button_reshuffle.png"] = lambda: W.strip_round(88, W.TEAL, reshuffle_icon)
    out["interface/button_joker.png"] = lambda: W.strip_round(88, W.PURPLE, joker_icon)
    out["interface/cursor.png"] = cursor
    out["interface/icon.png"] = lambda: icon(64)
    for k in range(11):
        out["interface/skittles/%d.png" % k] = (lambda k=k: skittles_display(k))
    for k in range(18):
        out["interface/multiplier/%d.png" % k] = (lambda k=k: multiplier_meter(k))
    # Level windows.
    out["interface/pause_window/background.png"] = lambda: window_background(714, 650, 21)
    for name, icn in (("continue", W.icon_play), ("restart", W.icon_restart), ("options", W.icon_gear),
                      ("frames", W.icon_grid), ("main_menu", W.icon_home)):
        out["interface/pause_window/button_%s.png" % name] = (lambda icn=icn: caption_button(300, 72, icon=icn))
    out["interface/finish_window/background.png"] = lambda: window_background(714, 650, 22)
    for name, icn in (("continue", W.icon_play), ("frames", W.icon_grid), ("restart", W.icon_restart)):
        out["interface/finish_window/button_%s.png" % name] = (lambda icn=icn: caption_button(300, 72, icon=icn))
    out["interface/finish_window/result_panel.png"] = lambda: text_backdrop(520, 190)
    out["interface/shop/background.png"] = lambda: window_background(714, 480, 23)
    out["interface/shop/button_place.png"] = lambda: shop_item("place")
    out["interface/shop/button_reshuffle.png"] = lambda: shop_item("reshuffle")
    out["interface/shop/button_joker.png"] = lambda: shop_item("joker")
    out["interface/trophy/background.png"] = lambda: window_background(714, 520, 24)
    out["interface/credits/background.png"] = lambda: window_background(714, 650, 25)
    for n in range(1, 25):
        out["interface/trophy/trophies/%d.png" % (n - 1)] = (lambda n=n: trophy(n, 160))
        out["main_menu/trophies/trophy_images/%d.png" % n] = (lambda n=n: trophy(n, 104))
    # Hints.
    out["interface/hints/arrow.png"] = hint_arrow
    out["interface/hints/shop_highlighting.png"] = lambda: highlight_ring(170, 200, 18)
    out["interface/hints/joker_highlighting.png"] = lambda: highlight_ring(120, 120, 50)
    out["interface/hints/shop_button_highlighting.png"] = lambda: highlight_ring(120, 120, 50)
    out["interface/hints/pack_button_highlighting.png"] = lambda: highlight_ring(210, 290, 24)
    # Options.
    out["interface/options/background.png"] = lambda: window_background(1012, 680, 26)
    out["interface/options/button_credits.png"] = lambda: caption_button(180, 56)
    out["interface/options/line.png"] = slider_line
    out["interface/options/button_music_sound.png"] = knob
    out["interface/options/button_fullscreen_mute.png"] = lambda: tick_box(False)
    out["interface/options/button_fullscreen_mute_with_tick.png"] = lambda: tick_box(True)
    for k in range(12):
        out["interface/options/backs/%d.png" % (k + 1)] = (lambda k=k: back_button(k))
    for t in range(3):
        out["interface/options/types/%d.png" % (t + 1)] = (lambda t=t: type_button(t))
    for i in range(6):
        out["interface/options/skittles/white_%d.png" % (i + 1)] = (lambda i=i: volume_skittle(i, False))
        out["interface/options/skittles/green_%d.png" % (i + 1)] = (lambda i=i: volume_skittle(i, True))
    # Main menu and its windows.
    out["main_menu/logo.png"] = logo
    out["main_menu/background_playerName.png"] = name_plate
    out["main_menu/button_play.png"] = lambda: P.strip5(300, 104, W.pill_face(W.GREEN, edge="#0e3a0e"))
    out["main_menu/button_help.png"] = lambda: W.strip_round(104, W.BLUE, W.icon_question)
    out["main_menu/button_trophies.png"] = lambda: W.strip_round(104, W.ORANGE, W.icon_cup)
    out["main_menu/button_player.png"] = lambda: W.strip_round(104, W.TEAL, W.icon_person)
    out["main_menu/button_options.png"] = lambda: W.strip_round(104, W.PURPLE, W.icon_gear)
    out["main_menu/button_exit.png"] = lambda: W.strip_round(104, W.RED, W.icon_exit)
    out["main_menu/change_player/window.png"] = lambda: window_background(714, 650, 31)
    out["main_menu/change_player/line.png"] = underline
    out["main_menu/change_player/button_plus.png"] = lambda: W.strip_round(52, W.GREEN, W.icon_plus)
    out["main_menu/change_player/button_minus.png"] = lambda: W.strip_round(48, W.RED, W.icon_minus)
    # The name's font (33 px, scaled 0.9) fills 40 pixels under the field's centre.
    out["main_menu/change_player/textbox.png"] = lambda: text_field(340, 4, 44)
    out["main_menu/change_player/panel/background.png"] = lambda: window_background(714, 500, 32)
    out["main_menu/change_player/panel/button_confirm.png"] = lambda: W.strip_round(64, W.GREEN, W.icon_tick)
    out["main_menu/change_player/panel/panel_textbox.png"] = field_backdrop
    out["main_menu/help/background.png"] = lambda: window_background(714, 650, 33)
    out["main_menu/help/button_left.png"] = lambda: W.strip_round(56, W.ORANGE, W.icon_arrow("left"))
    out["main_menu/help/button_right.png"] = lambda: W.strip_round(56, W.ORANGE, W.icon_arrow("right"))
    for n in range(1, 10):
        out["main_menu/help/image%d.png" % n] = (lambda n=n: help_picture(n))
    out["main_menu/trophies/background.png"] = lambda: window_background(1012, 680, 34, title_x=335, title_w=380)
    out["main_menu/trophies/button_left.png"] = lambda: W.strip_round(56, W.ORANGE, W.icon_arrow("left"))
    out["main_menu/trophies/button_right.png"] = lambda: W.strip_round(56, W.ORANGE, W.icon_arrow("right"))
    out["main_menu/trophies/hidden_trophy.png"] = hidden_trophy
    out["main_menu/trophies/progress_ball.png"] = progress_ball
    out["main_menu/trophies/trophy_image_background.png"] = trophy_slot
    out["main_menu/trophies/button_statistics.png"] = lambda: W.strip_round(56, W.ORANGE, W.icon_chart)
    out["main_menu/statistics/background.png"] = lambda: window_background(1012, 680, 36, title_x=506, title_w=400)
    out["main_menu/statistics/figures_panel.png"] = lambda: statistics_panel(360, 442)
    out["main_menu/statistics/chart_panel.png"] = lambda: statistics_panel(570, 215)
    out["main_menu/statistics/bar.png"] = chart_bar
    out["main_menu/modeselection/background.png"] = lambda: window_background(1010, 690, 35, title_x=356, title_w=380)
    out["main_menu/modeselection/junior.png"] = lambda: mode_picture(False)
    out["main_menu/modeselection/professional.png"] = lambda: mode_picture(True)
    out["main_menu/modeselection/text_background.png"] = lambda: text_backdrop(316, 200)
    out["main_menu/modeselection/button_close.png"] = lambda: W.strip_round(64, W.RED, W.icon_cross)
    out["main_menu/modeselection/button_modeSelect.png"] = lambda: caption_button(220, 60)
    # Level packs and frames.
    out["levelpacks/button_back.png"] = lambda: W.strip_round(84, W.RED, W.icon_arrow("left"))
    out["levelpacks/button_left.png"] = lambda: P.strip5(72, 110, W.pill_face(W.ORANGE, edge="#5a2a00", radius=24,
                                                                              icon=lambda c, w, h: W.icon_arrow("left")(c, w / 2, h / 2 - 2, 34)))
    out["levelpacks/button_right.png"] = lambda: P.strip5(72, 110, W.pill_face(W.ORANGE, edge="#5a2a00", radius=24,
                                                                               icon=lambda c, w, h: W.icon_arrow("right")(c, w / 2, h / 2 - 2, 34)))
    out["levelpacks/difficulty_level.png"] = lambda: plate(372, 110)
    out["levelpacks/professional_mode_panel_button.png"] = lambda: caption_button(320, 80)
    for n in range(1, 13):
        out["levelpacks/buttons/%d.png" % n] = (lambda n=n: pack_button(n))
        out["frames_selection/buttons/%d.png" % n] = (lambda n=n: frame_button(n, False))
        out["frames_selection/buttons_10th_frame/%d.png" % n] = (lambda n=n: frame_button(n, True))
    out["frames_selection/pack_name.png"] = lambda: plate(372, 100)
    out["frames_selection/panel.png"] = sheet_panel
    # Editor.
    out["cards/editor/editor_button.png"] = editor_button
    # The editor's font (20 px, scaled 0.77) fills 23 pixels under a box's centre.
    out["cards/editor/editor_textbox.png"] = lambda: text_field(150, 5, 26)
    out["yellowPoint.png"] = yellow_point
    return out
