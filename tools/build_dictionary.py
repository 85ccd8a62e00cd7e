#!/usr/bin/env python3
"""Builds the built-in dictionary text from Debian-packaged lexical data.

Every clue is composed here from facts (synonym senses, translations,
categories, names of countries, cities and currencies); no definition written
by others is copied. Output: "WORD - clue" lines in Windows-1251, each ending
in CR, sorted by the bytes of the word and then of the clue. The same packages
give the same bytes.

    tools/build_dictionary.py            regenerate resources/dictionary.txt
    tools/build_dictionary.py --check    verify the committed file is current
    tools/build_dictionary.py --sample 100 --seed 1   print random lines
"""

import argparse
import collections
import os
import random
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dictionary_familiarity as familiarity  # noqa: E402
import dictionary_morph as morphology  # noqa: E402
import dictionary_rules as rules  # noqa: E402
import dictionary_sources as sources  # noqa: E402
import dictionary_written as written  # noqa: E402
from dictionary_rules import ADJ, ADV, NOUN, VERB  # noqa: E402

DEFAULT_OUTPUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                              "..", "resources", "dictionary.txt"))

# Kinds of line, best first: a word keeps its two best lines. WRITTEN: a clue
# written for this project (tools/written-clues/), which stands as its reason
# says, whatever the generated lines.
FACT, CATEGORY, SYNONYM, WEAK_SYNONYM, SYNONYM_OF, COTRANSLATION, ANTONYM, \
    WEAK_SYNONYM_OF, WEAK_COTRANSLATION, WRITTEN = range(10)

ANSWER_PARTS = (NOUN, ADJ, VERB, ADV)

KIND_NAMES = ["fact", "category", "synonym", "weak-synonym", "synonym-of", "co-translation",
              "antonym", "weak-synonym-of", "weak-co-translation", "written"]

# The kinds that reach the quality goal on graded samples (see tools/README.md);
# the others are built, measured, and left out of the file.
SHIPPED_KINDS = {FACT, CATEGORY, SYNONYM, SYNONYM_OF, COTRANSLATION}

# A word takes its lines from its best tier only: a weaker kind stands only
# for a word that has nothing better, never as a second line.
TIER = {FACT: 0, CATEGORY: 0, SYNONYM: 0, SYNONYM_OF: 1, COTRANSLATION: 1, ANTONYM: 1,
        WEAK_SYNONYM: 2, WEAK_SYNONYM_OF: 3, WEAK_COTRANSLATION: 3}

# No clue text stands more often than this: a solver meeting «Мужское имя»
# for every other word learns nothing.
MAX_CLUE_REPEATS = 40

# Lines that no second source confirms.
WEAK_KIND = {SYNONYM: WEAK_SYNONYM, SYNONYM_OF: WEAK_SYNONYM_OF,
             COTRANSLATION: WEAK_COTRANSLATION}

SYNONYM_LABEL = "(синоним)"
SIMILAR_LABEL = "(сходный термин)"  # too loose to use unless confirmed

ORDINALS = ["Первый", "Второй", "Третий", "Четвёртый", "Пятый", "Шестой", "Седьмой",
            "Восьмой", "Девятый", "Десятый", "Одиннадцатый", "Двенадцатый"]
MONTHS = ["январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август",
          "сентябрь", "октябрь", "ноябрь", "декабрь"]
WEEKDAYS = ["понедельник", "вторник", "среда", "четверг", "пятница", "суббота", "воскресенье"]

UNITS = {
    "Единица длины": "метр километр сантиметр миллиметр микрон дюйм фут ярд миля",
    "Старинная русская мера длины": "верста аршин сажень вершок",
    "Единица массы": "грамм килограмм миллиграмм тонна центнер фунт унция",
    "Единица массы драгоценных камней": "карат",
    "Старинная русская мера веса": "пуд золотник",
    "Единица объёма": "литр миллилитр галлон баррель пинта",
    "Единица времени": "секунда минута час",
    "Единица площади": "гектар акр",
    "Единица мощности": "ватт киловатт",
    "Единица электрического напряжения": "вольт",
    "Единица силы тока": "ампер",
    "Единица электрического сопротивления": "ом",
    "Единица электрического заряда": "кулон",
    "Единица работы и энергии": "джоуль",
    "Единица количества теплоты": "калория",
    "Единица силы": "ньютон",
    "Единица давления": "паскаль атмосфера",
    "Единица частоты": "герц",
    "Единица температуры": "кельвин",
    "Единица количества вещества": "моль",
    "Единица силы света": "кандела",
    "Единица освещённости": "люкс",
    "Единица информации": "бит байт",
    "Единица громкости звука": "децибел",
    "Единица плоского угла": "градус радиан",
    "Единица расстояния в астрономии": "парсек",
    "Единица скорости судна": "узел",
    "Морская мера длины": "кабельтов",
    "Единица дозы излучения": "рентген",
}

