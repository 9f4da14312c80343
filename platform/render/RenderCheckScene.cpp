/*
 * Builds a fixed set of objects and hands back only the two cameras. Every mesh goes through one
 * helper that creates the object, sets its layer and position and attaches the renderer; rotations
 * come afterwards, through the renderer it returns. The UI layer's bit is cleared in one camera's
 * mask and is the only bit in the other's, so nothing is drawn by both. The screen size is read
 * once during the build, so it must be right before the call.
 */
#include "platform/render/RenderCheckScene.h"

#include "platform/app/Screen.h"
#include "platform/render/render.h"
#include "platform/scene/GameObject.h"

namespace eng {
namespace {

std::shared_ptr<Material> lit(Color c) {
    auto m = std::make_shared<Material>(ShaderKind::SimpleLit);
    m->color = c;
    return m;
}

MeshRenderer* place(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vector3 at,
                    int layer = 0) {
    GameObject* go = GameObject::create(name);
    go->setLayer(layer);
    go->transform().setPosition(at);
    return go->addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
}

// A UI quad in pixels: vertex colours at half strength, as the UI's shader doubles them.
std::shared_ptr<Mesh> uiQuad(float w, float h, Color c) {
    auto mesh = MeshBuilder::quad(w, h);
    Color half{c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a};
    mesh->setColors({half, half, half, half});
    return mesh;
}

}  // namespace

RenderCheckScene RenderCheckScene::build(int extraBoxes, int extraUiQuads) {
    RenderCheckScene s;
    GameObject* camGo = GameObject::create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform().setPosition({0, 6, -8});
    camGo->transform().lookAt({0, 0.5f, 4});
    s.worldCamera = camGo->addComponent<Camera>();
    s.worldCamera->cullingMask = ~(1u << UI_LAYER);
    s.worldCamera->backgroundColor = {0.12f, 0.14f, 0.2f, 1};

    GameObject* lightGo = GameObject::create("Light");
    lightGo->transform().setEulerAngles({50, -30, 0});
    lightGo->addComponent<Light>()->intensity = 0.9f;

    // The floor is 0.2 high and centred at -0.1, so its top lies at y = 0 and the 2-unit boxes,
    // centred at y = 1, rest on it.
    place("Floor", MeshBuilder::box({20, 0.2f, 20}), lit({0.85f, 0.7f, 0.5f, 1}), {0, -0.1f, 6});
    place("Red Box", MeshBuilder::box({2, 2, 2}), lit({0.9f, 0.15f, 0.1f, 1}), RED_BOX);
    place("Blue Box", MeshBuilder::box({2, 2, 2}), lit({0.15f, 0.3f, 0.95f, 1}), BLUE_BOX)
        ->transform()
        .setEulerAngles({0, 30, 0});

    // A checker of yellow and magenta, standing and facing the camera.
    auto checker = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker->setPixel(x, y, (x + y) % 2 ? Color{1, 0.9f, 0.1f, 1} : Color{0.9f, 0.1f, 0.9f, 1});
    checker->filter = TextureFilter::Point;
    auto quadMat = std::make_shared<Material>(ShaderKind::UnlitTextureVertexColor);
    quadMat->mainTexture = checker;
    MeshRenderer* q = place("Quad", uiQuad(2.5f, 2.5f, {1, 1, 1, 1}), quadMat, QUAD);
    // A quad faces its own -Z, so it must look away from the camera to show its front: the target
    // is its position plus the offset from camera to quad.
    q->transform().lookAt(q->transform().position() + (q->transform().position() - camGo->transform().position()));

    auto sparkMat = std::make_shared<Material>(ShaderKind::Billboard);
    sparkMat->blend = BlendMode::Additive;
    sparkMat->color = {1, 0.6f, 0.2f, 1};
    auto* sparks = GameObject::create("Sparks")->addComponent<BillboardRenderer>(sparkMat);
    for (int i = 0; i < 6; ++i)
        sparks->add({{-1.f + i * 0.5f, 3.f + (i % 2) * 0.4f, 4.f}, 0.35f, i * 15.f, {1, 1, 1, 0.8f}});

    auto boxMesh = MeshBuilder::box({0.5f, 0.5f, 0.5f});
    auto grey = lit({0.6f, 0.62f, 0.65f, 1});
    // Columns run along x by 25, rows along z by 10, then a new layer starts 0.6 higher. Box 260
    // is column 10, row 0, layer 1: (-1.5, 0.85, 9). All share one mesh and material.
    for (int i = 0; i < extraBoxes; ++i)
        place("Extra Box", boxMesh, grey,
              {-9.f + static_cast<float>(i % 25) * 0.75f, 0.25f + static_cast<float>(i / 250) * 0.6f,
               9.f + static_cast<float>((i / 25) % 10) * 0.75f});

    GameObject* uiGo = GameObject::create("UI Camera");
    s.uiCamera = uiGo->addComponent<Camera>();
    s.uiCamera->orthographic = true;
    s.uiCamera->orthographicSize = static_cast<float>(Screen::height()) * 0.5f;  // one unit is one pixel
    s.uiCamera->depth = 1;
    // Clearing depth alone keeps the colours already drawn beneath the UI.
    s.uiCamera->clearFlags = CameraClearFlags::Depth;
    s.uiCamera->cullingMask = 1u << UI_LAYER;

    auto uiMat = std::make_shared<Material>(ShaderKind::UnlitTextureVertexColor);
    uiMat->blend = BlendMode::AlphaBlend;
    float cx = Screen::width() * 0.5f, cy = Screen::height() * 0.5f;
    // Pixels count from the bottom left but this camera sits at the origin, so half the screen is
    // subtracted: at 1280 x 720, (160, 600) becomes (-480, 240).
    place("UI Panel", uiQuad(200, 100, {0.1f, 0.9f, 0.95f, 1}), uiMat,
          {UI_QUAD_PIXELS.x - cx, UI_QUAD_PIXELS.y - cy, 10}, UI_LAYER);
    auto small = uiQuad(24, 24, {1, 1, 1, 0.5f});
    for (int i = 0; i < extraUiQuads; ++i)
        place("UI Extra", small, uiMat,
              {-cx + 40 + static_cast<float>(i % 30) * 40.f, -cy + 40 + static_cast<float>(i / 30) * 30.f, 10},
              UI_LAYER);
    return s;
}

}  // namespace eng
