#!/usr/bin/python3
"""Checks the built installation's Resources against the names and formats the game relies on.

    check_installation.py --install build/install --source .

The lists it checks against live in tools/content: resource_names.txt (every
image, font and sound the game asks for, with sizes) and text_keys.txt (every
text key, with the kind of value the game reads from it).
"""
import argparse
import filecmp
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import wave
import xml.etree.ElementTree as ET

import numpy as np
from PIL import Image

INSTALL = None
SOURCE = None


def resources():
    return os.path.join(INSTALL, "Resources")


def path_of(name):
    """The file of a resource name: pack and file joined by one blank, or a path below Resources."""
    if " " in name:
        pack, file = name.split(" ")
        return os.path.join(resources(), pack, file)
    return os.path.join(resources(), name)


def manifest():
    entries = []
    with open(os.path.join(SOURCE, "tools", "content", "resource_names.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].strip()
            if not line:
                continue
            # Names hold at most one blank; the tags follow after two or more blanks.
            parts = re.split(r"\s{2,}", line)
            entries.append((parts[0], parts[1].split() if len(parts) > 1 else []))
    return entries


def text_keys():
    keys = []
    with open(os.path.join(SOURCE, "tools", "content", "text_keys.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].strip()
            if line:
                key, kind = line.split()
                keys.append((key, kind))
    return keys


# The translations shipped beside texts.xml, and what the game counts as a tuning
# number (always read from texts.xml) and as a placeholder it fills in.
TRANSLATIONS = ["de", "es", "fr", "it", "pl", "pt_BR", "ru"]
TUNING_NUMBER = re.compile(r"^[-+]?\d+(\.\d+)?$")
PLACEHOLDER = re.compile(r"%[a-z]+")


def translations():
    return sorted(f for f in os.listdir(os.path.join(resources(), "texts")) if re.fullmatch(r"texts_\w+\.xml", f))


def parse_font(path):
    root = ET.parse(path).getroot()
    common = root.find("common")
    chars = root.find("chars")
    glyphs = {}
    for c in chars.findall("char"):
        glyphs[int(c.get("id"))] = tuple(int(c.get(k)) for k in ("x", "y", "width", "height", "page"))
    return root, common, chars, glyphs


def page_number(page):
    """font font20_1_red.png is page 1 of font20.fnt."""
    return int(page.split(" ")[1].split("_")[1].split(".")[0])


def font_pages():
    """Page image name -> description name, from the manifest (font20_0_red.png belongs to font20.fnt)."""
    pages = {}
    for name, tags in manifest():
        if tags and tags[0] == "fontpage":
            file = name.split(" ")[1]
            pages[name] = "font " + file.split("_")[0] + ".fnt"
    return pages


def decode_ogg(path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "out.wav")
        subprocess.run(["oggdec", "-Q", "-o", wav, path], check=True)
        with wave.open(wav) as w:
            rate, channels, frames = w.getframerate(), w.getnchannels(), w.getnframes()
            data = np.frombuffer(w.readframes(frames), dtype="<i2").reshape(-1, channels)
    return rate, channels, data


class Resources(unittest.TestCase):
    def test_every_named_resource_exists_with_its_size(self):
        for name, tags in manifest():
            with self.subTest(name=name):
                path = path_of(name)
                self.assertTrue(os.path.isfile(path), "missing " + path)
                size = next((t for t in tags if re.fullmatch(r"\d+x\d+", t)), None)
                if size and name.endswith(".png"):
                    w, h = (int(v) for v in size.split("x"))
                    if "button" in tags:
                        w *= 5
                    with Image.open(path) as img:
                        self.assertEqual(img.size, (w, h))

    def test_generators_write_exactly_the_listed_resources(self):
        # The generators record what they wrote; anything unlisted would be a
        # name the game's code does not know, anything missing a gap.
        listed = {os.path.normpath(os.path.relpath(path_of(n), resources())) for n, _ in manifest()}
        written = set()
        stamps = os.path.join(resources(), ".content")
        for f in sorted(os.listdir(stamps)):
            with open(os.path.join(stamps, f)) as fh:
                written.update(os.path.normpath(p) for p in json.load(fh)["files"])
        generated_listed = {p for p in listed if not p.startswith("texts" + os.sep)}
        self.assertEqual(sorted(written - generated_listed), [], "generated but not listed")
        self.assertEqual(sorted(generated_listed - written), [], "listed but not generated")

    def test_button_strips_show_distinct_states(self):
        # Cells: normal, hover, pressed, unused, disabled.  Hover, pressed and
        # disabled must each look different from normal.
        for name, tags in manifest():
            if "button" not in tags:
                continue
            with self.subTest(name=name):
                img = np.asarray(Image.open(path_of(name)).convert("RGBA"), dtype=np.int32)
                cw = img.shape[1] // 5
                cells = [img[:, i * cw:(i + 1) * cw] for i in range(5)]
                self.assertGreater(cells[0][:, :, 3].mean(), 20, "normal cell is (nearly) empty")
                for state in (1, 2, 4):
                    diff = np.abs(cells[state] - cells[0]).mean()
                    self.assertGreater(diff, 2.0, "cell %d looks like the normal cell" % state)


class CardSheets(unittest.TestCase):
    W, H = 75, 116
    NORMAL_ROWS = (5, 6, 7, 8)
    PIN_ROWS = (0, 1, 2, 3)

    def frame(self, img, index):
        r, c = divmod(index, 14)
        return img[r * self.H:(r + 1) * self.H, c * self.W:(c + 1) * self.W]

    def test_frames_hold_what_the_level_scene_cuts_out(self):
        for n in (1, 2, 3):
            with self.subTest(sheet=n):
                img = np.asarray(Image.open(path_of("cards cardsLibrary%d.png" % n)).convert("RGBA"), dtype=np.float64)
                for row in range(9):
                    for col in range(14):
                        alpha = self.frame(img, row * 14 + col)[:, :, 3]
                        # Column 13 is never cut out; in row 4 the frames 56-67 are backs and 68 the joker.
                        if col < 13:
                            self.assertGreater(alpha.mean(), 240, "frame %d is not a whole card" % (row * 14 + col))
                        else:
                            self.assertLess(alpha.mean(), 1, "frame %d should be empty" % (row * 14 + col))

    def test_pin_faces_stand_out_from_normal_faces(self):
        # Pins are printed on golden card: less blue than the white normal faces.
        for n in (1, 2, 3):
            img = np.asarray(Image.open(path_of("cards cardsLibrary%d.png" % n)).convert("RGB"), dtype=np.float64)
            for col in range(13):
                with self.subTest(sheet=n, column=col):
                    for pin_row, normal_row in zip(self.PIN_ROWS, (5, 6, 7, 8)):
                        pin = self.frame(img, pin_row * 14 + col)
                        normal = self.frame(img, normal_row * 14 + col)
                        blue_drop = normal[:, :, 2].mean() - pin[:, :, 2].mean()
                        self.assertGreater(blue_drop, 25)

    def test_the_twelve_backs_differ(self):
        img = np.asarray(Image.open(path_of("cards cardsLibrary1.png")).convert("RGB"), dtype=np.float64)
        backs = [self.frame(img, f) for f in range(56, 68)]
        for i in range(12):
            for j in range(i + 1, 12):
                self.assertGreater(np.abs(backs[i] - backs[j]).mean(), 5, "backs %d and %d" % (i, j))


class Fonts(unittest.TestCase):
    REQUIRED = list(range(32, 127)) + list(range(160, 256))

    def test_descriptions_parse_and_fit_their_pages(self):
        for page, desc in sorted(font_pages().items()):
            with self.subTest(page=page):
                root, common, chars, glyphs = parse_font(path_of(desc))
                self.assertEqual(root.tag, "font")
                with Image.open(path_of(page)) as img:
                    img.load()
                # The first page ends below its glyphs (the game takes its size from
                # the image); later pages have the size the description gives.
                if page_number(page) == 0:
                    self.assertEqual(img.size[0], int(common.get("scaleW")))
                    self.assertLessEqual(img.size[1], int(common.get("scaleH")))
                else:
                    self.assertEqual(img.size, (int(common.get("scaleW")), int(common.get("scaleH"))))
                self.assertGreater(int(common.get("lineHeight")), 0)
                self.assertEqual(int(chars.get("count")), len(chars.findall("char")))
                on_page = {code: g for code, g in glyphs.items() if g[4] == page_number(page)}
                self.assertTrue(on_page, "glyphs on the page")
                for code, (x, y, w, h, _) in on_page.items():
                    self.assertTrue(0 <= x and 0 <= y and x + w <= img.size[0] and y + h <= img.size[1],
                                    "glyph %d outside the page" % code)

    def test_glyphs_cover_ascii_and_latin1_and_carry_ink(self):
        for page, desc in sorted(font_pages().items()):
            with self.subTest(page=page):
                _, _, _, glyphs = parse_font(path_of(desc))
                missing = [c for c in self.REQUIRED if c not in glyphs]
                self.assertEqual(missing, [])
                # The space is the smallest id; its box sets every glyph's pivot and must not be empty.
                self.assertEqual(min(glyphs), 32)
                self.assertGreater(glyphs[32][2], 0)
                # Half its height lifts every glyph: a tall space would draw centred
                # labels above their anchors.
                self.assertLessEqual(glyphs[32][3], 2)
                alpha = np.asarray(Image.open(path_of(page)).convert("RGBA"))[:, :, 3]
                number = page_number(page)
                for ch in ("AgW09%é–€", "ŁœΩάЖя")[number]:
                    x, y, w, h, on = glyphs[ord(ch)]
                    self.assertEqual(on, number, "%r is not on page %d" % (ch, number))
                    self.assertGreater(alpha[y:y + h, x:x + w].max(), 200, "no ink for %r" % ch)

    def test_extra_scripts_sit_on_a_page_of_their_own(self):
        # Texts in ASCII and Latin-1 never need the second page; names in Latin
        # Extended-A, Greek or Cyrillic do.
        for desc in sorted(set(font_pages().values())):
            with self.subTest(font=desc):
                root, common, _, glyphs = parse_font(path_of(desc))
                self.assertEqual(common.get("pages"), "2")
                self.assertEqual([p.get("id") for p in root.find("pages")], ["0", "1"])
                for code, (_, _, _, _, page) in glyphs.items():
                    extra = 0x100 <= code < 0x180 or 0x370 <= code < 0x460
                    self.assertEqual(page, 1 if extra else 0, "glyph %d" % code)

    def test_the_list_holds_every_font_the_shared_font_table_builds(self):
        # Descriptions and page images of the game's shared fonts, colour variants included.
        needed = ["font font%d.fnt" % s for s in (20, 33, 36, 42, 62, 80)] + [
            "font font20_0.png", "font font20_0_red.png", "font font20_0_white.png",
            "font font33_0.png", "font font33_0_red.png", "font font36_0_red.png", "font font36_0_orange.png",
            "font font42_0.png", "font font62_0.png", "font font80_0.png"]
        names = {n for n, t in manifest() if t and t[0] in ("font", "fontpage")}
        self.assertEqual([n for n in needed if n not in names], [])


class Sounds(unittest.TestCase):
    def test_every_sound_decodes_at_44100_without_clipping(self):
        for name, tags in manifest():
            if not tags or tags[0] not in ("effect", "music"):
                continue
            with self.subTest(name=name):
                rate, channels, data = decode_ogg(path_of(name))
                self.assertEqual(rate, 44100)
                seconds = len(data) / rate
                peak = np.abs(data.astype(np.int32)).max()
                self.assertLess(peak, 32767, "clipped")
                rms = np.sqrt(np.mean((data.astype(np.float64) / 32768) ** 2))
                if tags[0] == "music":
                    self.assertEqual(channels, 2)
                    self.assertTrue(60 <= seconds <= 180, "%.1f s" % seconds)
                    self.assertGreater(rms, 0.05, "too quiet")
                    # No long silent stretch inside a track (the end fades out).
                    blocks = data[: len(data) - 5 * rate].astype(np.float64).reshape(-1)
                    step = rate * 2 * 2
                    quiet = [i for i in range(0, len(blocks) - step, step)
                             if np.abs(blocks[i:i + step]).max() < 300]
                    self.assertEqual(quiet, [], "silent stretches")
                else:
                    self.assertTrue(0.03 <= seconds <= 3.0, "%.2f s" % seconds)
                    self.assertGreater(peak, 8000, "too quiet")

    def test_the_music_tracks_differ(self):
        # Compare the loudness curves (half-second steps) of the first forty seconds.
        curves = []
        for n in (1, 2, 3, 4):
            rate, _, data = decode_ogg(path_of("sounds track%d.ogg" % n))
            mono = data[: 40 * rate].astype(np.float64).mean(axis=1) / 32768
            curves.append(np.sqrt((mono.reshape(-1, rate // 2) ** 2).mean(axis=1)))
        for i in range(4):
            for j in range(i + 1, 4):
                self.assertGreater(np.abs(curves[i] - curves[j]).mean(), 0.005, "tracks %d and %d" % (i + 1, j + 1))


class Texts(unittest.TestCase):
    def table(self, file):
        root = ET.parse(os.path.join(resources(), "texts", file)).getroot()
        self.assertEqual(root.tag, "texts")
        return {el.tag: el.get("text") for el in root if isinstance(el.tag, str)}

    def test_the_translations_are_installed(self):
        self.assertEqual(translations(), ["texts_%s.xml" % lang for lang in TRANSLATIONS])

    def test_every_translation_has_exactly_the_english_texts_with_their_placeholders(self):
        # The numbers of texts.xml are the game's tuning, read from there whatever the
        # language: a translation that carried one would be ignored, so none may.
        english = {k: v for k, v in self.table("texts.xml").items() if not TUNING_NUMBER.match(v)}
        for file in translations():
            table = self.table(file)
            with self.subTest(file=file):
                self.assertEqual(sorted(set(english) - set(table)), [], "English texts without a translation")
                self.assertEqual(sorted(set(table) - set(english)), [], "keys that are no English text")
            for key in sorted(set(english) & set(table)):
                with self.subTest(file=file, key=key):
                    self.assertTrue(table[key].strip(), "empty text")
                    self.assertEqual(sorted(PLACEHOLDER.findall(table[key])), sorted(PLACEHOLDER.findall(english[key])))

    def test_every_key_exists_with_the_kind_of_value_the_game_reads(self):
        table = self.table("texts.xml")
        for key, kind in text_keys():
            with self.subTest(key=key):
                self.assertTrue(key in table, "missing key")
                value = table[key]
                self.assertTrue(value, "empty text")
                if kind == "int":
                    self.assertRegex(value, r"^-?\d+$")
                elif kind == "number":
                    float(value)
                elif kind.startswith("has:"):
                    self.assertIn(kind[4:], value)

    def test_tunable_numbers_are_consistent(self):
        t = self.table("texts.xml")
        for mode in ("junior", "professional"):
            goals = [int(t["%s_pack%d_goal" % (mode, n)]) for n in range(1, 13)]
            self.assertTrue(all(0 < g <= 300 for g in goals), goals)
            self.assertEqual(goals, sorted(goals), "goals should not fall from pack to pack")
        places = [int(t["shop_price_place_number%d" % n]) for n in range(1, 6)]
        self.assertEqual(places, sorted(places))
        self.assertGreater(int(t["numberOfActionPointsToIncreaseMultiplier"]), 0)
        self.assertGreater(float(t["defaultTimeToDecreaseActionPointsByOnePoint"]), 0)

    def test_every_character_of_every_text_has_a_glyph_in_every_font(self):
        used = set()
        for file in ("texts.xml", "copyrights.xml") + tuple(translations()):
            for value in self.table(file).values():
                used.update(ord(c) for c in value.replace("|", ""))
        for desc in sorted(set(font_pages().values())):
            with self.subTest(font=desc):
                _, _, _, glyphs = parse_font(path_of(desc))
                self.assertEqual(sorted(chr(c) for c in used - set(glyphs)), [])


# The shared fonts the texts are shown in: (size key, style key) -> description,
# letter spacing and scale, as the game's shared font table builds them.
SHARED_FONTS = {
    (13, 1): ("font20", -7, 0.65), (14, 0): ("font20", -7, 0.7), (16, 0): ("font20", -7, 0.77),
    (18, 0): ("font20", -6, 0.88), (18, 1): ("font20", -6, 0.8), (20, 0): ("font20", -8, 1.0),
    (20, 2): ("font20", -8, 1.0), (25, 0): ("font33", -7, 0.75), (25, 1): ("font33", -7, 0.75),
    (33, 0): ("font33", -6, 1.0), (36, 0): ("font42", -5, 0.8), (36, 3): ("font36", -6, 1.0),
    (42, 0): ("font42", -5, 1.0),
}

# Where texts are shown and how wide their place is: (keys, font, widest line in pixels, where).
TEXT_PLACES = [
    (["hint_19", "hint_20"], (18, 1), 290, "mode-selection text backdrops, 316 wide"),
    (["help_message_%d" % i for i in range(2, 14) if i != 8], (16, 0), 500,
     "help labels from x 340 to the paper's right edge"),
    (["help_message_1", "help_message_8"], (20, 0), 500, "help headings"),
    (["trophy_%d_name" % i for i in range(1, 25)], (14, 0), 170,
     "trophy names centred 182 right of the picture, which ends 97 right"),
    (["trophy_%d_description" % i for i in range(1, 25)], (13, 1), 170, "trophy descriptions, same place"),
    (["pack%d_name" % i for i in range(1, 13)], (20, 0), 150, "name band of a pack button"),
    (["pack%d_name" % i for i in range(1, 13)], (33, 0), 300, "plate of the frames scene"),
    (["hint_21", "hint_30"], (25, 0), 640, "information panel"),
    (["hint_17", "enter_your_name"], (36, 0), 640, "dialog panel"),
    (["player_exists", "player_name_empty"], (25, 1), 640, "dialog panel error line"),
    (["start", "continue", "cancel"], (36, 0), 280, "professional panel buttons, 320 wide"),
    (["junior", "professional"], (20, 0), 190, "mode buttons, 220 wide"),
    (["credits"], (20, 0), 160, "credits button, 180 wide"),
    (["fullscreen"], (20, 0), 180, "caption between the two tick boxes"),
    (["options", "help", "change_player", "credits", "add_player", "delete_player", "quit", "information"],
     (42, 0), 400, "title band of a window"),
    (["trophies", "game_modes"], (42, 0), 330, "narrower title band"),
    (["hint_25"], (20, 2), 1000, "hint strip across the screen"),
    (["credits_quillmoor", "credits_brannock"], (36, 3), 640, "credits window"),
    (["total"], (18, 0), 90, "total column of the score sheet"),
    (["statistics"], (42, 0), 350, "title band of the statistics window"),
    (["stat_frames_played", "stat_strikes", "stat_spares", "stat_open_frames", "stat_pins_per_ball",
      "stat_best_pack_total", "stat_best_strike_run", "stat_time_played"], (18, 0), 200,
     "figure names, left of their values on a 360-wide plate"),
    (["stat_pack_totals", "stat_last_packs", "stat_last_frames"], (18, 0), 520, "chart captions, 570-wide plates"),
    (["stat_empty"], (20, 0), 540, "the statistics window's line for an empty history"),
    (["stat_goal"], (18, 0), 250, "legend left of the mode button"),
]


def text_width(text, glyphs, spacing, scale):
    """Widest line as the game measures it: every glyph adds (box width + spacing) x scale, truncated."""
    widest = 0
    for line in text.split("|"):
        w = 0
        for ch in line:
            g = glyphs.get(ord(ch))
            if g and g[2] > 0:
                w = int(w + (g[2] + spacing) * scale)
        widest = max(widest, w)
    return widest


class TextPlaces(unittest.TestCase):
    def test_texts_fit_where_they_are_shown(self):
        for file in ["texts.xml"] + translations():
            with self.subTest(table=file):
                self.check_places(file)

    def check_places(self, file):
        # A translation shows English where it has no text of its own.
        table = {}
        for name in ("texts.xml", file):
            table.update((el.tag, el.get("text")) for el in
                         ET.parse(os.path.join(resources(), "texts", name)).getroot() if isinstance(el.tag, str))
        # Texts the game changes before showing them: a name of at most 12 characters
        # filled in, and the first-visit hint shown with its bars removed.
        table["delete question with a long name"] = table.get("do_you_want_to_delete_player", "").replace("%name", "W" * 12)
        table["hint_30 without bars"] = table.get("hint_30", "").replace("|", "")
        cases = TEXT_PLACES + [(["delete question with a long name"], (36, 0), 640, "dialog panel"),
                               (["hint_30 without bars"], (20, 2), 1000, "hint strip across the screen")]
        for keys, font, limit, where in cases:
            desc, spacing, scale = SHARED_FONTS[font]
            _, _, _, glyphs = parse_font(path_of("font %s.fnt" % desc))
            for key in keys:
                with self.subTest(table=file, key=key, font=font):
                    self.assertLessEqual(text_width(table.get(key, ""), glyphs, spacing, scale), limit, where)

    def test_measure_follows_the_game_rule(self):
        # Two glyphs 10 and 12 wide, spacing -2, scale 0.5: trunc(trunc(0 + 8 x 0.5) + 10 x 0.5) = 9.
        glyphs = {ord("a"): (0, 0, 10, 5), ord("b"): (0, 0, 12, 5)}
        self.assertEqual(text_width("ab", glyphs, -2, 0.5), 9)
        self.assertEqual(text_width("ab|a", glyphs, -2, 0.5), 9)
        self.assertEqual(text_width("", glyphs, -2, 0.5), 0)


class Determinism(unittest.TestCase):
    def test_generating_again_writes_the_same_bytes(self):
        gen = os.path.join(SOURCE, "tools", "content", "generate.py")
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run([sys.executable, gen, "--out", tmp, "--force", "--only", "cards", "fonts", "effects"],
                           check=True, stdout=subprocess.DEVNULL)
            compared = 0
            for dirpath, _, files in os.walk(tmp):
                if ".content" in dirpath:
                    continue
                for f in files:
                    rel = os.path.relpath(os.path.join(dirpath, f), tmp)
                    with self.subTest(file=rel):
                        self.assertTrue(filecmp.cmp(os.path.join(tmp, rel), os.path.join(resources(), rel),
                                                    shallow=False))
                    compared += 1
            self.assertGreater(compared, 100)


def main():
    global INSTALL, SOURCE
    parser = argparse.ArgumentParser()
    parser.add_argument("--install", default=os.environ.get("PINVALE_INSTALL_DIR"))
    parser.add_argument("--source", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    args, rest = parser.parse_known_args()
    if not args.install:
        parser.error("--install or PINVALE_INSTALL_DIR is needed")
    INSTALL, SOURCE = os.path.abspath(args.install), os.path.abspath(args.source)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