# WordNet noun synsets that name a category, with the category in our words.
# The nearest such synset above every sense of an English noun gives the
# category of its first Russian translation.
CATEGORIES = [
    ("bird", 1, "Птица"), ("bird_of_prey", 1, "Хищная птица"), ("songbird", 1, "Певчая птица"),
    ("fish", 1, "Рыба"), ("insect", 1, "Насекомое"), ("butterfly", 1, "Бабочка"),
    ("beetle", 1, "Жук"), ("reptile", 1, "Пресмыкающееся"), ("snake", 1, "Змея"),
    ("lizard", 1, "Ящерица"), ("mammal", 1, "Млекопитающее"), ("rodent", 1, "Грызун"),
    ("monkey", 1, "Обезьяна"), ("mollusk", 1, "Моллюск"), ("crustacean", 1, "Ракообразное"),
    ("dog", 1, "Порода собак"), ("domestic_cat", 1, "Порода кошек"),
    ("tree", 1, "Дерево"), ("conifer", 1, "Хвойное растение"), ("shrub", 1, "Кустарник"),
    ("flower", 1, "Цветок"), ("herb", 1, "Травянистое растение"),
    ("vegetable", 1, "Овощ"), ("edible_fruit", 1, "Фрукт"), ("berry", 1, "Ягода"),
    ("fungus", 1, "Гриб"), ("cereal", 1, "Злак"), ("nut", 1, "Орех"),
    ("mineral", 1, "Минерал"), ("gem", 2, "Драгоценный камень"), ("rock", 2, "Горная порода"),
    ("metal", 1, "Металл"), ("precious_metal", 1, "Драгоценный металл"), ("alloy", 1, "Сплав"),
    ("chemical_element", 1, "Химический элемент"),
    ("musical_instrument", 1, "Музыкальный инструмент"), ("weapon", 1, "Оружие"),
    ("firearm", 1, "Огнестрельное оружие"), ("hand_tool", 1, "Инструмент"),
    ("vehicle", 1, "Транспортное средство"), ("aircraft", 1, "Летательный аппарат"),
    ("vessel", 2, "Судно"), ("boat", 1, "Лодка"),
    ("dish", 2, "Блюдо"), ("soup", 1, "Суп"), ("sauce", 1, "Соус"), ("cheese", 1, "Сыр"),
    ("beverage", 1, "Напиток"), ("wine", 1, "Вино"), ("cocktail", 1, "Коктейль"),
    ("spice", 2, "Пряность"), ("pastry", 2, "Выпечка"),
    ("fabric", 1, "Ткань"), ("garment", 1, "Одежда"), ("footwear", 2, "Обувь"),
    ("headdress", 1, "Головной убор"), ("furniture", 1, "Мебель"),
    ("disease", 1, "Болезнь"), ("muscle", 1, "Мышца"), ("bone", 1, "Кость"),
    ("sport", 1, "Вид спорта"), ("card_game", 1, "Карточная игра"),
    ("board_game", 1, "Настольная игра"),
    ("constellation", 2, "Созвездие"), ("planet", 1, "Планета"),
    # Units by the quantity they measure; a unit of no named quantity (БУКВА)
    # gets no category.
    ("linear_unit", 1, "Единица длины"), ("mass_unit", 1, "Единица массы"),
    ("volume_unit", 1, "Единица объёма"), ("power_unit", 1, "Единица мощности"),
    ("area_unit", 1, "Единица площади"), ("time_unit", 1, "Единица времени"),
    ("force_unit", 1, "Единица силы"), ("pressure_unit", 1, "Единица давления"),
    ("work_unit", 1, "Единица работы и энергии"), ("angular_unit", 1, "Единица угла"),
    ("temperature_unit", 1, "Единица температуры"),
    ("electromagnetic_unit", 1, "Единица электромагнитной величины"),
    ("monetary_unit", 1, "Денежная единица"),
    ("chromatic_color", 1, "Цвет"),
    ("aquatic_mammal", 1, "Морское млекопитающее"), ("amphibian", 3, "Земноводное"),
    ("antelope", 1, "Антилопа"), ("cervid", 1, "Животное семейства оленьих"),
    ("artiodactyl", 1, "Парнокопытное"), ("canid", 1, "Хищник семейства псовых"),
    ("felid", 1, "Хищник семейства кошачьих"), ("arachnid", 1, "Паукообразное"),
    ("crocodilian", 1, "Крокодил"), ("salmonid", 1, "Рыба семейства лососёвых"),
    ("respiratory_disease", 1, "Болезнь органов дыхания"),
    ("infectious_disease", 1, "Инфекционная болезнь"), ("enzyme", 1, "Фермент"),
    ("antibiotic", 1, "Антибиотик"), ("combat_ship", 1, "Военный корабль"),
    ("sailing_ship", 1, "Парусное судно"), ("jewellery", 1, "Украшение"),
    ("alcohol", 1, "Алкогольный напиток"), ("alga", 1, "Водоросль"),
    ("clergyman", 1, "Священнослужитель"), ("blade", 4, "Холодное оружие"),
    ("windstorm", 1, "Ветер"), ("ballroom_dance", 1, "Бальный танец"),
    ("bowed_stringed_instrument", 1, "Смычковый инструмент"),
    ("stringed_instrument", 1, "Струнный инструмент"),
    ("bread", 1, "Хлебобулочное изделие"),
    ("parrot", 1, "Попугай"), ("owl", 1, "Сова"), ("shark", 1, "Акула"),
    ("elapid", 1, "Ядовитая змея"), ("wading_bird", 1, "Болотная птица"),
    ("waterfowl", 1, "Водоплавающая птица"), ("seabird", 1, "Морская птица"),
    ("carnivore", 1, "Хищное млекопитающее"), ("hoofed_mammal", 1, "Копытное"),
    ("cetacean", 1, "Китообразное"), ("marsupial", 1, "Сумчатое"),
    ("insectivore", 1, "Насекомоядное"), ("food_fish", 1, "Промысловая рыба"),
    ("fern", 1, "Папоротник"), ("moss", 1, "Мох"), ("cactus", 1, "Кактус"),
    ("fruit_tree", 1, "Плодовое дерево"), ("coin", 1, "Монета"),
    ("measuring_instrument", 1, "Измерительный прибор"),
    ("optical_instrument", 1, "Оптический прибор"), ("acid", 1, "Кислота"),
    ("vitamin", 1, "Витамин"), ("hormone", 1, "Гормон"),
    ("liqueur", 1, "Ликёр"), ("salad", 1, "Салат"), ("folk_dance", 1, "Народный танец"),
    ("poem", 1, "Стихотворение"), ("car", 1, "Автомобиль"),
    ("wind_instrument", 1, "Духовой инструмент"),
    ("percussion_instrument", 1, "Ударный инструмент"),
    ("keyboard_instrument", 1, "Клавишный инструмент"), ("pistol", 1, "Пистолет"),
    ("inflammation", 1, "Воспалительное заболевание"), ("carbohydrate", 1, "Углевод"),
    ("vessel", 3, "Сосуд"), ("natural_science", 1, "Естественная наука"),
    ("medical_science", 1, "Раздел медицины"),
    ("vine", 1, "Вьющееся растение"), ("aquatic_plant", 1, "Водное растение"),
    ("houseplant", 1, "Комнатное растение"), ("succulent", 1, "Суккулент"),
    ("poisonous_plant", 1, "Ядовитое растение"), ("alkaloid", 1, "Алкалоид"),
    ("hydrocarbon", 1, "Углеводород"), ("protein", 1, "Белок"), ("dye", 1, "Краситель"),
    ("explosive", 1, "Взрывчатое вещество"), ("analgesic", 1, "Обезболивающее средство"),
    ("antiseptic", 1, "Антисептик"), ("sedative", 1, "Успокоительное средство"),
    ("room", 1, "Помещение"), ("figure_of_speech", 1, "Фигура речи"),
    ("musical_composition", 1, "Музыкальное произведение"), ("sovereign", 1, "Монарх"),
    ("scientist", 1, "Учёный"), ("musician", 1, "Музыкант"),
    ("serviceman", 1, "Военнослужащий"), ("military_officer", 1, "Офицер"),
    ("athlete", 1, "Спортсмен"), ("medical_specialist", 1, "Врач-специалист"),
]

# Categories of persons, named in the masculine: a feminine answer
# (ХОРИСТКА) would not agree with them.
PERSON_CATEGORIES = frozenset({"Священнослужитель", "Учёный", "Музыкант", "Военнослужащий",
                               "Офицер", "Спортсмен", "Врач-специалист", "Монарх"})

# Chemical elements by the most specific group a newspaper would name.
ELEMENTS = {
    "Инертный газ": "гелий неон аргон криптон ксенон радон",
    "Щелочной металл": "литий натрий калий рубидий цезий франций",
    "Щелочноземельный металл": "бериллий магний кальций стронций барий",
    "Галоген": "фтор хлор бром йод астат",
    "Благородный металл": "золото серебро платина палладий родий иридий осмий рутений",
    "Лантаноид": "лантан церий празеодим неодим прометий самарий европий гадолиний тербий "
                 "диспрозий гольмий эрбий тулий иттербий лютеций",
    "Актиноид": "актиний торий протактиний уран нептуний плутоний америций кюрий берклий "
                "калифорний эйнштейний фермий менделевий нобелий лоуренсий",
    "Тугоплавкий металл": "вольфрам молибден тантал ниобий рений",
    "Химический элемент, неметалл": "водород углерод азот кислород фосфор сера селен",
    "Химический элемент, полуметалл": "бор кремний германий мышьяк сурьма теллур",
    "Химический элемент, металл": "алюминий железо медь цинк олово свинец никель кобальт "
                                  "хром марганец титан ванадий скандий иттрий цирконий "
                                  "гафний кадмий ртуть галлий индий таллий висмут",
    "Радиоактивный элемент": "радий полоний технеций",
}

# Atomic numbers: the fact that tells one element of a group from another
# («Лантаноид, элемент № 60»).
ATOMIC_NUMBERS = dict(zip("""водород гелий литий бериллий бор углерод азот кислород фтор неон натрий
магний алюминий кремний фосфор сера хлор аргон калий кальций скандий титан ванадий хром
марганец железо кобальт никель медь цинк галлий германий мышьяк селен бром криптон рубидий
стронций иттрий цирконий ниобий молибден технеций рутений родий палладий серебро кадмий
индий олово сурьма теллур йод ксенон цезий барий лантан церий празеодим неодим прометий
самарий европий гадолиний тербий диспрозий гольмий эрбий тулий иттербий лютеций гафний
тантал вольфрам рений осмий иридий платина золото ртуть таллий свинец висмут полоний астат
радон франций радий актиний торий протактиний уран нептуний плутоний америций кюрий
берклий калифорний эйнштейний фермий менделевий нобелий лоуренсий""".split(), range(1, 104)))

# Animals are animate to the analyser, plants and things are not: a category
# of living things fits only an animate answer (ШЕВИОТ is a cloth).
LIVING_CATEGORIES = frozenset("""Птица|Хищная птица|Певчая птица|Рыба|Насекомое|Бабочка|Жук
Пресмыкающееся|Змея|Ящерица|Млекопитающее|Грызун|Обезьяна|Моллюск|Ракообразное
Порода собак|Порода кошек|Морское млекопитающее|Земноводное|Антилопа
Животное семейства оленьих|Парнокопытное|Хищник семейства псовых
Хищник семейства кошачьих|Паукообразное|Крокодил|Рыба семейства лососёвых
Священнослужитель|Попугай|Сова|Акула|Ядовитая змея|Болотная птица
Водоплавающая птица|Морская птица|Хищное млекопитающее|Копытное|Китообразное|Сумчатое
Насекомоядное|Промысловая рыба""".replace("\n", "|").split("|")) | PERSON_CATEGORIES

# Countries one is "на", not "в" (на Кубе).
ON_ISLANDS = frozenset("""куба ямайка мальта кипр мадагаскар украина гаити барбадос маврикий
тайвань гренада доминика фиджи самоа тонга науру кирибати тувалу филиппины багамы
мальдивы сейшелы""".split())

