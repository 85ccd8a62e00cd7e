"""Rules of the dictionary builder: answers, give-away items, clue texts."""

import os
import tempfile
import unittest

import dictionary_rules as rules


class AnswerFormTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("ёлка", "ЕЛКА"),
            ("Ёж", "ЕЖ"),
            ("коврик", "КОВРИК"),
            ("северо-запад", None),
            ("ноу хау", None),
            ("kpd", None),
            ("я", None),
            ("а" * 16, "А" * 16),
            ("а" * 17, None),
        ]
        for word, expected in cases:
            with self.subTest(word=word):
                self.assertEqual(rules.answer_form(word), expected)


class GivesAwayTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("КОВРИК", "ковёр", True),          # long common prefix
            ("ЛЁД", "лед", True),               # equal up to ё
            ("ЗАМОРОЗКИ", "мороз", True),       # contained
            ("ОБЛАКО", "грозовое облако", True),
            ("ПОДСНЕЖНИК", "снежок", True),     # shared inner root
            ("ЧЕРТЁЖ", "начертание", True),
            ("ГРИМАСА", "мина", False),
            ("ГРИМАСА", "кривлянье", False),
            ("САМОЛЁТ", "летательный аппарат", False),
            ("ЗАЛ", "зало", True),
            ("ЗАЛ", "аудитория", False),
            ("УСПОКОИТЕЛЬНЫЙ", "успокаивающий", True),   # five first letters
            ("ПЕРЕСТАВЛЯТЬ", "перемещать", False),       # a common prefix only
        ]
        for answer, item, expected in cases:
            with self.subTest(answer=answer, item=item):
                self.assertEqual(rules.gives_away(answer, item), expected)


class ComposeClueTest(unittest.TestCase):
    def test_capitalises_and_keeps_three_items(self):
        self.assertEqual(rules.compose_clue(["гримаса", "кривлянье", "мина", "рожа"]),
                         "Гримаса, кривлянье, мина")

    def test_skips_items_that_overflow_and_repeats(self):
        long_item = "очень " * 12
        self.assertEqual(rules.compose_clue(["блеск", long_item, "блеск", "лоск"], max_chars=20),
                         "Блеск, лоск")

    def test_keeps_within_the_limit(self):
        items = ["слово%02d" % i for i in range(30)]
        clue = rules.compose_clue(items, max_chars=20, max_items=10)
        self.assertLessEqual(len(clue), 20)

    def test_nothing_fits(self):
        self.assertIsNone(rules.compose_clue([]))
        self.assertIsNone(rules.compose_clue(["x" * 80]))


class EncodeTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("Ёж, ёлка, йод", "Ёж, ёлка, йод".encode("cp1251")),
            ("Ми\u0301на", "Мина".encode("cp1251")),           # stress mark dropped
            ("Северо\u2011запад", "Северо-запад".encode("cp1251")),
            ("Слово «north»", "Слово «north»".encode("cp1251")),
            ("Иероглиф 字", None),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(rules.encode_cp1251(text), expected)


class SelectLinesTest(unittest.TestCase):
    def test_best_ranks_first_one_line_per_sense(self):
        candidates = [
            (2, "b", "Мина", ["мина"]),
            (0, "a", "Гримаса", ["гримаса"]),
            (0, "a", "Кривлянье", ["кривлянье"]),   # same sense as the first
            (1, "c", "Ужимка", ["ужимка"]),
            (3, "d", "Рожа", ["рожа"]),
        ]
        # Two lines a word at most.
        self.assertEqual(rules.select_lines(candidates), ["Гримаса", "Ужимка"])
        self.assertEqual(rules.select_lines(candidates, 3), ["Гримаса", "Ужимка", "Мина"])

    def test_drops_a_clue_mostly_repeating_a_chosen_one(self):
        candidates = [
            (0, "a", "Блеск, лоск", ["блеск", "лоск"]),
            (0, "b", "Лоск, глянец", ["лоск", "глянец"]),
            (0, "c", "Сияние", ["сияние"]),
        ]
        self.assertEqual(rules.select_lines(candidates), ["Блеск, лоск", "Сияние"])


