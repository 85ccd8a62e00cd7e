"""The builder's version-3 rules on analyses and sources written here:
dictionary forms, agreement between an answer and a clue item, shared roots,
the block list, categories, line selection, the freedict reader."""

import gzip
import os
import tempfile
import unittest

import build_dictionary as builder
import dictionary_sources as sources
import dictionary_morph as morph
import dictionary_rules as rules
from dictionary_rules import ADJ, ADV, NOUN, VERB


def g(tags):
    return frozenset(tags.split(","))


# What tools/morph.js would print for these words (OpenCorpora grammemes).
TABLE = {
    "бежать": [("бежать", g("INFN,impf,intr"))],
    "бегать": [("бегать", g("INFN,impf,intr"))],
    "прибежать": [("прибежать", g("INFN,perf,intr"))],
    "мчаться": [("мчаться", g("INFN,impf,intr"))],
    "кот": [("кот", g("NOUN,anim,masc,sing,nomn"))],
    "кошка": [("кошка", g("NOUN,anim,femn,sing,nomn"))],
    "плясунья": [("плясунья", g("NOUN,anim,femn,sing,nomn"))],
    "танцовщик": [("танцовщик", g("NOUN,anim,masc,sing,nomn"))],
    "танцовщица": [("танцовщица", g("NOUN,anim,femn,sing,nomn"))],
    "сирота": [("сирота", g("NOUN,anim,femn,Ms-f,sing,nomn"))],
    "горемыка": [("горемыка", g("NOUN,anim,masc,Ms-f,sing,nomn"))],
    "средства": [("средство", g("NOUN,inan,neut,plur,nomn")),
                 ("средство", g("NOUN,inan,neut,sing,gent"))],
    "средство": [("средство", g("NOUN,inan,neut,sing,nomn"))],
    "деньги": [("деньги", g("NOUN,inan,GNdr,Pltm,plur,nomn"))],
    "ножницы": [("ножницы", g("NOUN,inan,GNdr,Pltm,plur,nomn"))],
    "богатство": [("богатство", g("NOUN,inan,neut,sing,nomn"))],
    "кита": [("кит", g("NOUN,anim,masc,sing,gent")), ("кит", g("NOUN,anim,masc,sing,accs"))],
    "слухи": [("слух", g("NOUN,inan,masc,plur,nomn"))],
    "быстрый": [("быстрый", g("ADJF,Qual,masc,sing,nomn"))],
    "быстрая": [("быстрый", g("ADJF,Qual,femn,sing,nomn"))],
    "быстро": [("быстро", g("ADVB")), ("быстрый", g("ADJS,Qual,neut,sing"))],
    "стали": [("стать", g("VERB,perf,intr,plur,past,indc")),
              ("сталь", g("NOUN,inan,femn,plur,nomn"))],
    "жариться": [("жариться", g("INFN,impf,intr"))],
    "жарить": [("жарить", g("INFN,impf,tran"))],
    "москва": [("москва", g("NOUN,inan,femn,Sgtm,Geox,sing,nomn"))],
    "сказануть": [("сказануть", g("INFN,perf,tran,Infr"))],
}


def mini_morphology():
    return morph.Morphology(TABLE, plural_only=["ножницы", "деньги"])


class DictionaryFormTest(unittest.TestCase):
    def test_cases(self):
        m = mini_morphology()
        cases = [
            ("кот", NOUN),
            ("ножницы", NOUN),   # plural-only, on the list
            ("деньги", NOUN),
            ("средства", None),  # a plural of a noun that has a singular
            ("слухи", None),
            ("кита", None),      # genitive
            ("стали", None),     # a verb form, a plural noun
            ("бежать", VERB),
            ("быстрый", ADJ),
            ("быстрая", None),   # feminine
            ("быстро", ADV),
        ]
        for word, part in cases:
            with self.subTest(word=word):
                parts = {f.part for f in m.forms(word)}
                self.assertEqual(parts, {part} if part else set())

    def test_plural_only_list_is_what_admits_a_plural(self):
        m = morph.Morphology(TABLE)
        self.assertEqual(m.forms("ножницы"), [])

    def test_reviewed_plural_only_list_reads(self):
        words = morph.read_word_list(morph.PLURAL_ONLY_FILE)
        self.assertIn("ножницы", words)
        self.assertIn("отходы", words)
        self.assertNotIn("слухи", words)