# kgeography-data's kinds of division, the ones with one plain Russian name.
DIVISION_KINDS = {
    "Provinces": "Провинция", "Regions": "Регион", "Departments": "Департамент",
    "States": "Штат", "Prefectures": "Префектура", "Cantons": "Кантон",
    "Oblasts": "Область", "Emirates": "Эмират", "Autonomous communities": "Автономное сообщество",
    "Peripheries": "Периферия", "Governorates": "Провинция",
}

# The genitive a division's centre takes: «Город во Франции, центр
# департамента Воклюз». Maps whose kind is too general (Districts) are named.
DIVISION_CENTRES = {
    "Provinces": "провинции", "Regions": "региона", "Departments": "департамента",
    "States": "штата", "Prefectures": "префектуры", "Cantons": "кантона", "Oblasts": "области",
    "Emirates": "эмирата", "Autonomous communities": "автономного сообщества",
    "Peripheries": "периферии", "Governorates": "провинции",
}
# Countries whose divisions the sources call provinces but Russian names
# otherwise: the kind and the genitive their centres take.
COUNTRY_DIVISION_KINDS = {
    "Беларусь": ("Область", "области"), "Казахстан": ("Область", "области"),
    "Узбекистан": ("Область", "области"), "Таджикистан": ("Область", "области"),
    "Туркменистан": ("Велаят", "велаята"), "Монголия": ("Аймак", "аймака"),
    "Польша": ("Воеводство", "воеводства"),
}
MAP_CENTRES = {"russia_subjects.kgm": "региона", "russia_districts.kgm": "федерального округа",
               "great-britain_counties.kgm": "графства"}
# Maps whose division names read badly after «центр региона» (Адыгея,
# Астраханская область): their centres take the kind alone.
MAPS_WITHOUT_DIVISION_NAMES = frozenset({"russia_subjects.kgm", "russia_districts.kgm"})

# iso-codes' types of a subdivision that is one city (Пекин, Шанхай, Берлин):
# never a province, a region or a land.
CITY_DIVISION_TYPES = frozenset({
    "Municipality", "City", "Capital city", "Capital district", "Metropolitan city",
    "Special city", "Republican city", "Autonomous city", "City with county rights",
    "Special municipality", "City municipality", "Capital", "Special administrative city",
    "Special self-governing city", "Autonomous city in north africa", "Federal capital territory",
    "Capital territory", "City corporation", "Urban municipality", "Autonomous municipality",
})

# Time zones named after what is no town: islands and atolls in the oceans'
# areas, or where the zone's comment says so; and reviewed single cases.
OCEAN_ZONE_AREAS = ("Atlantic/", "Indian/", "Pacific/", "Arctic/", "Antarctica/")
NOT_A_TOWN_COMMENT = re.compile(r"island|isles|atoll|national park|\bbase\b|station", re.I)
NOT_TOWN_ZONES = frozenset({
    "America/Thule",  # an air base
})

# iso-codes' types of a subdivision's parent, as «в регионе Кампания» takes them.
PARENT_DIVISIONS = {
    "Region": "в регионе", "Province": "в провинции", "State": "в штате",
    "Autonomous community": "в автономном сообществе", "Land": "в земле",
    "Metropolitan region": "в регионе", "Department": "в департаменте",
}

# Translation dictionaries whose Russian words for one sense are often kin
# rather than synonyms (бык, корова; шапка, шляпа): they only confirm a pair
# the thesaurus gives.
THESAURUS_PAIRS_ONLY = frozenset({"jpn"})

# Countries whose states are called lands in Russian.
LAND_COUNTRIES = frozenset({"Германия", "Австрия"})


def russian_division_kind(country, kind_name, centre_of=None):
    """The kind of a country's divisions and the genitive their centres take,
    as Russian names them where the sources say otherwise (Germany's states
    are lands, Belarus's provinces oblasts)."""
    if kind_name == "Штат" and country in LAND_COUNTRIES:
        return "Земля", centre_of
    if kind_name and country in COUNTRY_DIVISION_KINDS:
        return COUNTRY_DIVISION_KINDS[country]
    return kind_name, centre_of

# iso-codes' types of subdivision, likewise.
ISO_DIVISION_KINDS = {
    "Province": "Провинция", "Region": "Регион", "State": "Штат", "Department": "Департамент",
    "Metropolitan department": "Департамент", "Prefecture": "Префектура", "Land": "Земля",
    "Canton": "Кантон", "Voivodship": "Воеводство", "Autonomous community": "Автономное сообщество",
    "Republic": "Республика", "Oblast": "Область", "Emirate": "Эмират",
}


