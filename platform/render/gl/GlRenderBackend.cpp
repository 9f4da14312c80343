/*
 * Draws camera item lists and overlay meshes through OpenGL, keeping GPU copies of meshes and
 * textures keyed by serial number and re-sending data when a version changes. beginFrame arms a
 * black clear. drawCamera and drawOverlay first run whatever held clears they need, then set blend
 * and depth state, upload, choose a program and draw. endFrame performs a colour clear still
 * waiting and now and then drops stale caches. The clear flags, depthWritten_ and the frame
 * counter are shared by these steps, so clears must come before material state, and drawing
 * belongs between beginFrame and endFrame.
 */
#include "platform/render/gl/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <cmath>
#include <string>

#include "platform/os/Log.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace eng {
namespace {

// Unused caches are dropped after this many frames (meshes and textures that were freed or left the scene).
constexpr int64_t EVICT_AFTER_FRAMES = 300;
// The stride is 9 floats, 36 bytes. The attribute offsets in init and the write order in
// drawBillboards both follow this layout and must change together with it.
constexpr int BILLBOARD_FLOATS = 9;  // position 3, colour 4, uv 2

const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uNormalMatrix;
uniform vec4 uUvTransform;
out vec4 vColor;
out vec2 vUv;
out vec3 vNormal;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    vColor = aColor;
    vUv = aUv * uUvTransform.zw + uUvTransform.xy;
    vNormal = mat3(uNormalMatrix) * aNormal;
}
)";

// Has no #version line because init puts that line and the TEX macro in front, and GLSL wants
// #version before any other code. Uniforms a body does not use may vanish from the linked program,
// which the uniform calls tolerate.
const char* FRAGMENT_HEADER = R"(
in vec4 vColor;
in vec2 vUv;
in vec3 vNormal;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 outColor;
)";

// The lit kind for meshes whose triangles each have one normal: the light is the same over a face, so it is
// worked out per vertex and the fragments only multiply (the picture is the same, the pixel work smaller).
const char* FLAT_LIT_VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uNormalMatrix;
uniform vec4 uUvTransform;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
out vec2 vUv;
out vec3 vLit;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    vColor = aColor;
    vUv = aUv * uUvTransform.zw + uUvTransform.xy;
    float d = max(dot(normalize(mat3(uNormalMatrix) * aNormal), -uLightDir), 0.0);
    vLit = uAmbient + uLightColor * d;
}
)";

// Starts without #version for the same reason as FRAGMENT_HEADER, but replaces header and body
// together, since its input is the finished light vLit and not a normal.
const char* FLAT_LIT_FRAGMENT_SHADER = R"(
in vec4 vColor;
in vec2 vUv;
in vec3 vLit;
uniform sampler2D uTex;
uniform vec4 uColor;
out vec4 outColor;
void main() {
    vec4 t = TEX(vUv);
    outColor = vec4(vLit * t.rgb * uColor.rgb * vColor.rgb, t.a * uColor.a * vColor.a);
}
)";

// Flat faces of one colour each, untextured: the whole colour is the same over a triangle, so the vertex stage
// works it out (in the fragment shader's order of products, so the result is the same) and the fragments take
// it as it is, without interpolation.
const char* FLAT_FACE_VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
flat out vec4 vFace;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    float d = max(dot(normalize(mat3(uNormalMatrix) * aNormal), -uLightDir), 0.0);
    vec3 lit = uAmbient + uLightColor * d;
    vFace = vec4(lit * uColor.rgb * aColor.rgb, uColor.a * aColor.a);
}
)";

// Carries its own #version because init assigns this text over the prefix instead of appending to
// it. It needs no TEX macro.
const char* FLAT_FACE_FRAGMENT_SHADER = R"(#version 330 core
flat in vec4 vFace;
out vec4 outColor;
void main() { outColor = vFace; }
)";

// Indexed by ShaderKind.
const char* FRAGMENT_BODIES[4] = {
    // The UI's kind: grey 0.5 vertex colour shows the texture as it is.
    R"(void main() { vec4 t = TEX(vUv); outColor = vec4(2.0 * vColor.rgb * t.rgb, vColor.a * t.a); })",
    R"(void main() { outColor = uColor; })",
    R"(void main() {
    vec4 t = TEX(vUv);
    float d = max(dot(normalize(vNormal), -uLightDir), 0.0);
    vec3 lit = uAmbient + uLightColor * d;
    outColor = vec4(lit * t.rgb * uColor.rgb * vColor.rgb, t.a * uColor.a * vColor.a);
})",
    R"(void main() { outColor = TEX(vUv) * uColor * vColor; })",
};

