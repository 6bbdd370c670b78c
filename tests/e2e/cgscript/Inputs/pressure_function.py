"""Writes cgscript functions that keep many values live at once. T8 evaluates an operator's
second operand first, so a sum whose terms each need a register, nested to the left, holds every
term computed so far while it computes the next: --words N loads N 16-bit variables (each plus
one) and sums them back in reverse order; --bytes-loop N does the same with N bytes inside a
loop; --random SEED --live N mixes byte and word terms, constants, masks and nested sums, with
N terms live at the deepest point. The function returns the sum; the comment on its first line
gives the host's value of it for variables that all hold their index (bytes modulo 256), which
--initialise makes the function store first."""
import argparse
import random

parser = argparse.ArgumentParser()
parser.add_argument("--words", type=int, default=0)
parser.add_argument("--bytes-loop", type=int, default=0)
parser.add_argument("--random", type=int)
parser.add_argument("--live", type=int, default=0)
parser.add_argument("--initialise", action="store_true")
arguments = parser.parse_args()


class Function:
    def __init__(self):
        self.locals = []
        self.initialisations = []
        self.body = []

    def local(self, name, type_name):
        self.locals.append(f"local {name} {type_name}")
        index = name.lstrip("bw")
        if index.isdigit():
            constant = f"(39:int {index})" if type_name == "int" else f"(39 {int(index) % 256})"
            self.initialisations.append(f"root (49 (43 {name}) {constant})")
        return name

    def write(self, result, value, prints):
        print(f"# expected {value}")
        print(f"function f {result}")
        print("\n".join(self.locals))
        if arguments.initialise:
            print("\n".join(self.initialisations))
        print("\n".join(self.body))
        print("exit")
        print(f"print {prints}")


def chain(terms, width):
    """The left-nested sum of (text, value) terms, its first term innermost."""
    text, value = terms[0]
    add = "(14:int " if width == 2 else "(14 "
    for term_text, term_value in terms[1:]:
        text, value = f"{add}{text} {term_text})", value + term_value
    return text, value % (1 << (8 * width))


def word_term(f, i):
    name = f.local(f"w{i}", "int")
    return f"(14:int (48:int (43 {name})) (39:int 1))", i + 1


def byte_term(f, i):
    name = f.local(f"b{i}", "uchar")
    return f"(14 (48 (43 {name})) (39 1))", (i + 1) % 256


if arguments.words:
    f = Function()
    sum_text, value = chain([word_term(f, i) for i in reversed(range(arguments.words))], 2)
    f.local("s", "int")
    f.body += [f"root (49 (43 s) {sum_text})", "return (48:int (43 s))"]
    f.write("int", value, "colouring code")
elif arguments.bytes_loop:
    f = Function()
    sum_text, value = chain([byte_term(f, i) for i in reversed(range(arguments.bytes_loop))], 1)
    f.local("s", "uchar")
    f.local("c", "uchar")
    f.body += ["root (49 (43 c) (39 0))", "label top", f"root (49 (43 s) {sum_text})",
               "root (49 (43 c) (14 (48 (43 c)) (39 1)))", "jump 8 top (35 (48 (43 c)) (39 3))",
               "label after", "return (48 (43 s))"]
    f.write("uchar", value, "colouring code")
else:
    rng = random.Random(arguments.random)
    f = Function()
    counter = iter(range(10 ** 6))

    def term():
        i = next(counter)
        kind = rng.randrange(5)
        if kind == 0:
            return word_term(f, i)
        if kind == 1:  # a byte sum widened
            text, value = byte_term(f, i)
            return f"(34:int {text})", value
        if kind == 2:  # a masked byte, widened
            name = f.local(f"b{i}", "uchar")
            mask = rng.randrange(1, 256)
            return f"(34:int (28 (14 (48 (43 {name})) (39 2)) (39 {mask})))", ((i + 2) % 256) & mask
        if kind == 3:  # a constant plus a word
            constant = rng.randrange(2, 1000)
            name = f.local(f"w{i}", "int")
            return f"(14:int (48:int (43 {name})) (39:int {constant}))", i + constant
        inner = [word_term(f, next(counter)) for _ in range(rng.randrange(2, 4))]
        return chain(inner, 2)

    sum_text, value = chain([term() for _ in range(arguments.live)], 2)
    f.local("s", "int")
    f.body += [f"root (49 (43 s) {sum_text})", "return (48:int (43 s))"]
    f.write("int", value, "colouring")
