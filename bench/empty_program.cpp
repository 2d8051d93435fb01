// The yardstick for a whole process: an empty C++ program, linked as any
// program is by default (the C++ runtime dynamically).
int main() {}