// Returns 0 on failure, a name GL never gives to a shader, so callers can test the result
// directly. On success the caller owns the shader and has to delete it.
unsigned compile(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The buffer keeps at most 1023 characters of the message plus the terminator; a longer
        // log is cut.
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::error("shader does not compile: ", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The one answer to whether a draw tests depth. Material state, the flushing of held depth clears
// and the box calculation all ask here; if they disagreed, a mesh could be tested against depth
// that should have been cleared first.
bool usesDepth(const Material& m, bool uiPass) { return !uiPass && m.shader != ShaderKind::UnlitTextureVertexColor; }

// Used with the inverse of a model matrix to build the matrix for normals.
Matrix4x4 transpose(const Matrix4x4& a) {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t.at(r, c) = a.at(c, r);
    return t;
}

// The comparison is exact. Values that differ by rounding count as different, which merely sends
// the mesh to the per-fragment path, where any normals are handled. NaN is equal to nothing and
// has the same effect.
bool same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// True when the three corners of every triangle share one value.
template <typename T>
bool facesAreFlat(const std::vector<T>& values, const std::vector<uint32_t>& tris) {
    // One or two leftover indices at the end are ignored, and a list without a full triangle gives
    // true.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        // An index past the end of the values answers false instead of being read.
        if (tris[i] >= values.size() || tris[i + 1] >= values.size() || tris[i + 2] >= values.size()) return false;
        const T& a = values[tris[i]];
        if (!same(a, values[tris[i + 1]]) || !same(a, values[tris[i + 2]])) return false;
    }
    return true;
}
bool facesAreFlat(const Mesh& mesh) { return facesAreFlat(mesh.normals(), mesh.triangles()); }

}  // namespace

GlRenderBackend::GlRenderBackend(int width, int height) : width_(width), height_(height) {}

