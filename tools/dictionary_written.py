"""Clues written for this project: tools/written-clues/<batch>.tsv.

The packaged sources give synonyms, categories and facts about places; they
cannot tell a common word apart («Мебель» fits СКАМЬЯ and СТУЛЬЯ). The
project's editors write the clue a solver needs, in their own words, in
batches that a second reader checks (tools/written-clues/README.md). The
builder takes these files as a source: a written clue wins over the
generated lines of its answer as its reason says.

One line an entry, UTF-8, sorted by answer, five fields separated by TAB:

    ОТВЕТ<TAB>level<TAB>clue<TAB>batch<TAB>reason

level: easy, normal or hard, the level the answer belongs to (for a new
answer, the level it enters); reason: keep (the clue is the generated one,
unchanged), "replace: why" (it replaces the answer's generated lines on
«Лёгкий» and «Обычный»), "join: why" (it stands beside the generated line)
or "new: why" (an answer the sources know but give no confirmed clue).

Parsing is pure: errors name the file and line, and stop the build.
"""

import collections
import glob
import os
import re

import dictionary_rules as rules

WRITTEN_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "written-clues")

LEVELS = {"easy": 0, "normal": 1, "hard": 2}
KEEP, REPLACE, JOIN, NEW = "keep", "replace", "join", "new"
REASONS = (KEEP, REPLACE, JOIN, NEW)

_LATIN = re.compile(r"[A-Za-z]")


class WrittenLine:
    __slots__ = ("path", "number", "answer", "level", "clue", "batch", "reason", "why")

    def __init__(self, path, number, answer, level, clue, batch, reason, why=""):
        self.path = path
        self.number = number
        self.answer = answer
        self.level = level  # 0 easy, 1 normal, 2 hard
        self.clue = clue
        self.batch = batch
        self.reason = reason
        self.why = why

    @property
    def where(self):
        return f"{self.path}:{self.number}"

    def __repr__(self):
        return f"WrittenLine({self.where}, {self.answer}, {self.level}, {self.clue!r}, {self.reason})"


class WrittenCluesError(Exception):
    """Malformed or failing written clues: every problem, one a line."""

    def __init__(self, problems):
        self.problems = list(problems)
        super().__init__("\n".join(self.problems))


def begins_well(clue):
    """A capital letter first, or a gap to fill (« … месяц», «… — сестра
    таланта»), after any opening quotes or brackets."""
    text = clue.lstrip("«\"(")
    return bool(text) and (text[0].isupper() or text.startswith(("…", "...")))


def clue_problems(clue):
    """What keeps a clue text out of the dictionary whatever its answer:
    length, letters, form, a cut-off end."""
    problems = []
    if not clue or clue != clue.strip():
        problems.append("the clue is empty or has blanks at an end")
        return problems
    if len(clue) > rules.MAX_CLUE_CHARS:
        problems.append(f"the clue is {len(clue)} characters long, more than {rules.MAX_CLUE_CHARS}")
    if rules.encode_cp1251(clue) is None:
        problems.append("the clue has characters Windows-1251 cannot write")
    if _LATIN.search(clue):
        problems.append("the clue has Latin letters")
    if not begins_well(clue):
        problems.append("the clue does not begin with a capital letter")
    if clue.endswith("."):
        problems.append("the clue ends in a full stop")
    if rules.is_fragment(clue):
        problems.append("the clue is cut off (it ends in a comma, a dash, a preposition or a conjunction)")
    if rules.is_blocked(clue):
        problems.append("the clue has a word of the block list")
    if " - " in clue:
        problems.append("the clue has « - », which the dictionary line uses as its separator")
    return problems


