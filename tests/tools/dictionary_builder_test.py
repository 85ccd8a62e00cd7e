"""The dictionary builder on a miniature spelling dictionary, thesaurus and
bilingual dictionary written here: parts of speech from affix flags, which
lines a word gets, and the text's format."""

import os
import tempfile
import unittest

import build_dictionary as builder
import dictionary_morph as morph
import dictionary_rules as rules
import dictionary_sources as sources
from dictionary_rules import ADJ, ADV, NOUN, VERB

AFF = """SET UTF-8

SFX A Y 1
SFX A   ый   ого   ый

SFX S Y 1
SFX S   ый   о   ый

SFX J Y 3
SFX J   0   а    [^а]
SFX J   0   ы    [^а]
SFX J   0   ом   [^а]

SFX H Y 1
SFX H   а   ы   а

SFX L Y 1
SFX L   ть  л   ть
"""

DIC = """17
кот/J
лес/J
бор/J
роща/H
чаща/H
лесок/J
север/J
котом
пёс
быстрый/AS
скорый/AS
мчать/L
бежать/L
Норвегия
Крик
крик/J
тайга/H
"""


def make_lexicon():
    with tempfile.TemporaryDirectory() as folder:
        aff = os.path.join(folder, "ru.aff")
        dic = os.path.join(folder, "ru.dic")
        with open(aff, "w", encoding="utf-8") as f:
            f.write(AFF)
        with open(dic, "w", encoding="utf-8") as f:
            f.write(DIC)
        return sources.Lexicon().load(dic, aff)


class LexiconTest(unittest.TestCase):
    def setUp(self):
        self.lexicon = make_lexicon()

    def test_parts_of_speech_from_flags_and_forms(self):
        cases = [
            ("кот", NOUN, True),
            ("коты", NOUN, True),      # a plural only forms spell
            ("котом", NOUN, False),    # an oblique case, though listed bare
            ("быстрый", ADJ, True),
            ("быстрый", NOUN, False),
            ("быстро", ADV, True),     # the short neuter form
            ("мчать", VERB, True),
            ("мчать", NOUN, False),
            ("Норвегия", NOUN, False),  # proper names are no common nouns
        ]
        for word, part, expected in cases:
            with self.subTest(word=word, part=part):
                self.assertEqual(bool(self.lexicon.is_lemma(word, part)), expected)

    def test_proper_names_that_are_no_common_word(self):
        self.assertTrue(self.lexicon.is_proper_only("Норвегия"))
        self.assertFalse(self.lexicon.is_proper_only("Крик"))
        self.assertFalse(self.lexicon.is_proper_only("Швеция"))

    def test_unflagged_stems_take_the_part_of_their_synonyms(self):
        self.lexicon.resolve_unflagged([["пёс", "кот"], ["котом", "кот", "лес"]])
        self.assertTrue(self.lexicon.is_lemma("пёс", NOUN))
        self.assertFalse(self.lexicon.is_lemma("котом", NOUN))


THESAURUS = [
    ("лес", [("(синоним)", ["бор", "роща", "чаща", "лесок"]),
             ("(сходный термин)", ["север"])]),
    ("бежать", [("(синоним)", ["мчать", "лес", "прибежать"])]),
]

MUELLER = [
    ("wood", rules.parse_mueller_entry(
        "wood\n   [wʊd] _n.\n   1) лес; роща; a wood of pines бор\n   2) _разг. чаща\n")),
    ("run", rules.parse_mueller_entry("run\n   [rʌn] _v. бежать; мчать; прибежать\n")),
    ("taiga", rules.parse_mueller_entry("taiga\n   [↗taɪgɜ] _n. тайга\n")),
    # A third source for лес and роща, бежать and мчать: lone synonyms clear
    # enough for «Лёгкий».
    ("forest", rules.parse_mueller_entry("forest\n   [ˈfɒrɪst] _n. лес; роща\n")),
    ("dash", rules.parse_mueller_entry("dash\n   [dæʃ] _v. мчать; бежать\n")),
]


