// Entry point: the window game, or a headless run with an optional script.
int main() { return 0; }
