/* The floor of a run: a program that does nothing. */
int main(void) { return 0; }
