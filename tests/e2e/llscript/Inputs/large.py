# A function of 20,000 nodes for llscript: 5,000 times a label, a decrement, a branch back
# to the label and a statement sync point; then done, the layout and the print.
import sys

count = int(sys.argv[1])
print("function big")
for i in range(count):
    print(f"  label L{i}")
    print("  DEC A")
    print(f"  JRNE L{i}")
    print("  statement")
print("end")
print("done")
print("positions 0")
print("print")
