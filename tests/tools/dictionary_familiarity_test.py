"""Familiarity grades, the level split, the ambiguity limit, the bare-line
rule and the order of the text, on miniature evidence."""

import unittest

import dictionary_familiarity as fam
from dictionary_familiarity import Evidence, EASY, HARD, KNOWN, NORMAL, OBSCURE, RARE


class GradeTest(unittest.TestCase):
    def test_grades_from_the_sources(self):
        cases = [
            # (what the sources say, only broad categories clue it, grade)
            (Evidence(web_forms=8), False, KNOWN),              # most case forms on the web
            (Evidence(web_forms=1, fortunes=1), False, KNOWN),  # on the web and in the fortunes
            (Evidence(web_forms=1, translations=3), False, KNOWN),
            (Evidence(web_forms=1), False, RARE),
            (Evidence(fortunes=1), False, RARE),
            (Evidence(translations=1), False, RARE),            # a translation dictionary knows it
            (Evidence(), False, OBSCURE),                       # nothing knows it
            (Evidence(translations=1), True, OBSCURE),          # a rare member of «Углевод»
            (Evidence(translations=3), True, RARE),
            (Evidence(place=fam.RUSSIAN_CITY), False, KNOWN),   # a Russian regional centre
            (Evidence(place=fam.COUNTRY), False, RARE),
            (Evidence(web_forms=1, place=fam.COUNTRY), False, KNOWN),
            (Evidence(web_forms=1, place=fam.CAPITAL), False, RARE),
            (Evidence(place=fam.CAPITAL), False, OBSCURE),
            (Evidence(web_forms=3, place=fam.CITY), False, KNOWN),  # Харбин, Харбина, Харбине
            (Evidence(web_forms=1, place=fam.CITY), False, OBSCURE),
            (Evidence(web_forms=1, place=fam.DIVISION), False, OBSCURE),  # НИМРОЗ
            (Evidence(place=fam.CITY, place_known=True), False, RARE),    # named in eng-rus
            (Evidence(web_forms=1, place=fam.NAME), False, RARE),
        ]
        for evidence, category, expected in cases:
            with self.subTest(evidence=evidence, category=category):
                self.assertEqual(fam.grade(evidence, category), expected)

    def test_levels_of_answers(self):
        cases = [
            (KNOWN, None, EASY),
            (RARE, None, NORMAL),
            (OBSCURE, None, HARD),
            (KNOWN, fam.CAPITAL, EASY),
            (KNOWN, fam.DIVISION, NORMAL),  # Бавария: known, still no «Лёгкий» answer
            (KNOWN, fam.US_STATE, NORMAL),
            (OBSCURE, fam.DIVISION, HARD),
        ]
        for grade, place, expected in cases:
            with self.subTest(grade=grade, place=place):
                self.assertEqual(fam.level_of_answer(grade, place), expected)

    def test_broad_categories_are_not_clear_enough_for_the_easy_level(self):
        self.assertTrue(fam.clear_enough("Храбрый, отважный", category=False))
        self.assertTrue(fam.clear_enough("Хищная птица", category=True))
        self.assertFalse(fam.clear_enough("Грызун", category=True))
        self.assertFalse(fam.clear_enough("Измерительный прибор", category=True))


    def test_a_line_tells_its_answer_apart(self):
        cases = [
            # (clue, a category or a kind of unit, answers it names, independent
            # sources of a lone synonym or None, fit for «Лёгкий», for «Обычный»)
            ("Учёный", True, 40, None, False, False),          # one word
            ("Головной убор", True, 12, None, False, False),    # names many
            ("Единица массы", True, 7, None, False, False),     # a broad one
            ("Смычковый инструмент", True, 4, None, False, True),
            ("Хлебобулочное изделие", True, 1, None, False, True),  # only СУХАРЬ in the sources
            ("Единица массы драгоценных камней", False, 1, None, True, True),  # карат alone
            ("Столица Перу", False, 0, None, True, True),
            ("Кадка", False, 0, 1, False, False),  # the English dictionary alone
            ("Пища", False, 0, 2, True, True),     # the thesaurus and a translation
            ("Ярлык, бирка", False, 0, None, True, True),
        ]
        for clue, category, members, sources, easy, normal in cases:
            with self.subTest(clue=clue):
                self.assertEqual(fam.tells_apart(EASY, clue, category, members, sources), easy)
                self.assertEqual(fam.tells_apart(NORMAL, clue, category, members, sources),
                                 normal)
        # A lone co-translation needs a source more on «Лёгкий» only.
        for sources, easy in ((2, False), (3, True)):
            with self.subTest(translation_sources=sources):
                self.assertEqual(fam.tells_apart(EASY, "Кадка", False, 0, sources, translation=True), easy)
                self.assertTrue(fam.tells_apart(NORMAL, "Кадка", False, 0, sources, translation=True))

    def test_a_place_needs_more_than_its_kind_for_the_easy_level(self):
        cases = [
            ("Столица Ирландии", fam.CAPITAL, True),
            ("Государство, столица — Рим", fam.COUNTRY, True),
            ("Город во Франции, центр департамента Жиронда", fam.CITY, True),
            ("Штат США, столица — Феникс", fam.US_STATE, True),
            ("Город в России, центр региона", fam.RUSSIAN_CITY, False),
            ("Республика России", fam.RUSSIAN_REGION, False),
            ("Мужское имя", fam.NAME, False),
            ("Храбрый, отважный", None, True),
        ]
        for clue, place, expected in cases:
            with self.subTest(clue=clue):
                self.assertEqual(fam.place_clear_enough(clue, place), expected)