std::unique_ptr<GlRenderBackend> GlRenderBackend::create(int width, int height) {
    // epoxy_gl_version packs the version as major times ten plus minor, so 3.3 is 33 and 4.6 is
    // 46. The warning takes it apart again with / and %.
    if (epoxy_gl_version() < 33) {
        Log::warning("OpenGL ", epoxy_gl_version() / 10, ".", epoxy_gl_version() % 10,
                     " is below the 3.3 the game needs");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<GlRenderBackend> b(new GlRenderBackend(width, height));
    // When init fails, destroying b deletes the programs stored so far. The names still at zero do
    // no harm, since GL ignores zero in its delete calls.
    if (!b->init()) return nullptr;
    return b;
}

// Builds the programs, then the white texture, then the billboard buffers, and stops at the first
// shader or link failure.
bool GlRenderBackend::init() {
    GLuint vs = compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    if (!vs) return false;
    GLuint flatVs = compile(GL_VERTEX_SHADER, FLAT_LIT_VERTEX_SHADER);
    if (!flatVs) return false;
    GLuint faceVs = compile(GL_VERTEX_SHADER, FLAT_FACE_VERTEX_SHADER);
    if (!faceVs) return false;
    // Each kind takes two slots, the odd one with a texture: k = 5 is kind 2 textured, k = 8 and 9
    // are the flat lit pair. The last slot, k = 10, would give kind 5, which has no entry in
    // FRAGMENT_BODIES, so the face case has to be tested before the body is looked up.
    for (int k = 0; k < PROGRAM_COUNT; ++k) {
        const int kind = k / 2;
        const bool flat = kind == FLAT_LIT_KIND;
        const bool face = k == FLAT_FACE_PROGRAM;
        // Untextured materials would sample the 1x1 white texture: the same colour without the filtering work.
        std::string source = k % 2 == 1 ? "#version 330 core\n#define TEX(uv) texture(uTex, uv)\n"
                                        : "#version 330 core\n#define TEX(uv) vec4(1.0)\n";
        if (face)
            source = FLAT_FACE_FRAGMENT_SHADER;
        else
            source +=
                flat ? std::string(FLAT_LIT_FRAGMENT_SHADER) : std::string(FRAGMENT_HEADER) + FRAGMENT_BODIES[kind];
        GLuint fs = compile(GL_FRAGMENT_SHADER, source);
        if (!fs) return false;
        GLuint p = glCreateProgram();
        glAttachShader(p, face ? faceVs : flat ? flatVs : vs);
        glAttachShader(p, fs);
        glLinkProgram(p);
        // An attached shader is merely marked by this call and lives until its program goes, so
        // the program stays usable and nothing has to remember fs.
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            Log::error("shader kind ", k, " does not link");
            return false;
        }
        Program& pr = programs_[k];
        pr.id = p;
        // A uniform that the program lacks gets location -1, and glUniform calls ignore -1. That
        // lets useProgram set the same full list whichever program it picked.
        pr.mvp = glGetUniformLocation(p, "uMvp");
        pr.normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
        pr.uvTransform = glGetUniformLocation(p, "uUvTransform");
        pr.color = glGetUniformLocation(p, "uColor");
        pr.tex = glGetUniformLocation(p, "uTex");
        pr.lightDir = glGetUniformLocation(p, "uLightDir");
        pr.lightColor = glGetUniformLocation(p, "uLightColor");
        pr.ambient = glGetUniformLocation(p, "uAmbient");
    }
    // The vertex shaders are shared between programs, so they can go only after the loop has
    // attached them for the last time.
    glDeleteShader(vs);
    glDeleteShader(flatVs);
    glDeleteShader(faceVs);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minification filter expects mipmaps. This texture has one level, so without a
    // plain filter it would be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Billboards: one shared quad buffer, rebuilt per renderer from the camera's axes.
    glGenVertexArrays(1, &billboardVao_);
    glBindVertexArray(billboardVao_);
    glGenBuffers(1, &billboardVbo_);
    glGenBuffers(1, &billboardIbo_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    // Reserves room for CAPACITY quads without filling it; drawBillboards overwrites the front
    // part. A renderer's count must stay within CAPACITY, as this store, the indices and the
    // scratch vector are all sized from it.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(BillboardRenderer::CAPACITY * 4 * BILLBOARD_FLOATS * sizeof(float)), nullptr,
                 GL_STREAM_DRAW);
    std::vector<uint32_t> idx;
    idx.reserve(BillboardRenderer::CAPACITY * 6);
    // Corners run top right, bottom right, bottom left, top left, so each quad becomes the
    // triangles 0 1 3 and 3 1 2. For q = 1 the indices are 4 5 7 7 5 6. They never change, so they
    // are built once.
    for (uint32_t q = 0; q < BillboardRenderer::CAPACITY; ++q)
        for (uint32_t k : {0u, 1u, 3u, 3u, 1u, 2u}) idx.push_back(q * 4 + k);
    // The index buffer binding is stored in the bound vertex array, so this must happen while
    // billboardVao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboardIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    GLsizei stride = BILLBOARD_FLOATS * sizeof(float);
    // Location 1 is left disabled on purpose: billboards carry no normals, and drawBillboards
    // gives one constant normal for the whole draw.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment. The colour
    // starts at byte 12 and the uv at byte 28 of the 36-byte vertex.
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
    // Unbinding keeps later index buffer bindings from changing the billboard vertex array.
    glBindVertexArray(0);
    billboardScratch_.resize(static_cast<size_t>(BillboardRenderer::CAPACITY) * 4 * BILLBOARD_FLOATS);
    // Faces are not culled: the UI needs both windings and props are closed boxes anyway.
    glDisable(GL_CULL_FACE);
    // Catches errors raised by the texture and buffer calls above, which report nothing
    // themselves.
    return glGetError() == GL_NO_ERROR;
}

// The GL context must still be current here, since every step is a GL call.
GlRenderBackend::~GlRenderBackend() {
    for (auto& [serial, m] : meshes_) {
        glDeleteBuffers(5, m.buffers);
        glDeleteVertexArrays(1, &m.vao);
    }
    for (auto& [serial, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &billboardVbo_);
    glDeleteBuffers(1, &billboardIbo_);
    glDeleteVertexArrays(1, &billboardVao_);
    for (Program& p : programs_) glDeleteProgram(p.id);
}

void GlRenderBackend::beginFrame() {
    // Cache entries are stamped with this number when used, and endFrame measures their age
    // against it.
    ++frame_;
    // The frame starts black unless a whole-screen camera clears it to its colour first.
    colourClearPending_ = true;
    pendingColour_ = {0, 0, 0, 1};
    // The pending colour clear also clears depth, so nothing is left over from a depth clear of
    // the previous frame.
    depthClearPending_ = false;
    depthClearedInBox_ = false;
}

// Scissor and depth mask both limit glClear, and an earlier draw may have left either one
// restrictive, so both are reset first. Afterwards the depth buffer holds no drawn depth, which
// depthWritten_ records.
void GlRenderBackend::clearFrame(Color colour) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glDepthMask(GL_TRUE);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ++stats_.clears;
    depthWritten_ = false;
}