class Builder:
    def __init__(self, lexicon):
        self.lexicon = lexicon
        self.morph = morphology.Morphology()
        self.root_exceptions = frozenset()
        self.listed = set()  # (headword, item) of the thesaurus's synonym senses
        self.candidates = collections.defaultdict(list)  # answer → candidate lines
        self.support = collections.defaultdict(set)  # (word, word) → sources that pair them
        self.neighbours = None
        self.antonyms = {}
        # Familiarity evidence (gather_evidence): none until gathered.
        self.web_words = set()
        self.web_forms = collections.Counter()
        self.fortune_counts = collections.Counter()
        self.translations = collections.Counter()
        self.known_names = frozenset()
        self.written = []  # dictionary_written.WrittenLine, from every batch
        self.warnings = []  # kept written clues that no longer match, one a line

    # Items

    def item_fits(self, answer, item, part, phrases_allowed):
        if rules.gives_away(answer, item) or rules.is_blocked(item):
            return False
        if rules.encode_cp1251(item) is None:
            return False
        if " " in item:
            if not phrases_allowed:
                return False
            if part != VERB and any(VERB in self.lexicon.parts(w) and
                                    NOUN not in self.lexicon.parts(w) for w in item.split()):
                return False
            return True
        return self.lexicon.is_lemma(item, part)

    def clue_items(self, answer, items, part):
        """The items of a sense that may stand in a clue for the answer."""
        singles = [i for i in items if " " not in i and self.lexicon.parts(i)]
        agreeing = sum(1 for i in singles if part in self.lexicon.parts(i))
        # Phrases carry no part of speech of their own: trust them only in a
        # sense whose single words mostly agree with the answer.
        phrases_allowed = agreeing * 2 > len(singles)
        return [i for i in items if self.item_fits(answer, i, part, phrases_allowed)]

    # Candidate lines

    def add_line(self, answer, rank, sense, clue, items=(), part=NOUN):
        """A candidate line. items: the words of a synonym clue, each checked
        again against the answer's morphology; none for a composed clue."""
        word = rules.answer_form(answer)
        if word is None or rules.is_blocked(answer) or rules.is_blocked(clue) or \
                rules.encode_cp1251(clue) is None:
            return
        if any(rules.gives_away(answer, w) for w in re.findall(r"[а-яёА-ЯЁ]+", clue)
               if len(w) > 2):
            return
        self.candidates[word].append((rank, sense, clue, list(items), part, answer))

    def count_pairs(self, groups, source, thesaurus_pairs_only=False):
        """Records that source pairs the words of each group.

        source: "thesaurus", or the English word whose sense holds the group.
        The thesaurus counts once however many of its senses pair two words.
        thesaurus_pairs_only: the source only confirms pairs the thesaurus
        gives.
        """
        for group in groups:
            words = sorted({rules.fold(w) for w in group})
            for i, a in enumerate(words):
                for b in words[i + 1:]:
                    if thesaurus_pairs_only and "thesaurus" not in self.support.get((a, b), ()):
                        continue
                    self.support[(a, b)].add(source)

    def shared_neighbours(self, a, b):
        """How many words some source pairs with both a and b."""
        if self.neighbours is None:
            self.neighbours = collections.defaultdict(set)
            for x, y in self.support:
                self.neighbours[x].add(y)
                self.neighbours[y].add(x)
        return len(self.neighbours.get(rules.fold(a), set()) &
                   self.neighbours.get(rules.fold(b), set()))

    def pair_support(self, a, b):
        """How many sources pair the two words (each English word of the
        bilingual dictionary counts as one)."""
        a, b = sorted((rules.fold(a), rules.fold(b)))
        return len(self.support.get((a, b), ()))

    def independent_support(self, a, b):
        """How many independent sources pair the two words: the thesaurus
        (twice when it lists each under the other), the English dictionary
        however many of its words pair them, and each other language."""
        a, b = rules.fold(a), rules.fold(b)
        pair = tuple(sorted((a, b)))
        families = {s.split(":")[0] if ":" in s else s if s == "thesaurus" else "en"
                    for s in self.support.get(pair, ())}
        both_ways = (a, b) in self.listed and (b, a) in self.listed
        return len(families) + (1 if both_ways else 0)

    def add_synonyms(self, answer, part, rank, sense, items, weak_items=None, weak=True):
        """A clue of the sense's items that another source confirms, or else
        (if weak) a weak line of weak_items (by default all items)."""
        kept = self.clue_items(answer, items, part)
        confirmed = [i for i in kept if self.pair_support(answer, i) >= 2]
        if confirmed:
            kept = confirmed
        elif not weak:
            return
        else:
            if weak_items is not None:
                kept = self.clue_items(answer, weak_items, part)
            rank = (WEAK_KIND[rank[0]],)
        clue = rules.compose_clue(kept)
        if clue is not None:
            self.add_line(answer, rank, sense, clue, kept, part)

    def sense_part(self, words):
        """The part of speech most single words of a sense share, or None."""
        votes = collections.Counter()
        for w in words:
            if " " not in w:
                for p in self.lexicon.lemma_parts(w) or self.lexicon.parts(w):
                    votes[p] += 1
        ranked = votes.most_common(2)
        if not ranked or ranked[0][0] not in ANSWER_PARTS:
            return None
        if len(ranked) > 1 and ranked[1][1] == ranked[0][1]:
            return None
        return ranked[0][0]

    @staticmethod
    def nearest_first(items, index):
        """Other items of a list, the closest to position index first."""
        order = sorted(range(len(items)), key=lambda j: (abs(j - index), j))
        return [items[j] for j in order if j != index]

    def add_thesaurus(self, entries):
        self.antonyms = collections.defaultdict(set)
        for headword, senses in entries:
            for label, items in senses:
                if label == "(антоним)":
                    self.antonyms[headword].update(items)
        for headword, senses in entries:
            if " " in headword or rules.is_blocked(headword):
                continue
            for k, (label, items) in enumerate(senses):
                sense_id = ("th", headword, k)
                if label == "(антоним)":
                    self.add_antonyms(headword, items)
                    continue
                if label not in (SYNONYM_LABEL, SIMILAR_LABEL) or \
                        any(rules.is_blocked(i) for i in items):
                    continue
                part = self.sense_part([headword] + items)
                if part is None:
                    continue
                if label == SIMILAR_LABEL:
                    if self.lexicon.is_lemma(headword, part):
                        self.add_synonyms(headword, part, (SYNONYM,), sense_id, items, weak=False)
                    continue
                # Long senses drift: unconfirmed, only the first items of a
                # sense, and a member's nearest neighbours, stay close enough.
                if self.lexicon.is_lemma(headword, part):
                    self.add_synonyms(headword, part, (SYNONYM,), sense_id, items, items[:4])
                for j, member in enumerate(items):
                    if " " in member or not self.lexicon.is_lemma(member, part):
                        continue
                    others = [headword] + self.nearest_first(items, j)
                    near = [headword] + [x for x in self.nearest_first(items, j)
                                         if abs(items.index(x) - j) <= 2]
                    self.add_synonyms(member, part, (SYNONYM_OF,), sense_id, others, near)

    def add_antonyms(self, headword, items):
        """Antonyms that the thesaurus gives both ways, each under the other."""
        for antonym in items:
            if " " in antonym or rules.gives_away(antonym, headword):
                continue
            if headword not in self.antonyms.get(antonym, ()):
                continue
            shared = self.lexicon.lemma_parts(headword) & self.lexicon.lemma_parts(antonym)
            for part in (NOUN, ADJ, VERB):
                if part in shared:
                    self.add_line(antonym, (ANTONYM,), ("antonym",),
                                  f"Противоположность слову «{headword}»", [headword], part)
                    break

    def add_mueller(self, entries):
        for head, senses in entries:
            for k, sense in enumerate(senses):
                if sense.part not in ANSWER_PARTS or sense.labels & rules.DROPPED_LABELS:
                    continue
                for j, item in enumerate(sense.items):
                    if " " in item or not self.lexicon.is_lemma(item, sense.part):
                        continue
                    self.add_synonyms(item, sense.part, (COTRANSLATION,), ("en", head, k),
                                      self.nearest_first(sense.items, j))

    def add_categories(self, mueller, wordnet):
        categories = {}
        for lemma, number, name in CATEGORIES:
            synset = wordnet.synset(lemma, number)
            if synset is None:
                raise SystemExit(f"WordNet has no sense {number} of {lemma}")
            if synset in categories:
                raise SystemExit(f"{lemma} {number} stands twice in the categories")
            categories[synset] = name
        for head, senses in mueller:
            synsets = wordnet.senses.get(head.replace(" ", "_"))
            if not synsets:
                continue
            found = {rules.nearest_category_above(s, wordnet.hypernyms, categories)
                     for s in synsets}
            if len(found) != 1 or None in found:
                continue
            # With one noun sense only, the translation means what WordNet
            # classified (runabout is a car to WordNet, a tramp in mueller7).
            nouns = [s for s in senses if s.part == NOUN]
            if len(nouns) != 1 or nouns[0].labels & rules.DROPPED_LABELS:
                continue
            first = nouns[0].items[0]
            if " " not in first and self.lexicon.is_lemma(first, NOUN):
                category = found.pop()
                self.add_line(first, (CATEGORY,), ("category", category), category)

    def add_calendar_and_units(self):
        for i, month in enumerate(MONTHS):
            self.add_line(month, (FACT,), ("month",), f"{ORDINALS[i]} месяц года")
        for i, day in enumerate(WEEKDAYS):
            self.add_line(day, (FACT,), ("weekday",), f"{ORDINALS[i]} день недели")
        for clue, words in UNITS.items():
            for word in words.split():
                if self.lexicon.is_lemma(word, NOUN):
                    self.add_line(word, (FACT,), ("unit",), clue)

    def add_male_names(self):
        """Capitalised words whose patronymic hunspell-ru also knows."""
        names = set()
        for stem in sorted(self.lexicon.flags):
            if not stem[:1].isupper():
                continue
            if stem.endswith("ович"):
                guesses = [stem[:-4]]
            elif stem.endswith("евич"):
                guesses = [stem[:-4] + "й", stem[:-4] + "ь"]
            elif stem.endswith("ич"):
                guesses = [stem[:-2] + "а", stem[:-2] + "я"]
            else:
                continue
            names.update(g for g in guesses if g in self.lexicon.flags)
        for name in sorted(names):
            self.add_line(name, (FACT,), ("name",), "Мужское имя")

    # Places

    @staticmethod
    def place_name(name):
        """A place name that can be an answer: one capitalised word of
        Cyrillic letters (not Кот-д'Ивуар, not США)."""
        return bool(name and rules.answer_form(name) and name[:1].isupper()
                    and not name[1:2].isupper())

    def in_country(self, country):
        """"в Италии", "во Франции", "на Кубе", or None."""
        locative = self.morph.case_of(country, "loct")
        if not locative:
            return None
        if rules.fold(country) in ON_ISLANDS:
            return f"на {locative}"
        if re.match(r"[ВвФф][^аеёиоуыэюя]", locative):
            return f"во {locative}"
        return f"в {locative}"

    def of_country(self, country):
        return self.morph.case_of(country, "gent")

    def add_places(self, cldr, zones, kgeography=(), subdivision_types=None,
                   subdivision_parents=None):
        territories = cldr["territories"]
        short = cldr.get("short_names", {})

        def country_name(code):
            return short.get(code) or territories.get(code)

        capitals = {}  # country → its capital, from the world map
        for map_file, name, kind, divisions in kgeography:
            if kind != "Countries":
                continue
            for country, capital in divisions:
                if country and capital and country != capital:
                    capitals.setdefault(country, capital)
        # A country's capital is clued as its capital, not as one of its towns.
        national_capitals = set(capitals.values())
        # Subdivisions that are one city (Пекин, Шанхай): towns, not provinces.
        city_divisions = {name for _, sub, name in cldr["subdivisions"]
                          if (subdivision_types or {}).get(sub) in CITY_DIVISION_TYPES}
        for country in sorted(capitals):
            capital = capitals[country]
            genitive = self.of_country(country)
            if self.place_name(capital) and genitive:
                self.add_line(capital, (FACT,), ("capital", country), f"Столица {genitive}")
            if self.place_name(country):
                self.add_line(country, (FACT,), ("country",), f"Государство, столица — {capital}")

        for code, zone, *comment in zones:
            if code == "AQ" or zone.startswith(OCEAN_ZONE_AREAS) or zone in NOT_TOWN_ZONES or \
                    NOT_A_TOWN_COMMENT.search(" ".join(comment)):
                continue  # stations, islands, atolls and bases are no towns
            city = cldr["cities"].get(zone)
            country = country_name(code)
            where = self.in_country(country) if country else None
            if city and where and city != country and city not in national_capitals and \
                    self.place_name(city):
                self.add_line(city, (FACT,), ("city", zone), f"Город {where}")

        for map_file, country, kind, divisions in kgeography:
            if not country or kind == "Countries":
                continue
            country = re.sub(r"\s*\(.*\)$", "", country)
            kind_name, centre_of = russian_division_kind(
                country, DIVISION_KINDS.get(kind), MAP_CENTRES.get(map_file) or DIVISION_CENTRES.get(kind))
            genitive, where = self.of_country(country), self.in_country(country)
            for division, capital in divisions:
                # A national capital that is its own division (Брюссель, Мехико)
                # is clued as the capital, not as a province or a state.
                if division == capital and division in national_capitals:
                    continue
                if division in city_divisions:
                    if where and division not in national_capitals and self.place_name(division):
                        self.add_line(division, (FACT,), ("city", map_file), f"Город {where}")
                    continue
                if kind_name and genitive and division != country and self.place_name(division):
                    self.add_line(division, (FACT,), ("division", map_file),
                                  self.division_clue(division, kind_name, genitive, capital,
                                                     kind == "States"))
                if where and capital and capital != country and \
                        capital not in national_capitals and self.place_name(capital):
                    self.add_line(capital, (FACT,), ("city", map_file),
                                  self.centre_clue(capital, where, centre_of, division,
                                                   map_file not in MAPS_WITHOUT_DIVISION_NAMES))

        for code, sub, name in cldr["subdivisions"]:
            country = country_name(code)
            kind_name, _ = russian_division_kind(
                country, ISO_DIVISION_KINDS.get((subdivision_types or {}).get(sub)))
            genitive = self.of_country(country) if country else None
            if kind_name and genitive and name != country and self.place_name(name):
                clue = f"{kind_name} {genitive}"
                # The larger division it lies in: «Провинция Италии в регионе Кампания».
                # Only where iso-codes names the division as CLDR does: their
                # codes are not always of one year.
                own_name, parent_type, parent_name = \
                    (subdivision_parents or {}).get(sub, (None, None, ""))
                within = PARENT_DIVISIONS.get(parent_type)
                if within and own_name == name and self.names_well(parent_name, name) and \
                        len(f"{clue} {within} {parent_name}") <= rules.MAX_CLUE_CHARS:
                    clue = f"{clue} {within} {parent_name}"
                self.add_line(name, (FACT,), ("division", code), clue)

        users = collections.defaultdict(list)
        for country in sorted(cldr["region_currencies"]):
            for currency in cldr["region_currencies"][country]:
                users[currency].append(country)
        for currency in sorted(users):
            name = cldr["currencies"].get(currency, "")
            countries = sorted(users[currency], key=lambda c: (c != currency[:2], c))
            country = country_name(countries[0])
            genitive = self.of_country(country) if country else None
            if not genitive or len(countries) > 1:
                continue
            words = name.split()
            nouns = [w for w in words if self.lexicon.is_lemma(w, NOUN)]
            if len(words) == 1 and not nouns and rules.fold(name) in self.lexicon.common:
                nouns = words
            if nouns:
                self.add_line(nouns[0], (FACT,), ("currency", currency),
                              f"Денежная единица {genitive}")

    @staticmethod
    def names_well(name, answer):
        """A division's name that may follow its kind in a clue: capitalised
        words only (not «Центральный регион»), none sharing the answer's root."""
        words = re.findall(r"[^\s—-]+", name)
        return bool(words) and all(w[:1].isupper() for w in words) and \
            not any(rules.gives_away(answer, w) for w in re.findall(r"[а-яёА-ЯЁ]+", name)
                    if len(w) > 2)

    def centre_clue(self, city, where, centre_of, division, named):
        """«Город во Франции, центр департамента Воклюз», as specific as the
        map allows."""
        if not centre_of or rules.fold(division or "") == rules.fold(city):
            # A division named after its centre may be the city itself (Гамбург).
            return f"Город {where}"
        if named and division and self.names_well(division, city):
            clue = f"Город {where}, центр {centre_of} {division}"
            if len(clue) <= rules.MAX_CLUE_CHARS:
                return clue
        return f"Город {where}, центр {centre_of}"

    def division_clue(self, division, kind_name, genitive, capital, state):
        """«Департамент Франции, центр — Перигё», «Штат США, столица — Феникс»."""
        if capital and capital != division and re.fullmatch(r"[А-ЯЁ][а-яёА-ЯЁ -]*", capital) and \
                not rules.gives_away(division, capital):
            clue = f"{kind_name} {genitive}, {'столица' if state else 'центр'} — {capital}"
            if len(clue) <= rules.MAX_CLUE_CHARS:
                return clue
        return f"{kind_name} {genitive}"

    def add_elements(self):
        for group, words in ELEMENTS.items():
            for word in words.split():
                number = ATOMIC_NUMBERS[word]
                kind, _, detail = group.partition(", ")
                clue = f"{kind} № {number}, {detail}" if detail else f"{group}, элемент № {number}"
                self.add_line(word, (FACT,), ("element",), clue)

    # The morphology pass

    def item_agrees(self, answer, forms, item, part):
        """The clue item agrees with the answer in form and shares no root."""
        if rules.is_blocked(item) or rules.are_kin(answer, item):
            return False
        if any(morphology.share_root(answer, w, self.root_exceptions)
               for w in re.findall(r"[а-яё]+", rules.fold(item)) if len(w) > 2):
            return False
        item_forms = self.morph.forms(item) if " " not in item else \
            self.morph.phrase_forms(item, part)
        return morphology.agree(forms, item_forms)

    def refine(self):
        """Checks every candidate against the analyser: the answer in a
        dictionary form of the line's part of speech, each item agreeing with
        it and sharing no root; a category for a living thing only for a
        living answer. Returns word → [(rank, sense, clue, items)]."""
        words = set()
        for candidates in self.candidates.values():
            for _, _, _, items, _, answer in candidates:
                words.add(rules.fold(answer))
                words.update(w for i in items for w in rules.fold(i).split())
        self.morph.analyse(words)
        refined = collections.defaultdict(list)
        for word in sorted(self.candidates):
            for rank, sense, clue, items, part, answer in self.candidates[word]:
                key = rules.fold(answer)
                forms = [f for f in self.morph.forms(key) if f.part == part]
                if rank[0] == FACT:
                    # Proper names the analyser has no entry for stand as the
                    # source wrote them; a known word must be a dictionary form.
                    if self.morph.known(key) and not forms:
                        continue
                elif not forms or any(f.unprintable for f in forms):
                    continue
                if rank[0] == CATEGORY and not any(f.animate == (clue in LIVING_CATEGORIES)
                                                   for f in forms):
                    continue
                if rank[0] == CATEGORY and clue in PERSON_CATEGORIES and \
                        not any(f.gender in ("masc", None) for f in forms):
                    continue
                if items:
                    kept = [i for i in items if self.item_agrees(key, forms, i, part)]
                    if TIER[rank[0]] >= 2:
                        # Unconfirmed synonyms drift (ШЕСТ: головня): one item
                        # only, one that the thesaurus lists both ways; no
                        # passive reflexive (ПИСАТЬСЯ: сочиняться).
                        if any(f.reflexive for f in forms):
                            continue
                        kept = [i for i in kept if (rules.fold(i), key) in self.listed][:1]
                    if rank[0] == ANTONYM:
                        if not kept:
                            continue
                    else:
                        clue = rules.compose_clue(kept)
                        if clue is None:
                            continue
                # A fact's words are the builder's own (Город, Благородный
                # металл): only the answer's name itself is checked in them.
                if self.clue_problems(key, clue, roots=rank[0] != FACT):
                    continue
                refined[word].append((rank, sense, clue, kept if items else [clue]))
        return refined

    def clue_problems(self, answer, clue, roots=True):
        """What every line, written or generated, must not be: cut off, or
        with a word sharing the answer's root (roots: by every root rule, not
        only by naming the answer)."""
        problems = []
        if rules.is_fragment(clue):
            problems.append("the clue is cut off (it ends in a comma, a dash, a preposition or a conjunction)")
        for w in re.findall(r"[а-яё]+", rules.fold(clue)):
            if w in rules.FUNCTION_WORDS:
                continue  # «под» is no root of ПОДВАЛ's clue «Помещение под домом»
            if len(w) > 2 and (rules.gives_away(answer, w) or
                               roots and morphology.share_root(answer, w, self.root_exceptions)):
                problems.append(f"«{w}» shares the answer's root")
        if rules.are_kin(answer, clue):
            problems.append(f"«{clue}» names a kin thing (tools/kin-words.txt), not the answer")
        return problems

    def lines(self, shipped=SHIPPED_KINDS):
        """(word, clue, level) byte lines in the order of the text, and the
        kind of each line."""
        refined = self.refine()
        self.refined = refined
        chosen = {}
        for word, candidates in refined.items():
            candidates = [c for c in candidates if c[0][0] in shipped]
            # A bare clue beside a longer one of the same answer goes first,
            # so that another sense may take its place.
            clues = familiarity.drop_bare_lines({word: [c[2] for c in candidates]})[word]
            candidates = [c for c in candidates if c[2] in clues]
            if not candidates:
                continue
            best = min(TIER[c[0][0]] for c in candidates)
            candidates = [c for c in candidates if TIER[c[0][0]] == best]
            chosen[word] = [(clue, *next((r[0], s) for r, s, c, _ in candidates if c == clue))
                            for clue in rules.select_lines(candidates)]
        # A clue text that stands too often keeps the words with no other
        # line first, then the shortest (a crossword's staple), then by bytes.
        users = collections.defaultdict(list)
        for word in sorted(chosen):
            for clue, _, _ in chosen[word]:
                users[clue].append(word)
        for clue, words in users.items():
            if len(words) <= MAX_CLUE_REPEATS:
                continue
            ranked = sorted(words, key=lambda w: (len(chosen[w]) > 1, len(w),
                                                   rules.encode_cp1251(w)))
            for word in ranked[MAX_CLUE_REPEATS:]:
                chosen[word] = [c for c in chosen[word] if c[0] != clue]

        levels = self.levels(chosen)
        self.apply_written(chosen, levels)
        kinds = {}
        result = []
        for (word, clue), level in levels.items():
            kind = next(k for c, k, _ in chosen[word] if c == clue)
            line = (rules.encode_cp1251(word), rules.encode_cp1251(clue))
            result.append((*line, level))
            kinds[line] = kind
        return familiarity.spread_order(result), kinds

    # Written clues

    def written_problems(self, line):
        """Why a written line cannot stand (a cut-off clue, the answer's own
        form in it, a kin thing, an answer the analyser does not know), and,
        apart, what the editor must look at again: a clue word the root rules
        pair with the answer, a head that does not seem to agree with it.
        The rules drop a generated line on a doubt; on a line an editor and a
        second reader have passed they err both ways (ПОДВАЛ: под, ЧАС:
        «Шестьдесят минут»), so those come back as warnings."""
        key = rules.fold(line.answer)
        problems = []
        if rules.is_fragment(line.clue):
            problems.append("the clue is cut off (it ends in a comma, a dash, a preposition or a conjunction)")
        if key in re.findall(r"[а-яё]+", rules.fold(line.clue)):
            problems.append("the clue names its answer")
        if rules.are_kin(key, line.clue):
            problems.append(f"«{line.clue}» names a kin thing (tools/kin-words.txt), not the answer")
        doubts = [p for p in self.clue_problems(key, line.clue) if p not in problems]
        forms = [f for f in self.morph.forms(key) if not f.unprintable]
        if line.reason == written.NEW and not forms:
            problems.append(f"the analyser knows no dictionary form {line.answer}")
        problem = morphology.clue_head_problem(forms, line.clue, self.morph.table)
        if problem:
            doubts.append(problem)
        self.warnings.extend(f"{line.where}: {line.answer} - {line.clue}: {p} (to check again)"
                             for p in doubts)
        return [f"{line.where}: {line.answer} - {line.clue}: {p}" for p in problems]

    def apply_written(self, chosen, levels):
        """Puts the written clues in: each at its level, winning over the
        generated lines of its answer as its reason says. chosen and levels
        ({(word, clue): level}) are changed in place. A written line that
        fails a check, or shares its text with another written line of an
        answer of the same length on «Лёгкий» or «Обычный», raises
        WrittenCluesError; a generated line sharing a written line's text
        there leaves for «Трудный». A kept clue that is no longer the
        generated line is a warning (self.warnings)."""
        active = [line for line in self.written if line.reason != written.KEEP]
        clue_words = {w for line in active for w in re.findall(r"[а-яё]+(?:-[а-яё]+)*", rules.fold(line.clue))}
        self.morph.analyse(clue_words | {w.split("-")[0] for w in clue_words} |
                           {rules.fold(line.answer) for line in active})
        problems = []
        by_answer = collections.defaultdict(list)
        for line in active:
            problems.extend(self.written_problems(line))
            by_answer[line.answer].append(line)
        written_lines = set()
        for word, group in sorted(by_answer.items()):
            reasons = {line.reason for line in group}
            generated = [(c, k, s) for c, k, s in chosen.get(word, ()) if (word, c) in levels]
            if written.NEW in reasons and generated:
                self.warnings.append(f"{group[0].where}: {word} is written as new, but the sources "
                                     "now give it a line: the written line replaces it")
            level = group[0].level
            kept = []
            for clue, kind, sense in generated:
                if any(clue == line.clue for line in group):
                    continue
                if written.JOIN in reasons or levels[(word, clue)] == familiarity.HARD:
                    kept.append((levels[(word, clue)], clue, kind, sense))
            for clue, _, _ in generated:
                del levels[(word, clue)]
            lines = [(line.clue, WRITTEN, ("written", line.batch)) for line in group]
            for line in group:
                levels[(word, line.clue)] = level
                written_lines.add((word, line.clue))
            # One line an answer on the easier levels; two at most in all.
            for old_level, clue, kind, sense in sorted(kept, key=lambda k: k[0]):
                if len(lines) == rules.MAX_LINES_PER_WORD:
                    break
                levels[(word, clue)] = familiarity.HARD if level <= familiarity.NORMAL else old_level
                lines.append((clue, kind, sense))
            chosen[word] = lines
        # No clue text shared by two answers of one length on «Лёгкий» or
        # «Обычный»: a written line wins, two written lines are an error.
        users = collections.defaultdict(list)
        for (word, clue), level in sorted(levels.items()):
            if level <= familiarity.NORMAL:
                users[(len(word), rules.fold(clue))].append((word, clue))
        where = {(line.answer, line.clue): line.where for line in active}
        for (_, clue), pairs in sorted(users.items()):
            if len(pairs) < 2:
                continue
            mine = [p for p in pairs if p in written_lines]
            if len(mine) > 1:
                problems.append(", ".join(where[p] for p in mine) + f": «{mine[0][1]}» is written for "
                                + " and ".join(p[0] for p in mine) + ", answers of one length")
            for pair in (pairs if mine else pairs[1:]):
                if pair not in written_lines:
                    levels[pair] = familiarity.HARD
        for line in self.written:
            if line.reason == written.KEEP and levels.get((line.answer, line.clue)) != line.level:
                now = sorted((lv, c) for (w, c), lv in levels.items() if w == line.answer)
                shown = "; ".join(f"{familiarity.LEVEL_NAMES[lv]}: {c}" for lv, c in now) or "no line"
                self.warnings.append(f"{line.where}: {line.answer}: the kept clue «{line.clue}» is no "
                                     f"longer its generated line on {familiarity.LEVEL_NAMES[line.level]} "
                                     f"(now {shown})")
        if problems:
            raise written.WrittenCluesError(problems)

    # Familiarity and levels

    def gather_evidence(self, mueller=(), pivots=(), web_words=(), fortunes=None,
                        known_names=()):
        """Counts what the sources say of every word: its forms in the web
        word list and in the fortunes (through the analyser's lemmas), and
        the translation dictionaries that give it."""
        fortunes = fortunes or {}
        self.web_words = set(web_words)
        web_lower = {rules.fold(w) for w in web_words}
        forms = sorted({w for w in web_lower | set(fortunes) if re.fullmatch(r"[а-я]+", w)})
        self.morph.analyse(forms)
        self.web_forms = collections.Counter()
        self.fortune_counts = collections.Counter()
        for form in forms:
            lemmas = {rules.fold(lemma) for lemma, _ in self.morph.table.get(form, ())} or {form}
            for lemma in lemmas:
                if form in web_lower:
                    self.web_forms[lemma] += 1
                self.fortune_counts[lemma] += fortunes.get(form, 0)
        self.translations = collections.Counter()
        for _, senses in mueller:
            for item in {rules.fold(i) for s in senses for i in s.items if " " not in i}:
                self.translations[item] += 1
        by_language = collections.defaultdict(set)
        for source, items in pivots:
            for item in items:
                by_language[rules.fold(item)].add(source.split(":")[0])
        for item, languages in by_language.items():
            self.translations[item] += len(languages)
        self.known_names = frozenset(known_names)

    def evidence(self, word, sense, clue):
        """The Evidence of one line's answer: a place by its written name and
        cases, any other word by its lemma."""
        key = rules.fold(word)
        place = place_kind(sense, clue)
        if place is None:
            return familiarity.Evidence(self.web_forms[key], self.fortune_counts[key],
                                        min(self.translations[key], 5))
        name = next((a for r, s, c, _, _, a in self.candidates.get(word, ())
                     if s == sense and c == clue), word.capitalize())
        if place in (familiarity.CITY, familiarity.DIVISION) and name not in self.known_names and (
                key in self.lexicon.common or any(not f.proper for f in self.morph.forms(key)) or
                any({"Name", "Surn"} & g for written in (key, name)
                    for _, g in self.morph.table.get(written, ())) or
                any(s[0] == "country" for _, s, _, _, _, _ in self.candidates.get(word, ()))):
            # A town named like a common word, a person or a country (БАНКА,
            # ХОСТ, ДАВИД, АРМЕНИЯ): what the sources say is of the other.
            return familiarity.Evidence(place=place)
        forms = {name, *self.morph.cases.get(name, ())}
        return familiarity.Evidence(sum(1 for f in forms if f in self.web_words),
                                    self.fortune_counts[key], 0, place,
                                    name in self.known_names)

    def clue_words_known(self, clue):
        """Every word of a synonym clue is a known one: a clue in words the
        solver does not know (РЫЧАГ - Вага) tells nothing."""
        return all(familiarity.grade_word(familiarity.Evidence(
            self.web_forms[w], self.fortune_counts[w], min(self.translations[w], 5))) ==
            familiarity.KNOWN for w in re.findall(r"[а-яё]+", rules.fold(clue)) if len(w) > 3)

    def levels(self, chosen):
        """{(word, clue): level}: each line at the easiest level its answer's
        grade allows; on the easier levels one line an answer, no clue
        serving more than three answers of one length, and few divisions of
        other countries; on «Лёгкий» only an answer's clearest line."""
        grades, places, strength = {}, {}, {}
        for word, lines in chosen.items():
            for clue, kind, sense in lines:
                e = self.evidence(word, sense, clue)
                category = kind == CATEGORY or sense[0] == "element"
                grades[(word, clue)] = familiarity.grade(e, category)
                places[(word, clue)] = e.place
                strength[word] = max(strength.get(word, 0), e.web_forms + min(e.fortunes, 20))

        def rank(word):
            return (min(grades[(word, c)] for c, _, _ in chosen[word]), -strength[word], word)

        levels = {(word, clue): familiarity.level_of_answer(grades[(word, clue)], places[(word, clue)])
                  for word, lines in chosen.items() for clue, _, _ in lines}
        # On «Лёгкий» a line must tell its answer apart: a category (Учёный,
        # Морская птица) or a kind of unit several answers share (Единица
        # массы) fits a crowd, and a lone synonym that one source alone pairs
        # with the answer is often a broader word or another sense. Such a
        # line waits on «Обычный»; the answer keeps its other line on
        # «Лёгкий» if it has one. On «Обычный» such a line is only the
        # answer's less clear one (below):
        # taking it out there would take a sixth of the level's answers, and
        # the sources hold no clear line to put in their place.
        members = self.category_members()

        def tells_apart(level, word, clue, kind, sense):
            lone = kind in (SYNONYM, SYNONYM_OF, COTRANSLATION) and ", " not in clue
            return familiarity.tells_apart(
                level, clue, kind == CATEGORY or sense[0] == "unit" and members[clue] > 1,
                members[clue],
                self.independent_support(word, clue) if lone else None, kind == COTRANSLATION)

        for word, lines in chosen.items():
            for clue, kind, sense in lines:
                if levels[(word, clue)] == familiarity.EASY and \
                        not tells_apart(familiarity.EASY, word, clue, kind, sense):
                    levels[(word, clue)] = familiarity.NORMAL
        # Divisions of other countries beyond their share leave «Обычный».
        answer_levels = {}
        for (word, clue), level in levels.items():
            answer_levels[word] = min(answer_levels.get(word, familiarity.HARD), level)
        division_answers = {w for (w, c) in levels
                            if places[(w, c)] in familiarity.FOREIGN_DIVISIONS}
        capped = familiarity.cap_foreign_divisions(
            dict(answer_levels), {w: familiarity.DIVISION for w in division_answers},
            {w: rank(w) for w in answer_levels})
        for (word, clue) in levels:
            if word in division_answers and capped[word] == familiarity.HARD and \
                    places[(word, clue)] in familiarity.FOREIGN_DIVISIONS:
                levels[(word, clue)] = familiarity.HARD
        # A clue serving more than three answers of one length on the easier
        # levels keeps the best known three there; the others stay on
        # «Трудный», which keeps every answer.
        easier = collections.defaultdict(list)
        for (word, clue), level in sorted(levels.items()):
            if level <= familiarity.NORMAL:
                easier[word].append(clue)
        # An answer with no other line there keeps a shared clue first.
        for line in familiarity.over_the_limit(easier, lambda w: (len(easier[w]) > 1, rank(w))):
            levels[line] = familiarity.HARD
        # «Лёгкий» takes an answer's clearest line only: a fact (a place
        # named by more than its kind), a specific category, or synonyms every word of which is a known one, either
        # two or three of them or one that three sources pair with the answer
        # (a lone synonym that fewer confirm is often only near: ЗАЕЗД, круг).
        for word, lines in chosen.items():
            easy = [(kind != FACT, -len(c.split(", ")), c) for c, kind, _ in lines
                    if levels[(word, c)] == familiarity.EASY and
                    familiarity.clear_enough(c, kind == CATEGORY) and
                    familiarity.place_clear_enough(c, places[(word, c)]) and
                    (kind in (FACT, CATEGORY) or self.clue_words_known(c) and (
                        ", " in c or self.pair_support(word, c) >= 3))]
            clearest = min(easy)[2] if easy else None
            for clue, _, _ in lines:
                if levels[(word, clue)] == familiarity.EASY and clue != clearest:
                    levels[(word, clue)] = familiarity.NORMAL
            # One line an answer on the easier levels, so that an answer with
            # two lines is not drawn twice as often; the clearer one stays, the
            # other waits on «Трудный». A lone co-translation that only two
            # sources give is often another sense of the English word
            # (КРУЖКА, банка; ПАТЕНТ, лицо).
            def clarity(i, clue, kind, sense):
                weak = kind == COTRANSLATION and ", " not in clue and \
                    self.pair_support(word, clue) < 3
                bare = not tells_apart(familiarity.NORMAL, word, clue, kind, sense)
                return (levels[(word, clue)], bare, weak, kind != FACT, -len(clue.split(", ")),
                        i, clue)

            easier = sorted(clarity(i, c, k, s) for i, (c, k, s) in enumerate(lines)
                            if levels[(word, c)] <= familiarity.NORMAL)
            for *_, clue in easier[1:]:
                levels[(word, clue)] = familiarity.HARD
        self.grades = grades
        return levels

    def category_members(self):
        """How many answers each category or kind of unit names (Единица
        массы: грамм, тонна …), over every candidate line."""
        return collections.Counter(clue for word in sorted(self.refined)
                                   for clue in {c for (kind, *_), sense, c, _ in self.refined[word]
                                                if kind == CATEGORY or sense[0] == "unit"})