class ParseMuellerEntryTest(unittest.TestCase):
    NORTH = ("north\n   [nɘ:θ]\n   1. _n.\n      1) север; _мор. норд\n"
             "      2) (N.) северная часть страны (Англии - к северу от залива Хамбер; США -\n"
             "      севернее р. Огайо)\n   2. _a.\n      1) северный\n"
             "   3. _adv. к северу; north about _мор.\n   северным путём\n")

    def test_senses_by_part_of_speech_up_to_the_first_example(self):
        senses = rules.parse_mueller_entry(self.NORTH)
        self.assertEqual([(s.part, s.items) for s in senses], [
            (rules.NOUN, ["север"]),
            (rules.NOUN, ["северная часть страны"]),
            (rules.ADJ, ["северный"]),
            (rules.ADV, ["к северу"]),
        ])

    def test_labels_transcriptions_and_comments(self):
        body = ("oilcloth\n   [↗ɘɪlklɘθ] _n. клеёнка; линолеум; промасленная ткань\n")
        (sense,) = rules.parse_mueller_entry(body)
        self.assertEqual(sense.items, ["клеёнка", "линолеум", "промасленная ткань"])
        fish = ("fish\n   _I  [fɪʃ]\n      1. _n.\n         1) (_pl. часто без измен.) рыба;"
                " распр. тж. крабы\n         2) _пренебр. тип; cool fish нахал\n"
                "   _II [fɪʃ] _n. _мор. фиш\n")
        senses = rules.parse_mueller_entry(fish)
        self.assertEqual([(s.items, s.homonym) for s in senses],
                         [(["рыба"], 1), (["тип"], 1), (["фиш"], 2)])
        self.assertIn("пренебр", senses[1].labels)
        self.assertTrue(senses[1].labels & rules.DROPPED_LABELS)
        self.assertIn("мор", senses[2].labels)

    def test_a_cross_reference_has_no_sense(self):
        self.assertEqual(rules.parse_mueller_entry("lino\n   [↗laɪnoʊ] = linoleum\n"), [])


class NearestCategoryTest(unittest.TestCase):
    # sparrow → songbird → bird → animal; bat → mammal, and also → flyer.
    HYPERNYMS = {"sparrow": ["songbird"], "songbird": ["bird"], "bird": ["animal"],
                 "robin": ["bird"], "bat": ["mammal", "flyer"], "mammal": ["animal"],
                 "flyer": ["animal"], "dog": ["mammal"]}

    def test_cases(self):
        categories = {"songbird": "Певчая птица", "bird": "Птица", "mammal": "Млекопитающее",
                      "flyer": "Летун", "dog": "Порода собак"}
        cases = [
            ("sparrow", "Певчая птица"),  # the nearest category wins
            ("robin", "Птица"),
            ("bat", None),                # two at the same distance
            ("dog", "Млекопитающее"),     # its own category does not count
            ("animal", None),
        ]
        for synset, expected in cases:
            with self.subTest(synset=synset):
                self.assertEqual(rules.nearest_category_above(synset, self.HYPERNYMS, categories),
                                 expected)


class KinWordsTest(unittest.TestCase):
    def test_words_of_one_group_are_kin(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "kin.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write("# cries\nкваканье карканье  # frogs, crows\nшапка шляпа\n")
            groups = rules.read_kin_groups(path)
        cases = [("кваканье", "Карканье", True), ("ШЛЯПА", "шапка", True),
                 ("кваканье", "кваканье", False), ("кваканье", "шапка", False),
                 ("лес", "роща", False), ("шапка", "лес", False)]
        for a, b, expected in cases:
            with self.subTest(a=a, b=b):
                self.assertEqual(rules.are_kin(a, b, groups), expected)


class ThesaurusItemTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("письмена (множ.)", "письмена"),
            ("актриса  (жен.)", "актриса"),
            ("удирать (прост.)", ""),
            ("жид (бранн.)", ""),
            ("учебное заведение", "учебное заведение"),
        ]
        for item, expected in cases:
            with self.subTest(item=item):
                self.assertEqual(rules.clean_thesaurus_item(item), expected)

    def test_blocked_words_in_any_case_and_phrase(self):
        self.assertTrue(rules.is_blocked("Чурка"))
        self.assertTrue(rules.is_blocked("грязный жид"))
        self.assertFalse(rules.is_blocked("Журнал"))



class FragmentTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("Город в Индонезии, центр провинции Западный Калимантан,", True),
            ("Прибор —", True),
            ("Ходить по", True),
            ("Красный и", True),
            ("Отойти из-за", True),
            ("Мастер, делающий бочки", False),
            ("Столица Перу", False),
            ("Или", False),           # a conjunction clues a conjunction
            ("Одно из двух, либо", False),  # a lone synonym closing a list
            ("Тоже", False),
            ("Только что", False),
            ("Город в Швейцарии, центр кантона Во", False),  # a name
            ("Развилка дорог (витязь на …)", False),  # a gap to fill
            ("Опередить, проехав мимо", False),  # an adverb
        ]
        for clue, fragment in cases:
            with self.subTest(clue=clue):
                self.assertEqual(rules.is_fragment(clue), fragment)

if __name__ == "__main__":
    unittest.main()