// A true result obliges the caller to set its viewport and scissor again. The colour clear comes
// first because it covers depth as well and so settles both.
bool GlRenderBackend::flushClears(bool forDepth) {
    if (colourClearPending_) {
        clearFrame(pendingColour_);
        colourClearPending_ = false;
        depthClearPending_ = false;
        return true;
    }
    // While the box camera draws, its depth-tested meshes lie inside the part already cleared, so
    // the rest can go on waiting.
    if (!forDepth || !depthClearPending_ || drawingInsideBox_) return false;
    depthClearPending_ = false;
    if (depthClearedInBox_) {
        // The rest of the screen around the box cleared earlier, in up to four bands.
        depthClearedInBox_ = false;
        // The box itself is skipped, since it now holds depth from the meshes drawn there, just as
        // if the whole clear had come before them. On an 800 by 600 screen with a box from (100,
        // 200) to (300, 400), the bands are 800x200 below, 800x200 above, 100x200 left and 500x200
        // right.
        const PixelBox& b = depthBox_;
        clearDepthIn({0, 0, width_, b.y0});
        clearDepthIn({0, b.y1, width_, height_});
        clearDepthIn({0, b.y0, b.x0, b.y1});
        clearDepthIn({b.x1, b.y0, width_, b.y1});
        glDisable(GL_SCISSOR_TEST);
        return true;
    }
    // A depth clear where nothing wrote depth since the last one would change no pixel.
    if (!depthWritten_) return false;
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    ++stats_.clears;
    depthWritten_ = false;
    return true;
}

// Leaves the scissor test enabled, so callers must turn it off or set their own rectangle. It does
// not reset depthWritten_, because depth outside the box may remain.
void GlRenderBackend::clearDepthIn(const PixelBox& b) {
    // A box touching a screen edge gives bands of no width or height, which are skipped here.
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    ++stats_.clears;
}

// Projects the bounds of the depth-tested items to pixels and returns their union. False means no
// box can be given, and the caller then leaves the clear to flushClears, which covers the whole
// screen.
bool GlRenderBackend::depthItemsBox(const Camera& cam, const std::vector<DrawItem>& items, const Matrix4x4& vp,
                                    PixelBox& box) const {
    Rect r = cam.pixelRect();
    // Starting inside out makes the first corner set both ends.
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    bool any = false;
    for (const DrawItem& item : items) {
        const Renderer& rend = *item.renderer;
        // An item that ignores depth neither reads nor writes it, so it may lie outside the box.
        if (!usesDepth(*rend.material, false)) continue;
        // Only a mesh whose bounds follow its vertices says truly where it draws.
        auto* mr = dynamic_cast<const MeshRenderer*>(&rend);
        // Billboards fail the cast, so a depth-tested one anywhere in the list also rules the box
        // out.
        if (!mr || !mr->mesh || mr->mesh->hasFixedBounds()) return false;
        Bounds b = rend.worldBounds();
        // The three low bits of k choose the sign on each axis: k = 5 is +x, -y, +z.
        for (int k = 0; k < 8; ++k) {
            Vector3 corner{b.center.x + ((k & 1) ? b.extents.x : -b.extents.x),
                           b.center.y + ((k & 2) ? b.extents.y : -b.extents.y),
                           b.center.z + ((k & 4) ? b.extents.z : -b.extents.z)};
            Vector4 c = vp * Vector4{corner, 1.f};
            // A corner behind the eye or at it projects nowhere useful: the whole view then.
            if (!(c.w > 1e-4f)) return false;
            // Maps clip space from -1..1 to pixels of the view: with r.x = 0 and a width of 800, a
            // projected x of 0.5 lands on pixel 600.
            const float px = r.x + (c.x / c.w * 0.5f + 0.5f) * r.width;
            const float py = r.y + (c.y / c.w * 0.5f + 0.5f) * r.height;
            lo[0] = std::min(lo[0], px);
            lo[1] = std::min(lo[1], py);
            hi[0] = std::max(hi[0], px);
            hi[1] = std::max(hi[1], py);
        }
        any = true;
    }
    if (!any) return false;
    // Two pixels of margin against rounding at the edges.
    auto clampTo = [](float v, int lowest, int highest) {
        // The clamp works on floats before the cast, because converting a float outside the range
        // of int is undefined.
        return static_cast<int>(std::clamp(v, static_cast<float>(lowest), static_cast<float>(highest)));
    };
    // Low edges round down and high edges round up, so 100.4 to 149.2 becomes 98 to 152. Meshes
    // wholly off screen collapse to an empty box, which clearDepthIn skips.
    box.x0 = clampTo(std::floor(lo[0]) - 2.f, 0, width_);
    box.y0 = clampTo(std::floor(lo[1]) - 2.f, 0, height_);
    box.x1 = clampTo(std::ceil(hi[0]) + 2.f, 0, width_);
    box.y1 = clampTo(std::ceil(hi[1]) + 2.f, 0, height_);
    return true;
}

