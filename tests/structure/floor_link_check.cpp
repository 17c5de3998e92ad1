// Linked with every object of one engine folder and only the floors below it: the
// link fails when that folder calls anything above its floor.
int main() { return 0; }
