"""Morphology for the dictionary builder: dictionary forms, agreement between
an answer and a clue item, shared roots.

The analyses come from the npm package az (OpenCorpora's dictionary), run
once per build by tools/morph.js on every word the builder needs; the rules
below work on the analyses alone, so that tests can feed them small tables.
"""

import functools
import os
import re
import subprocess

from dictionary_rules import ADJ, ADV, NOUN, VERB, fold

TOOLS = os.path.dirname(os.path.abspath(__file__))
MORPH_SCRIPT = os.path.join(TOOLS, "morph.js")
PLURAL_ONLY_FILE = os.path.join(TOOLS, "plural-only.txt")
ROOT_EXCEPTIONS_FILE = os.path.join(TOOLS, "root-exceptions.txt")

_PARTS = {"NOUN": NOUN, "INFN": VERB, "ADJF": ADJ, "ADVB": ADV}
# Names, surnames and places are no common words: a clue item must not be one.
_PROPER = {"Name", "Surn", "Patr", "Geox", "Orgn", "Trad", "Abbr", "Init"}
# Usage marks that keep a word out of a newspaper's clue.
_UNPRINTABLE = {"Infr", "Slng", "Arch", "Litr", "Erro", "Dist", "Obsc"}


def read_word_list(path):
    """Words of a reviewed list: one a line, # starts a comment."""
    words = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                words.append(line)
    return words


class Form:
    """One reading of a word as a dictionary form: its part of speech and the
    grammemes agreement looks at."""
    __slots__ = ("part", "aspect", "reflexive", "number", "gender", "animate", "proper",
                 "unprintable")

    def __init__(self, part, grammemes, word):
        self.part = part
        self.aspect = "perf" if "perf" in grammemes else "impf" if "impf" in grammemes else None
        self.reflexive = part == VERB and fold(word).endswith(("ся", "сь"))
        self.number = "plur" if "plur" in grammemes else "sing"
        # Common gender (сирота, молодец) fits either.
        self.gender = None if "Ms-f" in grammemes or "GNdr" in grammemes else \
            next((g for g in ("masc", "femn", "neut") if g in grammemes), None)
        self.animate = "anim" in grammemes
        self.proper = bool(_PROPER & grammemes)
        self.unprintable = bool(_UNPRINTABLE & grammemes)

    def __repr__(self):
        return (f"Form({self.part}, {self.aspect}, refl={self.reflexive}, {self.number}, "
                f"{self.gender}, anim={self.animate})")


def dictionary_forms(word, parses, plural_only=frozenset()):
    """The readings in which word is a dictionary form.

    parses: (lemma, grammemes) pairs. Nouns in the nominative singular, or in
    the nominative plural when word is on the plural-only list; verbs in the
    infinitive; adjectives in the masculine nominative singular; adverbs.
    """
    folded = fold(word)
    forms = []
    for lemma, grammemes in parses:
        pos = next((g for g in grammemes if g in _PARTS), None)
        if pos is None or fold(lemma) != folded:
            continue
        part = _PARTS[pos]
        if part == NOUN:
            if "nomn" not in grammemes:
                continue
            if "plur" in grammemes and folded not in plural_only:
                continue
        if part == ADJ and not {"masc", "sing", "nomn"} <= grammemes:
            continue
        forms.append(Form(part, grammemes, word))
    return forms


def forms_agree(answer, item):
    """True if a clue item in form item may stand for an answer in form answer."""
    if answer.part != item.part or item.proper or item.unprintable:
        return False
    if answer.part == VERB:
        return answer.aspect == item.aspect and answer.reflexive == item.reflexive
    if answer.part == NOUN:
        if answer.number != item.number:
            return False
        # A person or an animal has a sex: ПЛЯСУНЬЯ is no танцовщик.
        if answer.animate and item.animate and answer.gender and item.gender:
            return answer.gender == item.gender
    return True


def agree(answer_forms, item_forms):
    return any(forms_agree(a, i) for a in answer_forms for i in item_forms)


