// Public face of rendering: cameras and their conversions, meshes, textures, materials, renderers, the light,
// development rays and boxes, the render facility with its visibility pass and backends, and PNG screenshots.
#pragma once

#include "platform/app/Screen.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"
