/* Preloaded into the program a frame benchmark watches: every SDL_GL_SwapWindow
 * appends the monotonic time it returned at (8 bytes, nanoseconds) to the file
 * named by PRESENT_CLOCK_FILE, so the benchmark counts presented frames and their
 * spacing from outside, for the game and the bare program alike. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef void (*swap_function)(void*);

void SDL_GL_SwapWindow(void* window) {
    static swap_function real = 0;
    static int fd = -2;
    if (!real) real = (swap_function)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (fd == -2) {
        const char* file = getenv("PRESENT_CLOCK_FILE");
        fd = file ? open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (real) real(window);
    if (fd >= 0) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        int64_t ns = (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
        if (write(fd, &ns, sizeof ns) != sizeof ns) {
            close(fd);
            fd = -1;
        }
    }
}
