/* Renders SVG sprites through SDL2_image, exactly as the game loads them, into one contact-sheet PNG.
 *
 * Build: cc -O2 -o /tmp/check_render tools/sprites/check_render.c $(pkg-config --cflags --libs sdl2 SDL2_image)
 * Use:   /tmp/check_render [-c W|WxH] [-n COLUMNS] [-t] [-z] -o sheet.png file.svg...
 *   -c  cell size in pixels, W or WxH (default 160); sprites larger than a cell are rasterised to fit it
 *   -n  cells per row (default 8)
 *   -t  draw every sprite twice side by side, to show whether its left and right edges tile
 *   -z  rasterise small sprites up to the cell size too, to inspect their details
 * Exits non-zero when any file fails to load or rasterises to nothing but transparent pixels.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct {
    int cell;
    int cell_h;
    int columns;
    int tile;
    int zoom;
    const char *out;
} Options;

static int parse_options(int argc, char **argv, Options *o, int *first_file) {
    o->cell = 160;
    o->cell_h = 0;
    o->columns = 8;
    o->tile = 0;
    o->zoom = 0;
    o->out = NULL;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        if (strcmp(argv[i], "-t") == 0) {
            o->tile = 1;
        } else if (strcmp(argv[i], "-z") == 0) {
            o->zoom = 1;
        } else if (i + 1 < argc && strcmp(argv[i], "-c") == 0) {
            /* "W" gives square cells, "WxH" wide ones for backgrounds. */
            const char *size = argv[++i];
            o->cell = atoi(size);
            const char *x = strchr(size, 'x');
            o->cell_h = x ? atoi(x + 1) : 0;
        } else if (i + 1 < argc && strcmp(argv[i], "-n") == 0) {
            o->columns = atoi(argv[++i]);
        } else if (i + 1 < argc && strcmp(argv[i], "-o") == 0) {
            o->out = argv[++i];
        } else {
            return -1;
        }
    }
    *first_file = i;
    if (o->cell_h == 0) o->cell_h = o->cell;
    if (o->out == NULL || o->cell < 16 || o->cell_h < 16 || o->columns < 1 || i >= argc) return -1;
    return 0;
}

/* Counts pixels that are not fully transparent; a sprite the rasteriser dropped shows up as zero. */
static long visible_pixels(SDL_Surface *s) {
    SDL_Surface *argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == NULL) return -1;
    long count = 0;
    for (int y = 0; y < argb->h; ++y) {
        const Uint32 *row = (const Uint32 *)((const Uint8 *)argb->pixels + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) count += (row[x] >> 24) != 0;
    }
    SDL_FreeSurface(argb);
    return count;
}

/* Dark checkerboard: the game's world is near-black, and the squares reveal stray transparency. */
static void fill_checker(SDL_Surface *sheet, int x0, int y0, int w, int h) {
    const int square = 8;
    Uint32 dark = SDL_MapRGB(sheet->format, 12, 14, 20);
    Uint32 light = SDL_MapRGB(sheet->format, 26, 30, 38);
    for (int y = 0; y < h; y += square) {
        for (int x = 0; x < w; x += square) {
            SDL_Rect r = {x0 + x, y0 + y, square, square};
            if (r.x + r.w > x0 + w) r.w = x0 + w - r.x;
            if (r.y + r.h > y0 + h) r.h = y0 + h - r.y;
            SDL_FillRect(sheet, &r, ((x / square + y / square) % 2) ? light : dark);
        }
    }
}

/* The sprite at the size the cell shows: its own raster when it fits, else a fresh raster that fits. */
static SDL_Surface *raster_for_cell(const char *path, SDL_Surface *native, int box_w, int box_h,
                                    int zoom) {
    if (!zoom && native->w <= box_w && native->h <= box_h) return native;
    double scale_w = (double)box_w / native->w;
    double scale_h = (double)box_h / native->h;
    double scale = scale_w < scale_h ? scale_w : scale_h;
    int w = (int)(native->w * scale);
    int h = (int)(native->h * scale);
    SDL_RWops *rw = SDL_RWFromFile(path, "rb");
    if (rw == NULL) return NULL;
    SDL_Surface *sized = IMG_LoadSizedSVG_RW(rw, w < 1 ? 1 : w, h < 1 ? 1 : h);
    SDL_RWclose(rw);
    return sized;
}

static void blit_centered(SDL_Surface *src, SDL_Surface *sheet, int x0, int y0, int w, int h) {
    SDL_Rect dst = {x0 + (w - src->w) / 2, y0 + (h - src->h) / 2, src->w, src->h};
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(src, NULL, sheet, &dst);
}

/* Draws one file into its cell; returns 0 when it loaded and shows something. */
static int draw_cell(const char *path, SDL_Surface *sheet, int x0, int y0, const Options *o) {
    SDL_Surface *native = IMG_Load(path);
    if (native == NULL) {
        printf("FAIL  %s: %s\n", path, IMG_GetError());
        SDL_Rect r = {x0, y0, o->cell, o->cell_h};
        SDL_FillRect(sheet, &r, SDL_MapRGB(sheet->format, 160, 0, 0));
        return 1;
    }
    long visible = visible_pixels(native);
    int copies = o->tile ? 2 : 1;
    int box_w = (o->cell - 8) / copies;
    SDL_Surface *shown = raster_for_cell(path, native, box_w, o->cell_h - 8, o->zoom);
    if (shown != NULL) {
        int total_w = shown->w * copies;
        for (int c = 0; c < copies; ++c) {
            blit_centered(shown, sheet, x0 + (o->cell - total_w) / 2 + c * shown->w, y0, shown->w,
                          o->cell_h);
        }
    }
    printf("%s  %s  %dx%d  %.0f%% covered\n", visible > 0 ? "ok  " : "EMPTY", path, native->w,
           native->h, 100.0 * visible / ((double)native->w * native->h));
    if (shown != native && shown != NULL) SDL_FreeSurface(shown);
    SDL_FreeSurface(native);
    return visible > 0 ? 0 : 1;
}

int main(int argc, char **argv) {
    Options o;
    int first;
    if (parse_options(argc, argv, &o, &first) != 0) {
        fprintf(stderr, "usage: %s [-c W|WxH] [-n COLUMNS] [-t] [-z] -o sheet.png file.svg...\n", argv[0]);
        return 2;
    }
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        fprintf(stderr, "IMG_Init: %s\n", IMG_GetError());
        return 2;
    }
    int count = argc - first;
    int cols = count < o.columns ? count : o.columns;
    int rows = (count + o.columns - 1) / o.columns;
    const int gap = 4;
    SDL_Surface *sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * (o.cell + gap) + gap,
                                                        rows * (o.cell_h + gap) + gap, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (sheet == NULL) {
        fprintf(stderr, "sheet: %s\n", SDL_GetError());
        return 2;
    }
    SDL_FillRect(sheet, NULL, SDL_MapRGB(sheet->format, 60, 64, 72));
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        int x0 = gap + (i % o.columns) * (o.cell + gap);
        int y0 = gap + (i / o.columns) * (o.cell_h + gap);
        fill_checker(sheet, x0, y0, o.cell, o.cell_h);
        failures += draw_cell(argv[first + i], sheet, x0, y0, &o);
    }
    if (IMG_SavePNG(sheet, o.out) != 0) {
        fprintf(stderr, "IMG_SavePNG: %s\n", IMG_GetError());
        failures++;
    }
    SDL_FreeSurface(sheet);
    IMG_Quit();
    printf("%d sprites, %d problems, sheet %s\n", count, failures, o.out);
    return failures == 0 ? 0 : 1;
}
