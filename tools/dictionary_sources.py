"""Readers of the Debian-packaged lexical data the dictionary is built from.

Each reader returns plain Python data in the order of its file, so that the
builder stays deterministic. The text parsing itself lives in
dictionary_rules, where it can be tested without the packages.
"""

import collections
import gettext
import gzip
import json
import os
import re
import subprocess
import tempfile
import xml.etree.ElementTree as ET

import dictionary_rules as rules
from dictionary_rules import ADJ, ADV, NOUN, VERB

HUNSPELL_DIC = "/usr/share/hunspell/ru_RU.dic"
HUNSPELL_AFF = "/usr/share/hunspell/ru_RU.aff"
MYTHES_DAT = "/usr/share/mythes/th_ru_RU_v2.dat"
MUELLER_INDEX = "/usr/share/dictd/mueller7.index"
MUELLER_DICT = "/usr/share/dictd/mueller7.dict.dz"
WORDNET_INDEXES = tuple(f"/usr/share/wordnet/index.{pos}" for pos in ("noun", "verb", "adj", "adv"))
WORDNET_INDEX = WORDNET_INDEXES[0]
WORDNET_DATA = "/usr/share/wordnet/data.noun"
CLDR_RU = "/usr/share/unicode/cldr/common/main/ru.xml"
CLDR_SUBDIVISIONS = "/usr/share/unicode/cldr/common/subdivisions/ru.xml"
CLDR_SUPPLEMENTAL = "/usr/share/unicode/cldr/common/supplemental/supplementalData.xml"
ZONE_TAB = "/usr/share/zoneinfo/zone.tab"
TESSERACT_RUS = "/usr/share/tesseract-ocr/5/tessdata/rus.traineddata"
FORTUNES_RU = "/usr/share/games/fortunes/ru"
FREEDICT_ENG_RUS = ("/usr/share/dictd/freedict-eng-rus.index",
                    "/usr/share/dictd/freedict-eng-rus.dict.dz")
# The FreeDict dictionaries into Russian whose senses confirm synonyms.
FREEDICT = tuple((f"/usr/share/dictd/freedict-{language}-rus.index",
                  f"/usr/share/dictd/freedict-{language}-rus.dict.dz")
                 for language in ("deu", "fra", "pol", "ita", "nld", "swe", "ell", "jpn"))

ALL_FILES = (HUNSPELL_DIC, HUNSPELL_AFF, MYTHES_DAT, MUELLER_INDEX, MUELLER_DICT,
             *WORDNET_INDEXES, WORDNET_DATA, CLDR_RU, CLDR_SUBDIVISIONS, CLDR_SUPPLEMENTAL,
             ZONE_TAB, TESSERACT_RUS, FORTUNES_RU, *FREEDICT_ENG_RUS,
             "/usr/share/kgeography/world.kgm",
             "/usr/share/locale/ru/LC_MESSAGES/kgeography.mo",
             "/usr/share/iso-codes/json/iso_3166-2.json",
             "/usr/share/locale/ru/LC_MESSAGES/iso_3166-2.mo",
             *(path for pair in FREEDICT for path in pair))