// Finds or creates the GPU copy of a mesh and leaves its vertex array bound, which drawMesh relies
// on. The returned reference stays valid until the entry is erased, as growth of an unordered_map
// does not move its elements.
GlRenderBackend::GpuMesh& GlRenderBackend::upload(const Mesh& mesh) {
    auto [it, fresh] = meshes_.try_emplace(mesh.serial());
    GpuMesh& g = it->second;
    if (fresh) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(5, g.buffers);
    }
    g.lastUsed = frame_;
    // Has to come before any index buffer is bound, or that binding would land in whichever vertex
    // array was used last.
    glBindVertexArray(g.vao);
    size_t n = mesh.vertices().size();
    auto send = [&](MeshArray a, GLenum target, const void* data, size_t bytes) {
        int i = static_cast<int>(a);
        // A new entry skips the version test, since its initial 0 could equal the mesh's own
        // version while nothing has been sent yet.
        if (!fresh && g.versions[i] == mesh.version(a)) return;
        g.versions[i] = mesh.version(a);
        glBindBuffer(target, g.buffers[i]);
        // Same size: overwrite in place; otherwise a new store.
        if (bytes == g.sizes[i] && bytes > 0)
            glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
        else
            glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
        g.sizes[i] = bytes;
        ++stats_.arrayUploads;
    };
    // Ties one buffer to a shader location in the bound vertex array. Stride 0 means tightly
    // packed floats. A disabled location makes the shader read the constant set just before
    // drawing.
    auto attrib = [&](MeshArray a, GLuint loc, int comps, bool present) {
        glBindBuffer(GL_ARRAY_BUFFER, g.buffers[static_cast<int>(a)]);
        if (present) {
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, comps, GL_FLOAT, GL_FALSE, 0, nullptr);
        } else {
            glDisableVertexAttribArray(loc);
        }
    };
    // Versions are noted before sending so that the flags and attribute layout below are worked
    // out again only when some array really changed; the flatness checks walk all triangles.
    uint32_t before[5];
    for (int i = 0; i < 5; ++i) before[i] = g.versions[i];
    send(MeshArray::Vertices, GL_ARRAY_BUFFER, mesh.vertices().data(), n * sizeof(Vector3));
    send(MeshArray::Normals, GL_ARRAY_BUFFER, mesh.normals().data(), mesh.normals().size() * sizeof(Vector3));
    send(MeshArray::Colors, GL_ARRAY_BUFFER, mesh.colors().data(), mesh.colors().size() * sizeof(Color));
    send(MeshArray::Uvs, GL_ARRAY_BUFFER, mesh.uvs().data(), mesh.uvs().size() * sizeof(Vector2));
    send(MeshArray::Indices, GL_ELEMENT_ARRAY_BUFFER, mesh.triangles().data(),
         mesh.triangles().size() * sizeof(uint32_t));
    bool changed = fresh;
    for (int i = 0; i < 5; ++i) changed |= before[i] != g.versions[i];
    if (changed) {
        // An array of the wrong length is left out; the shader then reads the default value.
        g.hasNormals = !mesh.normals().empty() && mesh.normals().size() == n;
        g.hasColors = !mesh.colors().empty() && mesh.colors().size() == n;
        g.hasUvs = !mesh.uvs().empty() && mesh.uvs().size() == n;
        g.flatNormals = g.hasNormals && facesAreFlat(mesh);
        // Without usable colours each vertex gets the same white, so the faces count as having one
        // colour.
        g.flatColours = !g.hasColors || facesAreFlat(mesh.colors(), mesh.triangles());
        attrib(MeshArray::Vertices, 0, 3, true);
        attrib(MeshArray::Normals, 1, 3, g.hasNormals);
        attrib(MeshArray::Colors, 2, 4, g.hasColors);
        attrib(MeshArray::Uvs, 3, 2, g.hasUvs);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.buffers[static_cast<int>(MeshArray::Indices)]);
        g.indexCount = static_cast<int>(mesh.triangles().size());
    }
    return g;
}

