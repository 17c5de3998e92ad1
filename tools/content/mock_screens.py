#!/usr/bin/python3
"""Puts the generated images together the way the game's screens place them.

    /usr/bin/python3 tools/content/mock_screens.py --resources build/install/Resources --out build/content_screens

These are previews for judging the content in context (sizes, colours, what
covers what), drawn at the positions the scenes use; texts are left out, since
the game draws them with its own fonts.  They are no substitute for screenshots
of the running game.
"""
import argparse
import os
import random

from PIL import Image

R = None


def load(name):
    if " " in name:
        pack, file = name.split(" ")
        return Image.open(os.path.join(R, pack, file)).convert("RGBA")
    return Image.open(os.path.join(R, name)).convert("RGBA")


def cell(name, state=0):
    img = load(name)
    w = img.width // 5
    return img.crop((w * state, 0, w * (state + 1), img.height))


def centre(canvas, img, x, y, scale=1.0, angle=0.0):
    if scale != 1.0:
        img = img.resize((max(1, int(img.width * scale)), max(1, int(img.height * scale))), Image.BICUBIC)
    if angle:
        img = img.rotate(angle, expand=True, resample=Image.BICUBIC)
    canvas.alpha_composite(img, (int(x - img.width / 2), int(y - img.height / 2)))


def top_left(canvas, img, x, y):
    canvas.alpha_composite(img, (int(x), int(y)))


def shade(canvas, alpha=100):
    canvas.alpha_composite(Image.new("RGBA", canvas.size, (0, 0, 0, alpha)))


def card_frame(sheet, index):
    r, c = divmod(index, 14)
    return sheet.crop((c * 75, r * 116, c * 75 + 75, r * 116 + 116))


def main_menu():
    m = load("main_menu background.png")
    top_left(m, load("main_menu logo.png"), 261, 27)
    top_left(m, load("main_menu background_playerName.png"), 358, 563)
    centre(m, cell("main_menu button_play.png"), 515, 418)
    for n, (x, y) in (("help", (136, 677)), ("trophies", (325, 676)), ("player", (514, 674)),
                      ("options", (703, 677)), ("exit", (895, 673))):
        centre(m, cell("main_menu button_%s.png" % n, 1 if n == "player" else 0), x, y)
    return m


