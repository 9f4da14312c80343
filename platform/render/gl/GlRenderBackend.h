// The OpenGL 3.3 core backend: draws the cameras' lists with the engine's shader kinds. Needs a current GL
// context (the window makes one); GL types stay in the source file.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace eng {

class Texture;
class BillboardRenderer;

struct GlStats {
    int64_t drawCalls = 0;
    int64_t arrayUploads = 0;  // mesh arrays sent to the GPU
    int64_t textureUploads = 0;
    int64_t clears = 0;  // passes over the pixels to clear colour or depth
};

class GlRenderBackend : public RenderBackend {
public:
    // False (with a warning) when the context lacks OpenGL 3.3 or a shader fails to build.
    static std::unique_ptr<GlRenderBackend> create(int width, int height);
    ~GlRenderBackend() override;

    void beginFrame() override;
    void drawCamera(const Camera& camera, const std::vector<DrawItem>& items, const SceneLighting& lighting) override;
    void drawOverlay(const Mesh& mesh, const Material& material) override;
    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
    void endFrame() override;

    const GlStats& stats() const { return stats_; }

private:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned buffers[5] = {};
        uint32_t versions[5] = {};
        size_t sizes[5] = {};
        int indexCount = 0;
        bool hasNormals = false, hasColors = false, hasUvs = false;
        bool flatNormals = false;  // one normal per triangle: lit per vertex
        bool flatColours = false;  // one colour per triangle (or none): with flat normals, one colour per face
        int64_t lastUsed = 0;
    };
    struct GpuTexture {
        unsigned id = 0;
        uint32_t version = 0;
        int64_t lastUsed = 0;
    };
    struct Program {
        unsigned id = 0;
        int mvp = -1, normalMatrix = -1, uvTransform = -1, color = -1, tex = -1, lightDir = -1, lightColor = -1,
            ambient = -1;
    };
    GlRenderBackend(int width, int height);
    bool init();
    void clearFrame(Color colour);
    // Runs the whole-screen clears held back so far: the colour one before anything is drawn, the depth one
    // only before a pass that tests depth. True when it cleared (and so reset the viewport and scissor).
    bool flushClears(bool forDepth);
    GpuMesh& upload(const Mesh& mesh);
    unsigned bindTexture(const Texture* texture);
    void applyMaterialState(const Material& m, bool uiPass);
    const Program& useProgram(const Material& m, const SceneLighting& lighting, bool flatMesh,
                              bool flatColours = false);
    void drawMesh(const Mesh& mesh, const Material& m, const float* mvp, const float* normalMatrix,
                  const SceneLighting& l);
    void drawBillboards(const BillboardRenderer& b, const Camera& camera, const float* viewProjection,
                        const SceneLighting& l);

    int width_, height_;
    int64_t frame_ = 0;
    // A whole-screen clear is held back until something is drawn, so a camera that draws nothing costs no pass
    // over the pixels when a later one clears the same screen again.
    bool colourClearPending_ = false;
    Color pendingColour_{0, 0, 0, 1};
    bool depthClearPending_ = false;
    // A held depth clear done only where one camera's depth-tested meshes reach: the rest of the screen still
    // waits for it. The box is in pixels, inclusive of x0 and y0 and exclusive of x1 and y1.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    bool depthClearedInBox_ = false;
    bool drawingInsideBox_ = false;  // the camera whose meshes the box holds is drawing
    PixelBox depthBox_;
    bool depthItemsBox(const Camera& cam, const std::vector<DrawItem>& items, const Matrix4x4& vp, PixelBox& box) const;
    void clearDepthIn(const PixelBox& box);
    bool depthWritten_ = false;  // since the last whole-screen depth clear
    // The four shader kinds, then the lit kind for flat meshes; each without and with a texture.
    static constexpr int FLAT_LIT_KIND = 4;
    // Then the flat lit kind for untextured faces of one colour each.
    static constexpr int FLAT_FACE_PROGRAM = 2 * (FLAT_LIT_KIND + 1);
    static constexpr int PROGRAM_COUNT = FLAT_FACE_PROGRAM + 1;
    Program programs_[PROGRAM_COUNT];
    unsigned whiteTexture_ = 0;
    unsigned billboardVao_ = 0, billboardVbo_ = 0, billboardIbo_ = 0;
    std::vector<float> billboardScratch_;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    GlStats stats_;
};

}  // namespace eng