# Root comparison. Prefixes and suffixes are peeled off greedily, each
# alternative kept, so that ТОЛКОВАТЬ and истолковывать both reach толк.
_PREFIXES = sorted("""
    пере пред пре при под по про раз рас роз рос воз вос вз вс вы за из ис на над
    не низ нис об обо от ото о с со у в во до без бес меж сверх анти архи контр
    супер ультра недо само
""".split(), key=len, reverse=True)
_ENDINGS = sorted("""
    ться тись тись ть ти чь ся сь ый ий ой ая яя ое ее ые ие а я о е ь й ы и у ю
""".split(), key=len, reverse=True)
_SUFFIXES = sorted("""
    ова ева ыва ива ирова изова ени ани ость есть тель ниц ник чик щик ств ск ическ
    енн онн ен н к ок ек ик ищ ушк юшк оньк еньк ич ист изм ци аци иц ец ов ев ин
    ан ян ат ит ущ ющ ащ ящ уч юч еч ительн л менн
""".split(), key=len, reverse=True)
MIN_ROOT = 3


def _alternated(stem):
    """A stem with its alternating vowels written one way: й/е (наём,
    наймит), о/а (глотать, проглатывать)."""
    return stem.replace("й", "е").replace("о", "а")


def _consonants_alternated(stem):
    """A stem with its alternating consonants written one way: щ/ст (очищать,
    чистить), ш/х (грешный, грех), ж/д (рожать, родить), ч/к (обычный,
    обыкновенный)."""
    return stem.replace("щ", "ст").replace("ш", "х").replace("ж", "д").replace("ч", "к")


def _mostly_prefix(stem):
    """True if the stem (with its letters alternated) is a prefix and fewer
    letters than a root."""
    return any(stem.startswith(p) and len(stem) - len(p) < MIN_ROOT for p in _ALTERED_PREFIXES)


_ALTERED_PREFIXES = sorted({_consonants_alternated(_alternated(p)) for p in _PREFIXES}, key=len, reverse=True)


def _strip(word, affixes, at_end):
    found = []
    for affix in affixes:
        if at_end and word.endswith(affix) and len(word) - len(affix) >= MIN_ROOT:
            found.append(word[:-len(affix)])
        elif not at_end and word.startswith(affix) and len(word) - len(affix) >= MIN_ROOT:
            found.append(word[len(affix):])
    return found


@functools.lru_cache(maxsize=None)
def roots(word):
    """Candidate roots of a word: it stripped of an ending, suffixes and up
    to two prefixes, every alternative kept."""
    w = fold(word)
    stems = {w} | set(_strip(w, _ENDINGS, True))
    for _ in range(3):
        stems |= {s for stem in stems for s in _strip(stem, _ENDINGS + _SUFFIXES, True)}
    for _ in range(2):
        stems |= {s for stem in stems for s in _strip(stem, _PREFIXES, False)}
    return {_alternated(s) for s in stems if len(s) >= MIN_ROOT}


# The paired verbs of motion and their prefixed forms keep one root in two
# or three spellings (плыть, плавать, приплывать): the infinitive's last
# letters name it.
_MOTION_VERBS = {
    "плыть": "плав", "плавать": "плав", "плывать": "плав",
    "нести": "нос", "носить": "нос", "нашивать": "нос",
    "везти": "воз", "возить": "воз", "возить": "воз",
    "вести": "вод", "водить": "вод",
    "бежать": "бег", "бегать": "бег", "бегнуть": "бег",
    "лететь": "лет", "летать": "лет",
    "идти": "ход", "йти": "ход", "ходить": "ход", "хаживать": "ход",
    "ехать": "езд", "ездить": "езд", "езжать": "езд",
    "лезть": "лаз", "лазить": "лаз", "лезать": "лаз",
    "брести": "брод", "бродить": "брод",
    "гнать": "гон", "гонять": "гон",
    "ползти": "полз", "ползать": "полз",
    "тащить": "таск", "таскать": "таск",
    "катить": "кат", "катать": "кат", "катывать": "кат",
}
_MOTION_PREFIXES = frozenset(_PREFIXES) | {"", "подъ", "объ", "отъ", "въ", "съ", "разъ",
                                          "изъ", "взъ", "пре", "разо", "подо", "взо", "изо"}


def motion_root(word):
    """The shared root of a verb of motion (приплывать: плав), or None."""
    w = fold(word)
    for reflexive in ("ся", "сь"):
        if w.endswith(reflexive):
            w = w[:-2]
            break
    for ending, root in _MOTION_VERBS.items():
        if w.endswith(ending) and w[:-len(ending)] in _MOTION_PREFIXES:
            return root
    return None


