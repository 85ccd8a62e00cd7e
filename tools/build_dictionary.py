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
import dictionary_rules as rules  # noqa: E402
import dictionary_sources as sources  # noqa: E402
from dictionary_rules import ADJ, ADV, NOUN, VERB  # noqa: E402

DEFAULT_OUTPUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                              "..", "resources", "dictionary.txt"))

# Kinds of line, best first: a word keeps its three best lines.
FACT, CATEGORY, SYNONYM, SYNONYM_OF, COTRANSLATION, ENGLISH, ANTONYM, WEAK = range(8)

ANSWER_PARTS = (NOUN, ADJ, VERB, ADV)

KIND_NAMES = ["fact", "category", "synonym", "synonym-of", "co-translation", "english",
              "antonym", "weak"]

# Lines that no second source confirms: a word gets a few only when it has
# no better line, the bilingual dictionary's first.
WEAK_ORDER = {COTRANSLATION: 0, SYNONYM: 1, SYNONYM_OF: 2}
MAX_WEAK_LINES = 2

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
    ("unit_of_measurement", 1, "Единица измерения"), ("monetary_unit", 1, "Денежная единица"),
    ("chromatic_color", 1, "Цвет"),
]

class Builder:
    def __init__(self, lexicon):
        self.lexicon = lexicon
        self.candidates = collections.defaultdict(list)  # answer → candidate lines
        self.support = collections.defaultdict(set)  # (word, word) → sources that pair them
        self.neighbours = None
        self.english_words = None  # English words a clue may quote; None: any
        self.antonyms = {}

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

    def add_line(self, answer, rank, sense, clue, items=()):
        word = rules.answer_form(answer)
        if word is None or rules.is_blocked(answer) or rules.encode_cp1251(clue) is None:
            return
        if any(rules.gives_away(answer, w) for w in re.findall(r"[а-яёА-ЯЁ]+", clue)
               if len(w) > 2):
            return
        self.candidates[word].append((rank, sense, clue, list(items) or [clue]))

    def count_pairs(self, groups, source):
        """Records that source pairs the words of each group.

        source: "thesaurus", or the English word whose sense holds the group.
        The thesaurus counts once however many of its senses pair two words.
        """
        for group in groups:
            words = sorted({rules.fold(w) for w in group})
            for i, a in enumerate(words):
                for b in words[i + 1:]:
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
        """How many independent sources pair the two words."""
        a, b = sorted((rules.fold(a), rules.fold(b)))
        return len(self.support.get((a, b), ()))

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
            rank = (WEAK, WEAK_ORDER[rank[0]])
        clue = rules.compose_clue(kept)
        if clue is not None:
            self.add_line(answer, rank, sense, clue, kept)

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
            if shared & {NOUN, ADJ, VERB}:
                self.add_line(antonym, (ANTONYM,), ("antonym",),
                              f"Антоним к слову «{headword}»")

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
            self.add_english(head, senses)

    def known_english(self, word):
        """word is in WordNet, in American or British spelling. WordNet's
        vocabulary keeps out run-together compounds (printingoffice) and
        long-dead words."""
        if self.english_words is None:
            return True
        american = word
        for british, spelling in (("isation", "ization"), ("ise", "ize"), ("our", "or"),
                                  ("tre", "ter"), ("ogue", "og"), ("ae", "e"), ("oe", "e")):
            american = american.replace(british, spelling)
        return word in self.english_words or american in self.english_words

    def add_english(self, head, senses):
        """"По-английски «north»": the English word for the first translation
        of one of its senses. Homonyms of one part of speech (liver: житель,
        печень) would mislead; of different ones (bear: нести, медведь) not."""
        if not re.fullmatch(r"[a-z]{3,}", head) or not self.known_english(head):
            return
        homonyms_of = collections.defaultdict(set)
        for sense in senses:
            homonyms_of[sense.part].add(sense.homonym)
        seen = set()
        for sense in senses:
            if sense.part not in ANSWER_PARTS or len(homonyms_of[sense.part]) > 1:
                continue
            # The first sense of each part of speech, and any sense with one
            # translation only, translate the word itself.
            if sense.part in seen and len(sense.items) > 1:
                continue
            seen.add(sense.part)
            first = sense.items[0]
            # A borrowed word would give itself away (linoleum, линолеум).
            if (not sense.labels & rules.DROPPED_LABELS and " " not in first
                    and self.lexicon.is_lemma(first, sense.part)
                    and not rules.english_gives_away(first, head)):
                self.add_line(first, (ENGLISH, len(head), head), ("english",),
                              f"По-английски «{head}»")

    def add_categories(self, mueller, wordnet):
        categories = {}
        for lemma, number, name in CATEGORIES:
            synset = wordnet.synset(lemma, number)
            if synset is None:
                raise SystemExit(f"WordNet has no sense {number} of {lemma}")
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

    def add_places(self, cldr, zones):
        territories = cldr["territories"]
        short = cldr.get("short_names", {})
        region_of = {}
        for region in sorted(cldr["containment"]):
            if region.isdigit():
                for member in cldr["containment"][region]:
                    # The smallest region wins: sub-regions list fewer members.
                    size = len(cldr["containment"][region])
                    if member not in region_of or size < region_of[member][0]:
                        region_of[member] = (size, region)
        members = set(cldr["containment"].get("UN", []))
        for code in sorted(members):
            name = territories.get(code)
            region = region_of.get(code)
            if name and region and self.lexicon.is_proper_only(name):
                self.add_line(name, (FACT,), ("country",), f"Страна ({territories[region[1]]})")

        def country_name(code):
            return short.get(code) or territories.get(code)

        for code, zone in zones:
            city = cldr["cities"].get(zone)
            country = country_name(code)
            if city and country and city != country and self.lexicon.is_proper_only(city):
                self.add_line(city, (FACT,), ("city", zone), f"Город ({country})")

        cities = set(cldr["cities"].values())
        for code, name in cldr["subdivisions"]:
            country = country_name(code)
            # A region named after its city (Найроби) reads as the city.
            if (name and country and name != country and name not in cities
                    and self.lexicon.is_proper_only(name)):
                self.add_line(name, (FACT,), ("region", code), f"Регион ({country})")

        users = collections.defaultdict(list)
        for country in sorted(cldr["region_currencies"]):
            for currency in cldr["region_currencies"][country]:
                users[currency].append(country)
        for currency in sorted(users):
            name = cldr["currencies"].get(currency, "")
            countries = sorted(users[currency], key=lambda c: (c != currency[:2], c))
            country = country_name(countries[0])
            if not country or len(countries) > 3:
                continue
            words = name.split()
            nouns = [w for w in words if self.lexicon.is_lemma(w, NOUN)]
            if len(words) == 1 and not nouns and rules.fold(name) in self.lexicon.common:
                nouns = words
            if nouns:
                self.add_line(nouns[0], (FACT,), ("currency", currency),
                              f"Денежная единица ({country})")

    def lines(self):
        """Sorted (word, clue) byte pairs, and the kind of each line."""
        result = set()
        kinds = {}
        for word in self.candidates:
            word_bytes = rules.encode_cp1251(word)
            candidates = self.candidates[word]
            rank_of = {clue: rank[0] for rank, _, clue, _ in candidates}
            strong = [c for c in candidates if c[0][0] != WEAK]
            chosen = rules.select_lines(strong) if strong else \
                rules.select_lines(candidates, MAX_WEAK_LINES)
            for clue in chosen:
                line = (word_bytes, rules.encode_cp1251(clue))
                result.add(line)
                kinds[line] = min(kinds.get(line, rank_of[clue]), rank_of[clue])
        return sorted(result), kinds


