#include <cstdio>

int main() {
    std::puts("companion: the player is not built yet");
    return 0;
}
