#!/usr/bin/env python3
"""The catalogue generator's reading of the documents: the forms a message text is quoted in,
the texts derived from quoted ones, and the disagreements that stop the generation."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools",
                                "fe_messages"))
import generate_fe_messages as generator  # noqa: E402

TAGS = {65: "exp_semicolon", 133: "exp_member_name", 2180: "zrn_multiple_modifications",
        2181: "zrn_multiple_modifications_var", 2273: "misra_multiple_modifications",
        2274: "misra_multiple_modifications_var", 2387: "misra_mixed_pre_post_side_effect"}


def section(number, title):
    """A section heading as the design documents write it; its number tells whose section it is."""
    return "# Part %s: %s\n" % (number, title)


# A front-end document and a document of another subsystem (documents 2-6 are the front end's).
FRONT_END = section("3.101", "Parsing") + '''

Missing: error 65 "expected a \\";\\"", and "expected a member name" (133 `exp_member_name`, C++).
A redeclaration draws 1034 "friend declaration cannot add default arguments".
The message is 536 "exception specification is incompatible", else 805 "specification differs".
A token is 7 "end of source", else 154 "delete".
'''
OTHER = section("11.126", "Evaluation-order warnings") + '''

Message 65 "belongs to another table" and error 133 "so does this".

| finding | variable | tag | text |
|---|---|---|---|
| modified twice | none | Pa078 | "undefined behavior: an lvalue is modified" |
| modified twice | named | Pa079 | "undefined behavior: %nd is modified" |

   With the rule active the same findings give Pm039, Pm040 (modified twice), whose texts drop the "undefined behavior: " prefix and end with " - in any order", for example "an lvalue is modified - in any order".

The warning Pm153, "the increment (++) operator should be the only side-effect".
'''


def scan(documents):
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for name, text in documents.items():
            paths.append(os.path.join(folder, name))
            with open(paths[-1], "w", encoding="utf-8") as f:
                f.write(text)
        return generator.scan_documents(sorted(paths), TAGS)


def texts(quotes):
    return {number: sorted(found) for number, found in quotes.by_number.items()}


class QuotingForms(unittest.TestCase):
    def test_every_form_in_every_document(self):
        quotes = scan({"doc-02.md": FRONT_END, "doc-07.md": OTHER})
        self.assertEqual(texts(quotes), {
            65: ['expected a ";"'],
            133: ["expected a member name"],
            536: ["exception specification is incompatible"],
            805: ["specification differs"],
            1034: ["friend declaration cannot add default arguments"],
            2180: ["undefined behavior: an lvalue is modified"],
            2181: ["undefined behavior: %nd is modified"],
            2387: ["the increment (++) operator should be the only side-effect"],
        })

    def test_numbers_without_a_message_word(self):
        document = section("3.102", "Templates") + '''

More arguments than parameters 443 "too many arguments for %nf"; fewer 442 "too few arguments for %nf".
A name gives 276 "name followed by "::" must be a class" (476 "name followed by "::~" must be a class name" when "~" follows).
Otherwise in C, 301 "typedef name has already been declared", as a warning.
Scanning returns token 4 "int constant"; names 126 "__declspec", 127 "ZRN type qualifier", 128 "ZRN memory attribute".
A pragma of kind 160 "once" is kept; in two C units: 1076 "already defined in another unit".

| letter | property | message when "-" fails / when "+" fails |
|---|---|---|
| d | bit field | 1836 "attribute %sq does not apply to bit fields" / 1837 "attribute %sq requires a bit field" |
'''
        self.assertEqual(texts(scan({"doc-03.md": document})), {
            276: ['name followed by "::" must be a class'],
            301: ["typedef name has already been declared"],
            442: ["too few arguments for %nf"],
            443: ["too many arguments for %nf"],
            476: ['name followed by "::~" must be a class name'],
            1836: ["attribute %sq does not apply to bit fields"],
            1837: ["attribute %sq requires a bit field"],
        })

    def test_derived_texts_follow_their_rule(self):
        quotes = scan({"doc-07.md": OTHER})
        problems = []
        quoted = generator.quoted_texts(quotes, set(), problems)
        derived = generator.derived_texts(quotes, quoted, problems)
        self.assertEqual(problems, [])
        self.assertEqual(derived, {2273: "an lvalue is modified - in any order", 2274: "%nd is modified - in any order"})

    def test_disagreements_are_problems(self):
        cases = [
            ("a second text", OTHER + '\nAgain Pa078 "undefined behavior: an object is modified".\n',
             "2180 is quoted differently"),
            ("an example no rule gives", OTHER.replace('for example "an lvalue', 'for example "an object'),
             "the example 'an object is modified - in any order' is no derived text"),
            ("a source without the prefix", OTHER.replace('"undefined behavior: %nd', '"%nd'),
             "2274 derives from 2181, whose text is not quoted with 'undefined behavior: ' in front"),
        ]
        for name, document, expected in cases:
            with self.subTest(name):
                quotes = scan({"doc-07.md": document})
                problems = []
                generator.derived_texts(quotes, generator.quoted_texts(quotes, set(), problems), problems)
                self.assertTrue(problems and problems[0].startswith(expected), problems)

    def test_a_rule_without_its_rows_stops(self):
        with self.assertRaises(generator.Failure):
            scan({"doc-07.md": OTHER.replace("| modified twice | named |", "| modified once | named |")})


if __name__ == "__main__":
    unittest.main()
