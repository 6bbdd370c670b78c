#!/usr/bin/env python3
"""Overload resolution of kvcstm8 against avr-g++, whose int is 16 bits as on STM8.

Each case is an overload set and the arguments of one call. Every function of a set returns a
struct of its own size (1, 2, 3, ...), so the size of the call names the function chosen. For
avr-g++ (-std=c++98 -fsyntax-only) each call is the size argument of an undefined template,
and the message names the size, or says that the call is ambiguous or matches nothing; for
kvcstm8 (--c++) each call becomes a check of that verdict: a typedef whose array size is
negative unless the size is the one avr-g++ found, or a call that must give Pe308 (ambiguous)
or Pe304 (no match) on its line.

  overload_diff.py table [--write FILE]   the fixed table: compare, or write it as a lit test
  overload_diff.py rvalues [--write FILE] the C++0x table of reference parameters, lvalue and
                                          rvalue ones, against -std=c++11 (kvcstm8 --c++0x)
  overload_diff.py operators [--write FILE]
                                          operator functions, members and not, against the
                                          built-in operators and each other (C++98)
  overload_diff.py copies [--write FILE]
                                          copy constructors taken by by-value parameters, and
                                          assignment operators, the user's and the implicit
                                          ones (C++98)
  overload_diff.py random --seeds 1-3 [--cases 2000]
                                          sets of 2 to 4 functions with 1 to 3 parameters
                                          drawn from a pool of types, arguments from the same
                                          pool; a mismatch prints its source

Exits with 1 when the compilers disagree, 2 when one of them cannot be run.
"""

import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

# What every case may use: classes in a derivation chain, classes converting from and to int,
# an enumeration, and an object of each type the arguments name.
PRELUDE = """\
struct A { int a; };
struct B : A { int b; };
struct C : B { int c; };
struct Other { int o; };
struct FromInt { FromInt(int); };
struct FromLong { FromLong(long); };
struct ToInt { operator int() const; };
struct ToIntAndDouble { operator int() const; operator double() const; };
struct ToPointer { operator A *() const; };
enum E { e0, e1 };
struct Object {
  R1 get();
  R2 get() const;
  static R3 shared(int);
  R1 shared(long);
};
char v_char; signed char v_schar; unsigned char v_uchar; short v_short; unsigned short v_ushort;
int v_int; unsigned v_uint; long v_long; unsigned long v_ulong; float v_float; double v_double;
bool v_bool; E v_enum; int *v_pint; const int *v_pcint; volatile int *v_pvint; void *v_pvoid;
A *v_pA; B *v_pB; C *v_pC; const C *v_pcC; const char *v_pcchar; char *v_pchar;
A v_A; B v_B; C v_C; Other v_Other; ToInt v_ToInt; ToIntAndDouble v_ToIntAndDouble;
ToPointer v_ToPointer; Object v_Object; const Object v_cObject;
"""

SIZES = "struct R1 { char s[1]; }; struct R2 { char s[2]; }; struct R3 { char s[3]; }; struct R4 { char s[4]; };\n"

# The argument pool: an expression and the parameter type that takes it exactly.
ARGUMENTS = [
    ("v_char", "char"), ("v_schar", "signed char"), ("v_uchar", "unsigned char"), ("v_short", "short"),
    ("v_ushort", "unsigned short"), ("v_int", "int"), ("v_uint", "unsigned"), ("v_long", "long"),
    ("v_ulong", "unsigned long"), ("v_float", "float"), ("v_double", "double"), ("v_bool", "bool"),
    ("v_enum", "E"), ("v_pint", "int *"), ("v_pcint", "const int *"), ("v_pvoid", "void *"),
    ("v_pA", "A *"), ("v_pB", "B *"), ("v_pC", "C *"), ("v_pcchar", "const char *"),
]
EXTRA_ARGUMENTS = [
    "0", "'c'", "1L", "1.0f", "1.0", "v_pvint", "v_pcC", "v_pchar", "\"text\"", "v_A", "v_B", "v_C",
    "v_Other", "v_ToInt", "v_ToIntAndDouble", "v_ToPointer", "e1", "v_int + 1", "v_ushort + v_ushort",
]