# Affix flags of ru_RU.aff by the part of speech of the stems that carry them:
# adjectives decline through A (full forms), S (short forms) and X, and make
# adverbs through Z; verbs conjugate through the other upper-case flags up to
# Y; nouns decline through E..O. E also marks a few adjectives, which A then
# identifies.
ADJ_FLAGS = set("ASX")
VERB_FLAGS = set("BDLMPQRTUVWY")
NOUN_FLAGS = set("EFGHIJKNO")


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

    def load(self, dic_path=HUNSPELL_DIC, aff_path=HUNSPELL_AFF):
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
        return self

    def form_parts(self, word):
        """Parts of speech of the inflected forms that spell word.

        Looks for a stem that generates word through one of its suffix rules.
        """
        parts = set()
        for cut in range(len(word) + 1):
            ending = word[cut:]
            for flag, strip, condition in self.suffixes.get(ending, ()):
                stem = word[:cut] + strip
                if flag not in self.flags.get(stem, ()) or not condition.search(stem):
                    continue
                if flag == "Z" or (flag == "S" and word.endswith("о")):
                    # A short neuter adjective doubles as an adverb (быстро).
                    parts.add(ADV)
                elif flag in ADJ_FLAGS or (flag == "E" and "A" in self.flags[stem]):
                    parts.add(ADJ)
                elif flag in VERB_FLAGS:
                    parts.add(VERB)
                else:
                    parts.add(NOUN)
        return parts

    def knows(self, word):
        key = rules.fold(word)
        return key in self.common or key in self.proper or bool(self._forms(word))

    def _forms(self, word):
        if word not in self._form_cache:
            self._form_cache[word] = self.form_parts(word)
        return self._form_cache[word]

    def parts(self, word):
        """Parts of speech of word as a stem or as an inflected form."""
        key = rules.fold(word)
        return self.common.get(key, set()) | self.proper.get(key, set()) | self._forms(word)

    def lemma_parts(self, word):
        """Parts of speech of word as a lower-case stem (a dictionary form)."""
        return self.common.get(rules.fold(word), set())

    def is_lemma(self, word, part):
        """word is a dictionary form of that part of speech.

        A noun may also be a plural that only a noun's forms spell (узы, сани).
        """
        key = rules.fold(word)
        if part == ADV:
            # Two-letter "adverbs" are particles and prepositions (не, от).
            if len(key) < 3:
                return False
            forms = self._forms(key)
            if ADV in self.common.get(key, ()):
                return not forms & {NOUN, VERB}
            return ADV in forms and not forms & {NOUN, VERB} and not self.common.get(key)
        if key in self.common:
            return part in self.common[key]
        # Only a nominative plural form can stand for itself (not копытом).
        return (part == NOUN and key not in self.proper and re.search(r"[ыиая]$", key)
                and not re.search(r"[ая]ми$", key) and self._forms(key) == {NOUN})

    def is_proper_only(self, word):
        """A capitalised stem that is no common word (Норвегия, not Крик)."""
        key = rules.fold(word)
        return key in self.proper and key not in self.common and not self._forms(key)

    def resolve_unflagged(self, groups, tagged=()):
        """Gives a part of speech to stems that carry no flags (лёд, путь, кофе).

        groups: lists of words that share a synonym sense; tagged: (word,
        part of speech) pairs that a source states. Such a stem gets the part
        of speech of most of its votes: one for each flagged single word it
        shares a sense with, one for each statement.
        """
        votes = collections.defaultdict(collections.Counter)
        for word, part in tagged:
            key = rules.fold(word)
            if key in self.common and not self.common[key]:
                votes[key][part] += 1
        for group in groups:
            words = [w for w in group if " " not in w and self.knows(w)]
            for w in words:
                # A stem already known as a form (дренажем) is no lemma.
                if self.parts(w):
                    continue
                for other in words:
                    if other != w:
                        for p in self.parts(other):
                            votes[rules.fold(w)][p] += 1
        for key in sorted(votes):
            v = votes[key]
            if key not in self.common or self.common[key]:
                continue
            for part in (NOUN, ADV):
                if v[part] * 2 > sum(v.values()) and not (part == NOUN and self._case_form(key)):
                    self.common[key].add(part)

    def _case_form(self, key):
        """key looks like an oblique case of a noun stem (дренажем)."""
        for ending in ("ами", "ями", "ом", "ем", "ам", "ям", "ах", "ях", "ой", "ей", "ою", "ею"):
            stem = key[:-len(ending)]
            if key.endswith(ending) and NOUN in self.common.get(stem, ()):
                return True
        return False


def load_thesaurus(path=MYTHES_DAT):
    """mythes-ru: [(headword, [(label, [item, …]), …])] in file order."""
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
            items = [rules.clean_thesaurus_item(x) for x in fields[1:]]
            senses.append((fields[0], [x for x in items if x]))
        entries.append((" ".join(headword.split()), senses))
    return entries


_BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"


def _dictd_number(text):
    n = 0
    for c in text:
        n = n * 64 + _BASE64.index(c)
    return n


def load_mueller(index_path=MUELLER_INDEX, dict_path=MUELLER_DICT):
    """mueller7: [(English headword, [MuellerSense, …])] in index order."""
    with gzip.open(dict_path) as f:
        data = f.read()
    entries = []
    with open(index_path, encoding="utf-8") as f:
        for line in f:
            head, offset, length = line.rstrip("\n").split("\t")
            if head.startswith("00-database"):
                continue
            start = _dictd_number(offset)
            body = data[start:start + _dictd_number(length)].decode("utf-8")
            # The index folds headwords for searching (printingoffice); the
            # entry's first line spells them (printing-office).
            entries.append((body.split("\n", 1)[0].strip(), rules.parse_mueller_entry(body)))
    return entries