# The first parts of compound words whose root is too short for the stem
# comparison (ЗЛОРАДНЫЙ, злобный), and how that root begins other words.
_COMPOUND_HEADS = {
    "зло": ("зл",), "добро": ("добр",), "благо": ("благ",), "все": ("все", "вся", "весь"),
    "ино": ("ино",), "мало": ("мал",), "много": ("мног",), "едино": ("един",),
    "ново": ("нов",), "старо": ("стар",), "крово": ("кров",), "громо": ("гром",),
    "свето": ("свет",), "перво": ("перв",), "земле": ("земл",), "жизне": ("жизн",),
    "водо": ("вод",), "чуже": ("чуж",), "быстро": ("быстр",), "тихо": ("тих",),
}


def _compound_roots(word):
    """How the first root of a compound word begins other words, or ()."""
    for head, starts in _COMPOUND_HEADS.items():
        if word.startswith(head) and len(word) - len(head) >= 4:
            return starts
    return ()


def _compound_rest(word):
    """What follows the first root of a compound word, or None."""
    for head in _COMPOUND_HEADS:
        if word.startswith(head) and len(word) - len(head) >= 4:
            return word[len(head):]
    return None


@functools.lru_cache(maxsize=None)
def _bare_roots(word):
    """Three-letter roots a word is made of with a prefix and an ending
    alone (прокол: кол, изгиб: гиб)."""
    stems = {word} | set(_strip(word, _ENDINGS, True))
    return {_alternated(s) for stem in stems
            for s in _strip(stem, _PREFIXES, False) if len(s) == 3}


_VOWELS = frozenset("аеиоуыэюя")


@functools.lru_cache(maxsize=None)
def _heads(word):
    """The word without up to two prefixes, each head left of three letters
    or more: the forms a root may begin (зазубрина: зубрина)."""
    heads = {word}
    for _ in range(2):
        heads |= {s for head in heads for s in _strip(head, _PREFIXES, False)}
    return heads - {word}


def _short_stem(head):
    """A head's open root of a consonant or two and one vowel, or None: the
    imperfective -ва- dropped (согрева: гре), and the я or и that follows the
    root's vowel (сея: се, навеи: ве)."""
    if len(head) >= 3 and head.endswith("ва") and head[-3] in _VOWELS:
        head = head[:-2]
    if len(head) >= 3 and head[-1] in "яи" and head[-2] in _VOWELS:
        head = head[:-1]
    vowels = sum(c in _VOWELS for c in head)
    if 2 <= len(head) <= 3 and head[0] not in _VOWELS and head[-1] in _VOWELS and vowels == 1:
        return head
    return None


@functools.lru_cache(maxsize=None)
def verb_short_roots(word):
    """The open roots of two or three letters a verb or its noun in -в is
    made of, which the stem comparison cannot see: греть, согревать and
    нагрев share гре; сеять, засевать and посев share се."""
    w = fold(word)
    if w.endswith(("ся", "сь")):
        w = w[:-2]
    if w.endswith(("ть", "ти")):
        stem = w[:-2]
    elif w.endswith("в") and len(w) >= 3 and w[-2] in _VOWELS:
        stem = w[:-1]
    else:
        return frozenset()
    heads = {stem}
    for _ in range(2):
        heads |= {h[len(p):] for h in heads for p in _PREFIXES
                  if h.startswith(p) and len(h) - len(p) >= 2}
    return frozenset(filter(None, map(_short_stem, heads)))


# Full-vowel forms of a root and their short forms (город, град; берег,
# брег; голова, глава), written with о as а: a root that begins with one
# or two consonants and оро, оло or ере before a consonant.
_PLEOPHONY = re.compile(r"^([^аеиоуыэюя]{1,2})(ара|ала|ере)(?=[^аеиоуыэюя])")


def _pleophony(root):
    return _PLEOPHONY.sub(lambda m: m.group(1) + m.group(2)[1:], root)


@functools.lru_cache(maxsize=None)
def _plain_root(word):
    """The three-letter root, a consonant, a vowel and a consonant, of a word
    made of that root, two suffixes at most and an ending (зуб, зубец,
    кожица: кож), or None; none where a prefix begins the word and what
    follows has such a root of its own (неровный: ров, not нер). A root
    peeled off deeper is too often a guess to be compared by its first
    letters (практика: пра, упражнение)."""
    stems = {word} | set(_strip(word, _ENDINGS, True))
    for _ in range(2):
        stems |= {s for stem in stems for s in _strip(stem, _SUFFIXES, True)}
    for root in sorted(stems):
        if len(root) == 3 and root[0] not in _VOWELS and root[1] in _VOWELS and \
                root[2] not in _VOWELS and root not in _PREFIXES and \
                not any(_plain_root(h) for h in _heads(word) if not h.startswith(root)):
            return root
    return None


