"""How well a Russian solver knows an answer, and the difficulty levels.

Every answer gets a grade, KNOWN, RARE (an educated solver may know it) or
OBSCURE (only the crossings could give it), from what the sources say of
it:

- how many distinct forms of the word stand in a word list drawn from web
  text (tesseract-ocr-rus: a frequent word shows most of its case forms, a
  rare one one or two, an obscure one none);
- how often it occurs in the Russian fortunes (fortunes-ru), counted over
  all its forms;
- how many translation dictionaries give it (mueller7 headwords, freedict
  languages);
- for places, what the place is: a country, a national capital, a Russian
  regional centre or region, a widely known city (its case forms in web
  text, or the English-Russian dictionary naming it), or a division of
  another country.

The thresholds were set on graded development samples (tools/README.md).
Pure functions on plain data, so that tests can feed them miniature sources.
"""

import collections
import hashlib
import re

KNOWN, RARE, OBSCURE = 0, 1, 2

EASY, NORMAL, HARD = 0, 1, 2
LEVEL_NAMES = ["easy", "normal", "hard"]

# No clue text serves more answers of one length on «Лёгкий» and «Обычный»:
# with one crossing, «Поле» for ЛУГ and ЛАН, or «Единица длины» for МИЛЯ and
# МЕТР, cannot be solved by reasoning. «Трудный» keeps every answer.
MAX_ANSWERS_PER_CLUE = 1

# On «Обычный» at most this share of answers are divisions of other
# countries: enough for the known ones (Бавария, Техас), no atlas.
MAX_FOREIGN_DIVISION_SHARE = 0.02


class Evidence:
    """What the sources say of one answer (folded, lower case)."""
    __slots__ = ("web_forms", "fortunes", "translations", "place", "place_known")

    def __init__(self, web_forms=0, fortunes=0, translations=0, place=None, place_known=False):
        self.web_forms = web_forms  # distinct forms in the web word list
        self.fortunes = fortunes  # occurrences of its forms in the fortunes
        self.translations = translations  # translation dictionaries that give it
        self.place = place  # the kind of place it is clued as, or None
        self.place_known = place_known  # the English-Russian dictionary names it

    def __repr__(self):
        return (f"Evidence(web={self.web_forms}, fortunes={self.fortunes}, "
                f"translations={self.translations}, place={self.place})")


# Kinds of place, as the builder's lines name them.
COUNTRY, CAPITAL, RUSSIAN_CITY, RUSSIAN_REGION, NEAR_CITY, CITY, US_STATE, DIVISION, NAME = (
    "country", "capital", "russian-city", "russian-region", "near-city", "city", "us-state",
    "division", "name")

FOREIGN_DIVISIONS = frozenset({US_STATE, DIVISION})


def grade_word(e, category=False):
    """The grade of a common word. category: its only clues are broad
    categories (Минерал, Углевод), whose rare members a solver cannot reach
    by reasoning, so they need firmer evidence."""
    if e.web_forms >= 3 or e.fortunes >= 3 or (e.web_forms >= 1 and (
            e.fortunes >= 1 or e.translations >= 3)):
        return KNOWN
    if e.web_forms >= 1 or e.fortunes >= 1:
        return RARE
    if category:
        return RARE if e.translations >= 3 else OBSCURE
    return RARE if e.translations >= 1 else OBSCURE


def grade_place(e):
    """The grade of a place or a name, by what it is and how often it is
    written about: web_forms counts its nominative, genitive and locative
    in the web word list."""
    kind, seen = e.place, e.web_forms + (2 if e.place_known else 0) + (1 if e.fortunes else 0)
    if kind in (RUSSIAN_CITY, RUSSIAN_REGION):
        return KNOWN
    if kind == COUNTRY:
        return KNOWN if seen >= 1 else RARE
    if kind in (CAPITAL, NEAR_CITY):
        return KNOWN if seen >= 2 else RARE if seen >= 1 else OBSCURE
    if kind == NAME:
        return KNOWN if seen >= 2 else RARE if seen >= 1 else OBSCURE
    if kind == US_STATE:
        return KNOWN if seen >= 2 else RARE if seen >= 1 else OBSCURE
    # Towns and divisions of other countries: only the much written about.
    return KNOWN if seen >= 3 else RARE if seen >= 2 else OBSCURE