class WordNet:
    """English nouns of WordNet with their synsets and hypernyms."""

    def __init__(self, index_path=WORDNET_INDEX, data_path=WORDNET_DATA):
        self.senses = {}  # lemma → [synset offset, …] in sense order
        self.hypernyms = {}  # synset offset → [synset offset, …]
        with open(index_path, encoding="utf-8") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                fields = line.split()
                pointer_count = int(fields[3])
                self.senses[fields[0]] = fields[4 + pointer_count + 2:]
        with open(data_path, encoding="utf-8") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                fields = line.split("|")[0].split()
                word_count = int(fields[3], 16)
                i = 4 + 2 * word_count
                pointer_count = int(fields[i])
                parents = []
                for k in range(pointer_count):
                    symbol, target, pos = fields[i + 1 + 4 * k:i + 4 + 4 * k]
                    if symbol in ("@", "@i") and pos == "n":
                        parents.append(target)
                self.hypernyms[fields[0]] = parents

    @staticmethod
    def english_words(paths=WORDNET_INDEXES):
        """Every lemma of WordNet, of any part of speech, with spaces."""
        words = set()
        for path in paths:
            with open(path, encoding="utf-8") as f:
                for line in f:
                    if not line.startswith(" "):
                        words.add(line.split(" ", 1)[0].replace("_", " "))
        return words

    def synset(self, lemma, sense_number):
        offsets = self.senses.get(lemma, [])
        return offsets[sense_number - 1] if len(offsets) >= sense_number else None


def load_cldr(ru_path=CLDR_RU, supplemental_path=CLDR_SUPPLEMENTAL,
              subdivisions_path=CLDR_SUBDIVISIONS):
    """Russian names from CLDR.

    Returns dict with territories {code: name}, short_names {code: name},
    cities {time zone: name},
    currencies {code: name}, containment {region: [member, …]} and
    region_currencies {country: [currency, …]} (tender currencies in use)
    and subdivisions [(country, ISO 3166-2 code, name)] (regions inside countries).
    """
    ru = ET.parse(ru_path).getroot()
    territories, short_names = {}, {}
    for t in ru.iter("territory"):
        if "alt" not in t.attrib:
            territories[t.get("type")] = t.text
        elif t.get("alt") == "short":
            short_names[t.get("type")] = t.text
    cities = {}
    for zone in ru.iter("zone"):
        city = zone.find("exemplarCity")
        if city is not None and "alt" not in city.attrib:
            cities[zone.get("type")] = city.text
    currencies = {}
    for c in ru.iter("currency"):
        name = c.find("displayName")
        if name is not None and "count" not in name.attrib:
            currencies[c.get("type")] = name.text
    supplemental = ET.parse(supplemental_path).getroot()
    containment = {}
    for group in supplemental.iter("group"):
        if group.get("status") == "deprecated":
            continue
        containment.setdefault(group.get("type"), []).extend(group.get("contains").split())
    region_currencies = {}
    for region in supplemental.iter("region"):
        country = region.get("iso3166")
        if country is None:
            continue
        for c in region.findall("currency"):
            if c.get("to") is None and c.get("tender") != "false":
                region_currencies.setdefault(country, []).append(c.get("iso4217"))
    subdivisions = []
    for sub in ET.parse(subdivisions_path).getroot().iter("subdivision"):
        code = sub.get("type")
        subdivisions.append((code[:2].upper(), f"{code[:2].upper()}-{code[2:].upper()}", sub.text))
    return {"territories": territories, "short_names": short_names,
            "subdivisions": subdivisions,
            "cities": cities, "currencies": currencies,
            "containment": containment, "region_currencies": region_currencies}


def load_zone_tab(path=ZONE_TAB):
    """tzdata: [(country code, time zone, comment)] in file order."""
    zones = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.split("\t")
            zones.append((fields[0], fields[2].strip(),
                          fields[3].strip() if len(fields) > 3 else ""))
    return zones


KGEOGRAPHY_DIR = "/usr/share/kgeography"
KGEOGRAPHY_MO = "/usr/share/locale/ru/LC_MESSAGES/kgeography.mo"
ISO_3166_2_JSON = "/usr/share/iso-codes/json/iso_3166-2.json"


# Russian names in kgeography-data's translation that are out of date or
# misspelt (reviewed by hand): Palau's capital moved to Нгерулмуд in 2006.
KGEOGRAPHY_CORRECTIONS = {"Мелекеок": "Нгерулмуд", "Ашхабат": "Ашхабад", "Джоржтаун": "Джорджтаун"}


def load_kgeography(folder=KGEOGRAPHY_DIR, mo_path=KGEOGRAPHY_MO):
    """kgeography-data's maps with Russian names from its translation.

    Returns [(map file, map name, kind of division, [(division, capital)])],
    names in Russian (None where untranslated), sorted by file. The kind is
    the English plural of the map (Provinces, States, Countries).
    """
    with open(mo_path, "rb") as f:
        catalog = gettext.GNUTranslations(f)._catalog

    def russian(map_file, english):
        text = catalog.get(f"{map_file}\x04{english}")
        if not isinstance(text, str):
            return None
        # Plural forms and case notes follow "|/|".
        name = text.split("|/|")[0].strip()
        return KGEOGRAPHY_CORRECTIONS.get(name, name)

    maps = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".kgm"):
            continue
        root = ET.parse(os.path.join(folder, name)).getroot()
        divisions = []
        for division in root.iter("division"):
            if division.findtext("ignore", "").strip() == "yes":
                continue
            english = division.findtext("name", "").strip()
            capital = division.findtext("capital", "").strip()
            divisions.append((russian(name, english), russian(name, capital) if capital else None))
        maps.append((name, russian(name, root.findtext("name", "").strip()),
                     root.findtext("divisionsName", "").strip(), divisions))
    return maps