def place_kind(sense, clue):
    """The kind of place a line clues its answer as, or None for a common word."""
    tag = sense[0]
    if tag == "country":
        return familiarity.COUNTRY
    if tag == "capital":
        return familiarity.CAPITAL
    if tag == "city":
        if clue.startswith("Город в России"):
            return familiarity.RUSSIAN_CITY
        if clue.startswith(("Город на Украине", "Город в Беларуси")):
            return familiarity.NEAR_CITY
        return familiarity.CITY
    if tag == "division":
        if clue.split(",")[0].endswith("России"):
            return familiarity.RUSSIAN_REGION
        if clue.startswith("Штат США"):
            return familiarity.US_STATE
        return familiarity.DIVISION
    if tag == "name":
        return familiarity.NAME
    return None


def build_from(lexicon, thesaurus, mueller, cldr=None, zones=(), wordnet=None, morph=None,
               kgeography=(), subdivision_types=None, pivots=(), shipped=SHIPPED_KINDS,
               subdivision_parents=None, web_words=(), fortunes=None, known_names=(),
               written_lines=(), warnings=None):
    """The dictionary text and the kind of each of its lines, from loaded
    sources; CLDR, WordNet, kgeography and the pivots (German, French,
    Polish translation groups that confirm synonyms) may be left out. morph: a
    dictionary_morph.Morphology (by default az through node). web_words,
    fortunes and known_names are the familiarity evidence (see
    dictionary_familiarity). Returns the text, the kind of each line and the
    level table (how many lines of the text each level takes)."""
    lexicon.resolve_unflagged(
        [[h] + items for h, senses in thesaurus for label, items in senses if label == SYNONYM_LABEL]
        + [s.items for _, senses in mueller for s in senses if s.part == NOUN],
        [(item, s.part) for _, senses in mueller for s in senses if s.part in ANSWER_PARTS
         for item in s.items if " " not in item])
    if morph is None:
        morph = morphology.Morphology(
            plural_only=morphology.read_word_list(morphology.PLURAL_ONLY_FILE))
    builder = Builder(lexicon)
    builder.morph = morph
    builder.written = list(written_lines)
    builder.root_exceptions = morphology.load_root_exceptions()
    builder.count_pairs(([h] + items for h, senses in thesaurus
                         for label, items in senses if label == SYNONYM_LABEL), "thesaurus")
    builder.listed = {(rules.fold(h), rules.fold(i)) for h, senses in thesaurus
                      for label, items in senses if label == SYNONYM_LABEL for i in items}
    for head, senses in mueller:
        builder.count_pairs((s.items for s in senses
                             if s.part and not s.labels & rules.DROPPED_LABELS), head)
    for source, items in pivots:
        builder.count_pairs([items], source, source.split(":")[0] in THESAURUS_PAIRS_ONLY)
    builder.add_calendar_and_units()
    builder.add_elements()
    builder.add_male_names()
    if cldr is not None:
        names = set(cldr["territories"].values()) | set(cldr["short_names"].values()) | \
            set(cldr["cities"].values()) | {n for _, _, n in cldr["subdivisions"]}
        for _, name, _, divisions in kgeography:
            names.add(re.sub(r"\s*\(.*\)$", "", name or ""))
            names.update(n for d in divisions for n in d)
        # As written: the analyser knows Франция, not франция, as a place.
        morph.analyse(n for n in names if n and " " not in n)
        builder.add_places(cldr, zones, kgeography, subdivision_types, subdivision_parents)
    if wordnet is not None:
        builder.add_categories(mueller, wordnet)
    builder.add_thesaurus(thesaurus)
    builder.add_mueller(mueller)
    builder.gather_evidence(mueller, pivots, web_words, fortunes, known_names)
    lines, kinds = builder.lines(shipped)
    if warnings is not None:
        warnings.extend(builder.warnings)
    text = b"".join(word + b" - " + clue + b"\r" for word, clue, _ in lines)
    return text, {word + b" - " + clue: KIND_NAMES[kind] for (word, clue), kind in kinds.items()}, \
        level_table(lines)