def _three_letter_start(fa, fb):
    """A plain three-letter root of the first word, or of it without a
    prefix, begins the second or the second without a prefix: with a vowel
    after it, unless the first word is that bare root (кожица, кожура;
    опись, список; спад, упадок; not сон, сонет), or after a prefix of the
    second where the first word itself is the root and its suffix (зубец,
    зазубрина; not изувер, изверг; not зубец, зубр, where the root goes
    on)."""
    heads_b = {fb} | _heads(fb) | {fb[len(p):] for p in _RARE_PREFIXES
                                    if fb.startswith(p) and len(fb) - len(p) >= 5}
    for head in {fa} | _heads(fa):
        root = _plain_root(head)
        if root is None:
            continue
        for other in heads_b:
            if not other.startswith(root):
                continue
            if len(other) > 3 and other[3] in _VOWELS and root != fa:
                return True
            if head == fa and other != fb:
                return True
    return False


def _root_starts(word, word_roots):
    """The word's roots of a consonant, a vowel and a consonant that begin
    it or its head after a prefix."""
    heads = {_alternated(h) for h in {word} | _heads(word)}
    return {r for r in word_roots
            if len(r) == 3 and r[0] not in _VOWELS and r[1] in _VOWELS and r[2] not in _VOWELS and
            any(h.startswith(r) for h in heads)}


# Elements of international compounds, joined by о or е to the first part
# (астронавт, космонавт): a shared one is a shared root.
_COMPOUND_TAILS = ("навт", "логия", "графия", "метр", "скоп", "фоб", "фил", "дром", "план")


def _shared_compound_tail(fa, fb):
    for tail in _COMPOUND_TAILS:
        for link in ("о", "е"):
            ending = link + tail
            if all(w.endswith(ending) and len(w) > len(ending) + 1 for w in (fa, fb)):
                return True
    return False


# Prefixes ending in their own о or е.
_VOWEL_PREFIXES = frozenset(p for p in _PREFIXES if p[-1] in "ео") | {
    "изо", "подо", "надо", "передо", "предо", "безо", "разо", "взо"}


def _fleeting_vowel(fa, fb):
    """A root's о or е that drops in the other word (иголка, игла;
    отечество, отчизна; темнота, тьма): the first word or its head after a
    prefix begins with consonants, о or е and a consonant, and the other
    begins with the same without the vowel (or with ь in its place) and
    then a vowel. One consonant before the vowel meets too many words by
    chance (весна, вспомнить) unless ь stands for it."""
    for a in {fa} | _heads(fa):
        for i in range(1, min(len(a) - 1, 4)):
            if a[i] not in "ео" or a[i + 1] in _VOWELS or a[i - 1] in _VOWELS:
                continue
            before, after = a[:i], a[i + 1]
            # Not a prefix's own vowel (изо-билие, обо-льщение), nor a root
            # of one consonant after a prefix (по-белеть, у-порство).
            if before + a[i] in _VOWEL_PREFIXES or before not in _PREFIXES and any(
                    before.startswith(p) and len(before) - len(p) == 1 for p in _PREFIXES):
                continue
            for b in {fb} | _heads(fb):
                for soft in ("", "ь"):
                    start = before + soft + after
                    if (len(before) >= 2 or soft) and b.startswith(start) and \
                            len(b) > len(start) and b[len(start)] in _VOWELS:
                        return True
    return False


# Two-letter roots too short for the stems, on a reviewed list: учить,
# учёный, научный, обучать; ум, безумие, сумасшествие.
_SHORT_ROOTS = ("уч", "ум")


