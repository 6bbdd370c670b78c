/* Declares a variable that shows this header was the one found. */
int from_first_quoted;
