"""Writes a cgscript function script of a size that would overflow the stack of a recursive walk:
--blocks N gives N labelled blocks, each incrementing a byte and jumping back to itself while it
is below 3; --terms N gives one statement adding N ones to a byte."""
import argparse

parser = argparse.ArgumentParser()
parser.add_argument("--blocks", type=int, default=0)
parser.add_argument("--terms", type=int, default=0)
arguments = parser.parse_args()

print("function f void")
print("local c uchar")
for block in range(arguments.blocks):
    print(f"label L{block}")
    print("root (49 (43 c) (14 (48 (43 c)) (39 1)))")
    print(f"jump 8 L{block} (35 (48 (43 c)) (39 3))")
if arguments.terms:
    print("root (49 (43 c) " + "(14 " * arguments.terms + "(48 (43 c))" + " (39 1))" * arguments.terms + ")")
print("exit")
print("print layout")
