/* State machines in loops: a switch on a state variable that the cases set, mostly to
   constants, before the loop goes round again. At the speed goal the switch moves to the head
   of the loop with a copy of the path before it for every case; the results must not change. */
static const unsigned char text[] = "a1b22c333ab";

/* The loop's test and the fetch of the next byte lie between the header and the switch. */
unsigned short parse(const unsigned char *p, unsigned char n) {
  unsigned char state = 0, i = 0;
  unsigned short acc = 0;
  while (i < n) {
    unsigned char c = p[i++];
    switch (state) {
    case 0: if (c == 'a') state = 1; else state = 2; break;
    case 1: acc += c; state = 2; break;
    case 2: acc -= c; state = 3; break;
    default: acc ^= c; state = 0; break;
    }
  }
  return acc;
}

/* The switch reads a copy of the state that its own block makes. */
unsigned short copied(const unsigned char *p, unsigned char n) {
  unsigned char state = 1, i = 0;
  unsigned short acc = 7;
  while (i < n) {
    unsigned char t = state;
    acc = (unsigned short)(acc * 3u + p[i++]);
    switch (t) {
    case 1: state = 2; acc += 1; break;
    case 2: state = 3; acc += 2; break;
    case 3: state = 1; acc += t; break;
    default: state = 1; break;
    }
  }
  return acc;
}

/* One case of five takes its next state from the input; a case that leaves the loop. */
unsigned char mixed(const unsigned char *p, unsigned char n) {
  unsigned char state = 0, i = 0, seen = 0;
  for (;;) {
    if (i >= n) return seen;
    seen += p[i] & 3;
    switch (state) {
    case 0: state = 1; break;
    case 1: state = 2; seen ^= 0x10; break;
    case 2: state = (unsigned char)(p[i] & 3); break;
    case 3: state = 4; seen += 5; break;
    case 4: if (p[i] == '3') return (unsigned char)(seen + 100); state = 0; break;
    default: state = 0; break;
    }
    ++i;
  }
}

/* The state is also written through a pointer to it on the path to the switch. */
unsigned char through(unsigned char n) {
  unsigned char i = 0, out = 0, state = 0;
  unsigned char *p = &state;
  while (i < n) {
    ++i;
    *p = (unsigned char)(*p + 1);
    switch (state) {
    case 1: out += 1; state = 1; break;
    case 2: out += 2; state = 2; break;
    case 3: out += 3; state = 0; break;
    default: out += 4; state = 0; break;
    }
  }
  return out;
}

/* A test of the state on the path leaves the loop on a value one case sets. */
unsigned short leaving(const unsigned char *p, unsigned char n) {
  unsigned char state = 0, i = 0;
  unsigned short acc = 5;
  while (i < n) {
    if (state == 9) break;
    unsigned char c = p[i++];
    switch (state) {
    case 0: acc += c; state = 1; break;
    case 1: acc = (unsigned short)(acc * 5u + c); state = 2; break;
    case 2: if (c == '3') state = 9; else state = 0; acc ^= c; break;
    default: state = 0; break;
    }
  }
  return (unsigned short)(acc + i);
}

int main(void) {
  int total = 0;
  total += parse(text, 11) == 0xFF17;
  total += parse(text, 0) == 0;
  total += copied(text, 11) == 0x685F;
  total += mixed(text, 11) == 0x8A;
  total += mixed((const unsigned char *)"xx33", 4) == 0x1B;
  total += through(10) == 19;
  total += leaving(text, 11) == 0x4114;
  total += leaving(text, 4) == 0x283;
  total += leaving((const unsigned char *)"zz3zz", 5) == 0x2C9;
  return total == 9 ? 0x77 : total;
}
