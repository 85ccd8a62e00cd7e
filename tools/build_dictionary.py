#!/usr/bin/env python3
"""Builds the built-in dictionary text from Debian-packaged lexical data.

Reads hunspell-ru (which words exist and their part of speech, told by the
affix flags of each stem) and mythes-ru (synonym senses), and writes
"WORD - clue" lines in Windows-1251, each ending in CR, sorted by the bytes of
the word and then of the clue. The same packages give the same bytes.

    tools/build_dictionary.py            regenerate resources/dictionary.txt
    tools/build_dictionary.py --check    verify the committed file is current
    tools/build_dictionary.py --sample 40 --seed 1   print random lines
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

HUNSPELL_DIC = "/usr/share/hunspell/ru_RU.dic"
HUNSPELL_AFF = "/usr/share/hunspell/ru_RU.aff"
MYTHES_DAT = "/usr/share/mythes/th_ru_RU_v2.dat"
DEFAULT_OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                              "..", "resources", "dictionary.txt")

NOUN, VERB, ADJ, ADV = "noun", "verb", "adj", "adv"

# Affix flags of ru_RU.aff by the part of speech of the stems that carry them:
# adjectives decline through A (full forms), S (short forms) and X; verbs
# conjugate through the rest of the upper-case flags; nouns decline through
# E..O. E also marks a few adjectives, which A then identifies.
ADJ_FLAGS = set("ASX")
VERB_FLAGS = set("BDLMPQRTUVWY")
NOUN_FLAGS = set("EFGHIJKNO")

SYNONYM = "(синоним)"
SIMILAR = "(сходный термин)"


class Lexicon:
    """The words hunspell-ru knows, keyed by their folded form."""

    def __init__(self):
        self.common = collections.defaultdict(set)  # lower-case stems → parts of speech
        self.proper = collections.defaultdict(set)  # capitalised stems → parts of speech
        self.flags = collections.defaultdict(set)  # stem as written → its flags
        self.suffixes = collections.defaultdict(list)  # ending → [(flag, strip, condition)]
        self._form_cache = {}

    @staticmethod
    def _parts_of_speech(flags):
        parts = set()
        if flags & ADJ_FLAGS:
            parts.add(ADJ)
        if flags & VERB_FLAGS:
            parts.add(VERB)
        if flags & (NOUN_FLAGS - ({"E"} if ADJ in parts else set())):
            parts.add(NOUN)
        return parts

    def load(self, dic_path, aff_path):
        with open(aff_path, encoding="utf-8") as f:
            for line in f:
                fields = line.split()
                if len(fields) == 5 and fields[0] == "SFX":
                    _, flag, strip, add, condition = fields
                    self.suffixes["" if add == "0" else add].append(
                        (flag, "" if strip == "0" else strip, re.compile(f"(?:{condition})$")))
        with open(dic_path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        for line in lines[1:]:
            if not line:
                continue
            stem, _, flags = line.partition("/")
            self.flags[stem] |= set(flags)
            table = self.proper if stem[:1].isupper() else self.common
            table[rules.fold(stem)] |= self._parts_of_speech(set(flags))

    def form_parts(self, word):
        """Parts of speech of the inflected forms that spell word.

        Looks for a stem that generates word through one of its suffix rules;
        an adverb in -о of an adjective counts as neither noun nor adjective.
        """
        parts = set()
        for cut in range(len(word) + 1):
            ending = word[cut:]
            for flag, strip, condition in self.suffixes.get(ending, ()):
                stem = word[:cut] + strip
                if flag not in self.flags.get(stem, ()) or not condition.search(stem):
                    continue
                if flag == "Z":
                    parts.add(ADV)
                elif flag in ADJ_FLAGS or (flag == "E" and "A" in self.flags[stem]):
                    parts.add(ADJ)
                elif flag in VERB_FLAGS:
                    parts.add(VERB)
                else:
                    parts.add(NOUN)
        return parts

    def knows(self, word):
        return bool(self.parts(word)) or rules.fold(word) in self.common

    def parts(self, word):
        """Parts of speech of word as a stem or as an inflected form."""
        key = rules.fold(word)
        if word not in self._form_cache:
            self._form_cache[word] = self.form_parts(word)
        return self.common.get(key, set()) | self.proper.get(key, set()) | self._form_cache[word]

    def is_common_noun(self, word):
        """A lower-case noun stem, or a word that only a noun's forms spell (узы)."""
        key = rules.fold(word)
        if key in self.common:
            return NOUN in self.common[key]
        return key not in self.proper and self.parts(word) == {NOUN}

    def resolve_unflagged(self, senses):
        """Gives a part of speech to stems that carry no flags (лёд, путь, кофе).

        Such a stem counts as a noun when most of the flagged single words it
        shares synonym senses with are nouns.
        """
        votes = collections.defaultdict(collections.Counter)
        for headword, sense in senses:
            if sense.label != SYNONYM:
                continue
            group = [headword] + sense.items
            words = [w for w in group if " " not in w and self.knows(w)]
            for w in words:
                if self.parts(w):
                    continue
                for other in words:
                    if other != w:
                        for p in self.parts(other):
                            votes[rules.fold(w)][p] += 1
        for key in sorted(votes):
            v = votes[key]
            if key in self.common and not self.common[key]:
                if v[NOUN] > v[VERB] + v[ADJ]:
                    self.common[key].add(NOUN)