# Overload sets of one parameter the fixed table calls with every argument.
SETS = [
    ["int", "long"], ["int", "unsigned"], ["long", "unsigned long"], ["float", "double"], ["int", "double"],
    ["char", "int", "long"], ["bool", "int"], ["void *", "bool"], ["const int *", "const volatile int *"],
    ["A *", "B *", "void *"], ["const int &", "int &"], ["const A &", "const B &"], ["E", "int"],
    ["unsigned short", "long"], ["short", "float"], ["const char *", "bool", "int"], ["FromInt", "long"],
    ["FromInt", "FromLong"], ["int", "..."], ["const A *", "const void *"], ["long", "double"],
    ["unsigned", "long"], ["signed char", "unsigned char"], ["A", "Other"],
]

# Calls of several arguments, member functions, static members through objects.
MULTI = [
    (["int, long", "long, int"], ["v_int, v_int", "v_long, v_long", "v_int, v_long", "v_char, v_long"]),
    (["int, double", "long, float"], ["v_int, v_float", "v_long, v_double", "v_short, v_float"]),
    (["int, ...", "int, int"], ["v_int", "v_int, v_int", "v_int, v_long", "v_int, v_pA"]),
    (["const int &, int", "int &, long"], ["v_int, v_int", "v_int, v_long", "1, v_int"]),
    (["A *, int", "B *, long"], ["v_pC, v_int", "v_pC, v_long", "v_pA, v_long"]),
    (["bool, bool, bool", "int, int, long"], ["v_int, v_int, v_int", "v_pA, v_bool, v_int"]),
]
MEMBER_CALLS = ["v_Object.get()", "v_cObject.get()", "v_Object.shared(1)", "v_Object.shared(1L)",
                "v_cObject.shared(v_char)", "Object::shared(v_int)"]

# The C++0x table: sets that take their argument by lvalue and rvalue references, called with
# lvalues of the parameters' own types, rvalues (literals, computed values, results returned
# by value) and the rvalues that casts to rvalue references make of lvalues.
RVALUE_PRELUDE = """\
const int c_int = 1;
int make_int();
A make_A();
B make_B();
const A make_cA();
"""
RVALUE_SETS = [
    ["const int &", "int &&"], ["int &", "int &&"], ["int", "int &&"], ["int &", "const int &", "int &&"],
    ["const A &", "A &&"], ["A &", "A &&"], ["A &", "const A &", "A &&"], ["A &&", "B &&"],
    ["const B &", "A &&"], ["int &&", "long"], ["const volatile int &", "int &&"], ["const A &&", "A &&"],
    ["const A &&", "const A &"], ["int &&", "double"],
]
RVALUE_ARGUMENTS = [
    "v_int", "c_int", "1", "v_int + 1", "static_cast<int &&>(v_int)", "make_int()", "(int &&)v_int", "v_A", "v_B",
    "make_A()", "make_B()", "make_cA()", "A()", "static_cast<A &&>(v_A)", "static_cast<B &&>(v_B)",
    "static_cast<const A &&>(v_A)", "v_double + 1",
]

# The operator table: operator functions as members (const and not) and as non-members, beside
# the built-in operators that classes converting to arithmetic or pointer types reach. Each
# case is a whole expression, whose size names the operator function or built-in type chosen.
OPERATOR_PRELUDE = """\
struct Base { int b; };
struct Derived : Base { int d; };
struct Member {
  R1 operator+(int) const;
  R2 operator+(const Member&) const;
  R3 operator-(const Base&);
  R1 operator[](int);
  R2 operator[](long) const;
  R1 operator-() const;
  R3 operator=(int);
};
R4 operator+(const Member&, long);
R2 operator+(int, const Member&);
R4 operator-(Member&, const Derived&);
struct TwoArith { operator int() const; operator long() const; };
struct OneArith { operator int() const; };
struct ToLong { operator long() const; };
struct IntFloat { operator int() const; operator float() const; };
struct CharShort { operator char() const; operator short() const; };
struct IntRef { operator int() const; operator const int&() const; };
struct ShortLong { operator short() const; operator long() const; };
struct Pointerish { operator int*() const; };
struct Cmp { R1 operator==(const Cmp&) const; operator int() const; };
R2 operator==(const Cmp&, int);
struct Shift { R3 operator<<(int); };
R1 operator<<(Shift&, long);
struct Inc { R1 operator++(); R2 operator++(int); R3 operator!() const; };
Member v_Member; const Member v_cMember; TwoArith v_TwoArith; OneArith v_OneArith; ToLong v_ToLong;
Pointerish v_Pointerish; Cmp v_Cmp; Shift v_Shift; Inc v_Inc; Base v_Base; Derived v_Derived;
IntFloat v_IntFloat; CharShort v_CharShort; IntRef v_IntRef; ShortLong v_ShortLong;
"""


