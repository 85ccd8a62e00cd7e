"""Rules that turn lexical facts into dictionary lines.

Pure functions on Unicode text, free of any source file, so that they can be
tested on small fixtures. Answers are upper-case Cyrillic with Ё written as Е;
clues keep their ё.
"""

import re
import unicodedata

MAX_CLUE_CHARS = 70
MAX_CLUE_ITEMS = 3
MAX_LINES_PER_WORD = 3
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
    if common_prefix_length(answer, word) >= max(3, shorter - 2):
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
