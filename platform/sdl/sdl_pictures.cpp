/* sdl_pictures.cpp: BMP pictures, their cells, and drawing them into the frame. */
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace {

enum { kMaxPictures = 2048 };

/* One handle: a rectangle of a texture. A cut picture's cells share the
 * texture, and the first of them owns it. A cell without a single keyed
 * pixel is opaque: drawn at full alpha it can be copied without blending. */
struct Picture {
  SDL_Texture* texture;
  SDL_Rect cell;
  bool ownsTexture;
  bool opaque;
};

Picture pictures[kMaxPictures + 1]; /* by handle; slot 0 is never issued */
int pictureCount;                   /* handles 1..pictureCount are in use */

/* A cell drawn whole at a whole multiple of its size (the large glyphs) is
 * scaled once into a texture of its own and copied 1:1 from then on:
 * scaling while blending is the software renderer's slowest path. */
enum { kMaxEnlarged = 512, kMaxEnlargedPixels = 128 * 128 };
struct Enlarged {
  ImageHandle image;
  int width, height;
  SDL_Texture* texture;
};
Enlarged enlarged[kMaxEnlarged];
int enlargedCount;

Uint8 blendAlpha = 255; /* SetBlendAlpha: 255 while blending is off */
Uint8 brightR = 255, brightG = 255, brightB = 255;

Uint8 Clamp255(int v) { return static_cast<Uint8>(v < 0 ? 0 : v > 255 ? 255 : v); }

const Picture* FindPicture(ImageHandle h) {
  if (h < 1 || h > pictureCount) return nullptr;
  return &pictures[h];
}

/* A BMP file as an ARGB surface with pure black transparent; null when the
 * file is missing or is no picture SDL can read. */
SDL_Surface* LoadKeyedSurface(const char* path) {
  if (!gameRenderer || !path) return nullptr;
  SDL_Surface* bmp = SDL_LoadBMP(path);
  if (!bmp) return nullptr;
  SDL_Surface* keyed = ConvertKeyedArgb(bmp);
  SDL_FreeSurface(bmp);
  return keyed;
}

/* Whether no pixel of the rectangle is keyed (alpha 0). */
bool AllOpaque(const SDL_Surface* keyed, const SDL_Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(keyed->pixels) + y * keyed->pitch);
    for (int x = r.x; x < r.x + r.w; ++x)
      if ((row[x] & 0xFF000000u) == 0) return false;
  }
  return true;
}

SDL_Texture* MakeTexture(SDL_Surface* keyed) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(gameRenderer, keyed);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

ImageHandle AddPicture(SDL_Texture* texture, SDL_Rect cell, bool owns, bool opaque) {
  ++pictureCount;
  pictures[pictureCount] = {texture, cell, owns, opaque};
  return pictureCount;
}

/* Copies part of a picture to the frame, blending only where a pixel can
 * differ from a plain copy: keyed pixels, or a blend alpha below 255.
 * Without transparency at full alpha a copy draws the keyed pixels black
 * as they are stored. Below full alpha the black pixels must still cover
 * what lies beneath: the rectangle is first darkened by the blend alpha,
 * then the picture is added on top at that alpha, which gives exactly
 * src * alpha + dst * (1 - alpha) for every pixel. */