def level_table(lines):
    """The level file: for each level, the number of lines at the start of
    the text it takes ("easy 5021")."""
    return "".join(f"{name} {sum(1 for line in lines if line[2] <= level)}\n"
                   for level, name in enumerate(familiarity.LEVEL_NAMES)).encode("ascii")


REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def build(shipped=SHIPPED_KINDS, warnings=None):
    return build_from(sources.Lexicon().load(), sources.load_thesaurus(), sources.load_mueller(),
                      sources.load_cldr(), sources.load_zone_tab(), sources.WordNet(),
                      kgeography=sources.load_kgeography(),
                      subdivision_types=sources.load_subdivision_types(),
                      subdivision_parents=sources.load_subdivision_parents(),
                      pivots=sources.load_freedict(), shipped=shipped,
                      web_words=sources.load_web_words(), fortunes=sources.load_fortunes(),
                      known_names=sources.load_english_russian_names(),
                      written_lines=written.load(relative_to=REPOSITORY), warnings=warnings)


def levels_path(dictionary_path):
    """The level file beside a dictionary text: dictionary_levels.txt."""
    return os.path.splitext(dictionary_path)[0] + "_levels.txt"


def read_level_table(path):
    """{level name: lines of the text it takes} from a level file."""
    with open(path, encoding="ascii") as f:
        return {name: int(count) for name, count in (line.split() for line in f if line.strip())}


