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
import dictionary_written as written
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


def make_lexicon(extra=()):
    with tempfile.TemporaryDirectory() as folder:
        aff = os.path.join(folder, "ru.aff")
        dic = os.path.join(folder, "ru.dic")
        with open(aff, "w", encoding="utf-8") as f:
            f.write(AFF)
        count, rest = DIC.split("\n", 1)
        with open(dic, "w", encoding="utf-8") as f:
            f.write(f"{int(count) + len(extra)}\n{rest}" + "".join(w + "\n" for w in extra))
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


ADJECTIVES = {"быстрый": [("быстрый", g("ADJF,masc,sing,nomn"))],
              "скорый": [("скорый", g("ADJF,masc,sing,nomn"))]}
ADJECTIVE_WEB = ["быстрый", "быстрого", "быстрым", "скорый", "скорого", "скорым"]


def level_lines(text, table):
    """The lines of «Лёгкий», those «Обычный» adds, and those «Трудный» adds."""
    lines = text.decode("cp1251").split("\r")[:-1]
    sizes = dict(line.split() for line in table.decode("ascii").splitlines())
    easy, normal = int(sizes["easy"]), int(sizes["normal"])
    return sorted(lines[:easy]), sorted(lines[easy:normal]), sorted(lines[normal:])


class ClearLinesTest(unittest.TestCase):
    """Lines that do not tell their answer apart leave «Лёгкий», and on
    «Обычный» an answer shows its line that does."""

    def test_shared_units_and_lone_translations_leave_the_easy_level(self):
        # Three English words pair быстрый and скорый: three sources by the
        # old count, one source (the English dictionary) in fact. Грамм and
        # тонна share «Единица массы», a broad kind; «Единица массы
        # драгоценных камней» names карат alone.
        mueller = [(head, rules.parse_mueller_entry(f"{head}\n   [x] _a. быстрый; скорый\n"))
                   for head in ("fast", "quick", "rapid")]
        table = dict(ADJECTIVES)
        for word, gender in (("грамм", "masc"), ("тонна", "femn"), ("карат", "masc")):
            table[word] = [(word, g(f"NOUN,inan,{gender},sing,nomn"))]
        web = ADJECTIVE_WEB + ["грамм", "грамма", "граммов", "тонна", "тонны", "тонну",
                               "карат", "карата", "каратов"]
        text, _, levels = builder.build_from(
            make_lexicon(["грамм/J", "тонна/H", "карат/J"]), [], mueller,
            morph=morph.Morphology(table), web_words=web)
        easy, normal, hard = level_lines(text, levels)
        self.assertEqual(easy, ["КАРАТ - Единица массы драгоценных камней"])
        # ГРАММ and ТОННА, five letters each, cannot share one clue there.
        self.assertEqual(normal, ["БЫСТРЫЙ - Скорый", "ГРАММ - Единица массы",
                                  "СКОРЫЙ - Быстрый"])
        self.assertIn("ТОННА - Единица массы", hard)

    def test_a_lone_translation_needs_three_sources_on_the_easy_level(self):
        # Two English words pair быстрый and скорый, with the thesaurus or a
        # German word: two independent sources, enough for a synonym the
        # thesaurus gives, not for a lone co-translation, which leaves
        # «Лёгкий» unless a third language pairs it.
        mueller = [(head, rules.parse_mueller_entry(f"{head}\n   [x] _a. быстрый; скорый\n"))
                   for head in ("fast", "quick")]
        thesaurus = [("быстрый", [("(синоним)", ["скорый"])])]
        german = [("deu:schnell", ["быстрый", "скорый"])]
        french = [("fra:rapide", ["быстрый", "скорый"])]
        for name, thesaurus_entries, pivots, on_easy in (
                ("synonym, two sources", thesaurus, [], True),
                ("translation, two sources", [], german, False),
                ("translation, three sources", [], german + french, True)):
            with self.subTest(name):
                text, _, levels = builder.build_from(
                    make_lexicon(), thesaurus_entries, mueller,
                    morph=morph.Morphology(dict(ADJECTIVES)), web_words=ADJECTIVE_WEB, pivots=pivots)
                easy, normal, _ = level_lines(text, levels)
                self.assertEqual("БЫСТРЫЙ - Скорый" in easy, on_easy)
                self.assertEqual("БЫСТРЫЙ - Скорый" in normal, not on_easy)

    def test_the_normal_level_takes_the_line_that_tells_the_answer_apart(self):
        # Грамм, seen once on the web, is for «Обычный»: of its two lines,
        # the shared «Единица массы» (a fact, once preferred) and a synonym
        # that the thesaurus and a translation give, the synonym stays there.
        table = {"грамм": [("грамм", g("NOUN,inan,masc,sing,nomn"))],
                 "тонна": [("тонна", g("NOUN,inan,femn,sing,nomn"))],
                 "крупица": [("крупица", g("NOUN,inan,femn,sing,nomn"))]}
        thesaurus = [("грамм", [("(синоним)", ["крупица"])])]
        mueller = [("gram", rules.parse_mueller_entry("gram\n   [x] _n. грамм; крупица\n"))]
        text, _, levels = builder.build_from(
            make_lexicon(["грамм/J", "тонна/H", "крупица/H"]), thesaurus, mueller,
            morph=morph.Morphology(table), web_words=["грамм", "крупица", "крупицы", "крупицу"])
        easy, normal, hard = level_lines(text, levels)
        self.assertIn("ГРАММ - Крупица", normal)
        self.assertNotIn("ГРАММ - Единица массы", normal)
        self.assertIn("ГРАММ - Единица массы", hard)