class Sense:
    __slots__ = ("label", "items")

    def __init__(self, label, items):
        self.label = label
        self.items = items


# Items marked colloquial, ironic or abusive make poor clues.
STYLE_NOTES = ("(прост", "(ирон", "(шуточн", "(бранн")


def clean_item(item):
    """The synonym without its usage note ("(множ.)"), or "" to drop it."""
    if any(note in item for note in STYLE_NOTES):
        return ""
    return " ".join(re.sub(r"\([^)]*\)", " ", item).split())


def load_thesaurus(path):
    """Returns [(headword, [Sense, …])] in file order."""
    with open(path, encoding="utf-8-sig") as f:
        lines = f.read().split("\n")
    entries = []
    i = 1  # the first line names the encoding
    while i < len(lines):
        line = lines[i]
        i += 1
        if not line:
            continue
        headword, _, count = line.rpartition("|")
        senses = []
        for _ in range(int(count)):
            fields = lines[i].split("|")
            i += 1
            items = [clean_item(x) for x in fields[1:]]
            senses.append(Sense(fields[0], [x for x in items if x]))
        entries.append((" ".join(headword.split()), senses))
    return entries


class Builder:
    def __init__(self, lexicon):
        self.lexicon = lexicon
        self.candidates = collections.defaultdict(list)  # answer → candidate lines

    def is_noun(self, word):
        return NOUN in self.lexicon.parts(word)

    def is_common_noun(self, word):
        return self.lexicon.is_common_noun(word)

    def clue_items(self, answer, items):
        """The items of a sense that may stand in a clue for a noun answer."""
        singles = [i for i in items if " " not in i and self.lexicon.parts(i)]
        nouns = sum(1 for i in singles if self.is_noun(i))
        # Phrases carry no part of speech of their own: trust them only in a
        # sense whose single words are mostly nouns.
        phrases_allowed = nouns * 2 > len(singles)
        kept = []
        for item in items:
            if rules.gives_away(answer, item) or rules.encode_cp1251(item) is None:
                continue
            if " " in item:
                words = item.split()
                if not phrases_allowed or any(VERB in self.lexicon.parts(w) and
                                              NOUN not in self.lexicon.parts(w)
                                              for w in words):
                    continue
            elif not self.is_noun(item):
                continue
            kept.append(item)
        return kept

    def add(self, answer, rank, sense_id, items):
        word = rules.answer_form(answer)
        if word is None:
            return
        kept = self.clue_items(answer, items)
        clue = rules.compose_clue(kept)
        if clue is None:
            return
        self.candidates[word].append((rank, sense_id, clue, kept))

    def add_thesaurus(self, entries):
        for headword, senses in entries:
            for k, sense in enumerate(senses):
                if sense.label not in (SYNONYM, SIMILAR):
                    continue
                rank = 0 if sense.label == SYNONYM else 1
                sense_id = (headword, k)
                if " " not in headword and self.is_common_noun(headword):
                    self.add(headword, rank, sense_id, sense.items)
                for member in sense.items:
                    if " " in member or not self.is_common_noun(member):
                        continue
                    others = [headword] + [x for x in sense.items if x != member]
                    self.add(member, rank + 2, sense_id, others)

    def lines(self):
        result = set()
        for word in self.candidates:
            word_bytes = rules.encode_cp1251(word)
            for clue in rules.select_lines(self.candidates[word]):
                result.add((word_bytes, rules.encode_cp1251(clue)))
        return sorted(result)


def build():
    lexicon = Lexicon()
    lexicon.load(HUNSPELL_DIC, HUNSPELL_AFF)
    thesaurus = load_thesaurus(MYTHES_DAT)
    lexicon.resolve_unflagged([(h, s) for h, senses in thesaurus for s in senses])
    builder = Builder(lexicon)
    builder.add_thesaurus(thesaurus)
    return b"".join(word + b" - " + clue + b"\r" for word, clue in builder.lines())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--output", default=DEFAULT_OUTPUT,
                        help="the dictionary text to write or check")
    parser.add_argument("--check", action="store_true",
                        help="fail unless the file equals a fresh build")
    parser.add_argument("--sample", type=int, default=0,
                        help="print this many random lines of a fresh build")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    for path in (HUNSPELL_DIC, HUNSPELL_AFF, MYTHES_DAT):
        if not os.path.exists(path):
            sys.exit(f"missing {path}: run tools/install-sources.sh")
    text = build()

    if args.sample:
        lines = text.split(b"\r")[:-1]
        rng = random.Random(args.seed)
        for line in sorted(rng.sample(lines, min(args.sample, len(lines)))):
            print(line.decode("cp1251"))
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
