// Mesh arrays keep their own versions, bounds follow the vertices, and bad indices are caught before drawing.
#include <gtest/gtest.h>

#include "platform/os/Log.h"
#include "platform/render/render.h"

namespace eng {
namespace {

TEST(MeshTest, EachArrayChangesItsOwnVersionOnly) {
    Mesh m;
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.setTriangles({0, 1, 2});
    uint32_t v = m.version(MeshArray::Vertices), c = m.version(MeshArray::Colors), i = m.version(MeshArray::Indices);
    m.setColors({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}});
    EXPECT_EQ(m.version(MeshArray::Vertices), v);
    EXPECT_EQ(m.version(MeshArray::Indices), i);
    EXPECT_GT(m.version(MeshArray::Colors), c);
    // Writing through the reference is not relied on to raise the version; markChanged() is what
    // announces it. That is why u is read after the write and before the call.
    m.uvs().assign(3, {0.5f, 0.5f});
    uint32_t u = m.version(MeshArray::Uvs);
    m.markChanged(MeshArray::Uvs);
    EXPECT_GT(m.version(MeshArray::Uvs), u);
}

TEST(MeshTest, BoundsFollowVerticesUnlessFixed) {
    Mesh m;
    m.setVertices({{-1, 2, 0}, {3, -2, 5}});
    // The corners span -1 to 3, -2 to 2 and 0 to 5, which gives centre (1, 0, 2.5) and half sizes
    // (2, 2, 2.5).
    EXPECT_EQ(m.bounds().center, Vector3(1, 0, 2.5f));
    EXPECT_EQ(m.bounds().extents, Vector3(2, 2, 2.5f));
    m.setBounds({{0, 0, 0}, {9999, 9999, 9999}});
    // Bounds worked out from this single vertex would have zero extents, so 9999 shows that the
    // fixed ones were kept.
    m.setVertices({{100, 100, 100}});
    EXPECT_EQ(m.bounds().extents.x, 9999.f);
}

TEST(MeshTest, IndicesPastTheVerticesAreNotDrawnAndSaySoOnce) {
    LogCapture log;
    Mesh m;
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Three vertices allow indices 0 to 2, so 7 is out of range.
    m.setTriangles({0, 1, 7});
    EXPECT_FALSE(m.indicesValid());
    m.setColors({});  // another change while still broken: no second line
    m.markChanged(MeshArray::Vertices);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    m.setTriangles({0, 1, 2, 2});  // not whole triangles: cut to whole ones
    EXPECT_TRUE(m.indicesValid());
    EXPECT_EQ(m.triangles().size(), 3u);
    // One warning for the bad index and one for the leftover fourth index.
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST(MeshTest, BoxNormalsPointOutOfTheirFacesAndWindClockwise) {
    auto box = MeshBuilder::box({2, 4, 6});
    // Six faces with four vertices apiece: corners are not shared, so that each face can have its
    // own flat normal.
    EXPECT_EQ(box->vertexCount(), 24);
    EXPECT_EQ(box->bounds().extents, Vector3(1, 2, 3));
    // A copy is needed because recalculateNormals() overwrites the mesh's array. A face wound the
    // wrong way would give a dot product of -1.
    std::vector<Vector3> given = box->normals();
    box->recalculateNormals();  // from the winding: must agree with the faces' own normals
    for (size_t i = 0; i < given.size(); ++i) {
        EXPECT_NEAR(Vector3::dot(given[i], box->normals()[i]), 1.f, 1e-5f) << i;
        // The box is centred on the origin, so an outward normal has a positive dot product with
        // its own vertex, here 1, 2 or 3.
        EXPECT_GT(Vector3::dot(given[i], box->vertices()[i]), 0.f) << i;
    }
}

TEST(MeshTest, TransformedBoundsWidenUnderRotation) {
    Bounds b{{0, 0, 0}, {1, 1, 1}};
    Bounds r = b.transformed(Matrix4x4::trs({5, 0, 0}, Quaternion::euler(0, 45, 0), {2, 1, 1}));
    EXPECT_NEAR(r.center.x, 5.f, 1e-5f);
    // That is (2 + 1) * 0.7071 = 2.121; the scale applies before the turn.
    EXPECT_NEAR(r.extents.x, 3.f * 0.70710678f, 1e-4f);  // 2 along x and 1 along z, turned by 45 degrees
    EXPECT_NEAR(r.extents.y, 1.f, 1e-5f);
}

TEST(TextureTest, BadSizeFallsBackToOnePixel) {
    LogCapture log;
    // Both sizes are refused, and the texture becomes one white pixel instead of having its sides
    // clamped one by one.
    Texture t(0, 50000);
    EXPECT_EQ(t.width(), 1);
    EXPECT_EQ(t.height(), 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    t.setPixel(5, 5, {0, 0, 0, 0});  // outside: ignored
    EXPECT_EQ(t.getPixel(0, 0), (Color{1, 1, 1, 1}));
}

TEST(TextureTest, FillAndFinishedRowsGiveTheirBytes) {
    Texture filled(3, 2, {1.f, 0.5f, 0.f, 0.25f});
    for (int i = 0; i < 6; ++i) {
        const uint8_t* p = &filled.pixels()[static_cast<size_t>(i) * 4];
        // Channels are rounded to the nearest byte, not cut off: 0.5 * 255 = 127.5 gives 128 and
        // 0.25 * 255 = 63.75 gives 64.
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{255, 128, 0, 64})) << "pixel " << i;
    }
    std::vector<uint8_t> rows = {10, 20, 30, 40, 50, 60, 70, 80};
    auto given = Texture::fromRows(2, 1, rows);
    EXPECT_EQ(given->pixels(), rows);

    LogCapture log;
    // A 2 by 2 texture needs 2 * 2 * 4 = 16 bytes and rows has 8, so the fallback is the same
    // white pixel as for a bad size.
    auto shortRows = Texture::fromRows(2, 2, rows);  // half the bytes it needs
    EXPECT_EQ(shortRows->width(), 1);
    EXPECT_EQ(shortRows->getPixel(0, 0), (Color{1, 1, 1, 1}));
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace eng