class AgreementTest(unittest.TestCase):
    def test_cases(self):
        m = mini_morphology()
        cases = [
            ("бежать", "бегать", True),
            ("бежать", "прибежать", False),   # another aspect
            ("бежать", "мчаться", False),     # reflexive against not
            ("жариться", "жарить", False),
            ("кот", "кошка", False),          # an animal's sex
            ("плясунья", "танцовщик", False),
            ("плясунья", "танцовщица", True),
            ("сирота", "горемыка", True),     # common gender fits either
            ("кот", "сирота", True),
            ("средство", "богатство", True),
            ("деньги", "богатство", False),   # another number
            ("деньги", "ножницы", True),      # both plural-only
            ("деньги", "средства", False),    # a plural with a singular is no dictionary form
            ("быстрый", "быстро", False),     # another part of speech
            ("кот", "москва", False),         # a place name is no clue item
            ("бежать", "сказануть", False),   # colloquial
        ]
        for answer, item, expected in cases:
            with self.subTest(answer=answer, item=item):
                answer_forms = m.forms(answer)
                item_forms = m.forms(item)
                self.assertTrue(answer_forms)
                self.assertEqual(morph.agree(answer_forms, item_forms), expected)

    def test_a_phrase_agrees_through_its_head(self):
        m = mini_morphology()
        self.assertTrue(morph.agree(m.forms("кошка"), m.phrase_forms("быстрая кошка", NOUN)))
        self.assertFalse(morph.agree(m.forms("кот"), m.phrase_forms("быстрая кошка", NOUN)))


class ClueHeadTest(unittest.TestCase):
    """A written clue agrees with its answer through the head of its first
    phrase."""

    def test_cases(self):
        m = mini_morphology()
        table = dict(TABLE)
        table.update({
            "ножниц": [("ножницы", g("NOUN,inan,GNdr,Pltm,plur,gent"))],
            "инструмент": [("инструмент", g("NOUN,inan,masc,sing,nomn"))],
            "инструменты": [("инструмент", g("NOUN,inan,masc,plur,nomn"))],
            "для": [("для", g("PREP"))],
            "стрижки": [("стрижка", g("NOUN,inan,femn,sing,gent"))],
            "домашний": [("домашний", g("ADJF,Qual,masc,sing,nomn"))],
            "зверь": [("зверь", g("NOUN,anim,masc,sing,nomn"))],
            "самка": [("самка", g("NOUN,anim,femn,sing,nomn"))],
            "кота": [("кот", g("NOUN,anim,masc,sing,gent"))],
            "тот": [("тот", g("ADJF,Apro,masc,sing,nomn"))],
            "кто": [("кто", g("NPRO,masc,sing,nomn"))],
            "мяукает": [("мяукать", g("VERB,impf,intr,sing,3per,pres,indc"))],
            "очень": [("очень", g("ADVB"))],
            "скорый": [("скорый", g("ADJF,Qual,masc,sing,nomn"))],
            "скорая": [("скорый", g("ADJF,Qual,femn,sing,nomn"))],
            "нестись": [("нестись", g("INFN,impf,intr"))],
            "примчаться": [("примчаться", g("INFN,perf,intr"))],
            "со": [("со", g("PREP"))],
            "скоростью": [("скорость", g("NOUN,inan,femn,sing,ablt"))],
            "скорость": [("скорость", g("NOUN,inan,femn,sing,nomn"))],
        })
        cases = [
            ("кот", "Домашний зверь", True),
            ("кот", "Тот, кто мяукает", True),           # a pronoun heads it
            ("кот", "Самка кота", False),                # gender of an animal
            ("кот", "Инструменты для стрижки", False),   # number
            ("ножницы", "Инструмент для стрижки", False),
            ("ножницы", "Инструменты для стрижки", True),
            ("бежать", "Нестись", True),
            ("бежать", "Примчаться", False),             # aspect
            ("бежать", "Скорость", False),               # part of speech
            ("быстрый", "Очень скорый", True),
            ("быстрый", "Скорая", False),                # gender
            ("быстрый", "Со скоростью", True),           # a preposition heads it
            ("быстро", "Очень скорый", False),
        ]
        for answer, clue, agrees in cases:
            with self.subTest(answer=answer, clue=clue):
                problem = morph.clue_head_problem(m.forms(answer), clue, table)
                self.assertEqual(problem is None, agrees, problem)


class RootTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("наемник", "наймит", True),
            ("толковать", "истолковывать", True),
            ("жариться", "зажариваться", True),
            ("потаенный", "потайной", True),
            ("глотать", "проглатывать", True),
            ("подснежник", "снежок", True),
            # Two prefixes on one three-letter root.
            ("прогиб", "изгиб", True),
            ("прокол", "укол", True),
            ("удар", "пожар", False),
            # A compound's short first root.
            # Consonants alternating in a root.
            ("очищать", "чистить", True),
            ("грешный", "грех", True),
            ("выращивать", "растить", True),
            ("обычный", "обыкновенный", True),
            ("грозить", "угрожать", True),
            # A three-letter root's last consonant alternating.
            ("мука", "мучение", True),
            ("сушь", "засуха", True),
            ("отдых", "передышка", True),
            ("кукла", "чучело", False),
            ("грузный", "грудной", False),
            # A root whose suffix the peeling does not know, beginning the
            # other word; a prefix with a letter or two does not count.
            ("крохотный", "крошечный", True),
            ("крадучись", "украдкой", True),
            ("вредный", "вредоносный", True),
            ("диктант", "диктовка", True),
            ("предрешать", "предопределять", False),
            ("проталкиваться", "протискиваться", False),
            ("заменить", "заместить", False),
            ("переноска", "перевозка", False),
            ("злорадный", "злобный", True),
            ("зловредный", "злой", True),
            # Its second root.
            ("зловоние", "вонь", True),
            ("потолок", "потоп", False),
            ("громыхать", "грохотать", False),
            ("неосторожный", "неосмотрительный", False),
            # The paired verbs of motion, prefixed and reflexive too.
            ("плыть", "плавать", True),
            ("приплывать", "плыть", True),
            ("нести", "носить", True),
            ("везти", "вывозить", True),
            ("вести", "водиться", True),
            ("бежать", "убегать", True),
            ("прийти", "ходить", True),
            ("уезжать", "ехать", True),
            ("лететь", "летать", True),
            ("цвести", "водить", False),
            ("лететь", "бежать", False),
            ("нести", "тащить", False),
            # An open verb root of two or three letters, its imperfective
            # in -ва- and its noun in -в.
            ("греть", "согревать", True),
            ("сеять", "засевать", True),
            ("сеять", "посев", True),
            ("веять", "навеивать", True),
            ("лить", "обливать", True),
            ("крыть", "покрывать", True),
            ("греть", "гребень", False),
            ("сеять", "сезон", False),
            ("лить", "лизать", False),
            ("мыть", "ныть", False),
            # A root's а or я against its ин or им.
            ("начальный", "начинающий", True),
            ("понять", "понимать", True),
            ("сжать", "сжимать", True),
            ("начальный", "вводный", False),
            # Full-vowel and short forms of one root.
            ("огородить", "оградить", True),
            ("голова", "глава", True),
            ("короткий", "краткий", True),
            ("здоровый", "здравый", True),
            ("холодный", "прохладный", True),
            ("берег", "брег", True),
            ("порог", "предел", False),
            ("корова", "бык", False),
            # A plain three-letter root beginning the other word: after its
            # prefix, or with a vowel after it; not where the root goes on.
            ("зазубрина", "зубец", True),
            ("кожица", "кожура", True),
            ("опись", "список", True),
            ("бесценный", "неоценимый", True),
            ("девочка", "девушка", True),
            ("низменный", "низкий", True),
            ("зубец", "зубр", False),
            ("сон", "сонет", False),
            ("изувер", "изверг", False),
            ("практика", "упражнение", False),
            ("неровный", "неритмичный", False),
            ("строение", "структура", False),
            ("камера", "комната", False),
            ("голыш", "галька", False),
            ("поперечина", "перекладина", False),
            ("лес", "роща", False),
            ("гость", "посетитель", False),
            # Pairs blind graders marked as sharing a root that the rules
            # above miss: an international compound's second element, a
            # fleeting vowel, с against ш, a rare prefix before a plain
            # root, reviewed two-letter roots, an open root against its им.
            ("астронавт", "космонавт", True),
            ("иголка", "игла", True),
            ("мыслить", "размышлять", True),
            ("нажимать", "жать", True),
            ("отчизна", "отечество", True),
            ("пагубный", "губительный", True),
            ("ученый", "научный", True),
            ("учить", "обучать", True),
            ("темнота", "тьма", True),
            ("учиться", "обучаться", True),
            ("безумие", "сумасшествие", True),
            ("мять", "сминать", True),
            ("весна", "вспомнить", False),
            ("день", "дно", False),
            ("сумка", "умный", False),
            ("умолять", "умный", False),
            ("пахать", "хата", False),
            ("мять", "минута", False),
            ("упорство", "упрямство", False),   # у- and one consonant, not a root
            ("побелеть", "побледнеть", False),
            ("изобилие", "избыток", False),     # изо-'s own о
            ("обольщение", "соблазн", False),
            ("смелый", "храбрый", False),
            ("кот", "собака", False),
        ]
        for a, b, expected in cases:
            with self.subTest(a=a, b=b):
                self.assertEqual(morph.share_root(a, b, morph.load_root_exceptions()), expected)

    def test_exceptions_are_kept_both_ways(self):
        exceptions = frozenset({("потаенный", "потайной")})
        self.assertFalse(morph.share_root("потаенный", "потайной", exceptions))
        self.assertFalse(morph.share_root("потайной", "потаенный", exceptions))
        self.assertTrue(morph.share_root("наемник", "наймит", exceptions))

    def test_reviewed_exceptions_read(self):
        for a, b in morph.load_root_exceptions():
            self.assertTrue(morph.share_root(a, b), f"{a} {b} needs no exception")


