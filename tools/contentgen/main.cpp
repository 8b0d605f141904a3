/*
 * Checks the arguments, starts SDL and its font library, runs the generator and returns 2 for bad
 * usage, 1 for a failure or 0 for success.
 */
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#include "tools/contentgen/ContentGenerator.h"

// contentgen SOURCE_DIR OUT_DIR FONT_FILE [STAMP_FILE]
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: contentgen SOURCE_DIR OUT_DIR FONT_FILE [STAMP_FILE]\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "contentgen: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    bool ok = false;
    {
        // The enclosing block destroys the generator before the libraries shut down.
        ContentGenerator generator(argv[1], argv[2], argv[3]);
        ok = generator.Run();
    }
    TTF_Quit();
    SDL_Quit();
    // The stamp is touched only after a successful run, and failing to open it leaves the exit
    // code unchanged.
    if (ok && argc > 4) {
        if (std::FILE* stamp = std::fopen(argv[4], "w")) std::fclose(stamp);
    }
    return ok ? 0 : 1;
}
