#!/usr/bin/env python3
"""Generates the front end's message catalogue, compiler_core/parser/tqf/error/fe_messages.def.

The catalogue has one entry per message number 0 to 2389: its tag (the symbolic name the
front end's code uses), its text with fill-in markers, and whether it is a phrase that the
diagnostics combine into other messages rather than a message of its own. Its texts come
from two sources:

  * the design documents (a directory of Markdown files, given with --docs; every document
    is read), which fix the tags, the numbers without a text, the phrase numbers, and the
    exact text of every message they quote somewhere: with a prefixed tag in any document
    (`Pa004 "illegal declaration"`, `Pm153, "..."`, a table row `| Pa078 | "..." |`), and in
    the front end's own Parts also by number (`error 65 "expected a \\";\\""`, `1696
    (`cannot_open_file`, "cannot open %s file %sq2")`, `"expected a member name" (133
    `exp_member_name`)`, a number of three or four digits after a word, opening an aside
    or after a comma (`fewer 442 "..."`, `(476 "..." when ...)`), a row of a number/text
    table, or a further item of such a list (`, 498 "..."`)); elsewhere a bare number
    belongs to another message table. Texts that a Part derives by a stated rule from the
    ones its table quotes ("the same findings give Pm039, ... (modified twice), whose texts
    drop the "..." prefix and end with "..."") are made by that rule;
  * written-texts.txt next to this script, which holds the text of every other message;
  * added-messages.txt next to it: messages of this system that the documents do not have,
    each under a number the documents leave without a text, with its tag.

Every number gets exactly one text; a number quoted with two different texts, a written text
for a quoted or derived number, or a text for a number that has none stops the generation, so
the check fails whenever a document quotes a text the catalogue lacks. A quoted text is used
as it stands: the front end issues the message with the fill-ins the quote names.

Usage:
  generate_fe_messages.py --docs DIR            rewrite the catalogue
  generate_fe_messages.py --docs DIR --check    exit 1 when the catalogue is not current
  generate_fe_messages.py --check               without the documents: check that the
                                                written texts are the catalogue's
The counts of quoted, derived and written texts are printed on standard error.
"""
import argparse
import collections
import glob
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
WRITTEN = os.path.join(HERE, "written-texts.txt")
ADDED = os.path.join(HERE, "added-messages.txt")
OUTPUT = os.path.join(ROOT, "compiler_core", "parser", "tqf", "error", "fe_messages.def")

LAST_NUMBER = 2389
PREFIX_OFFSET = {"Pe": 0, "Pa": 2102, "Pm": 2234}
TAG_COUNT = 2102
NULL_COUNT = 150
PHRASE_COUNT = 138

# A quoted text may hold Markdown escapes (\" for a quote); some documents leave inner
# quotes unescaped, so the closing quote is found by balance (see read_quoted).
OPTIONAL_TAG = r'(?:\s*\(`(\w+)`,?\s*)?'
MESSAGE_WORD = r'(?<![\w-])(?:[Mm]essages?|MISRA|[Ee]rrors?|[Ww]arnings?|[Rr]emarks?|[Nn]otes?|[Cc]atastrophes?)'
WORD_CITE = re.compile(MESSAGE_WORD + r'\s+(\d{1,4})' + OPTIONAL_TAG + r'(?:,| at severity \d)?\s*(?=")')
# A message cited by number as what a finding draws: `draws 1034 "..."`, `the message is 536
# "..."`, `else 805 "..."`; only texts of more than one word, which token names are not.
CONSEQUENCE_CITE = re.compile(r'(?<![\w-])(?<!token )(?:draws|gives|issues|is|else|otherwise|or)\s+(\d{1,4})'
                              + OPTIONAL_TAG + r',?\s*(?=")')