// Binds to texture unit 0, the unit uTex is set to, and uploads the pixels when the texture is new
// or its version moved. Null selects the white texture.
unsigned GlRenderBackend::bindTexture(const Texture* t) {
    glActiveTexture(GL_TEXTURE0);
    if (!t) {
        glBindTexture(GL_TEXTURE_2D, whiteTexture_);
        return whiteTexture_;
    }
    auto [it, fresh] = textures_.try_emplace(t->serial());
    GpuTexture& g = it->second;
    if (fresh) glGenTextures(1, &g.id);
    g.lastUsed = frame_;
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (fresh || g.version != t->version()) {
        g.version = t->version();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels().data());
        ++stats_.textureUploads;
    }
    // Filter, wrap and bias are not covered by the version test above, so they are applied at each
    // bind. Neither filter uses mipmaps, which fits the single level uploaded.
    GLint filter = t->filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = t->wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, t->mipMapBias);
    return g.id;
}

// Must run after held clears, since those turn the depth mask on and reset depthWritten_.
void GlRenderBackend::applyMaterialState(const Material& m, bool uiPass) {
    bool blended = m.isBlended();
    if (blended) {
        glEnable(GL_BLEND);
        // With source 0.8, alpha 0.25 and 0.4 on screen, normal blending gives 0.2 + 0.3 = 0.5 and
        // additive gives 0.2 + 0.4 = 0.6.
        glBlendFunc(GL_SRC_ALPHA, m.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    // The UI's kind draws in mesh order over whatever is there; blended kinds test depth but do not write it.
    if (!usesDepth(m, uiPass)) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    } else {
        glEnable(GL_DEPTH_TEST);
        // Less-or-equal lets a later item at exactly the same depth draw over an earlier one.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(blended ? GL_FALSE : GL_TRUE);
        // Tells later depth clears that they have something to do. Blended draws leave depth alone
        // and so do not set it.
        if (!blended) depthWritten_ = true;
    }
}

const GlRenderBackend::Program& GlRenderBackend::useProgram(const Material& m, const SceneLighting& l, bool flatMesh,
                                                            bool flatColours) {
    int kind = static_cast<int>(m.shader);
    // A shader value outside the four kinds falls back to the plain colour kind, which keeps the
    // index into programs_ in range.
    if (kind < 0 || kind > 3) kind = static_cast<int>(ShaderKind::UnlitColor);
    if (flatMesh && m.shader == ShaderKind::SimpleLit) kind = FLAT_LIT_KIND;
    // The face program has no uv input and takes one colour per triangle, so it needs flat
    // normals, flat colours and no texture all at once.
    const bool face = kind == FLAT_LIT_KIND && flatColours && !m.mainTexture;
    // For example, kind 3 with a texture is slot 7 and without one slot 6.
    const Program& p = face ? programs_[FLAT_FACE_PROGRAM] : programs_[kind * 2 + (m.mainTexture ? 1 : 0)];
    // Uniform calls act on the program in use, so this comes before them.
    glUseProgram(p.id);
    glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform4f(p.uvTransform, m.mainTextureOffset.x, m.mainTextureOffset.y, m.mainTextureScale.x,
                m.mainTextureScale.y);
    glUniform1i(p.tex, 0);
    // The shaders negate the direction but do not normalise it, so it is given unit length here. A
    // normal pointing against the light direction gets the full light.
    Vector3 d = l.direction.normalized();
    glUniform3f(p.lightDir, d.x, d.y, d.z);
    glUniform3f(p.lightColor, l.color.r, l.color.g, l.color.b);
    glUniform3f(p.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
    bindTexture(m.mainTexture.get());
    return p;
}

void GlRenderBackend::drawMesh(const Mesh& mesh, const Material& m, const float* mvp, const float* normalMatrix,
                               const SceneLighting& l) {
    GpuMesh& g = upload(mesh);
    // A mesh without indices has nothing to draw, but its upload has still marked it as used this
    // frame.
    if (g.indexCount == 0) return;
    const Program& p = useProgram(m, l, g.flatNormals, g.flatColours);
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, mvp);
    glUniformMatrix4fv(p.normalMatrix, 1, GL_FALSE, normalMatrix);
    // Generic values stand in for missing arrays: white vertices, normals up.
    if (!g.hasColors) glVertexAttrib4f(2, 1, 1, 1, 1);
    // These constants belong to the context and not to the vertex array, and drawBillboards sets
    // location 1 as well, so they are given again for each draw that needs them.
    if (!g.hasNormals) glVertexAttrib3f(1, 0, 1, 0);
    if (!g.hasUvs) glVertexAttrib2f(3, 0, 0);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
}

// Builds camera-facing quads in world space on the CPU and draws them all in one call.
void GlRenderBackend::drawBillboards(const BillboardRenderer& b, const Camera& cam, const float* vp,
                                     const SceneLighting& l) {
    const Material& m = *b.material;
    // Passing false for flat meshes keeps a lit material on the per-fragment program, as no
    // flatness is worked out for billboards.
    const Program& p = useProgram(m, l, false);
    Vector3 right = cam.transform().right(), up = cam.transform().up();
    float* out = billboardScratch_.data();
    int n = b.count();
    for (int i = 0; i < n; ++i) {
        const Billboard& q = b.at(i);
        // The rotation is in degrees and turns the quad within the camera's plane: at 90 the
        // quad's right edge points along the camera's up. Halving the size makes it the full edge
        // length.
        float a = q.rotation * DEG2RAD, c = std::cos(a), s = std::sin(a);
        Vector3 r = (right * c + up * s) * (q.size * 0.5f);
        Vector3 u = (up * c - right * s) * (q.size * 0.5f);
        // Top right, bottom right, bottom left, top left, as every quad of the engine.
        const Vector3 corners[4] = {q.centre + r + u, q.centre + r - u, q.centre - r - u, q.centre - r + u};
        const float uvs[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            *out++ = corners[k].x;
            *out++ = corners[k].y;
            *out++ = corners[k].z;
            *out++ = q.colour.r;
            *out++ = q.colour.g;
            *out++ = q.colour.b;
            *out++ = q.colour.a;
            *out++ = uvs[k][0];
            *out++ = uvs[k][1];
        }
    }
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    // Sends just the quads in use: 3 billboards are 108 floats, 432 bytes, drawn with 18 indices.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * 4 * BILLBOARD_FLOATS * sizeof(float)),
                    billboardScratch_.data());
    // The corners are already in world space, so the view-projection alone takes the place of the
    // full model matrix product.
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, vp);
    Matrix4x4 identity;
    glUniformMatrix4fv(p.normalMatrix, 1, GL_FALSE, &identity.m[0][0]);
    glVertexAttrib3f(1, 0, 0, -1);
    glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
}