@functools.lru_cache(maxsize=None)
def _short_roots(word):
    """The reviewed two-letter roots a word is made of: it stripped of
    endings, suffixes and prefixes down to the root, or a head after a
    prefix beginning with the root and a vowel (с-ума-сшествие)."""
    def peel(stems, affixes):
        return stems | {stem[:-len(x)] for stem in stems for x in affixes
                        if stem.endswith(x) and len(stem) - len(x) >= 2}

    # An ending, a verb stem's vowel (учи-ть), then suffixes only: a vowel
    # inside the word is no ending (умолять is no у-м).
    stems = peel(peel({word}, _ENDINGS), ("и", "а", "я", "е"))
    for _ in range(3):
        stems = peel(stems, _SUFFIXES + ["и", "а", "я", "е"])
    # Prefixes of one letter would find the roots in too many words (сумка).
    for _ in range(2):
        stems |= {stem[len(p):] for stem in stems for p in _PREFIXES
                  if len(p) >= 2 and stem.startswith(p) and len(stem) - len(p) >= 2}
    found = {r for r in _SHORT_ROOTS if r in stems}
    found |= {r for r in _SHORT_ROOTS for h in _heads(word)
              if h.startswith(r) and len(h) > 2 and h[2] in _VOWELS}
    return frozenset(found)


def _short_verb_root_with_im(fa, fb):
    """An open verb root in а or я against its им or ин form in the other
    word's head (жать, нажимать; мять, сминать; снять, снимать)."""
    for root in verb_short_roots(fa):
        if root[-1] not in "ая":
            continue
        for head in {fb} | _heads(fb):
            if any(head.startswith(root[:-1] + n + "а") for n in ("им", "ин")):
                return True
    return False


# Prefixes too rare or too short to peel off in general (пагубный, губить),
# tried only where a plain root follows them.
_RARE_PREFIXES = ("па", "пра")


def share_root(a, b, exceptions=frozenset()):
    """True if the two words share a root, unless the pair is an exception."""
    fa, fb = fold(a), fold(b)
    if (fa, fb) in exceptions or (fb, fa) in exceptions:
        return False
    # Two prefixes on one short root (прокол, укол; прогиб, изгиб).
    if _bare_roots(fa) & _bare_roots(fb):
        return True
    motion = motion_root(fa)
    if motion and motion == motion_root(fb):
        return True
    # A compound's short first root (злорадный, злобный).
    if fb.startswith(_compound_roots(fa) or "\0") or fa.startswith(_compound_roots(fb) or "\0"):
        return True
    # And its second root (зловоние, вонь).
    if any(rest and share_root(rest, other, exceptions)
           for rest, other in ((_compound_rest(fa), fb), (_compound_rest(fb), fa))):
        return True
    ra, rb = roots(fa), roots(fb)
    # A three-letter root counts only where one word begins with it
    # (ЖАРИТЬСЯ, зажариваться): inside words three letters meet by chance.
    starts = [_alternated(w) for w in (fa, fb)]
    if any(len(r) >= 4 or starts[0].startswith(r) or starts[1].startswith(r) for r in ra & rb):
        return True
    # Alternating consonants: only in roots of four letters or more, as
    # shorter ones meet by chance (удар, пожар).
    ca = {c for c in map(_consonants_alternated, ra) if len(c) >= 4}
    cb = {c for c in map(_consonants_alternated, rb) if len(c) >= 4}
    if ca & cb:
        return True
    # A three-letter root whose last consonant alternates, that begins both
    # words or follows their prefix (мука, мучение; сушь, засуха): inside
    # words such roots meet by chance, and a first consonant alternates
    # only by chance (удар, пожар).
    if any(r[:2] == q[:2] and r[2] != q[2] and
           _consonants_alternated(r) == _consonants_alternated(q)
           for r in _root_starts(fa, ra) for q in _root_starts(fb, rb)):
        return True
    # з and ж alternate too (грозить, угрожать; близкий, ближний), but ж
    # already stands for д above: compared on their own.
    za = {r.replace("ж", "з") for r in ra if len(r) >= 4}
    if za & {r.replace("ж", "з") for r in rb if len(r) >= 4}:
        return True
    # Such a root that begins the other word, whose own suffix the peeling
    # does not know (крошечный: крош, крохотный); not a prefix with a letter
    # or two, which begins words of any root (предрешать, предопределять).
    wa, wb = (_consonants_alternated(_alternated(w)) for w in (fa, fb))
    if any(wb.startswith(c) for c in ca if not _mostly_prefix(c)) or \
            any(wa.startswith(c) for c in cb if not _mostly_prefix(c)):
        return True
    # An open verb root too short for the stems (греть, согревать).
    if verb_short_roots(fa) & verb_short_roots(fb):
        return True
    # A root's а or я and its ин or им (начать, начинать; понять,
    # понимать; начальный, начинающий).
    if any(r[-1] in "ая" and (r[:-1] + "ин" in other or r[:-1] + "им" in other)
           for rs, other in ((ra, rb), (rb, ra)) for r in rs if len(r) >= 3):
        return True
    # A root in its full-vowel form and its short form (огородить, оградить).
    pa, pb = {_pleophony(r) for r in ra}, {_pleophony(r) for r in rb}
    if any(len(r) >= 4 for r in (pa & rb) | (ra & pb) | (pa & pb)):
        return True
    if _three_letter_start(fa, fb) or _three_letter_start(fb, fa):
        return True
    # An international compound's second element (астронавт, космонавт).
    if _shared_compound_tail(fa, fb):
        return True
    # A fleeting vowel of the root (иголка, игла; темнота, тьма).
    if _fleeting_vowel(fa, fb) or _fleeting_vowel(fb, fa):
        return True
    # A reviewed two-letter root (учёный, научный; безумие, сумасшествие).
    if _short_roots(fa) & _short_roots(fb):
        return True
    # An open root in а or я against its им form (жать, нажимать).
    if _short_verb_root_with_im(fa, fb) or _short_verb_root_with_im(fb, fa):
        return True
    # с against ш in a root of four letters or more (мыслить, размышлять).
    sa = {r.replace("ш", "с") for r in ra if len(r) >= 4}
    if sa & {r.replace("ш", "с") for r in rb if len(r) >= 4}:
        return True
    # A root of five letters or more inside the other word.
    fa, fb = (_alternated(w) for w in (fa, fb))
    return any(len(r) >= 5 and r in fb for r in ra) or any(len(r) >= 5 and r in fa for r in rb)