# A number of three or four digits stands for a message wherever a quoted text of more than
# one word follows it: after a word (`fewer 442 "..."`, `error group 397 "..."`), opening an
# aside (`(476 "..." when "~" follows)`) or after a comma (`in C, 301 "..."`). Shorter numbers
# there are token codes, bits and sizes; a comma that ends a numbered name (`126 "__declspec",
# 127 "ZRN type qualifier"`) goes on with a list of names, and an example's output after a
# colon (`in two C units: 1076 "..."`) is no quote.
BARE_CITE = re.compile(r'(?:(?<=[A-Za-z] )|(?<=\()|(?<=, ))(\d{3,4})\s+(?=")')
NUMBERED_NAME_BEFORE = re.compile(r'\d+ "[^"\n]*", $')
# Elsewhere a front-end message is cited by number as a "front-end message".
FRONT_END_CITE = re.compile(r'front-end message (\d{1,4}),?\s*(?=")')
PREFIX_CITE = re.compile(r'\b(Pe|Pa|Pm)(\d{3,4})' + OPTIONAL_TAG + r',?\s*(?=")')
PREFIXED_CELL = re.compile(r'\s*(Pe|Pa|Pm)(\d{3,4})\s*')
LIST_ITEM = re.compile(r'(?:\s*\([^()"\n]{0,40}\))?\s*(?:,|;|/|\bor\b|\band\b|, or\b|, and\b)\s*(\d{1,4})'
                       + OPTIONAL_TAG + r'\s*(?=")')
# A number cited with its tag is checked against the tag: `1697 (`cannot_open_file_reason`, ...`.
NUMBER_AND_TAG = re.compile(r'\b(\d{1,4}) \(?`(\w+)`')
# A tag followed by its text: (`tag`, "...") or `tag` ("..."); with the tag's own number in
# front also `1133, `tag`, "..."`, `138 `tag` "..."` and `310 `tag`, "...")`, the last only
# when the quote closes the parenthesis (else it may be a fill-in that the list goes on with).
TAG_CITE = re.compile(r'(?:\(`(?P<a>\w+)`,\s*|`(?P<b>\w+)`\s*\(|\b(?P<n>\d{1,4}),?\s+`(?P<c>\w+)`(?P<comma>,)?\s*)(?=")')
# The text before its number and tag: "expected a member name" (133 `exp_member_name`, C++).
TEXT_FIRST_CITE = re.compile(r'"((?:[^"\\\n]|\\.)*)" \((\d{1,4}) `(\w+)`')
CELL_CITE = re.compile(r'\s*(?:(?:error|warning|remark|message|note)\s+)?(\d{1,4})' + OPTIONAL_TAG + r'\s*(?=")')
# Texts derived from quoted ones by a stated rule: "the same findings give Pm039, Pm040, Pm110
# (modified twice), ..., whose texts drop the "undefined behavior: " prefix and end with " - ...",
# for example "..."". The findings are the first cells of the rows that quote the source texts.
DERIVATION = re.compile(r'the same findings give (?P<groups>(?:(?:Pe|Pa|Pm)\d{3,4}(?:, |\s*)?)+\([^)]*\)'
                        r'(?:,? (?:and )?(?:(?:Pe|Pa|Pm)\d{3,4}(?:, |\s*)?)+\([^)]*\))*), whose texts drop the '
                        r'"(?P<drop>[^"]*)" prefix and end with "(?P<end>[^"]*)"(?:, for example "(?P<example>[^"]*)")?')
DERIVED_GROUP = re.compile(r'((?:(?:Pe|Pa|Pm)\d{3,4}(?:, |\s*))+)\(([^)]*)\)')
TEXT_COLUMNS = ("text", "message", "kind word", "texts (first words)")
PART_HEADING = re.compile(r'^# (?:Part (\d+)\.\d+.*|.*)$', re.M)
# Parts of the front end (and the front end's view of its neighbours) cite its messages by
# bare number; elsewhere only the prefixed form is taken.
FRONT_END_DOCS = range(2, 7)
FRONT_END_PARTS = range(3, 10)


class Failure(Exception):
    pass


def read_quoted(text, start):
    """The text of the quote opening at `start` and the position after it, or None.

    A quote closes at an unescaped '"' followed by the end of the line, a blank, '|', ')' or
    a punctuation mark that is itself followed by one of those, provided the quotes inside
    balance; so "the type "long long" does not exist" is read whole."""
    if start >= len(text) or text[start] != '"':
        return None
    inner_quotes = 0
    i = start + 1
    while i < len(text) and text[i] != '\n':
        c = text[i]
        if c == '\\' and i + 1 < len(text):
            i += 2
            continue
        if c == '"':
            after = text[i + 1:i + 3]
            closes = after[:1] in ('', '\n', ' ', '|', ')', '*') or (
                after[:1] in (',', '.', ';', ':') and after[1:2] in ('', '\n', ' ', '|', ')', '*'))
            if closes and inner_quotes % 2 == 0:
                return unescape_markdown(text[start + 1:i]), i + 1
            inner_quotes += 1
        i += 1
    return None


