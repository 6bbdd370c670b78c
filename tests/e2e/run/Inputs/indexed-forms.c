/* Each routine makes one access through a pointer at a constant offset, or into a global array at
   a variable index. */
struct s { unsigned char a; unsigned char b; int c; int d; unsigned char far[300]; };
unsigned char byte_field(struct s *p) { return p->b; }
int word_field(struct s *p) { return p->d; }
void store_byte(struct s *p, unsigned char v) { p->b = v; }
void store_word(struct s *p, int v) { p->d = v; }
unsigned char add_field(struct s *p, unsigned char v) { return (unsigned char)(v + p->b); }
int compare_field(struct s *p, unsigned char v) { return v == p->far[10]; }
int test_field(struct s *p) { return p->b == 0; }
/* With two-byte ints far starts at offset 6, so this byte lies at 296, beyond an 8-bit offset. */
unsigned char far_field(struct s *p) { return p->far[290]; }
unsigned char before(unsigned char *p) { return p[-1]; }
unsigned char below(unsigned char *p) { return p[-300]; }
unsigned char table[100];
unsigned int words[50];
struct pair { unsigned char a, b; } pairs[40];
unsigned char element(unsigned char i) { return table[i]; }
unsigned int word_element(unsigned char i) { return words[i]; }
void store_element(unsigned char i, unsigned char v) { table[i] = v; }
/* The index is doubled before b's offset is added: i = 3 reads byte 3 * 2 + 1 = 7. */
unsigned char second_of(unsigned char i) { return pairs[i].b; }
unsigned char by_int(int i) { return table[i]; }
unsigned char one_before(unsigned char i) { return (table - 1)[i]; }