def grade(e, category=False):
    return grade_place(e) if e.place else grade_word(e, category)


# Categories too broad for «Лёгкий»: a solver with a crossing or two cannot
# tell which of their many members is meant.
BROAD_CATEGORIES = frozenset("""Измерительный прибор|Травянистое растение|Естественная наука
Раздел медицины|Музыкальный инструмент|Транспортное средство|Летательный аппарат
Хищное млекопитающее|Промысловая рыба|Водное растение|Вьющееся растение|Комнатное растение
Ядовитое растение|Взрывчатое вещество|Фигура речи|Музыкальное произведение|Вид спорта
Карточная игра|Воспалительное заболевание|Единица объёма|Единица массы|Единица длины""".replace("\n", "|").split("|"))


def clear_enough(clue, category):
    """A line clear enough for «Лёгкий»: no category of one word (Птица,
    Минерал) and none of the broad ones."""
    return not category or (" " in clue and clue not in BROAD_CATEGORIES)


# A lone synonym that tells its answer apart has this many independent
# sources pairing it with the answer (tools/README.md).
LONE_SYNONYM_SOURCES = 2
# A lone co-translation (two translations of one foreign word) on «Лёгкий»:
# in blind gradings there a quarter of them were good, one in seven wrong.
LONE_TRANSLATION_SOURCES = 3

# A category that names more answers than this is bare: with a crossing or
# two a solver cannot tell which of its members is meant.
MAX_CATEGORY_MEMBERS = 6


def tells_apart(level, clue, category, members, lone_sources=None, translation=False):
    """A line that tells its answer apart on the level (EASY or NORMAL): not
    a bare category, and a synonym of one word only where lone_sources (the
    independent sources pairing it with the answer; None for any other
    line) are enough: on «Лёгкий» a co-translation (translation), the
    weakest kind of line, needs one source more. category: the clue names a
    class (Учёный, Головной убор) or a kind of unit that several answers
    share (Единица массы); members: how many answers it names. On «Лёгкий»
    no category tells an answer apart; on «Обычный» one of two words or
    more, not among the broad ones, that names few answers (Смычковый
    инструмент)."""
    needed = LONE_TRANSLATION_SOURCES if translation and level == EASY else LONE_SYNONYM_SOURCES
    if lone_sources is not None and lone_sources < needed:
        return False
    if not category:
        return True
    return level == NORMAL and " " in clue and clue not in BROAD_CATEGORIES and \
        members <= MAX_CATEGORY_MEMBERS


def place_clear_enough(clue, place):
    """A place line clear enough for «Лёгкий»: a country or a capital, or a
    town or region whose clue names more than its kind («Город во Франции,
    центр департамента Жиронда», not «Город в России, центр региона» or
    «Мужское имя»)."""
    if place in (None, COUNTRY, CAPITAL):
        return True
    if place == NAME:
        return False
    return bool(re.search(r"(?:центр|столица)(?: —)? [^,]*[А-ЯЁ]", clue))


def level_of_answer(grade_value, place):
    """The easiest level an answer belongs to: «Лёгкий» known words only,
    and no division of another country; «Обычный» known and rare ones."""
    if grade_value == KNOWN and place not in FOREIGN_DIVISIONS:
        return EASY
    if grade_value in (KNOWN, RARE):
        return NORMAL
    return HARD


def drop_bare_lines(lines):
    """lines: {answer: [clue, …]}. A clue that another clue of the same
    answer begins and goes on from («Провинция Афганистана», «Провинция
    Афганистана, центр — Зарандж») adds nothing and may be the one a
    crossword gets: it goes."""
    result = {}
    for answer, clues in lines.items():
        result[answer] = [c for c in clues
                          if not any(o != c and o.startswith(c) and o[len(c)] in ", " for o in clues)]
    return result