class CluesTest(unittest.TestCase):
    def test_a_bare_line_goes_beside_a_longer_one(self):
        lines = {
            "НИМРОЗ": ["Провинция Афганистана", "Провинция Афганистана, центр — Зарандж"],
            "ТУР": ["Город во Франции", "Город во Франции, центр департамента Эндр и Луара"],
            "МЕДЬ": ["Металл", "Металлург"],  # a longer word, not a longer clue
            "ЛЕС": ["Роща"],
        }
        self.assertEqual(fam.drop_bare_lines(lines), {
            "НИМРОЗ": ["Провинция Афганистана, центр — Зарандж"],
            "ТУР": ["Город во Франции, центр департамента Эндр и Луара"],
            "МЕДЬ": ["Металл", "Металлург"],
            "ЛЕС": ["Роща"],
        })

    def test_no_clue_serves_two_answers_of_one_length(self):
        lines = {w: ["Провинция Афганистана"] for w in ("ГАЗНИ", "ГЕРАТ", "ЛОГАР", "ФАРАХ", "ХОСТА")}
        lines["ПАРВАН"] = ["Провинция Афганистана"]  # another length: no rival
        lines["ГЕРАТ"] = ["Провинция Афганистана", "Город в Афганистане"]
        lines["ЛУГ"], lines["ЛАН"] = ["Поле"], ["Поле"]
        order = ["ГЕРАТ", "ГАЗНИ", "ХОСТА", "ЛОГАР", "ФАРАХ", "ПАРВАН", "ЛУГ", "ЛАН"]  # best known first
        self.assertEqual(fam.over_the_limit(lines, rank=order.index),
                         {(w, "Провинция Афганистана") for w in ("ГАЗНИ", "ХОСТА", "ЛОГАР", "ФАРАХ")} |
                         {("ЛАН", "Поле")})
        self.assertEqual(fam.over_the_limit(lines, rank=order.index, limit=3),
                         {("ЛОГАР", "Провинция Афганистана"), ("ФАРАХ", "Провинция Афганистана")})
        self.assertEqual(fam.over_the_limit(lines, rank=order.index, limit=5), set())

    def test_foreign_divisions_beyond_their_share_leave_the_normal_level(self):
        levels = {f"СЛОВО{i}": EASY for i in range(96)}
        divisions = {f"ОБЛ{i}": NORMAL for i in range(4)}
        levels.update(divisions)
        ranks = {a: (i,) for i, a in enumerate(sorted(levels))}
        capped = fam.cap_foreign_divisions(levels, {a: fam.DIVISION for a in divisions}, ranks,
                                           share=0.02)
        self.assertEqual(sorted(a for a in divisions if capped[a] == NORMAL), ["ОБЛ0", "ОБЛ1"])
        self.assertEqual(sorted(a for a in divisions if capped[a] == HARD), ["ОБЛ2", "ОБЛ3"])


class OrderTest(unittest.TestCase):
    def test_levels_come_first_and_lengths_spread_evenly(self):
        lines = [(f"А{i:04d}".encode(), b"x", NORMAL) for i in range(3)]
        lines += [(b"\xc0" * 5 + bytes([0xc0 + i]), b"x", EASY) for i in range(12)]
        lines += [(b"\xc1" * 8 + bytes([0xc0 + i]), b"x", EASY) for i in range(3)]
        lines += [(b"\xc2" * 3, b"x", HARD)]
        ordered = fam.spread_order(lines)
        self.assertEqual([line[2] for line in ordered], [EASY] * 15 + [NORMAL] * 3 + [HARD])
        easy = [len(line[0]) for line in ordered[:15]]
        # Three words of nine letters among twelve of six: one in each third.
        places = [i for i, n in enumerate(easy) if n == 9]
        self.assertEqual([p * 3 // 15 for p in places], [0, 1, 2])
        self.assertEqual(fam.spread_order(list(reversed(lines))), ordered)


if __name__ == "__main__":
    unittest.main()
