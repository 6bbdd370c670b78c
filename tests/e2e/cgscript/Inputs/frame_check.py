"""Writes seeded cgscript functions whose byte and word variables are each written and read
in windows that overlap at random (--generate SEED), and checks the frames cgscript prints for
them (--check, reading "rounds N", "frame SIZE" and "auto NAME at OFFSET size S meets {NAMES}"
lines): every auto lies inside the frame and no two autos whose live ranges meet share a byte.
It prints the number of autos checked, of pairs that share bytes, and the most allocation
rounds a function took."""
import argparse
import random
import re
import sys

parser = argparse.ArgumentParser()
parser.add_argument("--generate", type=int)
parser.add_argument("--check", action="store_true")
arguments = parser.parse_args()


def generate(seed):
    rng = random.Random(seed)
    count = rng.randrange(2, 16)
    words = [rng.random() < 0.4 for _ in range(count)]
    print("option loop")
    print("function f uchar")
    print("local ab uchar")
    print("local aw int")
    for i, word in enumerate(words):
        print(f"local v{i} {'int' if word else 'uchar'}")
    print("root (49 (43 ab) (39 0))")
    print("root (49:int (43 aw) (39:int 0))")
    # Each variable is written once and read once; the order of the events is random.
    events = []
    for i in range(count):
        start, end = sorted(rng.sample(range(4 * count), 2))
        events += [(start, 0, i), (end, 1, i)]
    for _, read, i in sorted(events):
        if words[i]:
            value = f"(48:int (43 v{i}))" if read else f"(39:int {i + 1})"
            if read:
                print(f"root (49:int (43 aw) (14:int (48:int (43 aw)) {value}))")
            else:
                print(f"root (49:int (43 v{i}) {value})")
        elif read:
            print(f"root (49 (43 ab) (14 (48 (43 ab)) (48 (43 v{i}))))")
        else:
            print(f"root (49 (43 v{i}) (39 {i + 1}))")
    print("return (48 (43 ab))")
    print("exit")
    print("print rounds frame")


def check(lines):
    frames = autos = shared = rounds = 0
    failures = []
    frame = None
    placed = {}

    def finish():
        nonlocal shared
        if frame is None:
            return
        for name, (offset, size, meets) in placed.items():
            if offset < 0 or offset + size > frame:
                failures.append(f"{name} at {offset} size {size} lies outside a frame of {frame}")
            for other in meets:
                o_offset, o_size, _ = placed[other]
                if offset < o_offset + o_size and o_offset < offset + size:
                    failures.append(f"{name} and {other} are live together and share bytes")
        names = sorted(placed)
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                (x, xs, _), (y, ys, _) = placed[a], placed[b]
                if x < y + ys and y < x + xs:
                    shared += 1

    for line in lines:
        if line.startswith("rounds "):
            rounds = max(rounds, int(line.split()[1]))
        if line.startswith("frame "):
            finish()
            frames += 1
            frame = int(line.split()[1])
            placed = {}
        match = re.match(r"auto (\S+) at (-?\d+) size (\d+) meets \{(.*)\}", line)
        if match:
            autos += 1
            name, offset, size, meets = match.groups()
            placed[name] = (int(offset), int(size), meets.split())
    finish()
    for failure in failures:
        print("FAIL:", failure)
    print(f"frames {frames} autos {autos} sharing pairs {shared} most rounds {rounds}")
    return 1 if failures or frames == 0 else 0


if arguments.generate is not None:
    generate(arguments.generate)
elif arguments.check:
    sys.exit(check(sys.stdin.read().splitlines()))