def load_root_exceptions(path=ROOT_EXCEPTIONS_FILE):
    pairs = set()
    for line in read_word_list(path):
        a, b = line.split()
        pairs.add((fold(a), fold(b)))
    return frozenset(pairs)


def parse_morph_output(text):
    """word → [(lemma, grammemes)], and word → (genitive, locative), from the
    lines tools/morph.js prints."""
    table, cases = {}, {}
    for line in text.splitlines():
        word, readings, genitive, locative = (line.split("\t") + ["", "", ""])[:4]
        parses = []
        for reading in filter(None, readings.split(";")):
            lemma, _, tags = reading.partition(":")
            parses.append((lemma, frozenset(tags.split(","))))
        table[word] = parses
        if genitive and locative:
            cases[word] = (genitive, locative)
    return table, cases


class Morphology:
    """Analyses of words, from a table (tests) or from az through node."""

    def __init__(self, table=None, plural_only=frozenset()):
        self.table = dict(table or {})
        self.cases = {}
        self.plural_only = frozenset(fold(w) for w in plural_only)
        self._forms = {}

    def analyse(self, words):
        """Runs the analyser once on every word not yet known."""
        missing = sorted({w for w in words if w not in self.table})
        if not missing:
            return
        result = subprocess.run(["node", MORPH_SCRIPT], input="\n".join(missing) + "\n",
                                capture_output=True, text=True, cwd=TOOLS, check=True)
        table, cases = parse_morph_output(result.stdout)
        self.table.update(table)
        self.cases.update(cases)

    def case_of(self, name, case):
        """A single-word proper name in the genitive or the locative, written
        with its capital, or None."""
        if name.isupper():
            return name  # an abbreviation stands as it is: «Столица США»
        found = self.cases.get(name)
        # Plural names (Филиппины) and hyphenated ones inflect wrongly.
        if not found or " " in name or "-" in name or any(
                "plur" in g and "nomn" in g for _, g in self.table.get(name, ())):
            return None
        form = found[0 if case == "gent" else 1]
        return form[:1].upper() + form[1:]

    def known(self, word):
        return bool(self.table.get(word))

    def forms(self, word):
        if word not in self._forms:
            self._forms[word] = dictionary_forms(word, self.table.get(word, ()),
                                                 self.plural_only)
        return self._forms[word]

    def phrase_forms(self, phrase, part):
        """The forms of a phrase's head: for an adjective answer the first
        adjective, else the first noun, infinitive or adverb (adjectives
        before a noun agree with it and so add nothing)."""
        for word in phrase.split():
            forms = [f for f in self.forms(word) if (f.part == ADJ) == (part == ADJ)]
            if forms:
                return forms
        return []