def operator_expressions():
    expressions = []
    for left in ["v_Member", "v_cMember"]:
        for right in ["1", "v_long", "v_short", "v_char", "v_Member", "v_uint", "'c'", "1L", "v_OneArith"]:
            expressions.append("%s + %s" % (left, right))
    expressions += ["%s + v_Member" % left for left in ["1", "v_long", "v_char"]]
    expressions += ["%s - %s" % (left, right) for left in ["v_Member", "v_cMember"] for right in ["v_Base", "v_Derived"]]
    expressions += ["%s[%s]" % (left, index) for left in ["v_Member", "v_cMember"]
                    for index in ["1", "v_long", "v_short", "v_char", "v_uint"]]
    expressions += ["-v_Member", "-v_cMember", "v_Member = 1", "v_Member = v_char"]
    for converting in ["v_TwoArith", "v_OneArith", "v_ToLong"]:
        expressions += ["%s + %s" % (converting, right) for right in ["1", "1L", "v_char", "v_OneArith"]]
        expressions += ["-%s" % converting, "%s < 1" % converting]
    expressions += ["v_Pointerish + 1", "*v_Pointerish", "v_Pointerish[1]", "v_Pointerish == 0"]
    for other in ["v_Cmp", "1", "v_long", "v_char", "1L"]:
        expressions += ["v_Cmp == %s" % other, "%s == v_Cmp" % other]
    expressions += ["v_Shift << %s" % right for right in ["1", "1L", "v_char", "v_short", "v_uint"]]
    expressions += ["++v_Inc", "v_Inc++", "!v_Inc", "v_int + v_OneArith", "v_OneArith + v_OneArith",
                    "v_OneArith + v_ToLong"]
    # Conversion functions to types a built-in operator takes apart (two operators that tie), or
    # to types it promotes alike (one operator, its operand's conversion ambiguous).
    expressions += ["v_IntFloat * 2", "v_TwoArith + v_TwoArith", "v_CharShort + 1", "-v_CharShort",
                    "v_IntRef + 1", "v_pint + v_ShortLong", "v_ShortLong[v_pint]", "v_IntFloat < v_IntFloat"]
    return expressions

# The copy table: classes whose copy constructors take their source in the different ways,
# given to by-value parameters as lvalues (const and not) and as temporaries; assignment
# operators of the user's (whose results name them) and the implicit ones. A temporary whose
# copy constructor cannot take it is left out: kvcstm8 leaves that copy out outside strict
# mode, where g++ -std=c++98 refuses it.
COPY_PRELUDE = """\
struct CNC { CNC(); CNC(CNC&); };
struct CC { CC(); CC(const CC&); };
struct CD { CD(); CD(const CD&, int = 0); };
struct CBoth { CBoth(); CBoth(CBoth&); CBoth(const CBoth&); };
struct CAmb { CAmb(); CAmb(const CAmb&); CAmb(const CAmb&, int = 0); };
struct CVol { CVol(); CVol(const volatile CVol&); };
struct Holds { CNC part; };
struct AssignNC { R1 operator=(AssignNC&); };
struct AssignC { R1 operator=(const AssignC&); R2 operator=(AssignC&); };
struct AssignV { R1 operator=(const AssignV&); R2 operator=(int); R3 operator=(long); };
struct HoldsNC { AssignNC part; };
extern CNC v_CNC; extern const CNC v_cCNC; extern CC v_CC; extern const CC v_cCC; extern CD v_CD;
extern const CD v_cCD; extern CBoth v_CBoth; extern const CBoth v_cCBoth; extern CAmb v_CAmb; extern CVol v_CVol;
extern const CVol v_cCVol; extern Holds v_Holds; extern const Holds v_cHolds; extern AssignNC v_AssignNC;
extern const AssignNC v_cAssignNC; extern AssignC v_AssignC; extern const AssignC v_cAssignC;
extern AssignV v_AssignV; extern HoldsNC v_HoldsNC; extern const HoldsNC v_cHoldsNC;
CC make_CC(); CD make_CD(); CBoth make_CBoth(); AssignC make_AssignC();
HoldsNC make_HoldsNC(); AssignV make_AssignV();
R1 take_CNC(CNC); R1 take_CC(CC); R1 take_CD(CD); R1 take_CBoth(CBoth); R1 take_CAmb(CAmb); R1 take_CVol(CVol);
R1 take_Holds(Holds);
"""


