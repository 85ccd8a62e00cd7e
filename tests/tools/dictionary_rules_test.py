"""Rules of the dictionary builder: answers, give-away items, clue texts."""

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
        self.assertEqual(rules.select_lines(candidates), ["Гримаса", "Ужимка", "Мина"])

    def test_drops_a_clue_mostly_repeating_a_chosen_one(self):
        candidates = [
            (0, "a", "Блеск, лоск", ["блеск", "лоск"]),
            (0, "b", "Лоск, глянец", ["лоск", "глянец"]),
            (0, "c", "Сияние", ["сияние"]),
        ]
        self.assertEqual(rules.select_lines(candidates), ["Блеск, лоск", "Сияние"])


if __name__ == "__main__":
    unittest.main()
