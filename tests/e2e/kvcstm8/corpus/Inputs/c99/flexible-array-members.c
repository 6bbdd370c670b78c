/* Flexible array members: a struct ending in an array without bound, its size, a pointer to
   one over a buffer, and the GNU-free forms C99 allows (no initializer for the member). */
struct message {
  unsigned char length;
  unsigned char kind;
  unsigned char payload[];
};

static unsigned char buffer[16];

static unsigned checksum(const struct message *m)
{
  unsigned sum = m->kind;
  for (unsigned char i = 0; i < m->length; ++i)
    sum += m->payload[i];
  return sum;
}

int main(void)
{
  struct message *m = (struct message *)buffer;
  m->length = 3;
  m->kind = 1;
  m->payload[0] = 10;
  m->payload[2] = 30;
  return checksum(m) + (sizeof(struct message) == 2 ? 0 : 1);
}
