/* Dense switches (jump tables) and sparse switches (compare chains) over a range of
   values, and a state machine. */
unsigned char dense[40];
unsigned int sparse[40];
unsigned char states[32];

static unsigned char Dense(unsigned char v) {
  switch (v) {
  case 0: return 10;
  case 1: return 21;
  case 2: return 32;
  case 3: return 43;
  case 4: return 54;
  case 5: return 65;
  case 6: return 76;
  case 7: return 87;
  case 8: return 98;
  case 9: return 109;
  default: return 255;
  }
}

static unsigned int Sparse(int v) {
  switch (v) {
  case -300: return 1;
  case -5: return 2;
  case 0: return 3;
  case 17: return 4;
  case 1000: return 5;
  case 20000: return 6;
  /* Converting before multiplying makes negative values wrap modulo 65536: -5500 gives 49036. */
  default: return (unsigned int)v * 3u;
  }
}

void main(void) {
  unsigned char i, state = 0;
  for (i = 0; i < 40; i++) {
    /* The first 15 arguments wrap to 241 through 255 and take the default; i = 15 to 24 reach
       cases 0 to 9. */
    dense[i] = Dense((unsigned char)(i - 15));
    sparse[i] = Sparse((int)i * 517 - 5500);
  }
  for (i = 0; i < 32; i++) {
    /* No default is needed, as the cases assign only 0 to 4. From i = 0 the states recorded are 1,
       3, 1, 3, 1, 3, 4, 0. */
    switch (state) {
    case 0: state = (i & 1) ? 2 : 1; break;
    case 1: state = 3; break;
    case 2: state = (i & 4) ? 0 : 3; break;
    case 3: state = (i % 3) ? 1 : 4; break;
    case 4: state = 0; break;
    }
    /* Stored after the transition, so states[0] is already 1, not the starting 0. */
    states[i] = state;
  }
  __asm__("break");
  for (;;)
    ;
}