# Words that head a clue without agreeing or disagreeing with its answer: a
# pronoun (Тот, кто …) or a preposition (С большими ушами, Без труда).
_NEUTRAL_HEADS = {"NPRO", "Apro", "PREP"}
_HEAD_TAGS = {NOUN: ("NOUN",), VERB: ("INFN",), ADJ: ("ADJF", "PRTF"), ADV: ("ADVB", "PRED")}
_PART_NAMES = {NOUN: "a noun", VERB: "an infinitive", ADJ: "an adjective", ADV: "an adverb"}


_GENERIC_ANIMALS = frozenset("""птица рыба зверь змея ящерица обезьяна бабочка черепаха акула
    сова антилопа пресмыкающееся хищник грызун моллюск особь порода жук""".split())


def _head_agrees(answer, lemma, grammemes):
    if answer.part == NOUN:
        if "nomn" not in grammemes:
            return False
        number = "plur" if "plur" in grammemes else "sing"
        if number != answer.number:
            return False
        gender = None if "Ms-f" in grammemes or "GNdr" in grammemes else \
            next((g for g in ("masc", "femn", "neut") if g in grammemes), None)
        # A kind of animal names either sex (ПАВЛИН, Птица; НОСОРОГ, Копытное).
        if gender == "neut" or lemma in _GENERIC_ANIMALS:
            gender = None
        if answer.animate and "anim" in grammemes and answer.gender and gender:
            return answer.gender == gender
        return True
    if answer.part == VERB:
        aspect = "perf" if "perf" in grammemes else "impf" if "impf" in grammemes else None
        return answer.aspect is None or aspect is None or aspect == answer.aspect
    if answer.part == ADJ:
        return {"masc", "sing", "nomn"} <= grammemes or {"plur", "nomn"} <= grammemes and \
            answer.number == "plur"
    return True


def clue_head_problem(answer_forms, clue, table):
    """Why a written clue does not agree with its answer, or None: the head
    of its first phrase (before a comma) is the first word the analyser
    reads as the answer's part of speech (a noun in the nominative, an
    infinitive, an adjective or participle, an adverb), and it takes the
    answer's number, gender (persons and animals) and aspect. A clue headed
    by a pronoun or a preposition passes. table: folded word → (lemma,
    grammemes) parses."""
    words = re.findall(r"[а-яё]+(?:-[а-яё]+)*", fold(clue.split(",", 1)[0]))
    if not answer_forms or not words:
        return None
    found = []
    for answer in answer_forms:
        tags = _HEAD_TAGS[answer.part]
        if answer.part == ADV:
            # An adverb may modify the head (Очень скорый): a word that reads
            # only as a noun or adjective in the nominative, or an
            # infinitive, heads a phrase of another part of speech.
            other = next((w for w in words if table.get(w) and all(
                "INFN" in g or ("NOUN" in g or "ADJF" in g or "PRTF" in g) and "nomn" in g
                for _, g in table[w])), None)
            if other:
                found.append(f"«{other}» heads a phrase of another part of speech than the adverb answer")
                continue
        for word in words:
            # A compound (врач-специалист) is read by its first part.
            parses = [(fold(lemma), g) for lemma, g in table.get(word) or table.get(word.split("-")[0], ())
                      if any(t in g for t in tags)]
            if answer.part == NOUN:
                # A neuter adjective standing as a noun names a kind
                # (Парнокопытное, Насекомоядное).
                parses = [(lemma, g) for lemma, g in parses if "nomn" in g] or \
                    [(fold(lemma), g) for lemma, g in table.get(word, ())
                     if "ADJF" in g and "nomn" in g and ("neut" in g or "plur" in g)]
            if parses:
                if any(_head_agrees(answer, lemma, g) for lemma, g in parses):
                    return None
                found.append(f"its head «{word}» does not agree with {_PART_NAMES[answer.part]} answer "
                             "in number, gender or aspect")
                break
        else:
            first = table.get(words[0], ())
            if any(_NEUTRAL_HEADS & g for _, g in first):
                return None
            found.append(f"no word of «{clue.split(',', 1)[0]}» reads as {_PART_NAMES[answer.part]}, "
                         "as the answer is")
    return found[0] if found else None