def unescape_markdown(text):
    return re.sub(r'\\([\\`*_{}\[\]()#+\-.!"|<>])', r'\1', text)


def split_parts(document):
    headings = [(m.start(), m.group(1)) for m in PART_HEADING.finditer(document)]
    for i, (start, number) in enumerate(headings):
        end = headings[i + 1][0] if i + 1 < len(headings) else len(document)
        yield number, document[start:end]


Derivation = collections.namedtuple("Derivation", "number source drop end where")


class Quotes:
    """Every quoted text found, by number, with where it was found."""

    def __init__(self):
        self.by_number = collections.defaultdict(dict)
        self.tags = []  # (number, tag, where) of every citation that names a tag
        self.derivations = []
        self.examples = []  # (text, where): a derived text that some derivation must give

    def add(self, number, text, where):
        if text is not None:
            self.by_number[number].setdefault(text, where)

    def take(self, number, part, position, where):
        quoted = read_quoted(part, position)
        if quoted is None:
            return None
        self.add(number, quoted[0], where)
        return quoted[1]

    def take_list(self, part, position, where):
        """Further items of a list that a citation opened: `, 498 "..."`."""
        while position is not None:
            item = LIST_ITEM.match(part, position)
            if not item:
                return
            position = self.take(int(item.group(1)), part, item.end(), where)


def table_cells(line):
    return line.strip().strip('|').split('|')


def prefixed_number(prefix, digits):
    return int(digits) + PREFIX_OFFSET[prefix]


def scan_tables(part, quotes, where, front_end):
    """Rows that give a message's text in a text column: the message named by a prefixed
    tag in another cell (`| Pa078 | "..." |`), in front-end Parts also by a number in a
    first column headed "number" or "messages", or cited inside the text cell itself."""
    lines = part.split('\n')
    i = 0
    while i < len(lines):
        if not lines[i].startswith('|'):
            i += 1
            continue
        end = i
        while end < len(lines) and lines[end].startswith('|'):
            end += 1
        heading = [cell.strip().lower() for cell in table_cells(lines[i])]
        # "message when "-" fails / when "+" fails" heads a column of two messages a cell.
        columns = [k for k, name in enumerate(heading) if name in TEXT_COLUMNS or name.startswith("message when")]
        numbered = front_end and heading[0] in ("number", "messages")
        for row in lines[i + 2:end]:
            cells = table_cells(row)
            for k in columns:
                if k >= len(cells):
                    continue
                cell = cells[k].strip()
                quoted = read_quoted(cell, 0)
                whole = quoted and quoted[1] == len(cell)
                named = [prefixed_number(*m.groups()) for c in cells[:k] + cells[k + 1:]
                         for m in [PREFIXED_CELL.fullmatch(c)] if m]
                if whole and len(named) == 1:
                    quotes.add(named[0], quoted[0], where)
                    continue
                if numbered and k > 0:
                    first = re.fullmatch(r'\s*(\d{1,4})\s*', cells[0])
                    if first and whole:
                        quotes.add(int(first.group(1)), quoted[0], where)
                    continue
                cite = CELL_CITE.match(cells[k]) if front_end else None
                if cite:
                    quotes.take_list(cells[k], quotes.take(int(cite.group(1)), cells[k], cite.end(), where), where)
        i = end