class MorphOutputTest(unittest.TestCase):
    def test_parses_and_cases(self):
        table, cases = morph.parse_morph_output(
            "Перу\tперу:NOUN,inan,neut,Fixd,Geox,sing,nomn\tперу\tперу\n"
            "кита\tкит:NOUN,anim,masc,sing,gent;кит:NOUN,anim,masc,sing,accs\t\t\n"
            "абв\t\t\t\n")
        self.assertEqual(table["кита"], [("кит", g("NOUN,anim,masc,sing,gent")),
                                         ("кит", g("NOUN,anim,masc,sing,accs"))])
        self.assertEqual(table["абв"], [])
        self.assertEqual(cases, {"Перу": ("перу", "перу")})
        m = morph.Morphology(table)
        m.cases = cases
        self.assertEqual(m.case_of("Перу", "gent"), "Перу")
        self.assertEqual(m.case_of("США", "gent"), "США")
        self.assertIsNone(m.case_of("кита", "gent"))


class BlockListTest(unittest.TestCase):
    def test_reviewed_list_holds_the_unprintable(self):
        words = rules.load_blocklist()
        for word in ("педераст", "содомит", "сволочь", "стерва", "ублюдок", "блевать",
                     "блевотина", "трахать", "жид", "чурка"):
            with self.subTest(word=word):
                self.assertIn(word, words)
                self.assertTrue(rules.is_blocked(word.capitalize()))
        self.assertTrue(rules.is_blocked("не трахать"))
        self.assertFalse(rules.is_blocked("Трактор"))

    def test_blocked_words_leave_answers_and_clues(self):
        b = builder.Builder(None)
        b.add_line("стерва", (builder.FACT,), ("x",), "Злая женщина")
        b.add_line("злюка", (builder.FACT,), ("x",), "Стерва")
        b.add_line("злюка", (builder.FACT,), ("y",), "Сердитый человек")
        self.assertNotIn("СТЕРВА", b.candidates)
        self.assertEqual([c[2] for c in b.candidates["ЗЛЮКА"]], ["Сердитый человек"])


class CategoryTest(unittest.TestCase):
    HYPERNYMS = {"sparrow": ["songbird"], "songbird": ["bird"], "hawk": ["bird_of_prey"],
                 "bird_of_prey": ["bird"], "bird": ["animal"], "cheviot_sheep": ["sheep"],
                 "sheep": ["mammal"], "cheviot_cloth": ["fabric"]}
    CATEGORIES = {"bird": "Птица", "songbird": "Певчая птица", "bird_of_prey": "Хищная птица",
                  "mammal": "Млекопитающее", "fabric": "Ткань"}

    def test_the_nearest_category_is_the_most_specific(self):
        cases = [("sparrow", "Певчая птица"), ("hawk", "Хищная птица"),
                 ("songbird", "Птица"), ("cheviot_sheep", "Млекопитающее")]
        for synset, expected in cases:
            with self.subTest(synset=synset):
                self.assertEqual(rules.nearest_category_above(
                    synset, self.HYPERNYMS, self.CATEGORIES), expected)

    def test_a_living_category_needs_an_animate_answer(self):
        m = morph.Morphology({
            "шевиот": [("шевиот", g("NOUN,inan,masc,sing,nomn"))],
            "ястреб": [("ястреб", g("NOUN,anim,masc,sing,nomn"))],
        })
        b = builder.Builder(None)
        b.morph = m
        b.add_line("шевиот", (builder.CATEGORY,), ("category",), "Млекопитающее")
        b.add_line("шевиот", (builder.CATEGORY,), ("category", 2), "Ткань")
        b.add_line("ястреб", (builder.CATEGORY,), ("category",), "Хищная птица")
        b.add_line("ястреб", (builder.CATEGORY,), ("category", 2), "Ткань")
        refined = b.refine()
        self.assertEqual([c[2] for c in refined["ШЕВИОТ"]], ["Ткань"])
        self.assertEqual([c[2] for c in refined["ЯСТРЕБ"]], ["Хищная птица"])