def load_subdivision_types(path=ISO_3166_2_JSON):
    """iso-codes: ISO 3166-2 code → the English type of the subdivision."""
    with open(path, encoding="utf-8") as f:
        return {entry["code"]: entry["type"] for entry in json.load(f)["3166-2"]}


ISO_3166_2_MO_DIR = "/usr/share/locale"


def load_subdivision_parents(path=ISO_3166_2_JSON, locale_dir=ISO_3166_2_MO_DIR):
    """iso-codes: ISO 3166-2 code → (its Russian name, the type and the
    Russian name of the subdivision it lies in), both names from iso-codes'
    own translation, for the subdivisions that have a translated parent."""
    translation = gettext.translation("iso_3166-2", localedir=locale_dir, languages=["ru"])
    with open(path, encoding="utf-8") as f:
        entries = {e["code"]: e for e in json.load(f)["3166-2"]}
    parents = {}
    for code, entry in sorted(entries.items()):
        parent = entries.get(code.split("-")[0] + "-" + entry.get("parent", ""))
        if parent is None:
            continue
        name, parent_name = (translation.gettext(e["name"]) for e in (entry, parent))
        if parent_name != parent["name"]:  # untranslated names stay in Latin letters
            parents[code] = (name, parent["type"], parent_name)
    return parents


_CYRILLIC_LINE = re.compile(r"^(?:\d+\.\s*)?([а-яёА-ЯЁ][а-яёА-ЯЁ ,;-]*)$")


def load_freedict(paths=FREEDICT):
    """Russian translations that share one sense of a German, French,
    Polish, Italian, Dutch, Swedish, Greek or Japanese word: [(source,
    [item, …])], a source naming the language and the headword. Only lines
    of Russian words alone count (no glosses)."""
    groups = []
    for index_path, dict_path in paths:
        language = os.path.basename(index_path).split("-")[1]
        with gzip.open(dict_path) as f:
            data = f.read()
        with open(index_path, encoding="utf-8") as f:
            for line in f:
                head, offset, length = line.rstrip("\n").split("\t")
                if head.startswith("00-database") or head.startswith("00database"):
                    continue
                start = _dictd_number(offset)
                # Stress marks (Госпо́дь) would hide a Russian word from the match.
                body = data[start:start + _dictd_number(length)].decode("utf-8")
                body = body.replace("\u0301", "")
                for text in body.split("\n")[1:]:
                    m = _CYRILLIC_LINE.match(text.strip())
                    if not m:
                        continue
                    items = [" ".join(i.split()) for i in re.split(r"[,;]", m.group(1))]
                    items = [i for i in items if i]
                    if len(items) > 1:
                        groups.append((f"{language}:{head}", items))
    return groups


def load_web_words(traineddata=TESSERACT_RUS):
    """The Russian word list of tesseract-ocr-rus, drawn from web text by
    frequency: its words as written (Париж, парижа), sorted. Unpacked with
    the tools of tesseract-ocr."""
    with tempfile.TemporaryDirectory() as folder:
        prefix = os.path.join(folder, "rus.")
        subprocess.run(["combine_tessdata", "-u", traineddata, prefix], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        listed = os.path.join(folder, "words.txt")
        subprocess.run(["dawg2wordlist", prefix + "lstm-unicharset", prefix + "lstm-word-dawg",
                        listed], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(listed, encoding="utf-8") as f:
            return sorted({line.strip() for line in f if line.strip()})


def load_fortunes(folder=FORTUNES_RU):
    """fortunes-ru: how often each word occurs in its UTF-8 files, folded."""
    counts = collections.Counter()
    for name in sorted(os.listdir(folder)):
        if name.endswith(".u8"):
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                counts.update(rules.fold(w) for w in re.findall(r"[А-Яа-яЁё]+", f.read()))
    return counts


def load_english_russian_names(paths=FREEDICT_ENG_RUS):
    """The capitalised Russian words the English-Russian FreeDict dictionary
    translates to: a short list of widely known places and names (Берлин,
    Бомбей, Брест)."""
    index_path, dict_path = paths
    with gzip.open(dict_path) as f:
        data = f.read().decode("utf-8")
    return sorted(set(re.findall(r"^([А-ЯЁ][а-яё]+)$", data, re.M)))
