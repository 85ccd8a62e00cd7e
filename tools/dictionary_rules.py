"""Rules that turn lexical facts into dictionary lines.

Pure functions on Unicode text, free of any source file, so that they can be
tested on small fixtures. Answers are upper-case Cyrillic with Ё written as Е;
clues keep their ё.
"""

import os
import re
import unicodedata

NOUN, VERB, ADJ, ADV = "noun", "verb", "adj", "adv"

MAX_CLUE_CHARS = 70
MAX_CLUE_ITEMS = 3
MAX_LINES_PER_WORD = 2
MIN_WORD_LETTERS = 2
MAX_WORD_LETTERS = 16

_CYRILLIC_WORD = re.compile(r"[а-яё]+")


def fold(text):
    """Lower case with ё as е: the form in which words are compared."""
    return text.lower().replace("ё", "е")


def answer_form(word):
    """The answer as the dictionary writes it, or None if it cannot be one.

    Only words of Cyrillic letters qualify: no spaces, hyphens or Latin.
    """
    folded = fold(word)
    if not _CYRILLIC_WORD.fullmatch(folded):
        return None
    if not MIN_WORD_LETTERS <= len(folded) <= MAX_WORD_LETTERS:
        return None
    return folded.upper()


def common_prefix_length(a, b):
    n = 0
    for x, y in zip(a, b):
        if x != y:
            break
        n += 1
    return n


def longest_common_substring(a, b):
    best = 0
    previous = [0] * (len(b) + 1)
    for x in a:
        current = [0] * (len(b) + 1)
        for j, y in enumerate(b, 1):
            if x == y:
                current[j] = previous[j - 1] + 1
                if current[j] > best:
                    best = current[j]
        previous = current
    return best


def _words_give_away(answer, word):
    if not word:
        return False
    if answer in word or word in answer:
        return True
    shorter = min(len(answer), len(word))
    prefix = common_prefix_length(answer, word)
    # Five shared first letters give a long word away (УСПОКОИТЕЛЬНЫЙ /
    # успокаивающий); shorter words need all but two.
    if prefix >= 5 or prefix >= max(3, shorter - 2):
        return True
    # A long shared root inside both words (ПОДСНЕЖНИК / снежок).
    return longest_common_substring(answer, word) >= max(4, shorter - 2)


def gives_away(answer, item):
    """True if the clue item names the answer or an obvious cognate of it.

    answer and item may be in any case and spelling of ё; every word of a
    multi-word item is checked on its own.
    """
    a = fold(answer)
    folded = fold(item)
    if a in folded:
        return True
    return any(_words_give_away(a, w) for w in re.findall(r"[а-яa-z]+", folded))


def compose_clue(items, max_chars=MAX_CLUE_CHARS, max_items=MAX_CLUE_ITEMS):
    """Joins up to max_items items with ", " within max_chars characters.

    Items that would make the clue too long are skipped; the first letter is
    capitalised. Returns None when no item fits.
    """
    chosen = []
    length = 0
    for item in items:
        item = " ".join(item.split())
        if not item or item in chosen:
            continue
        extra = len(item) + (2 if chosen else 0)
        if length + extra > max_chars:
            continue
        chosen.append(item)
        length += extra
        if len(chosen) == max_items:
            break
    if not chosen:
        return None
    text = ", ".join(chosen)
    return text[0].upper() + text[1:]


# Words a phrase cannot end on: it would be cut off («Ходить по»).
_PREPOSITIONS = frozenset("""
    в во на с со к ко по о об обо от ото до из изо у за над надо под подо при про без безо
    для через между перед передо среди вокруг около возле после вместо кроме сквозь ради
    из-за из-под вдоль
""".split())
_CONJUNCTIONS = frozenset("""
    и или а но либо ни чтобы если хотя будто словно
""".split())


FUNCTION_WORDS = _PREPOSITIONS | _CONJUNCTIONS


