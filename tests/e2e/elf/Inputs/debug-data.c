/* Data only: every kind of type the debug information describes. */
struct node {
  struct node* next;
  /* The two bit-fields take 5 + 3 = 8 bits together. */
  unsigned low : 5;
  unsigned mode : 3;
  char name[4];
};
union word {
  unsigned int value;
  unsigned char bytes[2];
};
typedef unsigned char byte;

struct node head;
/* Braces initialize a union's first member, so value receives 0x1234. */
union word last = {0x1234};
const volatile int status = 3;
volatile int ticks;
long counter = 7;
byte buffer[3][2];
static float ratio;
float* ratio_at = &ratio;
int (*print)(const char* format, ...);
void (*hook)(void);
char letter = 'k';
/* With -1 and 300 both present, the values need a signed range wider than 8 bits. */
enum mode { off, slow = -1, fast = 300 } current = fast;