def sample_committed(path, count, seed, lengths, level=None):
    """count random lines of the committed file whose answers have a length
    in lengths, as they stand, sorted; with level, only the lines of that
    level (the first lines of the text, as its level file says)."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\r")[:-1]
    if level:
        lines = lines[:read_level_table(levels_path(path))[level]]
    lines = [line.decode("cp1251") for line in lines]
    lines = [line for line in lines if len(line.split(" - ", 1)[0]) in lengths]
    rng = random.Random(seed)
    return sorted(rng.sample(sorted(lines, key=lambda l: l.encode("cp1251")),
                             min(count, len(lines))), key=lambda l: l.encode("cp1251"))


def parse_lengths(text):
    low, _, high = text.partition("-")
    return range(int(low), int(high or low) + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--output", default=DEFAULT_OUTPUT,
                        help="the dictionary text to write or check")
    parser.add_argument("--check", action="store_true",
                        help="fail unless the file equals a fresh build")
    parser.add_argument("--sample", type=int, default=0,
                        help="print this many random lines")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--lengths", type=parse_lengths, default=range(2, 17),
                        help="only answers of these lengths, as 3-9")
    parser.add_argument("--plain", action="store_true",
                        help="sample the committed file and print the lines alone")
    parser.add_argument("--level", choices=familiarity.LEVEL_NAMES,
                        help="with --plain: only the lines of this level")
    parser.add_argument("--kind", choices=KIND_NAMES,
                        help="sample a fresh build's lines of this kind, shipped or not")
    args = parser.parse_args()

    if args.sample and args.plain:
        sys.stdout.reconfigure(encoding="utf-8")
        for line in sample_committed(args.output, args.sample, args.seed, args.lengths,
                                     args.level):
            print(line)
        return 0
    missing = [path for path in sources.ALL_FILES if not os.path.exists(path)]
    if missing:
        sys.exit(f"missing {', '.join(missing)}: run tools/install-sources.sh")

    warnings = []
    try:
        return run(args, warnings)
    except written.WrittenCluesError as e:
        print(f"{len(e.problems)} problem(s) in the written clues (tools/written-clues/); "
              "nothing was written:", file=sys.stderr)
        for problem in e.problems:
            print(f"  {problem}", file=sys.stderr)
        return 1
    finally:
        for warning in warnings:
            print(f"warning: {warning}", file=sys.stderr)


def run(args, warnings):
    if args.sample:
        shipped = {KIND_NAMES.index(args.kind)} if args.kind else SHIPPED_KINDS
        text, kinds, _ = build(shipped, warnings)
        lines = [line for line in text.split(b"\r")[:-1]
                 if len(line.split(b" - ")[0]) in args.lengths]
        rng = random.Random(args.seed)
        for line in sorted(rng.sample(lines, min(args.sample, len(lines)))):
            print(f"{line.decode('cp1251')}    [{kinds[line]}]")
        return 0
    text, kinds, table = build(warnings=warnings)
    outputs = ((args.output, text), (levels_path(args.output), table))
    if args.check:
        for path, data in outputs:
            with open(path, "rb") as f:
                if f.read() != data:
                    print(f"{path} differs from a fresh build", file=sys.stderr)
                    return 1
        print(f"{args.output} and its level file are up to date")
        return 0
    for path, data in outputs:
        with open(path, "wb") as f:
            f.write(data)
    line_count = text.count(b"\r")
    print(f"wrote {line_count} lines to {args.output}; levels: {table.decode().split()}")
    counts = collections.Counter(kinds.values())
    for kind in KIND_NAMES:
        if counts[kind]:
            print(f"  {kind}: {counts[kind]} lines ({100 * counts[kind] / line_count:.1f} %)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