def scan_derivations(part, quotes, where):
    """Texts a Part derives from the texts of its table: each group of derived messages
    pairs, in order, with the table rows whose first cell is the group's label."""
    for rule in DERIVATION.finditer(part):
        rows = collections.defaultdict(list)
        for line in part.split('\n'):
            if not line.startswith('|'):
                continue
            cells = table_cells(line)
            named = [prefixed_number(*m.groups()) for c in cells for m in [PREFIXED_CELL.fullmatch(c)] if m]
            if len(named) == 1:
                rows[cells[0].strip()].append(named[0])
        for group in DERIVED_GROUP.finditer(rule.group("groups")):
            derived = [prefixed_number(*m.groups()) for m in re.finditer(r'(Pe|Pa|Pm)(\d{3,4})', group.group(1))]
            sources = rows.get(group.group(2).strip(), [])
            if len(sources) != len(derived):
                raise Failure(f"{where}: {len(derived)} messages derive from {len(sources)} rows "
                              f"labelled {group.group(2)!r}")
            for number, source in zip(derived, sources):
                quotes.derivations.append(Derivation(number, source, rule.group("drop"), rule.group("end"), where))
        if rule.group("example"):
            quotes.examples.append((rule.group("example"), where))


def numbers_before_quotes(part):
    """(number, position of the quote) of each citation by number alone: what a finding draws,
    or a bare number after a word, an aside's opening or a comma that does not go on with a
    list of numbered names. A quote both patterns find is given once."""
    cited = {}
    for cite in CONSEQUENCE_CITE.finditer(part):
        cited.setdefault(cite.end(), int(cite.group(1)))
    for cite in BARE_CITE.finditer(part):
        # A numbered name lies on the citation's own line.
        line_start = part.rfind("\n", 0, cite.start()) + 1
        if not NUMBERED_NAME_BEFORE.search(part, line_start, cite.start()):
            cited.setdefault(cite.end(), int(cite.group(1)))
    return [(number, position) for position, number in cited.items()]


def scan_documents(paths, tags):
    quotes = Quotes()
    number_of_tag = {tag: number for number, tag in tags.items()}
    for path in paths:
        name = os.path.basename(path)
        index = re.search(r'(\d+)', name)
        document_number = int(index.group(1)) if index else 0
        with open(path, encoding="utf-8") as f:
            document = f.read()
        for part_number, part in split_parts(document):
            where = f"{name} {part_number or '-'}"
            for cite in PREFIX_CITE.finditer(part):
                number = prefixed_number(cite.group(1), cite.group(2))
                quotes.take_list(part, quotes.take(number, part, cite.end(), where), where)
            for cite in FRONT_END_CITE.finditer(part):
                quotes.take(int(cite.group(1)), part, cite.end(), where)
            front_end = document_number in FRONT_END_DOCS and (
                part_number is None or part_number == "0" or int(part_number) in FRONT_END_PARTS)
            scan_tables(part, quotes, where, front_end)
            scan_derivations(part, quotes, where)
            if not front_end:
                continue
            for cite in NUMBER_AND_TAG.finditer(part):
                if cite.group(2) in number_of_tag:
                    quotes.tags.append((int(cite.group(1)), cite.group(2), where))
            for cite in TAG_CITE.finditer(part):
                tag = cite.group("a") or cite.group("b") or cite.group("c")
                if tag not in number_of_tag:
                    continue
                number = number_of_tag[tag]
                if cite.group("n"):
                    quoted = read_quoted(part, cite.end())
                    if int(cite.group("n")) != number or not quoted:
                        continue
                    if cite.group("comma") and not part.startswith(",", cite.start("n") + len(cite.group("n"))) \
                            and part[quoted[1]:quoted[1] + 1] != ")":
                        continue
                quotes.take_list(part, quotes.take(number, part, cite.end(), where), where)
            for cite in TEXT_FIRST_CITE.finditer(part):
                if number_of_tag.get(cite.group(3)) == int(cite.group(2)):
                    quotes.add(int(cite.group(2)), unescape_markdown(cite.group(1)), where)
            for number, position in numbers_before_quotes(part):
                quoted = read_quoted(part, position)
                if quoted and " " in quoted[0]:
                    quotes.take_list(part, quotes.take(number, part, position, where), where)
            for cite in WORD_CITE.finditer(part):
                quotes.take_list(part, quotes.take(int(cite.group(1)), part, cite.end(), where), where)
    return quotes


