#pragma once
// Text drawn by cairo as a yardstick for the raster's: the font file that fontconfig matches for a
// family (as the raster's text finds its faces), opened with FreeType for cairo, and the glyphs of
// a line laid out by it.
#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// cairo's face of the family's file; the FreeType face goes with it.
inline cairo_font_face_t* CairoFace(const char* aFamily, bool aBold) {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) std::abort();
    return made;
  }();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(aFamily));
  FcPatternAddInteger(pattern, FC_WEIGHT, aBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* path = nullptr;
  int index = 0;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) FcPatternGetInteger(match, FC_INDEX, 0, &index);
  FT_Face face = nullptr;
  if (!path || FT_New_Face(library, reinterpret_cast<const char*>(path), index, &face) != 0) {
    std::fprintf(stderr, "No font file for %s\n", aFamily);
    std::exit(1);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  static cairo_user_data_key_t faceKey;
  cairo_font_face_set_user_data(cairoFace, &faceKey, face, [](void* aFace) { FT_Done_Face(static_cast<FT_Face>(aFace)); });
  return cairoFace;
}

// The glyphs of aText in the font of aCairo, the first one's origin at (aX, aY) on the baseline.
inline std::vector<cairo_glyph_t> CairoGlyphs(cairo_t* aCairo, const std::string& aText, double aX, double aY) {
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(aCairo), aX, aY, aText.data(), static_cast<int>(aText.size()),
                                       &glyphs, &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
    std::abort();
  std::vector<cairo_glyph_t> laidOut(glyphs, glyphs + count);
  cairo_glyph_free(glyphs);
  return laidOut;
}