def copy_expressions():
    expressions = []
    for name, sources in [("CNC", ["v_CNC", "v_cCNC"]), ("CC", ["v_CC", "v_cCC", "make_CC()"]),
                          ("CD", ["v_CD", "v_cCD", "make_CD()"]),
                          ("CBoth", ["v_CBoth", "v_cCBoth", "make_CBoth()"]),
                          ("CAmb", ["v_CAmb"]), ("CVol", ["v_CVol", "v_cCVol"]),
                          ("Holds", ["v_Holds", "v_cHolds"])]:
        expressions += ["take_%s(%s)" % (name, source) for source in sources]
    for target, sources in [("v_AssignNC", ["v_AssignNC", "v_cAssignNC"]),
                            ("v_AssignC", ["v_AssignC", "v_cAssignC", "make_AssignC()"]),
                            ("v_AssignV", ["v_AssignV", "make_AssignV()", "v_int", "v_long", "v_char", "v_short",
                                           "1L", "'c'", "v_uint", "v_bool", "v_enum"]),
                            ("v_HoldsNC", ["v_HoldsNC", "v_cHoldsNC", "make_HoldsNC()"])]:
        expressions += ["%s = %s" % (target, source) for source in sources]
    return expressions


class Dialect:
    """What a table is compiled as: the oracle's standard and kvcstm8's language option, the
    declarations its cases use besides the prelude, and the errors kvcstm8 must give for an
    ambiguous case and one without a match."""

    def __init__(self, standard, language, prelude, codes):
        self.standard, self.language, self.prelude, self.codes = standard, language, prelude, codes


AMBIGUOUS = "ambiguous"
# The one candidate chosen takes an argument by either of two conversion functions.
AMBIGUOUS_CONVERSION = "ambiguous conversion"
NO_MATCH = "no match"

# An ambiguous call, or (417) a call whose one candidate takes the argument by either of two
# conversion functions, which g++ may report as an ambiguous call too.
CALL_CODES = {AMBIGUOUS: ("Pe308", "Pe417"), AMBIGUOUS_CONVERSION: ("Pe308", "Pe417"), NO_MATCH: ("Pe304",)}
# An ambiguous operator (350), or (418) the built-in operator chosen for an operand whose
# conversions to its type tie; no operator for the operands (349), or none for a class operand
# that converts to nothing (849).
OPERATOR_CODES = {AMBIGUOUS: ("Pe350",), AMBIGUOUS_CONVERSION: ("Pe418",), NO_MATCH: ("Pe349", "Pe849")}

CPLUSPLUS = Dialect("-std=c++98", "--c++", "", CALL_CODES)
CPLUSPLUS0X = Dialect("-std=c++11", "--c++0x", RVALUE_PRELUDE, CALL_CODES)
OPERATORS = Dialect("-std=c++98", "--c++", OPERATOR_PRELUDE, OPERATOR_CODES)
# Copy constructors that tie (309) or none that takes the source (289); for assignments, the
# operator codes, or no operator function of the class taking a const source (371) or another (372).
COPY_CODES = {AMBIGUOUS: ("Pe309", "Pe350"), AMBIGUOUS_CONVERSION: ("Pe309", "Pe350"),
              NO_MATCH: ("Pe289", "Pe349", "Pe371", "Pe372")}
COPIES = Dialect("-std=c++98", "--c++", COPY_PRELUDE, COPY_CODES)


def fixed_cases():
    """(parameter lists, arguments) pairs of the fixed table, in order."""
    cases = []
    arguments = [expression for expression, _ in ARGUMENTS] + EXTRA_ARGUMENTS
    for parameters in SETS:
        for argument in arguments:
            cases.append((parameters, argument))
    for parameter_lists, calls in MULTI:
        for call in calls:
            cases.append((parameter_lists, call))
    for call in MEMBER_CALLS:
        cases.append(([], call))
    return cases


def rvalue_cases():
    return [(parameters, argument) for parameters in RVALUE_SETS for argument in RVALUE_ARGUMENTS]


def random_cases(seed, count):
    """Sets of 2 to 4 functions with 1 to 3 parameters from the pool, and a call of them."""
    chooser = random.Random(seed)
    pool = [parameter for _, parameter in ARGUMENTS]
    cases = []
    for _ in range(count):
        width = chooser.randint(1, 3)
        functions = []
        while len(functions) < chooser.randint(2, 4):
            parameters = ", ".join(chooser.choice(pool) for _ in range(width))
            if parameters not in functions:
                functions.append(parameters)
        call = ", ".join(chooser.choice(ARGUMENTS)[0] for _ in range(width))
        cases.append((functions, call))
    return cases


