// The one place the stb headers' code is compiled. The image decoder's
// allocations go through the decode budget; a decode runs on one thread, and
// the budget is per thread.
#include "image/decode_budget.h"

#define STBI_MALLOC(size) BudgetAllocate(size)
#define STBI_REALLOC(block, size) BudgetReallocate(block, size)
#define STBI_FREE(block) BudgetFree(block)
// Reads what a phone card holds; HDR, PSD, PIC and PNM are no phone formats.
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_NO_PSD
#define STBI_NO_PIC
#define STBI_NO_PNM
#define STBI_NO_TGA
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STBIR_MALLOC(size, context) ((void)(context), BudgetAllocate(size))
#define STBIR_FREE(block, context) ((void)(context), BudgetFree(block))
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