def parse_line(path, number, text, batch_name):
    """A WrittenLine, or raises WrittenCluesError naming path:number."""
    where = f"{path}:{number}"
    fields = text.split("\t")
    if len(fields) != 5:
        raise WrittenCluesError([f"{where}: {len(fields)} fields, 5 expected (ОТВЕТ, level, clue, batch, reason)"])
    answer, level, clue, batch, reason = fields
    problems = []
    if rules.answer_form(answer) != answer:
        problems.append(f"the answer {answer!r} is not a word of upper-case Cyrillic letters with Е for Ё")
    if level not in LEVELS:
        problems.append(f"the level {level!r} is none of easy, normal, hard")
    problems.extend(clue_problems(clue))
    if batch != batch_name:
        problems.append(f"the batch {batch!r} differs from the file's name {batch_name!r}")
    kind, colon, why = reason.partition(":")
    kind, why = kind.strip(), why.strip()
    if kind not in REASONS:
        problems.append(f"the reason {reason!r} is none of keep, replace: …, join: …, new: …")
    elif kind == KEEP and (colon or why):
        problems.append("the reason keep takes no explanation")
    elif kind != KEEP and not why:
        problems.append(f"the reason {kind} needs an explanation after «{kind}:»")
    if problems:
        raise WrittenCluesError(f"{where}: {p}" for p in problems)
    return WrittenLine(path, number, answer, LEVELS[level], clue, batch, kind, why)


def read_file(path, display=None):
    """The lines of one batch file; display: the path the messages name."""
    display = display or path
    batch = os.path.splitext(os.path.basename(path))[0]
    problems, lines = [], []
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        raise WrittenCluesError([f"{display}: not UTF-8 (byte {e.start})"])
    if text.startswith("\ufeff"):
        problems.append(f"{display}:1: a byte order mark stands before the first line")
        text = text[1:]
    raw = text.split("\n")
    if raw and raw[-1] == "":
        raw.pop()
    previous = None
    for number, line in enumerate(raw, 1):
        if line.endswith("\r"):
            line = line[:-1]
        if not line.strip():
            problems.append(f"{display}:{number}: a blank line")
            continue
        try:
            parsed = parse_line(display, number, line, batch)
        except WrittenCluesError as e:
            problems.extend(e.problems)
            continue
        if previous is not None and parsed.answer < previous:
            problems.append(f"{display}:{number}: {parsed.answer} stands after {previous}: "
                            "the lines are sorted by answer")
        previous = parsed.answer
        lines.append(parsed)
    if problems:
        raise WrittenCluesError(problems)
    return lines


def check_answers(lines):
    """Problems between lines of one answer, over every file: at most two
    lines, one level, one line on «Лёгкий» and «Обычный», no clue twice, and
    a keep beside nothing else."""
    problems = []
    by_answer = collections.defaultdict(list)
    for line in lines:
        by_answer[line.answer].append(line)
    for answer, group in sorted(by_answer.items()):
        places = ", ".join(l.where for l in group)
        if len(group) > 2:
            problems.append(f"{places}: {answer} has {len(group)} written lines, at most 2")
            continue
        if len(group) < 2:
            continue
        first, second = group
        if first.level != second.level:
            problems.append(f"{places}: {answer} is written at two levels")
        if first.clue == second.clue:
            problems.append(f"{places}: {answer} has the same clue twice")
        reasons = {first.reason, second.reason}
        if (KEEP in reasons or NEW in reasons) and len(reasons) > 1:
            problems.append(f"{places}: {answer} is both {first.reason} and {second.reason}")
        elif KEEP not in reasons and first.level < 2:
            problems.append(f"{places}: {answer} has two written lines for «Лёгкий» or «Обычный», "
                            "which show one line an answer")
    return problems


def load(directory=WRITTEN_DIR, relative_to=None):
    """Every line of directory/*.tsv, files in name order; raises
    WrittenCluesError with every problem found."""
    lines, problems = [], []
    for path in sorted(glob.glob(os.path.join(directory, "*.tsv"))):
        display = os.path.relpath(path, relative_to) if relative_to else path
        try:
            lines.extend(read_file(path, display))
        except WrittenCluesError as e:
            problems.extend(e.problems)
    problems.extend(check_answers(lines))
    if problems:
        raise WrittenCluesError(problems)
    return lines