def declarations(index, parameter_lists):
    return "".join("R%d f_%d(%s);\n" % (k + 1, index, parameters) for k, parameters in enumerate(parameter_lists))


def call_of(index, case):
    """The call of a case: of its own set, or (no set) the member call it names whole."""
    parameter_lists, arguments = case
    return "f_%d(%s)" % (index, arguments) if parameter_lists else arguments


def oracle_source(cases, dialect):
    """The avr-g++ unit and, for each case, the line its verdict is reported on."""
    lines = [SIZES, PRELUDE, dialect.prelude, "template <int N> struct Show;\n"]
    call_lines = []
    for index, (parameter_lists, arguments) in enumerate(cases):
        lines.append(declarations(index, parameter_lists))
    text = "".join(lines)
    line = text.count("\n") + 1
    body = []
    for index, case in enumerate(cases):
        body.append("Show<sizeof(%s)> show_%d;\n" % (call_of(index, case), index))
        call_lines.append(line)
        line += 1
    return text + "".join(body), call_lines


SHOWN_SIZE = re.compile(r"Show<(\d+)>")


def oracle_verdicts(cases, compiler, dialect=CPLUSPLUS):
    source, call_lines = oracle_source(cases, dialect)
    # ISO rules: without -pedantic-errors g++ takes, of two candidates each better on another
    # argument, the one whose worst conversion is better.
    output = run_compiler([compiler, dialect.standard, "-pedantic-errors", "-fsyntax-only", "-x", "c++"], source)
    by_line = {}
    for message in output.splitlines():
        match = re.match(r"^[^:]+:(\d+):\d+: error: (.*)$", message)
        if not match:
            continue
        line, text = int(match.group(1)), match.group(2)
        shown = SHOWN_SIZE.search(text)
        if text.startswith("conversion from") and text.endswith("is ambiguous"):
            by_line[line] = AMBIGUOUS_CONVERSION
        elif "is ambiguous" in text or text.startswith("ambiguous overload"):
            by_line[line] = AMBIGUOUS
        elif shown and "incomplete type" in text:
            by_line.setdefault(line, int(shown.group(1)))
        else:
            # Any other error (no function at all, or one taken only by an invalid conversion
            # that g++ reports after choosing it) means that no function matches.
            if by_line.get(line) not in (AMBIGUOUS, AMBIGUOUS_CONVERSION):
                by_line[line] = NO_MATCH
    verdicts = []
    for index, line in enumerate(call_lines):
        if line not in by_line:
            raise SystemExit("overload_diff: no verdict of %s for case %d:\n%s" % (compiler, index, case_text(index,
                                                                                                            cases[index])))
        verdicts.append(by_line[line])
    return verdicts


def checked_unit(cases, verdicts, dialect):
    """The kvcstm8 unit that checks each verdict, and each case's line."""
    lines = [SIZES, PRELUDE, dialect.prelude]
    for index, (parameter_lists, _) in enumerate(cases):
        lines.append(declarations(index, parameter_lists))
    text = "".join(lines)
    line = text.count("\n") + 1
    body = []
    case_lines = []
    for index, (case, verdict) in enumerate(zip(cases, verdicts)):
        call = call_of(index, case)
        if isinstance(verdict, int):
            body.append("typedef char check_%d[sizeof(%s) == %d ? 1 : -1];\n" % (index, call, verdict))
        else:
            body.append("int check_%d = sizeof(%s);\n" % (index, call))
        case_lines.append(line)
        line += 1
    return text + "".join(body), case_lines


KVC_ERROR = re.compile(r'^"[^"]*",(\d+)\s+Error\[(\w+)\]')


def kvcstm8_disagreements(cases, verdicts, compiler, dialect=CPLUSPLUS):
    source, case_lines = checked_unit(cases, verdicts, dialect)
    output = run_compiler([compiler, "--NCG", "--no_wrap_diagnostics", "--error_limit=0", dialect.language], source,
                          suffix=".cpp")
    if "Internal error" in output:
        raise SystemExit("overload_diff: kvcstm8 stopped:\n" + output)
    codes = {}
    for message in output.splitlines():
        match = KVC_ERROR.match(message)
        if match:
            codes.setdefault(int(match.group(1)), match.group(2))
    wrong = []
    found = []
    for index, (line, verdict) in enumerate(zip(case_lines, verdicts)):
        got = codes.get(line)
        expected = (None,) if isinstance(verdict, int) else dialect.codes[verdict]
        if got not in expected:
            wrong.append((index, verdict, got))
        found.append(got)
    return wrong, found


