// Prints the launch time and becomes the program to measure:
//     startup_launch PROGRAM [ARGS...]
// writes "launched <CLOCK_MONOTONIC nanoseconds>" to standard output right before execv(), so
// the process keeps its id and the time counts from the moment the program starts loading.

#include <cstdio>
#include <ctime>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_launch PROGRAM [ARGS...]\n");
        return 2;
    }
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::printf("launched %lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
    std::fflush(stdout);
    execv(argv[1], argv + 1);
    std::perror("execv");
    return 127;
}