def catalogue_facts(paths):
    """Tags, numbers without text and phrase numbers, from the catalogue's own description."""
    for path in paths:
        with open(path, encoding="utf-8") as f:
            document = f.read()
        tags_at = document.find("*Tags of the messages*")
        if tags_at < 0:
            continue
        tag_paragraph = document[tags_at:document.find("\n\n", document.find(":", tags_at) + 3)]
        tags = {int(n): tag for n, tag in re.findall(r'(\d+) (\w+)', tag_paragraph.split(":", 1)[1])}
        untagged_at = document.find("*Entries without a tag*", tags_at)
        null_text = document[untagged_at:document.find("Entry 1507", untagged_at)]
        nulls = {int(n) for n in re.findall(r'\d+', null_text.split("(their entry in the texts table is null):")[1])}
        flags_at = document.find("whose byte is 1 for the")
        flag_text = document[flags_at:document.find(") and 0 otherwise", flags_at)]
        phrases = set()
        for first, last in re.findall(r'(\d+)(?: to (\d+))?', flag_text.split("(numbers", 1)[1]):
            phrases.update(range(int(first), int(last or first) + 1))
        empty = {int(n) for n in re.findall(r'Entry (\d+) is the empty text', document)}
        return tags, nulls, phrases, empty
    raise Failure("the catalogue's description was not found in the documents")


def read_written():
    """The written texts by number."""
    written = {}
    with open(WRITTEN, encoding="utf-8") as f:
        for line_number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            match = re.fullmatch(r'(\d+) "((?:[^"\\]|\\.)*)"', line)
            if not match:
                raise Failure(f"written-texts.txt:{line_number}: expected: number \"text\"")
            number = int(match.group(1))
            if number in written:
                raise Failure(f"written-texts.txt:{line_number}: {number} is written twice")
            written[number] = re.sub(r'\\(.)', r'\1', match.group(2))
    return written


def read_added():
    """The added messages by number: (tag, text)."""
    added = {}
    with open(ADDED, encoding="utf-8") as f:
        for line_number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            match = re.fullmatch(r'(\d+) (\w+) "((?:[^"\\]|\\.)*)"', line)
            if not match:
                raise Failure(f"added-messages.txt:{line_number}: expected: number tag \"text\"")
            number = int(match.group(1))
            if number in added:
                raise Failure(f"added-messages.txt:{line_number}: {number} is added twice")
            added[number] = (match.group(2), re.sub(r'\\(.)', r'\1', match.group(3)))
    return added


def c_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def quoted_texts(quotes, nulls, problems):
    """The one text quoted for each number; a number quoted with two texts is a problem."""
    quoted = {}
    for number, texts in sorted(quotes.by_number.items()):
        if number > LAST_NUMBER:
            continue
        # A quote that a document cut at an unescaped inner quote is the start of a full one.
        full = [t for t in texts if not any(o != t and o.startswith(t) for o in texts)]
        if len(full) > 1:
            problems.append(f"{number} is quoted differently: " + "; ".join(f"{t!r} ({texts[t]})" for t in full))
            continue
        if number in nulls:
            continue  # a number whose entry is null is cited for something else
        quoted[number] = full[0]
    return quoted


def derived_texts(quotes, quoted, problems):
    """The texts the derivation rules make from quoted ones; each rule's example must be one."""
    derived = {}
    for rule in quotes.derivations:
        source = quoted.get(rule.source)
        if source is None or not source.startswith(rule.drop):
            problems.append(f"{rule.number} derives from {rule.source}, whose text is not quoted with "
                            f"{rule.drop!r} in front ({rule.where})")
            continue
        text = source[len(rule.drop):] + rule.end
        if quoted.get(rule.number, text) != text:
            problems.append(f"{rule.number} is quoted as {quoted[rule.number]!r} but derived as {text!r} "
                            f"({rule.where})")
        derived[rule.number] = text
    for example, where in quotes.examples:
        if example not in derived.values():
            problems.append(f"the example {example!r} is no derived text ({where})")
    return derived