def written_morphology():
    """The miniature analyses, and the words of the written clues below."""
    m = mini_morphology()
    m.table.update({
        "место": [("место", g("NOUN,inan,neut,sing,nomn"))],
        "где": [("где", g("ADVB,Ques"))],
        "растут": [("расти", g("VERB,impf,intr,plur,3per,pres,indc"))],
        "деревья": [("дерево", g("NOUN,inan,neut,plur,nomn"))],
        "двигаться": [("двигаться", g("INFN,impf,intr"))],
        "быстро": [("быстро", g("ADVB"))],
        "ногами": [("нога", g("NOUN,inan,femn,plur,ablt"))],
        "нестись": [("нестись", g("INFN,impf,intr"))],
        "примчаться": [("примчаться", g("INFN,perf,intr"))],
        "хвойный": [("хвойный", g("ADJF,masc,sing,nomn"))],
        "сибири": [("сибирь", g("NOUN,inan,femn,Geox,sing,gent"))],
        "лесной": [("лесной", g("ADJF,masc,sing,nomn"))],
        "массив": [("массив", g("NOUN,inan,masc,sing,nomn"))],
        "сосновый": [("сосновый", g("ADJF,masc,sing,nomn"))],
        "тайга": [("тайга", g("NOUN,inan,femn,sing,nomn"))],
    })
    return m


def written_line(answer, level, clue, reason, number=1):
    kind, _, why = reason.partition(": ")
    return written.WrittenLine("tools/written-clues/t.tsv", number, answer,
                               written.LEVELS[level], clue, "t", kind, why)


def build_with(lines, warnings=None):
    text, _, table = builder.build_from(
        make_lexicon(), THESAURUS, MUELLER, morph=written_morphology(),
        web_words=["лес", "леса", "лесу", "роща", "рощи", "рощу", "мчать", "бежать"],
        fortunes={"бежать": 2}, written_lines=lines, warnings=warnings)
    return level_lines(text, table)