def over_the_limit(lines, rank, limit=MAX_ANSWERS_PER_CLUE):
    """lines: {answer: [clue, …]} of one level; rank(answer) orders the
    answers that keep a shared clue (lower first). Returns the (answer, clue)
    lines to take out of the level so that no clue text serves more than
    limit answers of one length (one, unless told)."""
    users = collections.defaultdict(list)
    for answer in sorted(lines):
        for clue in lines[answer]:
            users[(len(answer), clue)].append(answer)
    over = set()
    for (length, clue), answers in sorted(users.items()):
        if len(answers) > limit:
            for answer in sorted(answers, key=rank)[limit:]:
                over.add((answer, clue))
    return over


def cap_foreign_divisions(levels, places, ranks, share=MAX_FOREIGN_DIVISION_SHARE):
    """Moves the least known foreign divisions of «Обычный» to «Трудный»
    until they are at most share of its answers."""
    normal = [a for a, lv in levels.items() if lv <= NORMAL]
    divisions = sorted((a for a in normal if places.get(a) in FOREIGN_DIVISIONS),
                       key=lambda a: (ranks[a], a))
    allowed = int(share * len(normal))
    for answer in divisions[allowed:]:
        levels[answer] = HARD
    return levels


def spread_order(lines):
    """lines: [(word bytes, clue bytes, level)]. The order of the text: by
    level, easiest first, so that a level is the beginning of the text; within
    a level the words of each length evenly spread in a fixed pseudo-random
    order. The word search scans from a random entry and takes the next one
    that fits: in a text sorted by word, a word after a long run of words that
    rarely fit would be taken far more often than its neighbours. Words that
    share a rare letter at one place (Ь third: АЛЬКОВ, ПАЛЬТО) are the only
    ones to fit a crossing there, and words that share a first letter the
    most common crossings, so they are spread evenly among themselves too."""
    def shuffled_key(line):
        return hashlib.sha256(line[0] + b" - " + line[1]).digest()

    ordered = []
    for level in (EASY, NORMAL, HARD):
        by_length = collections.defaultdict(list)
        for line in lines:
            if line[2] == level:
                by_length[len(line[0])].append(line)
        keyed = []
        for length, group in by_length.items():
            group.sort(key=shuffled_key)
            n = len(group)
            for i, line in enumerate(spread_by_rarest_letter(group, shuffled_key)):
                # The i-th of n words of a length stands at (i + ½) / n of the level.
                keyed.append(((2 * i + 1) * 1_000_000_007 // (2 * n), shuffled_key(line), line))
        keyed.sort(key=lambda k: (k[0], k[1]))
        ordered.extend(k[2] for k in keyed)
    return ordered


# Words sharing a rare letter at one place, fewer than this, stand in the
# first part of their length's order.
RARE_GROUP = 12


def spread_by_rarest_letter(group, key):
    """The lines of one word length, ordered so that the words sharing their
    rarest letter at one place, or else their first letter, stand evenly
    spread among all. A crossing most often fixes a word's first letter, and
    far more words end in А than begin with it: unevenly spread, the А-words
    after the longest gaps came back in every fiftieth crossword."""
    counts = collections.Counter((i, b) for line in group for i, b in enumerate(line[0]))
    features = collections.defaultdict(list)
    for line in group:
        rarest = min((counts[(i, b)], i, b) for i, b in enumerate(line[0]))
        if rarest[0] >= RARE_GROUP:
            rarest = (0, 0, line[0][0])
        features[rarest].append(line)
    phased = []
    for members in features.values():
        members.sort(key=key)
        m = len(members)
        # The scan never wraps around: a word that alone fits a crossing is
        # taken by every scan that starts before it. The fewer share a rare
        # letter, the nearer the start they stand, so that such a crossing
        # more often sends the search back to another word than to them.
        scale = min(m, RARE_GROUP)
        for j, line in enumerate(members):
            phased.append(((2 * j + 1) * 1_000_000_007 * scale // (2 * m * RARE_GROUP), key(line), line))
    phased.sort(key=lambda p: (p[0], p[1]))
    return [p[2] for p in phased]
