// Entry point of VantrelMealPlanner.
#include <cstdio>

int main() {
    std::fputs("window host not available yet\n", stderr);
    return 1;
}