class WrittenCluesTest(unittest.TestCase):
    """The project's own clues, read as a source, win over the generated
    lines as their reason says."""

    def test_a_written_clue_replaces_joins_or_adds_a_line(self):
        warnings = []
        easy, normal, hard = build_with([
            # ЛЕС's generated line on «Лёгкий» is «Роща»: replaced.
            written_line("ЛЕС", "easy", "Место, где растут деревья", "replace: широко"),
            # БЕЖАТЬ stands on «Обычный»: a written line for «Лёгкий» promotes it.
            written_line("БЕЖАТЬ", "easy", "Двигаться быстро", "replace: повышен"),
            # Beside МЧАТЬ - Бежать on «Обычный», a line for «Трудный».
            written_line("МЧАТЬ", "hard", "Нестись", "join: второе значение"),
            # The sources know ТАЙГА but give it no confirmed line.
            written_line("ТАЙГА", "normal", "Хвойный лес Сибири", "new: частое слово"),
            # РОЩА - Лес is the generated line: kept.
            written_line("РОЩА", "easy", "Лес", "keep"),
        ], warnings)
        self.assertIn("ЛЕС - Место, где растут деревья", easy)
        self.assertNotIn("ЛЕС - Роща", easy + normal + hard)
        self.assertIn("БЕЖАТЬ - Двигаться быстро", easy)
        self.assertNotIn("БЕЖАТЬ - Мчать", easy + normal)
        self.assertIn("МЧАТЬ - Бежать", normal)
        self.assertIn("МЧАТЬ - Нестись", hard)
        self.assertIn("ТАЙГА - Хвойный лес Сибири", normal)
        self.assertIn("РОЩА - Лес", easy)
        self.assertEqual(warnings, [])

    def test_a_kept_clue_that_is_no_longer_generated_is_reported(self):
        warnings = []
        easy, _, _ = build_with([written_line("РОЩА", "easy", "Лесок", "keep")], warnings)
        self.assertIn("РОЩА - Лес", easy)
        self.assertEqual(len(warnings), 1)
        self.assertIn("t.tsv:1: РОЩА", warnings[0])

    def test_a_written_clue_takes_its_text_from_a_generated_line_of_the_same_length(self):
        # БОР (an element, on «Трудный») written as «Роща» for «Обычный»:
        # ЛЕС - Роща, three letters too, leaves the easier levels.
        easy, normal, hard = build_with([written_line("БОР", "normal", "Роща", "replace: x")])
        self.assertIn("БОР - Роща", normal)
        self.assertIn("ЛЕС - Роща", hard)
        self.assertNotIn("ЛЕС - Роща", easy + normal)

    def test_a_written_clue_failing_a_check_stops_the_build(self):
        cases = [
            ("names its answer", [written_line("ЛЕС", "easy", "Густой лес", "replace: x")], "names its answer"),
            ("shared by two written lines", [written_line("БОР", "normal", "Хвойный массив", "replace: x"),
                                             written_line("ЛЕС", "easy", "Хвойный массив", "replace: x", 2)],
             "answers of one length"),
        ]
        for name, lines, message in cases:
            with self.subTest(name):
                with self.assertRaises(written.WrittenCluesError) as raised:
                    build_with(lines)
                self.assertIn("t.tsv:", raised.exception.problems[0])
                self.assertIn(message, "\n".join(raised.exception.problems))

    def test_a_written_clue_the_root_or_agreement_rules_doubt_goes_to_the_editor(self):
        # The rules err both ways on lines an editor has passed (ПОДВАЛ: под);
        # their doubts come back as warnings naming the line, and it stands.
        cases = [
            ("root", written_line("ЛЕС", "easy", "Лесной массив", "replace: x"), "root"),
            ("number", written_line("ЛЕС", "easy", "Деревья", "replace: x"), "agree"),
            ("aspect", written_line("БЕЖАТЬ", "easy", "Примчаться", "replace: x"), "agree"),
            ("part of speech", written_line("БЕЖАТЬ", "easy", "Быстро", "replace: x"), "reads as"),
        ]
        for name, line, message in cases:
            with self.subTest(name):
                warnings = []
                easy, _, _ = build_with([line], warnings)
                self.assertIn(f"{line.answer} - {line.clue}", easy)
                self.assertTrue(any(w.startswith("tools/written-clues/t.tsv:1:") and message in w and "to check again" in w
                                    for w in warnings), warnings)


class EveryLineTest(unittest.TestCase):
    def test_cut_off_and_root_sharing_clues(self):
        b = builder.Builder(make_lexicon())
        cases = [
            ("понтианак", "Город в Индонезии, центр провинции Западный Калимантан,", True),
            ("темнота", "Тьма, мрак", True),
            ("подвал", "Помещение под домом", False),  # a preposition is no root
            ("скамья", "Длинное сиденье для нескольких человек", False),
        ]
        for answer, clue, fails in cases:
            with self.subTest(answer=answer):
                self.assertEqual(bool(b.clue_problems(answer, clue)), fails)