def is_fragment(clue):
    """True if the clue stops short: it ends in a comma, a colon, a dash or
    an opening bracket, or its last phrase on a preposition or conjunction.
    A lone word after a comma is a synonym in a list (Или, либо), not a
    cut-off phrase; a gap to fill at the end is not cut off either.
    «Мимо» and «против» end a phrase as adverbs («проехав мимо»)."""
    text = clue.strip()
    if not text or text[-1] in ",;:-—–(«":
        return True
    # A gap to fill («витязь на …») ends the phrase on purpose.
    if re.search(r"(…|\.\.\.)[»)]*$", text):
        return False
    words = re.findall(r"[а-яёА-ЯЁ]+(?:-[а-яёА-ЯЁ]+)*", text.rsplit(",", 1)[-1])
    # A capitalised last word is a name (центр кантона Во, департамента Об).
    return len(words) >= 2 and not words[-1][0].isupper() and \
        fold(words[-1]) in _PREPOSITIONS | _CONJUNCTIONS


_DASHES = str.maketrans({
    "\u2010": "-", "\u2011": "-", "\u2012": "-", "\u2212": "-",
    "\u00ab": "«", "\u00bb": "»",
})


def encode_cp1251(text):
    """Windows-1251 bytes of the text, or None if it cannot be written so.

    Combining accents are dropped and the rarer dashes mapped to "-" first;
    ё and й survive the decomposition because they are recomposed.
    """
    decomposed = unicodedata.normalize("NFD", text.translate(_DASHES))
    stripped = "".join(c for c in decomposed if unicodedata.category(c) != "Mn"
                       or c in "\u0306\u0308")
    text = unicodedata.normalize("NFC", stripped)
    try:
        return text.encode("cp1251")
    except UnicodeEncodeError:
        return None


def select_lines(candidates, limit=MAX_LINES_PER_WORD):
    """Picks a word's lines from candidates.

    candidates: (rank, sense, clue, items) tuples; lower rank is better. At
    most one line per sense, no repeated clue, and no clue half or more of
    whose items another chosen clue already has. Deterministic for equal ranks:
    the order of the candidates decides.
    """
    chosen = []
    senses = set()
    for rank, sense, clue, items in sorted(candidates, key=lambda c: c[0]):
        if sense in senses:
            continue
        folded = {fold(i) for i in items}
        if any(clue == c or len(folded & f) * 2 >= len(folded) for c, f in chosen):
            continue
        chosen.append((clue, folded))
        senses.add(sense)
        if len(chosen) == limit:
            break
    return [clue for clue, _ in chosen]


# Words never used as answers or in clues: tools/blocklist.txt, reviewed by
# hand (slurs, vulgar and offensive words).
BLOCKLIST_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "blocklist.txt")


def load_blocklist(path=BLOCKLIST_FILE):
    words = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                words.add(fold(line))
    return frozenset(words)


BLOCKED_WORDS = load_blocklist()

# Groups of kin words that never clue each other: tools/kin-words.txt,
# reviewed by hand.
KIN_WORDS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "kin-words.txt")


def read_kin_groups(path=KIN_WORDS_FILE):
    """{word: number of its line}."""
    groups = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f):
            for word in line.split("#", 1)[0].split():
                groups[fold(word)] = number
    return groups


KIN_GROUPS = read_kin_groups()


def are_kin(a, b, groups=None):
    """Two different words of one group of kin words (кваканье, карканье)."""
    groups = KIN_GROUPS if groups is None else groups
    a, b = fold(a), fold(b)
    return a != b and a in groups and groups[a] == groups.get(b)


# Thesaurus items with these usage notes make poor clues.
_STYLE_NOTES = ("(прост", "(ирон", "(шуточн", "(бранн")


def is_blocked(text):
    return any(fold(w) in BLOCKED_WORDS for w in re.findall(r"[А-Яа-яЁё]+", text))


def clean_thesaurus_item(item):
    """A thesaurus item without its note ("(множ.)"), or "" to drop it."""
    if any(note in item for note in _STYLE_NOTES):
        return ""
    return " ".join(re.sub(r"\([^)]*\)", " ", item).split())


