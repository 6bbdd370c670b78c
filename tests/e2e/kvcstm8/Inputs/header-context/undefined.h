/* An error the unit that includes this header must report. */
int x = y;
