#include <cstdio>

int main() {
    std::fputs("Stackyard: the command line and the launcher are not built yet.\n", stderr);
    return 1;
}