# Senses of the bilingual dictionary with these labels are colloquial,
# slang, rude, jocular, dated, dialectal or rare, or give no base form.
DROPPED_LABELS = frozenset("""
    разг жарг груб презр пренебр шутл ирон уст диал редк бран вульг школ эвф
    детск сокр поэт шотл австрал ирл сев ю-афр инд pl p-p pres-p p attr predic
""".split())

MUELLER_PARTS = {"n": NOUN, "a": ADJ, "v": VERB, "adv": ADV}


class MuellerSense:
    __slots__ = ("part", "labels", "items", "homonym")

    def __init__(self, part, labels, items, homonym=0):
        self.part = part
        self.labels = labels
        self.items = items
        self.homonym = homonym  # 1, 2, … under "_I", "_II"; 0 without homonyms

    def __repr__(self):
        return (f"MuellerSense({self.part!r}, {sorted(self.labels)!r}, {self.items!r}, "
                f"{self.homonym})")


_MUELLER_MARK = re.compile(r"(?:(?<=\s)|^)(_[IVX]+(?=[\s\[])|\d+\.(?=\s)|\d+\)(?=\s))")
_LEADING_LABEL = re.compile(r"\s*_([^\s.]+)\.?")
_RUSSIAN_ITEM = re.compile(r"[а-яё]+(?:[ -][а-яё]+)*")


def _sense_items(text):
    """Russian translations of one sense, up to its first English example."""
    text = re.sub(r"\([^()]*\)", " ", text)
    text = re.sub(r"\([^()]*\)", " ", text)
    # Latin starts an example; an abbreviation a comment (распр. тж., и т. п.).
    cut = re.search(r"[A-Za-z_=~]|[А-Яа-яЁё]*\.", text)
    if cut:
        text = text[:cut.start()]
    items = []
    for item in re.split(r"[;,]", text):
        item = " ".join(item.split())
        if _RUSSIAN_ITEM.fullmatch(item) and item not in items:
            items.append(item)
    return items


def parse_mueller_entry(body):
    """Senses of one entry of the English-Russian dictionary.

    An entry is its headword line, then a transcription in [...], labels
    such as _n. (part of speech) or _бот. (subject), and senses numbered
    "1." (by part of speech) and "1)" (by meaning); "_I", "_II" start
    homonyms. Each sense keeps the labels in force and its translations.
    """
    lines = body.split("\n")
    text = " ".join(lines[1:])
    text = re.sub(r"\[[^\]]*\]", " ", text)
    text = re.sub(r"\{[^}]*\}", " ", text)
    chunks = _MUELLER_MARK.split(text)
    senses = []
    entry_labels, block_labels = set(), set()
    marker = ""
    homonym = 0
    for i, chunk in enumerate(chunks):
        if i % 2 == 1:
            marker = chunk
            continue
        labels = set()
        rest = chunk
        while True:
            m = _LEADING_LABEL.match(rest)
            if not m:
                break
            labels.add(m.group(1))
            rest = rest[m.end():]
        if marker.startswith("_"):
            entry_labels, block_labels = labels, set()
            homonym += 1
        elif marker.endswith(".") or not marker:
            if marker:
                block_labels = labels
            else:
                entry_labels = labels
        in_force = entry_labels | block_labels | labels
        items = _sense_items(rest)
        if not items:
            continue
        parts = [MUELLER_PARTS[l] for l in sorted(in_force) if l in MUELLER_PARTS]
        part = parts[0] if len(parts) == 1 else None
        senses.append(MuellerSense(part, in_force, items, homonym))
    return senses


def nearest_category_above(synset, hypernyms, categories):
    """The category nearest above synset, breadth first, or None.

    hypernyms: synset → parents; categories: synset → category name. The
    synset's own category does not count (a dog is no breed of dog), and two
    categories at the same distance leave it undecided.
    """
    seen = {synset}
    layer = list(hypernyms.get(synset, ()))
    seen.update(layer)
    while layer:
        found = sorted({categories[s] for s in layer if s in categories})
        if found:
            return found[0] if len(found) == 1 else None
        following = []
        for s in layer:
            for parent in hypernyms.get(s, ()):
                if parent not in seen:
                    seen.add(parent)
                    following.append(parent)
        layer = following
    return None