class PlacesTest(unittest.TestCase):
    """Which places are towns, capitals, provinces, on a miniature world."""

    def lines(self):
        place = g("NOUN,inan,femn,Geox,sing,nomn")
        names = ["Италия", "Рим", "Милан", "Китай", "Пекин", "Шанхай", "Кирибати",
                 "Кантон", "Тулон", "Вар", "Франция", "Париж", "Ломбардия", "Гренландия",
                 "Туле", "Перигё", "Дордонь", "Палермо", "Сицилия", "Лацио", "Бельгия",
                 "Брюссель", "Антверпен", "Австрия", "Вена", "Тироль", "Беларусь", "Гомель",
                 "Полесье"]
        m = morph.Morphology({n.lower(): [(n.lower(), place)] for n in names})
        m.cases = {"Италия": ("Италии", "Италии"), "Китай": ("Китая", "Китае"),
                   "Кирибати": ("Кирибати", "Кирибати"), "Франция": ("Франции", "Франции"),
                   "Гренландия": ("Гренландии", "Гренландии"), "Бельгия": ("Бельгии", "Бельгии"),
                   "Австрия": ("Австрии", "Австрии"), "Беларусь": ("Беларуси", "Беларуси")}
        cldr = {"territories": {"IT": "Италия", "CN": "Китай", "KI": "Кирибати",
                                "FR": "Франция", "GL": "Гренландия", "BE": "Бельгия", "AT": "Австрия"},
                "short_names": {},
                "cities": {"Europe/Rome": "Рим", "Asia/Shanghai": "Шанхай",
                           "Pacific/Kanton": "Кантон", "America/Thule": "Туле",
                           "Europe/Milan": "Милан"},
                "subdivisions": [("CN", "CN-BJ", "Пекин"), ("CN", "CN-SH", "Шанхай"),
                                 ("IT", "IT-AV", "Авеллино"), ("IT", "IT-BG", "Бергамо"),
                                 ("AT", "AT-7", "Тироль")],
                "region_currencies": {}, "currencies": {}}
        zones = [("IT", "Europe/Rome", ""), ("CN", "Asia/Shanghai", ""),
                 ("KI", "Pacific/Kanton", "Phoenix Islands"), ("GL", "America/Thule", ""),
                 ("IT", "Europe/Milan", "")]
        kgeography = [
            ("world.kgm", "Мир", "Countries",
             [("Италия", "Рим"), ("Китай", "Пекин"), ("Франция", "Париж"), ("Бельгия", "Брюссель"),
              ("Австрия", "Вена")]),
            ("belgium.kgm", "Бельгия", "Provinces", [("Брюссель", "Брюссель"), ("Антверпен", "Антверпен")]),
            ("china.kgm", "Китай", "Provinces", [("Пекин", "Пекин"), ("Шанхай", "Шанхай")]),
            ("italy.kgm", "Италия", "Regions",
             [("Лацио", "Рим"), ("Сицилия", "Палермо"), ("Ломбардия", "Милан")]),
            ("france.kgm", "Франция", "Departments", [("Вар", "Тулон"), ("Дордонь", "Перигё")]),
            ("belarus.kgm", "Беларусь", "Provinces", [("Полесье", "Гомель")]),
        ]
        types = {"CN-BJ": "Municipality", "CN-SH": "Municipality", "IT-AV": "Province",
                 "IT-BG": "Province", "AT-7": "State"}
        # iso-codes names Бергамо otherwise than CLDR: its parent is not trusted.
        parents = {"IT-AV": ("Авеллино", "Region", "Кампания"),
                   "IT-BG": ("Бергамо (провинция)", "Region", "Кампания")}
        b = builder.Builder(None)
        b.morph = m
        b.add_places(cldr, zones, kgeography, types, parents)
        return {w: sorted(c[2] for c in lines) for w, lines in b.candidates.items()}

    def test_cases(self):
        lines = self.lines()
        cases = [
            # A country's capital is its capital, not one of its towns.
            ("РИМ", ["Столица Италии"]),
            ("ПЕКИН", ["Столица Китая"]),
            # A city under the central government is no province.
            ("ШАНХАЙ", ["Город в Китае", "Город в Китае"]),
            # A division's centre, with the division's name.
            ("ПАЛЕРМО", ["Город в Италии, центр региона Сицилия"]),
            ("ТУЛОН", ["Город во Франции, центр департамента Вар"]),
            ("МИЛАН", ["Город в Италии", "Город в Италии, центр региона Ломбардия"]),
            ("ДОРДОНЬ", ["Департамент Франции, центр — Перигё"]),
            # A capital that is its own division is clued as the capital.
            ("БРЮССЕЛЬ", ["Столица Бельгии"]),
            # Austria's and Germany's states are lands.
            ("ТИРОЛЬ", ["Земля Австрии"]),
            ("СИЦИЛИЯ", ["Регион Италии, центр — Палермо"]),
            # The map calls Belarus's regions provinces; in Russian they are oblasts.
            ("ГОМЕЛЬ", ["Город в Беларуси, центр области Полесье"]),
            ("ПОЛЕСЬЕ", ["Область Беларуси, центр — Гомель"]),
            # A province within its region, where both sources agree on it.
            ("АВЕЛЛИНО", ["Провинция Италии в регионе Кампания"]),
            ("БЕРГАМО", ["Провинция Италии"]),
            # Atolls, islands and air bases are no towns.
            ("КАНТОН", None),
            ("ТУЛЕ", None),
        ]
        for word, expected in cases:
            with self.subTest(word=word):
                self.assertEqual(lines.get(word), expected)


