// What a drawing backend offers the render system: cameras' draw lists in, pixels out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace eng {

class Camera;
class Renderer;
class Light;
class Mesh;
class Material;

struct DrawItem {
    Renderer* renderer;
    float depth;     // distance along the camera's forward axis, for sorting blended items
    uint32_t order;  // registration order, the tie-break
};

struct SceneLighting {
    Color ambient;
    Vector3 direction;  // where the light shines to
    Color color;        // already times intensity; black when the scene has no light
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void beginFrame() {}
    // Opaque items first, then blended ones back to front.
    virtual void drawCamera(const Camera& camera, const std::vector<DrawItem>& items,
                            const SceneLighting& lighting) = 0;
    // A mesh in screen pixels over everything (the engine's own dialogs).
    virtual void drawOverlay(const Mesh& /*mesh*/, const Material& /*material*/) {}
    // The finished frame as RGBA rows from the bottom; false when this backend has no pixels.
    virtual bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
    virtual void endFrame() {}
};

}  // namespace eng
