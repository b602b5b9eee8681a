#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("emberhold: a 2D action role-playing game.\n  --help  show this text");
            return 0;
        }
    }
    std::puts("Emberhold is still being built: nothing to play yet.");
    return 0;
}