// Records or performs the camera's clear, then draws the items in list order. A whole-screen clear
// is merely noted, while a partial one is done at once.
void GlRenderBackend::drawCamera(const Camera& cam, const std::vector<DrawItem>& items, const SceneLighting& l) {
    Rect r = cam.pixelRect();
    GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    GLsizei w = static_cast<GLsizei>(std::lround(r.width)), h = static_cast<GLsizei>(std::lround(r.height));
    // A view that rounds to no pixels has no effect at all, its clear included.
    if (w <= 0 || h <= 0) return;
    const bool wholeScreen = x <= 0 && y <= 0 && x + w >= width_ && y + h >= height_;
    if (wholeScreen) {
        // Held back: nothing has been drawn since an earlier held clear, so this one replaces it.
        if (cam.clearFlags == CameraClearFlags::Color) {
            colourClearPending_ = true;
            pendingColour_ = cam.backgroundColor;
            depthClearPending_ = false;
            depthClearedInBox_ = false;
        } else if (cam.clearFlags == CameraClearFlags::Depth && !colourClearPending_) {
            // Reached only when no colour clear is waiting, since that one would clear depth too.
            // A new depth clear covers the whole screen again, so a box cleared for an earlier one
            // no longer counts.
            depthClearPending_ = true;
            depthClearedInBox_ = false;
        }
    } else if (cam.clearFlags != CameraClearFlags::Nothing) {
        // Held clears cover the whole screen and would wipe this rectangle if they ran after it.
        flushClears(true);
        const bool colourClear = cam.clearFlags == CameraClearFlags::Color;
        // A depth-only clear is skipped when no depth was written. After the clear depthWritten_
        // stays as it is, because depth outside the rectangle may remain.
        if (colourClear || depthWritten_) {
            glViewport(x, y, w, h);
            glScissor(x, y, w, h);
            glEnable(GL_SCISSOR_TEST);
            glDepthMask(GL_TRUE);
            GLbitfield bits = GL_DEPTH_BUFFER_BIT;
            if (colourClear) {
                glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b,
                             cam.backgroundColor.a);
                bits |= GL_COLOR_BUFFER_BIT;
            }
            glClear(bits);
            ++stats_.clears;
        }
    }
    // The camera's clear has been handled by now, so a camera without items still clears.
    if (items.empty()) return;
    Matrix4x4 vp = projectionMatrix(cam) * cam.worldToCameraMatrix();
    // A held depth clear before a few small meshes (the HUD's 3D icons over the world) is done only around
    // them: a pass over the whole depth buffer costs as much as the meshes themselves.
    PixelBox box;
    // The box must cover less than a quarter of the screen: on 800 by 600, a 200x200 box passes
    // (160000 < 480000) and a 400x400 one does not. The size test has to follow depthItemsBox,
    // which fills the box in. The 64-bit cast keeps the product from overflowing.
    if (depthClearPending_ && !depthClearedInBox_ && !colourClearPending_ && depthWritten_ && wholeScreen &&
        depthItemsBox(cam, items, vp, box) &&
        static_cast<int64_t>(box.x1 - box.x0) * (box.y1 - box.y0) * 4 < static_cast<int64_t>(width_) * height_) {
        clearDepthIn(box);
        depthBox_ = box;
        // depthClearPending_ stays set, so the bands around the box are cleared when a later pass
        // needs depth there.
        depthClearedInBox_ = true;
        drawingInsideBox_ = true;
    }
    bool viewportSet = false;
    for (const DrawItem& item : items) {
        const Renderer& rend = *item.renderer;
        // flushClears stands on the left so that it runs for each item, even when the viewport is
        // not set yet. Any clear it makes changes viewport or scissor, hence the reset below.
        if (flushClears(usesDepth(*rend.material, false)) || !viewportSet) {
            viewportSet = true;
            glViewport(x, y, w, h);
            glScissor(x, y, w, h);
            glEnable(GL_SCISSOR_TEST);
        }
        applyMaterialState(*rend.material, false);
        if (auto* mr = dynamic_cast<const MeshRenderer*>(&rend)) {
            Matrix4x4 model = mr->transform().localToWorldMatrix();
            Matrix4x4 mvp = vp * model;
            // The inverse transpose keeps normals at right angles to surfaces under uneven scale:
            // scaling x by 2 turns the normal (1, 1, 0) into (0.5, 1, 0) before normalising.
            Matrix4x4 normal = transpose(model.inverse());
            drawMesh(*mr->mesh, *rend.material, &mvp.m[0][0], &normal.m[0][0], l);
        } else if (auto* br = dynamic_cast<const BillboardRenderer*>(&rend)) {
            drawBillboards(*br, cam, &vp.m[0][0], l);
        }
    }
    // Later cameras may draw outside the box, so flushClears must be free to finish the held clear
    // for them.
    drawingInsideBox_ = false;
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderBackend::drawOverlay(const Mesh& mesh, const Material& m) {
    // Tested first, so a mesh with invalid indices neither triggers a clear nor reaches GL.
    if (!mesh.indicesValid()) return;
    // Overlays do not test depth, so a held depth clear can go on waiting.
    flushClears(false);
    glViewport(0, 0, width_, height_);
    // Pixels from the bottom left straight to clip space.
    Matrix4x4 ortho;
    // On a screen 800 wide, x = 200 becomes 200 * 2 / 800 - 1 = -0.5. The entries not set here
    // rely on a default Matrix4x4 being the identity.
    ortho.at(0, 0) = 2.f / static_cast<float>(width_);
    ortho.at(1, 1) = 2.f / static_cast<float>(height_);
    ortho.at(0, 3) = -1.f;
    ortho.at(1, 3) = -1.f;
    Matrix4x4 identity;
    applyMaterialState(m, true);
    // This light matters just to a lit material: it shines straight down in white without ambient,
    // so a mesh lacking normals, which then point up, shows its full colour.
    drawMesh(mesh, m, &ortho.m[0][0], &identity.m[0][0], SceneLighting{{1, 1, 1, 1}, {0, -1, 0}, {0, 0, 0, 1}});
}

// Flushes the colour clear first, so a frame in which nothing was drawn reads back as its clear
// colour. Rows come bottom to top, four bytes a pixel without padding.
bool GlRenderBackend::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    flushClears(false);
    width = width_;
    height = height_;
    rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

void GlRenderBackend::endFrame() {
    // The next frame's clear covers depth: only a colour clear still held back matters.
    flushClears(false);
    glBindVertexArray(0);
    // Eviction runs on each 60th frame, so an entry goes 301 to 360 frames after its last use: one
    // last used in frame 100 goes in frame 420. If it is needed again, it is created and uploaded
    // afresh.
    if (frame_ % 60 != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > EVICT_AFTER_FRAMES) {
            glDeleteBuffers(5, it->second.buffers);
            glDeleteVertexArrays(1, &it->second.vao);
            // erase returns the next entry, so the loop advances by itself in the other branch
            // only.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    // Textures age by the same rule. The white texture is not in this map and so is never evicted.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > EVICT_AFTER_FRAMES) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