def build_from(lexicon, thesaurus, mueller, cldr=None, zones=(), wordnet=None,
               english_words=None):
    """The dictionary text and the kind of each of its lines, from loaded
    sources; CLDR, WordNet and the English vocabulary may be left out."""
    lexicon.resolve_unflagged(
        [[h] + items for h, senses in thesaurus for label, items in senses if label == SYNONYM_LABEL]
        + [s.items for _, senses in mueller for s in senses if s.part == NOUN],
        [(item, s.part) for _, senses in mueller for s in senses if s.part in ANSWER_PARTS
         for item in s.items if " " not in item])
    builder = Builder(lexicon)
    builder.english_words = english_words
    builder.count_pairs(([h] + items for h, senses in thesaurus
                         for label, items in senses if label == SYNONYM_LABEL), "thesaurus")
    for head, senses in mueller:
        builder.count_pairs((s.items for s in senses
                             if s.part and not s.labels & rules.DROPPED_LABELS), head)
    builder.add_calendar_and_units()
    builder.add_male_names()
    if cldr is not None:
        builder.add_places(cldr, zones)
    if wordnet is not None:
        builder.add_categories(mueller, wordnet)
    builder.add_thesaurus(thesaurus)
    builder.add_mueller(mueller)
    lines, kinds = builder.lines()
    text = b"".join(word + b" - " + clue + b"\r" for word, clue in lines)
    return text, {word + b" - " + clue: KIND_NAMES[kind] for (word, clue), kind in kinds.items()}


def build():
    return build_from(sources.Lexicon().load(), sources.load_thesaurus(), sources.load_mueller(),
                      sources.load_cldr(), sources.load_zone_tab(), sources.WordNet(),
                      sources.WordNet.english_words())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--output", default=DEFAULT_OUTPUT,
                        help="the dictionary text to write or check")
    parser.add_argument("--check", action="store_true",
                        help="fail unless the file equals a fresh build")
    parser.add_argument("--sample", type=int, default=0,
                        help="print this many random lines of a fresh build")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--kind", choices=KIND_NAMES,
                        help="sample only lines of this kind")
    args = parser.parse_args()

    missing = [path for path in sources.ALL_FILES if not os.path.exists(path)]
    if missing:
        sys.exit(f"missing {', '.join(missing)}: run tools/install-sources.sh")
    text, kinds = build()

    if args.sample:
        lines = text.split(b"\r")[:-1]
        if args.kind:
            lines = [line for line in lines if kinds[line] == args.kind]
        rng = random.Random(args.seed)
        for line in sorted(rng.sample(lines, min(args.sample, len(lines)))):
            print(f"{line.decode('cp1251')}    [{kinds[line]}]")
        return 0
    if args.check:
        with open(args.output, "rb") as f:
            if f.read() != text:
                print(f"{args.output} differs from a fresh build", file=sys.stderr)
                return 1
        print(f"{args.output} is up to date")
        return 0
    with open(args.output, "wb") as f:
        f.write(text)
    line_count = text.count(b"\r")
    print(f"wrote {line_count} lines to {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
