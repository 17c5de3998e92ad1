/* The floor a frame benchmark compares the game with: an SDL2 window with an
 * OpenGL 2.1 context, as the game makes it, that only clears and presents, 60
 * times a second as the game's main loop paces itself where presenting does not
 * wait for a vertical blank (Xvfb), for the seconds given.
 *   bare_clear_swap SECONDS [--fullscreen] */
#include <SDL.h>
#include <SDL_opengl.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    double seconds = argc > 1 ? atof(argv[1]) : 3.0;
    int fullscreen = argc > 2 && strcmp(argv[2], "--fullscreen") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bare clear and swap", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024,
                                          768, SDL_WINDOW_OPENGL | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    SDL_GL_SetSwapInterval(1);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 end = start + (Uint64)(seconds * frequency);
    Uint64 frames = 0;
    while (SDL_GetPerformanceCounter() < end) {
        const Uint64 due = start + frames * frequency / 60;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < due) SDL_Delay((Uint32)((due - now) * 1000 / frequency));
        ++frames;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        glViewport(0, 0, width, height);
        glClearColor(0.27f, 0.27f, 0.27f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
