// The font reader takes the whole file in one read: a real font opens and draws, and anything that is not a
// readable font gives no font and one warning instead of a crash or a huge allocation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/Log.h"
#include "platform/text/FontRasterizer.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class FontRasterizerTest : public ::testing::Test {
protected:
    // The folder is named after the running test, so tests do not share files. Anything left by an
    // interrupted run is removed before the new folder is made.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("ruckmill-font-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Writes the bytes into the test's folder and returns the path. The unnamed stream closes
    // before the return, so the reader finds the complete file.
    std::string file(const std::string& name, const std::vector<char>& bytes) {
        fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    fs::path dir_;
};

TEST_F(FontRasterizerTest, TheDefaultFontOpensWholeAndDrawsAGlyph) {
    // A machine without the font skips the test, as that says nothing about the reader.
    if (!fs::exists(FontRasterizer::defaultFontPath())) GTEST_SKIP() << "no default font installed";
    std::ifstream in(FontRasterizer::defaultFontPath(), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches an empty or badly cut read here, before it could look like a fault of the font
    // reader.
    ASSERT_GT(bytes.size(), 1000u);
    auto font = FontRasterizer::open(file("copy.ttf", bytes));
    ASSERT_NE(font, nullptr);
    GlyphBitmap g;
    ASSERT_TRUE(font->rasterize('A', font->scaleForPixelHeight(32.f), g));
    EXPECT_GT(g.width, 0);
    EXPECT_GT(g.height, 0);
    int inked = 0;
    for (unsigned char c : g.coverage) inked += c > 0;
    // More than an eighth of the box must have ink: a 20 x 24 glyph needs over 60 pixels. A blank
    // bitmap of the right size would fail.
    EXPECT_GT(inked, g.width * g.height / 8);
}

TEST_F(FontRasterizerTest, WhatIsNotAReadableFontGivesNoFontAndOneWarning) {
    struct Case {
        const char* what;
        std::string path;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"a missing file", (dir_ / "missing.ttf").string(), "cannot be read"},
        {"an empty file", file("empty.ttf", {}), "is not a font"},
        {"text", file("notes.ttf", {'h', 'e', 'l', 'l', 'o', '\n'}), "is not a font"},
        {"a folder", dir_.string(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so exactly one warning must come from this open.
        LogCapture log;
        EXPECT_EQ(FontRasterizer::open(c.path), nullptr);
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.contains(c.says));
    }
}

}  // namespace
}  // namespace eng
