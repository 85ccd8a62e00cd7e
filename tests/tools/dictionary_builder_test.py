"""The dictionary builder on a miniature spelling dictionary, thesaurus and
bilingual dictionary written here: parts of speech from affix flags, which
lines a word gets, and the text's format."""

import os
import tempfile
import unittest

import build_dictionary as builder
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
бегать/L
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
            ("бегать", VERB, True),
            ("бегать", NOUN, False),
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
    ("бежать", [("(синоним)", ["бегать", "лес"])]),
]

MUELLER = [
    ("wood", rules.parse_mueller_entry(
        "wood\n   [wʊd] _n.\n   1) лес; роща; a wood of pines бор\n   2) _разг. чаща\n")),
    ("run", rules.parse_mueller_entry("run\n   [rʌn] _v. бежать; бегать\n")),
    ("taiga", rules.parse_mueller_entry("taiga\n   [↗taɪgɜ] _n. тайга\n")),
]


class BuilderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        text, kinds = builder.build_from(make_lexicon(), THESAURUS, MUELLER)
        cls.text = text
        cls.kinds = kinds
        cls.lines = {}
        for line in text.decode("cp1251").split("\r")[:-1]:
            word, _, clue = line.partition(" - ")
            cls.lines.setdefault(word, []).append(clue)

    def test_text_is_sorted_cr_terminated_windows_1251(self):
        self.assertTrue(self.text.endswith(b"\r"))
        self.assertNotIn(b"\n", self.text)
        lines = self.text.split(b"\r")[:-1]
        self.assertEqual(lines, sorted(set(lines)))

    def test_confirmed_lines_push_out_weak_ones(self):
        # лес and роща are paired by the thesaurus and by "wood": confirmed.
        self.assertEqual(self.lines["ЛЕС"], ["По-английски «wood»", "Роща"])
        self.assertEqual(self.lines["РОЩА"], ["Лес"])

    def test_a_word_with_weak_lines_only_keeps_them(self):
        self.assertEqual(self.lines["БОР"], ["Лес, роща, чаща"])
        self.assertEqual(self.kinds["БОР - Лес, роща, чаща".encode("cp1251")], "weak")

    def test_clue_items_agree_with_the_answer(self):
        # The verb sense of бежать lists the noun лес: it never clues a verb,
        # and a cognate (лесок) never clues лес.
        self.assertEqual(self.lines["БЕЖАТЬ"], ["Бегать", "По-английски «run»"])
        self.assertEqual(self.lines["БЕГАТЬ"], ["Бежать"])
        self.assertNotIn("Лесок", " ".join(self.lines["ЛЕС"]))

    def test_borrowed_english_word_gives_no_clue(self):
        self.assertNotIn("ТАЙГА", self.lines)

    def test_unconfirmed_related_terms_are_left_out(self):
        self.assertNotIn("Север", " ".join(self.lines["ЛЕС"]))


if __name__ == "__main__":
    unittest.main()