class WrittenFileTest(unittest.TestCase):
    def read(self, text, name="b01.tsv"):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            return written.load(folder, relative_to=folder)

    def test_a_well_formed_batch_reads(self):
        lines = self.read("ЛЕС\teasy\tМесто, где растут деревья\tb01\treplace: широко\n"
                          "МЕДОВЫЙ\teasy\t«… месяц» — первый после свадьбы\tb01\treplace: пропуск\n"
                          "РОЩА\teasy\tЛес\tb01\tkeep\n")
        self.assertEqual([(l.answer, l.level, l.reason, l.where) for l in lines],
                         [("ЛЕС", 0, "replace", "b01.tsv:1"), ("МЕДОВЫЙ", 0, "replace", "b01.tsv:2"),
                          ("РОЩА", 0, "keep", "b01.tsv:3")])

    def test_malformed_lines_are_reported_with_file_and_line(self):
        good = "ЛЕС\teasy\tМесто, где растут деревья\tb01\treplace: широко\n"
        cases = [
            ("four fields", good + "РОЩА\teasy\tЛес\tb01\n", "b01.tsv:2", "fields"),
            ("level", good + "РОЩА\tлёгкий\tЛес\tb01\tkeep\n", "b01.tsv:2", "level"),
            ("reason", good + "РОЩА\teasy\tЛес\tb01\tзаменить\n", "b01.tsv:2", "reason"),
            ("no why", good + "РОЩА\teasy\tЛес\tb01\treplace:\n", "b01.tsv:2", "explanation"),
            ("batch", good + "РОЩА\teasy\tЛес\tb02\tkeep\n", "b01.tsv:2", "batch"),
            ("answer", good + "Роща\teasy\tЛес\tb01\tkeep\n", "b01.tsv:2", "answer"),
            ("ё", good + "ЁЖ\teasy\tКолючий зверёк\tb01\tnew: x\n", "b01.tsv:2", "answer"),
            ("unsorted", "РОЩА\teasy\tЛес\tb01\tkeep\n" + good, "b01.tsv:2", "sorted"),
            ("blank line", good + "\n", "b01.tsv:2", "blank"),
            ("cut off", good + "РОЩА\teasy\tМелкий лес у\tb01\treplace: x\n", "b01.tsv:2", "cut off"),
            ("small letter", good + "РОЩА\teasy\tмелкий лес\tb01\treplace: x\n", "b01.tsv:2", "capital"),
            ("comma", good + "РОЩА\teasy\tМелкий лес,\tb01\treplace: x\n", "b01.tsv:2", "cut off"),
            ("latin", good + "РОЩА\teasy\tМелкий лес (grove)\tb01\treplace: x\n", "b01.tsv:2", "Latin"),
            ("long", good + "РОЩА\teasy\t" + "Лес" * 30 + "\tb01\treplace: x\n", "b01.tsv:2", "long"),
            ("two lines for the easier levels",
             good + "ЛЕС\teasy\tМассив деревьев\tb01\tjoin: x\n", "b01.tsv:1, b01.tsv:2", "one line"),
        ]
        for name, text, where, message in cases:
            with self.subTest(name):
                with self.assertRaises(written.WrittenCluesError) as raised:
                    self.read(text)
                self.assertTrue(any(p.startswith(where) and message in p for p in raised.exception.problems),
                                raised.exception.problems)

    def test_the_directory_of_the_project_reads(self):
        written.load()


class PivotTest(unittest.TestCase):
    def test_the_japanese_dictionary_confirms_only_pairs_the_thesaurus_gives(self):
        # One English word pairs кружка and банка (kin, not synonyms); the
        # thesaurus alone pairs быстрый and скорый. A German word confirms
        # either pair; a Japanese one only the thesaurus's.
        table = dict(ADJECTIVES)
        for word in ("кружка", "банка"):
            table[word] = [(word, g("NOUN,inan,femn,sing,nomn"))]
        thesaurus = [("быстрый", [("(синоним)", ["скорый"])])]
        mueller = [("mug", rules.parse_mueller_entry("mug\n   [x] _n. кружка; банка\n"))]
        both = {"БЫСТРЫЙ - Скорый", "СКОРЫЙ - Быстрый", "БАНКА - Кружка", "КРУЖКА - Банка"}
        for language, expected in (("deu", both), ("jpn", {"БЫСТРЫЙ - Скорый", "СКОРЫЙ - Быстрый"})):
            with self.subTest(language=language):
                pivots = [(f"{language}:a", ["кружка", "банка"]), (f"{language}:b", ["быстрый", "скорый"])]
                text, _, _ = builder.build_from(
                    make_lexicon(["кружка/H", "банка/H"]), thesaurus, mueller,
                    morph=morph.Morphology(table), web_words=ADJECTIVE_WEB, pivots=pivots)
                words = {"БЫСТРЫЙ", "СКОРЫЙ", "КРУЖКА", "БАНКА"}
                lines = {line for line in text.decode("cp1251").split("\r")[:-1]
                         if line.split(" - ")[0] in words}
                self.assertEqual(lines, expected)


if __name__ == "__main__":
    unittest.main()
