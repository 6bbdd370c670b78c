"""The bytes of an Intel HEX image by address, for the oracles that read instructions."""


def image(path):
    memory = {}
    base = 0
    for line in open(path):
        record = bytes.fromhex(line.strip()[1:])
        count, address, kind = record[0], record[1] << 8 | record[2], record[3]
        if kind == 0:
            for i in range(count):
                memory[base + address + i] = record[4 + i]
        elif kind == 4:
            base = (record[4] << 8 | record[5]) << 16
    return memory