def g(tags):
    return frozenset(tags.split(","))


def mini_morphology():
    nouns = {"лес": "masc", "бор": "masc", "роща": "femn", "чаща": "femn", "лесок": "masc",
             "север": "masc", "тайга": "femn"}
    table = {w: [(w, g(f"NOUN,inan,{gender},sing,nomn"))] for w, gender in nouns.items()}
    table.update({"бежать": [("бежать", g("INFN,impf,intr"))],
                  "мчать": [("мчать", g("INFN,impf,intr"))],
                  "прибежать": [("прибежать", g("INFN,perf,intr"))]})
    return morph.Morphology(table)


class BuilderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # лес and роща are much written about (three of their forms in web
        # text), бежать and мчать a little (бежать also in the fortunes); бор
        # and the rest not at all.
        text, kinds, table = builder.build_from(
            make_lexicon(), THESAURUS, MUELLER, morph=mini_morphology(),
            web_words=["лес", "леса", "лесу", "роща", "рощи", "рощу", "мчать", "бежать"],
            fortunes={"бежать": 2})
        cls.text = text
        cls.kinds = kinds
        cls.table = dict(line.split() for line in table.decode("ascii").splitlines())
        cls.lines = {}
        cls.order = []
        for line in text.decode("cp1251").split("\r")[:-1]:
            word, _, clue = line.partition(" - ")
            cls.lines.setdefault(word, []).append(clue)
            cls.order.append(word)

    def test_text_is_cr_terminated_windows_1251_without_repeats(self):
        self.assertTrue(self.text.endswith(b"\r"))
        self.assertNotIn(b"\n", self.text)
        lines = self.text.split(b"\r")[:-1]
        self.assertEqual(len(lines), len(set(lines)))

    def test_each_level_is_the_beginning_of_the_text(self):
        easy, normal, hard = (int(self.table[name]) for name in ("easy", "normal", "hard"))
        self.assertEqual(hard, len(self.order))
        self.assertLessEqual(easy, normal)
        self.assertEqual(sorted(self.order[:easy]), ["ЛЕС", "РОЩА"])
        # БЕЖАТЬ is known, but its one clue, мчать, is not: no clue clear
        # enough for «Лёгкий». МЧАТЬ is rare but fair.
        self.assertEqual(sorted(set(self.order[easy:normal])), ["БЕЖАТЬ", "МЧАТЬ"])
        # Elements nothing else knows are for «Трудный» only.
        self.assertIn("БОР", self.order[normal:])

    def test_confirmed_synonyms_stand_both_ways(self):
        # лес and роща are paired by the thesaurus and by "wood": confirmed.
        self.assertEqual(self.lines["ЛЕС"], ["Роща"])
        self.assertEqual(self.lines["РОЩА"], ["Лес"])
        self.assertEqual(self.kinds["ЛЕС - Роща".encode("cp1251")], "synonym")

    def test_unconfirmed_lines_are_left_out(self):
        # бор is listed with лес by one source only (БОР stays as an element).
        self.assertEqual(self.lines["БОР"], ["Химический элемент № 5, полуметалл"])
        self.assertNotIn("Север", " ".join(self.lines["ЛЕС"]))

    def test_clue_items_agree_with_the_answer(self):
        # The verb sense of бежать lists the noun лес and the perfective
        # прибежать: neither clues it; a cognate (лесок) never clues лес.
        self.assertEqual(self.lines["БЕЖАТЬ"], ["Мчать"])
        self.assertEqual(self.lines["МЧАТЬ"], ["Бежать"])
        self.assertNotIn("ПРИБЕЖАТЬ", self.lines)
        self.assertNotIn("Лесок", " ".join(self.lines["ЛЕС"]))

    def test_no_english_in_any_clue(self):
        self.assertNotRegex(self.text.decode("cp1251"), "[A-Za-z]")
        self.assertNotIn("ТАЙГА", self.lines)


if __name__ == "__main__":
    unittest.main()
