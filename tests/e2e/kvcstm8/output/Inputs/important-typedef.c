/* Two typedefs used only in casts, which no described entity's type names: the one the pragma
   marks is described all the same. */
#pragma important_typedef
typedef unsigned char byte_t;
typedef int word_t;

volatile int sink;

int main(void)
{
  sink = (byte_t)sink + (word_t)sink;
  return 0;
}
