/*
 * Loads a font file whole and lets stb_truetype measure and draw its glyphs. The library works in
 * font units, so callers first get a scale from scaleForPixelHeight and pass the same one to the
 * metrics and to rasterize.
 */
#include "platform/text/FontRasterizer.h"

#include <stb_truetype.h>

#include <fstream>

#include "platform/os/Log.h"

namespace eng {

// The font info points into data, so the bytes must live as long as it does and must not be
// resized after stbtt_InitFont.
struct FontRasterizer::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

// Defined here because unique_ptr needs the complete Impl to delete it.
FontRasterizer::~FontRasterizer() = default;

std::string FontRasterizer::defaultFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

std::unique_ptr<FontRasterizer> FontRasterizer::open(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::warning("font file '", path, "' cannot be read");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // One read of the whole file: byte by byte through a stream iterator took most of the open.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // A folder or a device reports no sensible size; no font comes near this bound.
    constexpr std::streamoff MAX_FONT_BYTES = std::streamoff{64} << 20;
    if (size > 0 && size <= MAX_FONT_BYTES) {
        impl->data.resize(static_cast<size_t>(size));
        // A short read drops everything, so a partial font is never parsed.
        if (!in.read(reinterpret_cast<char*>(impl->data.data()), size)) impl->data.clear();
    }
    // Index 0 takes the first font of a collection; a negative offset means the bytes are no font.
    int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::warning("'", path, "' is not a font this game can read");
        return nullptr;
    }
    std::unique_ptr<FontRasterizer> r(new FontRasterizer());
    // Moving the pointer leaves Impl where it is, so the info's pointer into data stays valid.
    r->impl_ = std::move(impl);
    return r;
}

float FontRasterizer::scaleForPixelHeight(float pixelHeight) const {
    return stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
}

void FontRasterizer::verticalMetrics(float scale, float& ascent, float& descent, float& lineGap) const {
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
    ascent = a * scale;
    descent = d * scale;
    lineGap = g * scale;
}

bool FontRasterizer::rasterize(int codepoint, float scale, GlyphBitmap& out) const {
    int glyph = stbtt_FindGlyphIndex(&impl_->info, codepoint);
    // Glyph 0 is the font's missing-character shape. It counts as not found, with out untouched,
    // unless code point 0 asks for it.
    if (glyph == 0 && codepoint != 0) return false;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    out.advance = advance * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen on the baseline, y down: from (1, -12) to (9, 0) gives 8 by
    // 12 pixels with offsetY -12.
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.offsetX = x0;
    out.offsetY = y0;
    out.coverage.assign(static_cast<size_t>(std::max(0, out.width) * std::max(0, out.height)), 0);
    // A space has an empty box: nothing is drawn, but its advance is set and the call succeeds.
    if (out.width > 0 && out.height > 0)
        stbtt_MakeGlyphBitmap(&impl_->info, out.coverage.data(), out.width, out.height, out.width, scale, scale, glyph);
    return true;
}

}  // namespace eng
