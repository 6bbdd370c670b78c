/* Declares a variable that shows the angled include found this header. */
int from_second_angled;