def run_compiler(command, source, suffix=".cpp"):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "cases" + suffix)
        with open(path, "w") as unit:
            unit.write(source)
        try:
            done = subprocess.run(command + [path], capture_output=True, text=True, cwd=folder)
        except OSError as error:
            print("overload_diff: cannot run %s: %s" % (command[0], error), file=sys.stderr)
            sys.exit(2)
        return done.stdout + done.stderr


def case_text(index, case):
    return declarations(index, case[0]) + "sizeof(%s)" % call_of(index, case)


def describe(verdict):
    return "R%d" % verdict if isinstance(verdict, int) else verdict


def report(cases, verdicts, wrong):
    for index, verdict, got in wrong:
        print("case %d: avr-g++ %s, kvcstm8 %s\n%s\n" % (index, describe(verdict), got or "accepts another size",
                                                        case_text(index, cases[index])))
    chosen = sum(1 for verdict in verdicts if isinstance(verdict, int))
    ambiguous = verdicts.count(AMBIGUOUS) + verdicts.count(AMBIGUOUS_CONVERSION)
    print("%d cases (%d chosen, %d ambiguous, %d without a match), %d disagree" %
          (len(cases), chosen, ambiguous, len(cases) - chosen - ambiguous, len(wrong)))
    return 1 if wrong else 0


def lit_test(cases, verdicts, name, mode, dialect):
    """The table as a lit test named `name`, which needs no avr-g++."""
    source, _ = checked_unit(cases, verdicts, dialect)
    errors = sum(1 for verdict in verdicts if not isinstance(verdict, int))
    out = [
        "// Overload resolution checked against avr-g++ (int of 16 bits, as here): each line below the",
        "// declarations is one call, with the size of the function avr-g++ chose or, where it found the",
        "// call ambiguous or matching nothing, the error it must give. Written by",
        "// tools/overload_diff/overload_diff.py %s --write; %d calls, %d of them errors." % (mode, len(cases), errors),
        "// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --error_limit=0 %s %%s > %%t.out 2>&1" % dialect.language,
        "// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=\"Internal error\" %s",
    ]
    for line in source.splitlines():
        out.append(line)
        match = re.match(r"^int check_(\d+) = ", line)
        if match:
            codes = dialect.codes[verdicts[int(match.group(1))]]
            pattern = codes[0] if len(codes) == 1 else "{{%s}}" % "|".join(codes)
            out.append('// CHECK: %s",[[# @LINE - 1]]  Error[%s]' % (name, pattern))
    out.append("// CHECK: Errors: %d" % errors)
    return "\n".join(out) + "\n"


def parse_seeds(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("mode", choices=["table", "rvalues", "operators", "copies", "random"])
    parser.add_argument("--kvcstm8", default="kvcstm8")
    parser.add_argument("--oracle", default="avr-g++")
    parser.add_argument("--write", help="table: write the lit test to this file instead of comparing")
    parser.add_argument("--seeds", default="1", help="random: seeds, as N or N-M")
    parser.add_argument("--cases", type=int, default=2000, help="random: cases per seed")
    options = parser.parse_args()
    if options.mode != "random":
        cases, dialect = {
            "table": (fixed_cases(), CPLUSPLUS),
            "rvalues": (rvalue_cases(), CPLUSPLUS0X),
            "operators": ([([], expression) for expression in operator_expressions()], OPERATORS),
            "copies": ([([], expression) for expression in copy_expressions()], COPIES),
        }[options.mode]
        verdicts = oracle_verdicts(cases, options.oracle, dialect)
        if options.write:
            with open(options.write, "w") as test:
                test.write(lit_test(cases, verdicts, os.path.basename(options.write), options.mode, dialect))
            return 0
        return report(cases, verdicts, kvcstm8_disagreements(cases, verdicts, options.kvcstm8, dialect)[0])
    status = 0
    for seed in parse_seeds(options.seeds):
        cases = random_cases(seed, options.cases)
        verdicts = oracle_verdicts(cases, options.oracle)
        print("seed %d:" % seed)
        status |= report(cases, verdicts, kvcstm8_disagreements(cases, verdicts, options.kvcstm8)[0])
    return status


if __name__ == "__main__":
    sys.exit(main())