class SelectionTest(unittest.TestCase):
    def test_two_lines_a_word_and_no_clue_over_the_repeat_limit(self):
        table = {}
        b = builder.Builder(None)
        for i in range(builder.MAX_CLUE_REPEATS + 5):
            word = "кот" + "а" * (i % 7) + "б" * (i // 7)
            table[word] = [(word, g("NOUN,anim,masc,sing,nomn"))]
            b.add_line(word, (builder.FACT,), ("name",), "Мужское имя")
        table["лес"] = [("лес", g("NOUN,inan,masc,sing,nomn"))]
        for k, clue in enumerate(["Бор", "Роща", "Чаща"]):
            b.add_line("лес", (builder.FACT,), ("s", k), clue)
        b.morph = morph.Morphology(table)
        lines, _ = b.lines()
        clues = [clue for _, clue, _ in lines]
        self.assertEqual(clues.count("Мужское имя".encode("cp1251")), builder.MAX_CLUE_REPEATS)
        self.assertEqual(sum(1 for word, _, _ in lines if word == "ЛЕС".encode("cp1251")), 2)


class FreedictTest(unittest.TestCase):
    def test_only_lines_of_russian_words_make_groups(self):
        body = ("Aal /aːl/ <n, masc>\n1. угорь, речной угорь\nFisch (Anguilliformes)\n"
                "2. торпеда\nZoologie: Barsch, der lebt\n")
        alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

        def number(n):
            digits = ""
            while True:
                digits = alphabet[n % 64] + digits
                n //= 64
                if not n:
                    return digits

        with tempfile.TemporaryDirectory() as folder:
            index = os.path.join(folder, "freedict-deu-rus.index")
            data = os.path.join(folder, "freedict-deu-rus.dict.dz")
            raw = body.encode("utf-8")
            with gzip.open(data, "wb") as f:
                f.write(raw)
            with open(index, "w", encoding="utf-8") as f:
                f.write(f"aal\t{number(0)}\t{number(len(raw))}\n")
            groups = sources.load_freedict([(index, data)])
        self.assertEqual(groups, [("deu:aal", ["угорь", "речной угорь"])])


if __name__ == "__main__":
    unittest.main()