def intro():
    canvas = load("splash office.png")
    view = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
    centre(view, load("splash sky.png"), 512, 341)
    for x in (299, 681, 701, 312):
        centre(view, load("splash mountain.png"), x, 413)
    centre(view, load("splash road.png"), 512, 460)
    for y, s in ((393, 0.12), (412, 0.25), (444, 0.5), (501, 1.0)):
        centre(view, load("splash road_line.png"), 507, y, s)
    for n, x, y, s in ((1, 478, 383, 0.05), (2, 413, 349, 0.5), (1, 316, 304, 1.0),
                       (3, 558, 383, 0.05), (4, 627, 349, 0.5), (3, 736, 304, 1.0)):
        centre(view, load("splash tree%d.png" % n), x, y, s)
    mask = load("splash mask.png")
    window = Image.new("L", canvas.size, 0)
    window.paste(255, (512 - mask.width // 2, 376 - mask.height // 2, 512 + mask.width // 2, 376 + mask.height // 2))
    clipped = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
    clipped.paste(view, (0, 0), window)
    canvas.alpha_composite(clipped)
    centre(canvas, load("splash border.png"), 512, 376)
    return canvas


def level(pack=3, design=1):
    rnd = random.Random(pack)
    m = load("interface/backgrounds %d.png" % pack)
    sheet = load("cards cardsLibrary%d.png" % design)
    for k in range(30):
        x, y = 170 + (k % 10) * 76, 190 + (k // 10) * 125 + (k % 2) * 20
        row = rnd.choice([5, 6, 7, 8, 5, 6, 0, 1, 2, 3])
        col = rnd.randrange(13)
        centre(m, card_frame(sheet, row * 14 + col), x, y, angle=rnd.uniform(-6, 6))
        if row < 4:
            centre(m, load("cards special.png"), x, y)
    centre(m, load("cards highlighting.png"), 170, 190)
    centre(m, load("interface backingDeck.png"), 292, 698)
    for i in range(10):
        centre(m, card_frame(sheet, 56), 292 - i / 6, 698 - i / 6)
    for k in range(5):
        centre(m, load("interface backing.png"), 392 + k * 85, 698)
        if k < 3:
            centre(m, card_frame(sheet, rnd.choice([5, 6, 7]) * 14 + rnd.randrange(13)), 392 + k * 85, 698)
    centre(m, load("bonusCover.png"), 392, 698)
    centre(m, load("interface background_result_packName.png"), 512, 42)
    centre(m, load("interface result_frame.png"), 640, 42)
    centre(m, load("interface background_frameNumber_money.png"), 860, 42)
    centre(m, load("interface dollar_big.png"), 790, 42)
    centre(m, load("interface/skittles 7.png"), 70, 56)
    centre(m, load("interface/multiplier 9.png"), 860, 100)
    centre(m, cell("interface button_pause.png"), 64, 624)
    centre(m, cell("interface button_shop.png"), 960, 622)
    centre(m, cell("interface button_reshuffle.png"), 96, 713)
    centre(m, cell("interface button_joker.png", 4), 933, 713)
    centre(m, load("interface/hints arrow.png"), 210, 300)
    return m


def level_shop():
    m = level(7, 2)
    shade(m)
    top_left(m, load("interface/shop background.png"), 153, 81)
    for name, x in (("place", 343), ("reshuffle", 500), ("joker", 657)):
        centre(m, cell("interface/shop button_%s.png" % name, 1 if name == "joker" else 0), x, 313)
    centre(m, cell("interface button_close.png"), 692, 495)
    centre(m, load("interface/hints shop_highlighting.png"), 657, 313)
    return m


def level_pause():
    m = level(10, 3)
    shade(m)
    top_left(m, load("interface/pause_window background.png"), 153, 45)
    for name, y in (("continue", 213), ("restart", 312), ("options", 413), ("frames", 507), ("main_menu", 603)):
        centre(m, cell("interface/pause_window button_%s.png" % name), 510, y)
    return m


def options():
    m = main_menu()
    shade(m)
    top_left(m, load("interface/options background.png"), 6, 46)
    centre(m, cell("interface button_close.png"), 874, 625)
    centre(m, cell("interface/options button_credits.png"), 177, 621)
    for y in (433, 498):
        top_left(m, load("interface/options line.png"), 300, y)
    centre(m, cell("interface/options button_music_sound.png"), 317 + 356 * 0.5, 436)
    centre(m, cell("interface/options button_music_sound.png"), 317 + 356 * 0.8, 502)
    for k in range(12):
        centre(m, cell("interface/options/backs %d.png" % (k + 1), 4 if k == 2 else 0), 501 + 69 * (k % 6), 207 if k < 6 else 291)
    for t in range(3):
        centre(m, cell("interface/options/types %d.png" % (t + 1), 4 if t == 0 else 0), 191 + 96 * t, 246)
    centre(m, cell("interface/options button_fullscreen_mute_with_tick.png"), 344, 612)
    centre(m, cell("interface/options button_fullscreen_mute.png"), 573, 612)
    xs = (787, 768, 752, 737, 723, 711)
    ys = (377, 385, 391, 397, 403, 406)
    for row, volume in ((0, 0.5), (65, 0.8)):
        w = 6 - int(6 * volume + 0.5)
        for i in range(6):
            colour = "white" if i < w else "green"
            top_left(m, load("interface/options/skittles %s_%d.png" % (colour, i + 1)), xs[i], ys[i] + row)
    return m


def trophies():
    m = main_menu()
    shade(m)
    top_left(m, load("main_menu/trophies background.png"), 6, 46)
    centre(m, cell("interface button_close.png"), 883, 628)
    centre(m, cell("main_menu/trophies button_right.png"), 760, 633)
    for s in range(6):
        x = 176 if s % 2 == 0 else 571
        y = (173, 312, 451)[s // 2]
        top_left(m, load("main_menu/trophies trophy_image_background.png"), x - 34, y - 20)
        top_left(m, load("main_menu/trophies/trophy_images %d.png" % (s + 1)), x - 7, y)
        if s % 3 == 2:
            top_left(m, load("main_menu/trophies hidden_trophy.png"), x - 25, y - 10)
    centre(m, load("main_menu/trophies progress_ball.png"), 378, 632)
    return m


def mode_selection():
    m = main_menu()
    shade(m)
    top_left(m, load("main_menu/modeselection background.png"), 7, 45)
    top_left(m, load("main_menu/modeselection junior.png"), 226, 155)
    top_left(m, load("main_menu/modeselection professional.png"), 548, 155)
    top_left(m, load("main_menu/modeselection text_background.png"), 183, 372)
    top_left(m, load("main_menu/modeselection text_background.png"), 506, 372)
    centre(m, cell("main_menu/modeselection button_close.png"), 883, 643)
    centre(m, cell("main_menu/modeselection button_modeSelect.png"), 340, 600)
    centre(m, cell("main_menu/modeselection button_modeSelect.png", 4), 662, 600)
    return m


def level_packs():
    m = load("main_menu background.png")
    top_left(m, load("levelpacks difficulty_level.png"), 326, 28)
    for p in range(6):
        centre(m, cell("levelpacks/buttons %d.png" % (p + 1), 0 if p < 2 else 4), 300 + 205 * (p % 3), 285 if p < 3 else 567)
    centre(m, cell("levelpacks button_right.png"), 919, 428)
    centre(m, cell("levelpacks button_back.png"), 957, 704)
    return m


def frames():
    m = load("interface/backgrounds 5.png")
    top_left(m, load("frames_selection pack_name.png"), 326, 28)
    top_left(m, load("frames_selection panel.png"), 82, 602)
    for i in range(10):
        name = "frames_selection/buttons_10th_frame 5.png" if i == 9 else "frames_selection/buttons 5.png"
        centre(m, cell(name, 0 if i < 4 else 4), 167 + 174 * (i % 5), 236 if i < 5 else 456)
    centre(m, cell("interface button_close.png"), 957, 696)
    return m


def change_player():
    m = main_menu()
    shade(m)
    top_left(m, load("main_menu/change_player window.png"), 153, 45)
    for j in range(3):
        top_left(m, load("main_menu/change_player line.png"), 326, 224 + 80 * j)
        centre(m, cell("main_menu/change_player button_minus.png"), 662, 194 + 80 * j)
    centre(m, cell("main_menu/change_player button_plus.png"), 687, 205 + 80 * 3)
    centre(m, cell("interface button_close.png"), 688, 628)
    shade(m)
    top_left(m, load("main_menu/change_player/panel background.png"), 153, 81)
    top_left(m, load("main_menu/change_player/panel panel_textbox.png"), 271, 302)
    centre(m, load("main_menu/change_player textbox.png"), 515, 328)
    centre(m, cell("main_menu/change_player/panel button_confirm.png"), 304, 478)
    centre(m, cell("interface button_close2.png"), 686, 478)
    return m


SCREENS = {"main_menu": main_menu, "intro": intro, "level": level, "level_shop": level_shop,
           "level_pause": level_pause, "options": options, "trophies": trophies,
           "mode_selection": mode_selection, "level_packs": level_packs, "frames": frames,
           "change_player": change_player}


def main():
    global R
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--resources", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    R = os.path.abspath(args.resources)
    os.makedirs(args.out, exist_ok=True)
    for name, build in SCREENS.items():
        build().convert("RGB").save(os.path.join(args.out, name + ".png"))
    print("mock screens: %d -> %s" % (len(SCREENS), args.out))


if __name__ == "__main__":
    main()