int Draw(const Picture& p, const SDL_Rect& src, const SDL_Rect& dst, int trans,
         SDL_RendererFlip flip) {
  if (!gameRenderer || src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return 0;
  SDL_SetTextureAlphaMod(p.texture, blendAlpha);
  SDL_SetTextureColorMod(p.texture, brightR, brightG, brightB);
  SDL_BlendMode mode;
  if (blendAlpha == 255 && (!trans || p.opaque)) {
    mode = SDL_BLENDMODE_NONE;
  } else if (trans) {
    mode = SDL_BLENDMODE_BLEND;
  } else {
    SDL_SetRenderDrawBlendMode(gameRenderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(gameRenderer, 0, 0, 0, blendAlpha);
    SDL_RenderFillRect(gameRenderer, &dst);
    mode = SDL_BLENDMODE_ADD;
  }
  SDL_SetTextureBlendMode(p.texture, mode);
  int rc = flip == SDL_FLIP_NONE ? SDL_RenderCopy(gameRenderer, p.texture, &src, &dst)
                                 : SDL_RenderCopyEx(gameRenderer, p.texture, &src, &dst, 0.0,
                                                    nullptr, flip);
  return rc == 0 ? 0 : -1;
}

/* The cell of `image` scaled to width x height, made on first use; null
 * when it is not kept (another size, too big, no room, or no target
 * textures), and the caller then scales while drawing. The copy is made by
 * the very blit that would draw it, onto transparent black, so its pixels
 * are those that blit would give. */
SDL_Texture* EnlargedCell(ImageHandle image, const Picture& p, int width, int height) {
  if (!gameRenderer || width % p.cell.w != 0 || height % p.cell.h != 0 ||
      static_cast<int64_t>(width) * height > kMaxEnlargedPixels)
    return nullptr;
  for (int i = 0; i < enlargedCount; ++i)
    if (enlarged[i].image == image && enlarged[i].width == width && enlarged[i].height == height)
      return enlarged[i].texture;
  if (enlargedCount >= kMaxEnlarged) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(gameRenderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(gameRenderer);
  bool made = SDL_SetRenderTarget(gameRenderer, texture) == 0;
  if (made) {
    SDL_SetRenderDrawBlendMode(gameRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(gameRenderer, 0, 0, 0, 0);
    SDL_SetTextureAlphaMod(p.texture, 255);
    SDL_SetTextureColorMod(p.texture, 255, 255, 255);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    made = SDL_RenderClear(gameRenderer) == 0 &&
           SDL_RenderCopy(gameRenderer, p.texture, &p.cell, nullptr) == 0;
  }
  SDL_SetRenderTarget(gameRenderer, previous);
  if (!made) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  enlarged[enlargedCount++] = {image, width, height, texture};
  return texture;
}

}  // namespace

SDL_Surface* ConvertKeyedArgb(SDL_Surface* source) {
  /* Keyed by value after conversion, not by SDL's colour key: a palette may
   * hold black twice, and a colour key matches one index only. */
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return nullptr;
  if (SDL_LockSurface(argb) != 0) {
    SDL_FreeSurface(argb);
    return nullptr;
  }
  for (int y = 0; y < argb->h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) row[x] = (row[x] & 0xFFFFFFu) ? (row[x] | 0xFF000000u) : 0;
  }
  SDL_UnlockSurface(argb);
  return argb;
}

void ReleasePictures() {
  for (int h = 1; h <= pictureCount; ++h)
    if (pictures[h].ownsTexture) SDL_DestroyTexture(pictures[h].texture);
  pictureCount = 0;
  for (int i = 0; i < enlargedCount; ++i) SDL_DestroyTexture(enlarged[i].texture);
  enlargedCount = 0;
  blendAlpha = 255;
  brightR = brightG = brightB = 255;
}

ImageHandle LoadImageFile(const char* path, int) {
  if (pictureCount >= kMaxPictures) return -1;
  SDL_Surface* keyed = LoadKeyedSurface(path);
  if (!keyed) return -1;
  SDL_Rect whole = {0, 0, keyed->w, keyed->h};
  bool opaque = AllOpaque(keyed, whole);
  SDL_Texture* texture = MakeTexture(keyed);
  SDL_FreeSurface(keyed);
  if (!texture) return -1;
  return AddPicture(texture, whole, true, opaque);
}

int LoadImageCells(const char* path, int count, int perRow, int rows, int cellWidth,
                   int cellHeight, ImageHandle* out, int) {
  if (!out || count < 1 || perRow < 1 || rows < 1 || cellWidth < 1 || cellHeight < 1 ||
      count > static_cast<int64_t>(perRow) * rows || count > kMaxPictures - pictureCount)
    return -1;
  SDL_Surface* keyed = LoadKeyedSurface(path);
  if (!keyed) return -1;
  /* Only the cells asked for must lie inside the picture: the glyph sheet
   * allows seven rows but fills four. */
  int columnsUsed = count < perRow ? count : perRow;
  int rowsUsed = (count + perRow - 1) / perRow;
  SDL_Texture* texture = nullptr;
  if (static_cast<int64_t>(columnsUsed) * cellWidth <= keyed->w &&
      static_cast<int64_t>(rowsUsed) * cellHeight <= keyed->h)
    texture = MakeTexture(keyed);
  if (!texture) {
    SDL_FreeSurface(keyed);
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    SDL_Rect cell = {(i % perRow) * cellWidth, (i / perRow) * cellHeight, cellWidth, cellHeight};
    out[i] = AddPicture(texture, cell, i == 0, AllOpaque(keyed, cell));
  }
  SDL_FreeSurface(keyed);
  return 0;
}

int BlitImage(int x, int y, ImageHandle image, int trans) {
  const Picture* p = FindPicture(image);
  if (!p) return -1;
  SDL_Rect dst = {x, y, p->cell.w, p->cell.h};
  return Draw(*p, p->cell, dst, trans, SDL_FLIP_NONE);
}

/* The picture fills the rectangle from (x1, y1) up to, not including, (x2, y2). */
int BlitImageStretched(int x1, int y1, int x2, int y2, ImageHandle image, int trans) {
  const Picture* p = FindPicture(image);
  if (!p) return -1;
  SDL_Rect dst = {x1, y1, x2 - x1, y2 - y1};
  if (dst.w <= 0 || dst.h <= 0) return 0;
  if (SDL_Texture* scaled = EnlargedCell(image, *p, dst.w, dst.h)) {
    Picture copy = {scaled, {0, 0, dst.w, dst.h}, false, p->opaque};
    return Draw(copy, copy.cell, dst, trans, SDL_FLIP_NONE);
  }
  return Draw(*p, p->cell, dst, trans, SDL_FLIP_NONE);
}

int BlitImagePart(int x, int y, int srcX, int srcY, int width, int height, ImageHandle image,
                  int trans, int mirror) {
  const Picture* p = FindPicture(image);
  if (!p) return -1;
  /* Clip the source rectangle to the cell, moving the destination with it;
   * mirrored, a cut on the left of the source is a cut on the right on screen. */
  int64_t end = static_cast<int64_t>(srcX) + width;
  int64_t left = srcX < 0 ? 0 : srcX;
  int64_t top = srcY < 0 ? 0 : srcY;
  int64_t right = end > p->cell.w ? p->cell.w : end;
  int64_t bottom = static_cast<int64_t>(srcY) + height > p->cell.h ? p->cell.h
                                                                   : static_cast<int64_t>(srcY) + height;
  if (right <= left || bottom <= top) return 0;
  SDL_Rect src = {p->cell.x + int(left), p->cell.y + int(top), int(right - left), int(bottom - top)};
  int64_t dstX = mirror ? x + (end - right) : x + (left - srcX);
  SDL_Rect dst = {int(dstX), int(y + (top - srcY)), src.w, src.h};
  return Draw(*p, src, dst, trans, mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

int SetBlendAlpha(int on, int alpha) {
  blendAlpha = on ? Clamp255(alpha) : 255;
  return 0;
}

/* 255 in each channel draws a picture as it is; lower values darken it. */
int SetDrawBrightness(int r, int g, int b) {
  brightR = Clamp255(r);
  brightG = Clamp255(g);
  brightB = Clamp255(b);
  return 0;
}