def build(docs):
    paths = sorted(glob.glob(os.path.join(docs, "*.md")))
    if not paths:
        raise Failure(f"no documents in {docs}")
    tags, nulls, phrases, empty = catalogue_facts(paths)
    quotes = scan_documents(paths, tags)
    if len(tags) != TAG_COUNT or len(nulls) != NULL_COUNT or len(phrases) != PHRASE_COUNT:
        raise Failure(f"catalogue description read wrongly: {len(tags)} tags, {len(nulls)} null texts, "
                      f"{len(phrases)} phrases")
    written = read_written()
    added = read_added()
    problems = [f"{number} is cited with the tag {tag}, but its tag is {tags.get(number)} ({where})"
                for number, tag, where in quotes.tags if tags.get(number) != tag]
    quoted = quoted_texts(quotes, nulls, problems)
    for number in empty:
        quoted.setdefault(number, "")
    derived = derived_texts(quotes, quoted, problems)
    quoted.update(derived)
    entries = []
    for number in range(LAST_NUMBER + 1):
        if number in added:
            if number not in nulls or number in tags or number in written:
                problems.append(f"{number} is added, but the documents or the written texts have it")
            else:
                entries.append((number, added[number][0], added[number][1], False))
            continue
        if number in nulls:
            if number in written:
                problems.append(f"{number} has no text but one is written")
            continue
        if number in quoted and number in written:
            problems.append(f"{number} is {'derived' if number in derived else 'quoted'}, "
                            "its written text is not needed")
            continue
        text = quoted.get(number, written.get(number))
        if text is None:
            problems.append(f"{number} has no text: write one")
            continue
        entries.append((number, tags.get(number), text, number in phrases))
    if problems:
        raise Failure("\n".join(problems))
    counts = (len([n for n in quoted if n not in nulls and n not in derived]), len(derived), len(written))
    return entries, counts


def render(entries):
    lines = [
        "/* The front end's message catalogue: number, tag, text and phrase flag of every message.",
        "   Generated by tools/fe_messages/generate_fe_messages.py; do not edit.",
        "   FE_MESSAGE(number, tag, text, phrase): a message with a tag.",
        "   FE_UNTAGGED(number, text, phrase): an entry without a tag, mostly a phrase that the",
        "   diagnostics combine into other messages. Numbers that are absent have no text. */",
    ]
    for number, tag, text, phrase in entries:
        if tag:
            lines.append(f"FE_MESSAGE({number}, {tag}, {c_string(text)}, {int(phrase)})")
        else:
            lines.append(f"FE_UNTAGGED({number}, {c_string(text)}, {int(phrase)})")
    return "\n".join(lines) + "\n"


def catalogue_entries():
    entries = {}
    with open(OUTPUT, encoding="utf-8") as f:
        for line in f:
            match = re.fullmatch(r'FE_(?:MESSAGE\((\d+), \w+|UNTAGGED\((\d+)), "((?:[^"\\]|\\.)*)", [01]\)\n', line)
            if match:
                entries[int(match.group(1) or match.group(2))] = re.sub(r'\\(.)', r'\1', match.group(3))
    return entries


def check_written_only():
    catalogue = catalogue_entries()
    expected = dict(read_written())
    expected.update({number: text for number, (_, text) in read_added().items()})
    stale = [n for n, text in expected.items() if catalogue.get(n) != text]
    if stale:
        raise Failure("the catalogue does not hold these written texts: " + ", ".join(map(str, stale)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--docs", help="directory of the design documents")
    parser.add_argument("--check", action="store_true", help="check instead of writing")
    args = parser.parse_args()
    try:
        if not args.docs:
            if not args.check:
                raise Failure("--docs is needed to generate the catalogue")
            check_written_only()
            print("written texts are current; the quoted texts were not checked", file=sys.stderr)
            return 0
        entries, (quoted, derived, written) = build(args.docs)
        text = render(entries)
        print(f"{quoted} texts quoted, {derived} derived from quoted ones, {written} written, "
              f"{len(entries)} entries", file=sys.stderr)
        if args.check:
            with open(OUTPUT, encoding="utf-8") as f:
                if f.read() != text:
                    raise Failure(f"{os.path.relpath(OUTPUT, ROOT)} is not current: run {os.path.relpath(__file__, ROOT)}")
            return 0
        with open(OUTPUT, "w", encoding="utf-8") as f:
            f.write(text)
        return 0
    except Failure as failure:
        print(f"generate_fe_messages: {failure}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
