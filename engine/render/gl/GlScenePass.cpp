/*
 * Draws the world for one camera. light() picks the sun and the nearest lights, gather() culls the
 * renderables and sorts what is left into items and shadow casters, and writeBatch() places all
 * their vertices in one shared buffer. drawShadows() then fills the depth map, clearAndSky()
 * prepares the target, and drawItems() runs three times: opaque, glow, transparent. The order
 * matters, because the sorted item order decides where indices lie in the batch and drawItems()
 * relies on neighbours lying side by side. The item and caster lists are rebuilt for each camera.
 */
#include "engine/render/gl/GlScenePass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlShaderSources.h"

#include <epoxy/gl.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {
namespace {

// Also the number of vec4s setFrameUniforms() sends from each light array, so the arrays in
// Lighting must hold at least this many.
constexpr int kMaxPointLights = 8;
constexpr int kShadowMapSize = 1024;  // texels a side, over 1.2 times the shadow distance
constexpr float kGlowInflate = 0.015f;  // metres the glow shell stands off the surface
// The shadow map has a unit to itself, so changing material textures between draws leaves it
// bound.
enum TextureUnit { kMaterialUnit = 0, kShadowUnit = 1 };

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }
glm::vec4 rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Turns the settings into the number sent as u_fogMode; 0 means no fog, whatever mode is set.
int fogMode(const RenderSettings& s) {
    if (!s.fog) return 0;
    switch (s.fogMode) {
        case FogMode::Linear: return 1;
        case FogMode::Exponential: return 2;
        case FogMode::ExponentialSquared: return 3;
    }
    return 0;
}

// The shadow map's own clip space, snapped to whole texels so that the shadows hold still while
// the camera moves.
float shadowBack(float radius) { return radius * 2.0f + 50.0f; }

// Looks at `centre` from shadowBack() away on the light's side. For a radius of 30 that is 110
// units, and with a far plane at 220 the depth range reaches about as far behind the centre as
// before it.
glm::mat4 shadowViewProjection(glm::vec3 towardLight, glm::vec3 centre, float radius, int mapSize) {
    // A light almost straight overhead is parallel to the y axis, which would leave lookAt without
    // a sideways direction; z serves as up instead.
    const glm::vec3 up = std::fabs(towardLight.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float back = shadowBack(radius);
    const glm::mat4 view = glm::lookAtLH(centre + towardLight * back, centre, up);
    glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, back * 2.0f);
    // The world origin serves as a fixed reference point. If it lands at 0.3 in clip space, that
    // is 0.3 * 512 = 153.6 texels; rounding to 154 shifts the projection by 0.4 * 2 / 1024, about
    // 0.0008.
    const glm::vec4 origin = projection * view * glm::vec4(0, 0, 0, 1);
    const glm::vec2 texels = glm::vec2(origin) * (static_cast<float>(mapSize) * 0.5f);
    const glm::vec2 snap = (glm::round(texels) - texels) * (2.0f / static_cast<float>(mapSize));
    // An orthographic projection keeps w at 1, so adding to its translation column moves the whole
    // map by just that much.
    projection[3][0] += snap.x;
    projection[3][1] += snap.y;
    return projection * view;
}

// Round shapes that look small on screen draw with fewer segments: under 48 pixels across their
// radius half as many, under 16 a quarter.
int detailFor(float radius, float distance, float pixelsPerUnit) {
    // With the eye inside the bounding sphere the quotient below says nothing useful, so the shape
    // gets full detail. Otherwise a radius of 1 at distance 50 with 935 pixels per unit covers
    // 18.7 pixels and gives 1, half the segments.
    if (distance <= radius) return 0;
    const float pixels = radius / distance * pixelsPerUnit;
    if (pixels < 16.0f) return 2;
    return pixels < 48.0f ? 1 : 0;
}

// A prop so far away that it is less than a pixel across would cover a pixel or none.
bool belowAPixel(float radius, float distance, float pixelsPerUnit) {
    // The radius is compared, so half a pixel here is one pixel across: 0.05 at distance 100 with
    // 935 pixels per unit is 0.47 and is left out.
    return distance > radius && radius / distance * pixelsPerUnit < 0.5f;
}

// glDrawElements takes a byte offset into the bound index buffer, passed as a pointer: index 300
// becomes byte 1200.
const void* indexOffset(std::uint32_t first) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t));
}

// Maps clip space from -1..1 to the 0..1 of texture coordinates and depth: each axis is halved,
// then moved by 0.5. glm fills matrices column by column, so the last four numbers are the
// translation.
const glm::mat4 kToTexture{0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f};

void setSampler(const GlProgram& p, const char* name, int unit) {
    // Variants that do not use the sampler have no location for it. The program must be in use,
    // since glUniform1i writes to the current one.
    const int at = p.uniform(name);
    if (at >= 0) glUniform1i(at, unit);
}

bool drawable(const std::shared_ptr<Mesh>& mesh) { return mesh && !mesh->indices.empty() && !mesh->vertices.empty(); }

// The mesh's whole triangles, numbered from `base`; a triangle naming a vertex the mesh does not
// have is left out.
std::uint32_t appendIndices(const Mesh& mesh, std::uint32_t base, std::vector<std::uint32_t>& out) {
    const std::size_t before = out.size();
    const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
    // Seven indices count as six; the incomplete triangle at the end is dropped.
    const std::size_t whole = mesh.indices.size() - mesh.indices.size() % 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // In the shared batch, an index past this mesh's end would pick up the vertices of the
        // mesh placed after it.
        if (a >= count || b >= count || c >= count) continue;
        out.push_back(base + a);
        out.push_back(base + b);
        out.push_back(base + c);
    }
    // May be less than the mesh's own index count, so callers use this number for the draw range.
    return static_cast<std::uint32_t>(out.size() - before);
}

}  // namespace

// The default material is for renderers that have no material set; addItems() falls back to it.
GlScenePass::GlScenePass() : defaultMaterial_(std::make_shared<Material>()) {
    defaultMaterial_->name = "Default";
    defaultMaterial_->color = {0.7f, 0.7f, 0.7f, 1.0f};
}

GlScenePass::~GlScenePass() {
    if (!GlContext::current()) return;
    if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
    if (shadowFrameBuffer_) glDeleteFramebuffers(1, &shadowFrameBuffer_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

bool GlScenePass::buildPrograms() {
    // The order must match kLit, kUnlit and kGlow, because addItems() computes the same index,
    // shading * 2 + textured. The textured GLOW variant, for instance, is 2 * 2 + 1 = 5.
    const char* names[kShadingCount] = {"LIT", "UNLIT", "GLOW"};
    bool ok = true;
    for (int shading = 0; shading < kShadingCount; ++shading)
        for (int textured = 0; textured < 2; ++textured) {
            Program& p = programs_[static_cast<std::size_t>(shading * 2 + textured)];
            std::string defines = std::string("#define ") + names[shading] + "\n";
            if (textured) defines += "#define TEXTURED\n";
            if (!p.gl.build(std::string("mesh ") + names[shading] + (textured ? " textured" : ""), GlShaderSources::meshVertex(),
                            GlShaderSources::meshFragment(), defines)) {
                // Goes on with the other variants so that all their errors are logged in one
                // start. The false result still makes init() leave ready_ off, and draw() then
                // does nothing.
                ok = false;
                continue;
            }
            MeshUniforms& u = p.u;
            const GlProgram& g = p.gl;
            u.viewProjection = g.uniform("u_viewProjection");
            u.shadowMatrix = g.uniform("u_shadowMatrix");
            u.textureTransform = g.uniform("u_textureTransform");
            u.inflate = g.uniform("u_inflate");
            u.shadows = g.uniform("u_shadows");
            u.cameraPosition = g.uniform("u_cameraPosition");
            u.lightDirection = g.uniform("u_lightDirection");
            u.lightColor = g.uniform("u_lightColor");
            u.ambientSky = g.uniform("u_ambientSky");
            u.ambientEquator = g.uniform("u_ambientEquator");
            u.ambientGround = g.uniform("u_ambientGround");
            u.fogMode = g.uniform("u_fogMode");
            u.fogColor = g.uniform("u_fogColor");
            u.fogParameters = g.uniform("u_fogParameters");
            u.pointCount = g.uniform("u_pointLightCount");
            u.pointPosition = g.uniform("u_pointPosition");
            u.pointColor = g.uniform("u_pointColor");
            u.pointDirection = g.uniform("u_pointDirection");
            // Sampler units are stored in the program and never change, so they are set once here,
            // while it is in use.
            g.use();
            setSampler(g, "u_texture", kMaterialUnit);
            setSampler(g, "u_shadowMap", kShadowUnit);
        }
    if (shadowProgram_.build("shadow", GlShaderSources::shadowVertex(), GlShaderSources::shadowFragment())) {
        shadowViewProjection_ = shadowProgram_.uniform("u_viewProjection");
    } else {
        ok = false;
    }
    if (skyProgram_.build("sky", GlShaderSources::skyVertex(), GlShaderSources::skyFragment())) {
        skyInverse_ = skyProgram_.uniform("u_inverseViewProjection");
        skyTop_ = skyProgram_.uniform("u_skyTop");
        skyHorizon_ = skyProgram_.uniform("u_skyHorizon");
        skyGround_ = skyProgram_.uniform("u_skyGround");
        skySun_ = skyProgram_.uniform("u_sunDirection");
        skySunColor_ = skyProgram_.uniform("u_sunColor");
    } else {
        ok = false;
    }
    return ok;
}

bool GlScenePass::init() {
    ready_ = buildPrograms();
    // The sky triangle has no vertex attributes, but a core profile still wants a vertex array
    // bound to draw it.
    glGenVertexArrays(1, &emptyVertexArray_);
    return ready_;
}

void GlScenePass::ensureShadowMap() {
    // Made when a shadow is first drawn, then kept at the same size.
    if (shadowTexture_) return;
    glGenTextures(1, &shadowTexture_);
    glGenFramebuffers(1, &shadowFrameBuffer_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling compares a reference depth with the stored one and returns the result of the test,
    // not the depth. Together with linear filtering this softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFrameBuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour output is switched off. The list form is used
    // because OpenGL ES has no glDrawBuffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) logError("The shadow map framebuffer is incomplete");
}

GlScenePass::Lighting GlScenePass::light(const GlFrameScene& scene, const Camera& camera, glm::vec3 eye) {
    Lighting l;
    const Light* sun = nullptr;
    nearLights_.clear();
    for (const Light* light : scene.lights) {
        if (light->intensity <= 0.0f) continue;
        if (light->type == LightType::Directional) {
            // The first directional light with some intensity is the sun; further ones are
            // ignored.
            if (!sun) sun = light;
        } else if (light->range > 0.0f) {
            // Distance to the edge of the light's reach, negative when the eye is inside it. A
            // light of range 10 at distance 12 scores 2 and goes before one of range 3 at distance
            // 6, which scores 3.
            nearLights_.emplace_back(glm::distance(light->transform().position(), eye) - light->range, light);
        }
    }
    if (sun) {
        // Points from the surface towards the light, the opposite of the way the light shines; the
        // shadow code below and gather() count on this sign.
        l.direction = -sun->transform().forward();
        l.color = rgb(sun->color) * sun->intensity;
        l.shadows = sun->shadows && shadowDistance > 0.0f;
        // For a shadow distance of 50 the centre lies 20 ahead of the eye with a radius of 30, so
        // along the view the map covers from 10 behind the eye to 50 in front.
        const float radius = shadowDistance * 0.6f;
        const glm::vec3 centre = eye + camera.transform().forward() * (shadowDistance * 0.4f);
        l.shadowViewProjection = shadowViewProjection(l.direction, centre, radius, kShadowMapSize);
        l.shadowReach = shadowBack(radius) * 2.0f;
    }
    // The lights whose reach comes nearest to the eye.
    const auto count = std::min<std::size_t>(nearLights_.size(), kMaxPointLights);
    // Just the first `count` need to be in order, the rest are not used.
    std::partial_sort(nearLights_.begin(), nearLights_.begin() + static_cast<std::ptrdiff_t>(count), nearLights_.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < count; ++i) {
        const Light& p = *nearLights_[i].second;
        const auto k = static_cast<std::size_t>(l.pointCount++);
        l.pointPosition[k] = glm::vec4(p.transform().position(), p.range);
        l.pointColor[k] = glm::vec4(rgb(p.color) * p.intensity, 0.0f);
        // The cosine of half the cone: 60 degrees gives cos(30), about 0.866. Lights that are not
        // spots get -2, which lies below any cosine, so no direction can fall outside their cone.
        const float cosHalf = std::cos(glm::radians(std::clamp(p.spotAngle, 1.0f, 179.0f) * 0.5f));
        l.pointDirection[k] = p.type == LightType::Spot ? glm::vec4(p.transform().forward(), cosHalf) : glm::vec4(0, 0, 1, -2.0f);
    }
    return l;
}

// Adds one item for each material that is set, each drawing the whole mesh. Items keep the address
// of the `mesh` pointer, not a copy, so what it refers to has to outlive this call: writeBatch(),
// drawItems() and meshCount() read it later.
void GlScenePass::addItems(const GlFrameScene::Renderable& r, const std::shared_ptr<Mesh>& mesh, int transform, float distance) {
    bool any = false;
    int slot = 0;
    auto add = [&](const Material& m) {
        Item it;
        it.mesh = &mesh;
        it.owner = r.renderer;
        it.slot = slot;
        it.transform = transform;
        it.distance = distance;
        it.receiveShadows = r.renderer->receiveShadows;
        it.color = rgba(m.color);
        it.texture = textures_.get(m.mainTexture);
        const glm::vec2 offset = m.getTextureOffset("_MainTex");
        it.textureTransform = {m.mainTextureScale.x, m.mainTextureScale.y, offset.x, offset.y};
        int shading = kLit;
        if (m.shader == ShaderKind::Unlit) shading = kUnlit;
        else if (m.shader == ShaderKind::Glow) shading = kGlow;
        // The group decides the pass and comes first in the sort: 0 opaque, 1 glow, 2 transparent.
        // Transparent materials use the lit program and differ in blending and order.
        it.group = m.shader == ShaderKind::Glow ? 1 : (m.shader == ShaderKind::Transparent ? 2 : 0);
        it.program = shading * 2 + (it.texture ? 1 : 0);
        items_.push_back(it);
        any = true;
    };
    for (const Ref<Material>& m : r.renderer->materials) {
        if (const Material* material = m.get()) add(*material);
        // Empty slots are counted too, so a material keeps its slot number, and with it its key in
        // placed_, when one before it is unset.
        ++slot;
    }
    if (!any) add(*defaultMaterial_);
}

void GlScenePass::gather(GlFrameScene& scene, const Camera& camera, const glm::mat4& viewProjection, glm::vec3 eye,
                         const Lighting& lighting, float pixelsPerUnit) {
    models_.clear();
    items_.clear();
    casters_.clear();
    // The frustums come from the same matrices the passes draw with, so culling and drawing agree.
    const Frustum view(viewProjection);
    const Frustum shadow(lighting.shadowViewProjection);
    // `direction` points at the light, so its negative is the way a shadow falls; the sweep is as
    // long as the shadow map is deep.
    const glm::vec3 shadowSweep = -lighting.direction * lighting.shadowReach;
    for (const GlFrameScene::Renderable& r : scene.renderables) {
        if (!camera.seesLayer(r.layer)) continue;
        const MeshFilter::Drawn drawn = r.filter->drawn();
        const auto& mesh = drawn.at(0);
        if (!mesh) continue;
        const glm::mat4 model = glm::scale(r.model, drawn.scale);
        const MeshBounds& b = mesh->bounds();
        // Culling uses the bounds of level 0 for all levels of detail. The drawn scale is already
        // part of `model`, so it counts in the centre and the radius.
        const glm::vec3 centre = glm::vec3(model * glm::vec4(b.center, 1.0f));
        const float radius = Frustum::boundingRadius(model, b.extents);
        const float distance = glm::distance(centre, eye);
        const bool visible = view.intersectsSphere(centre, radius) && !belowAPixel(radius, distance, pixelsPerUnit);
        // A caster counts when it is in the shadow map and its shadow can fall where the camera looks.
        const bool casts = lighting.shadows && r.renderer->castShadows && shadow.intersectsSphere(centre, radius) &&
                           view.intersectsSweptSphere(centre, radius, shadowSweep);
        if (!visible && !casts) continue;
        const int detail = detailFor(radius, distance, pixelsPerUnit);
        // The index the model matrix gets at the end of this loop body. Nothing between here and
        // that push_back may skip it, or later items would point at the wrong matrix.
        const int transform = static_cast<int>(models_.size());
        if (visible) {
            const auto& m = drawn.at(detail);
            if (drawable(m)) addItems(r, m, transform, distance);
        }
        if (casts) {
            // Shadows are soft at their edges; they do with a coarser mesh.
            const auto& m = drawn.at(detail + 1);
            if (drawable(m)) casters_.push_back({&m, r.renderer, transform});
        }
        models_.push_back(model);
    }
    // Opaque surfaces by look (each look one draw; by mesh within it, a fixed order where equal
    // depths meet), glow, then transparent ones from far to near. Casters go in any order: the
    // shadow map keeps the nearest depth whatever came first.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.group == 2 && a.distance != b.distance) return a.distance > b.distance;
        const Mesh* am = a.mesh->get();
        const Mesh* bm = b.mesh->get();
        return std::tie(a.program, a.texture, am, a.receiveShadows, a.transform) <
               std::tie(b.program, b.texture, bm, b.receiveShadows, b.transform);
    });
}

// Items in their drawing order, then the casters, so that a run of items of one look is one
// range of indices.
void GlScenePass::writeBatch() {
    batchVertices_.clear();
    batchIndices_.clear();
    auto append = [&](const std::vector<BatchVertex>& placed) { batchVertices_.insert(batchVertices_.end(), placed.begin(), placed.end()); };
    for (Item& it : items_) {
        // Taken before the vertices are appended, so it is the number of this item's first vertex.
        // After a first item of 24 vertices and 36 indices, the second has base 24 and firstIndex
        // 36, and its index 0 is written as 24.
        const auto base = static_cast<std::uint32_t>(batchVertices_.size());
        // The model matrix and the colour go into the vertices, so objects that differ in nothing
        // else can share one draw call.
        append(placed_.placed({it.owner, it.slot}, *it.mesh, models_[static_cast<std::size_t>(it.transform)], it.color));
        it.firstIndex = static_cast<std::uint32_t>(batchIndices_.size());
        it.indexCount = appendIndices(**it.mesh, base, batchIndices_);
    }
    casterFirstIndex_ = static_cast<std::uint32_t>(batchIndices_.size());
    for (const Caster& c : casters_) {
        const auto base = static_cast<std::uint32_t>(batchVertices_.size());
        // Slot -1 cannot meet a material slot, which counts from 0, so a renderer's shadow
        // vertices have a key apart from its visible ones.
        append(placed_.placed({c.owner, -1}, *c.mesh, models_[static_cast<std::size_t>(c.transform)], glm::vec4(0.0f), true));
        appendIndices(**c.mesh, base, batchIndices_);
    }
    // Everything written after the items belongs to the casters, so a single range covers them
    // all.
    casterIndices_ = static_cast<std::uint32_t>(batchIndices_.size()) - casterFirstIndex_;
    placed_.endFrame();
    batch_.upload(batchVertices_, batchIndices_);
}

// Counts from the lists the last drawn camera left behind. A mesh used as both item and caster
// counts once, while two detail levels of one shape are different meshes and count twice.
std::size_t GlScenePass::meshCount() const {
    std::vector<const Mesh*> meshes;
    for (const Item& it : items_) meshes.push_back(it.mesh->get());
    for (const Caster& c : casters_) meshes.push_back(c.mesh->get());
    std::sort(meshes.begin(), meshes.end());
    return static_cast<std::size_t>(std::unique(meshes.begin(), meshes.end()) - meshes.begin());
}

// Returns whether the map was filled for this camera; on false the caller draws without shadows.
// When it did draw, it puts the caller's framebuffer and viewport back.
bool GlScenePass::drawShadows(const Lighting& lighting, unsigned target, glm::ivec2 size, GlFrameStats& stats) {
    if (!lighting.shadows || casterIndices_ == 0 || !shadowProgram_.valid()) return false;
    ensureShadowMap();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFrameBuffer_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // Must come before the clear below, which has no effect on depth while writing is masked off.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Only the faces towards the light cast: half the triangles, and closed shapes shadow the same.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, more on slanted faces, so that lit
    // surfaces do not shadow themselves. It is switched off again below, or the visible surfaces
    // would be shifted as well.
    glPolygonOffset(1.5f, 3.0f);
    shadowProgram_.use();
    glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(lighting.shadowViewProjection));
    batch_.bind();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(casterIndices_), GL_UNSIGNED_INT, indexOffset(casterFirstIndex_));
    ++stats.drawCalls;
    for (const Caster& c : casters_) stats.shadowVertices += static_cast<long long>((*c.mesh)->vertices.size());
    stats.shadowCasters += static_cast<int>(casters_.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    return true;
}

void GlScenePass::clearAndSky(const Camera& camera, const glm::mat4& viewProjection, const Lighting& lighting) {
    const RenderSettings& settings = RenderSettings::current();
    const Material* sky = settings.skybox.get();
    const Color bg = camera.backgroundColor;
    // The particle and sky drawing switch depth writing off; with the mask off the clears below
    // would leave old depth in place.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            if (sky && skyProgram_.valid()) {
                // Colour is left alone because the gradient below paints it. This is the one path
                // that goes past the switch; without a sky material or a working sky program the
                // background colour is used instead.
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            }
            [[fallthrough]];
        case CameraClearFlags::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); return;
        case CameraClearFlags::Nothing: return;
    }
    // A gradient from the skybox's colour at the top through a paler horizon (into the fog, when
    // there is fog) down to the ground's ambient colour.
    const glm::vec3 top = rgb(sky->color);
    // A top of (0.2, 0.4, 0.8) gives a horizon of (0.64, 0.73, 0.91): 45 percent of the colour
    // plus 0.55 of white.
    glm::vec3 horizon = glm::mix(top, glm::vec3(1.0f), 0.55f);
    if (settings.fog) horizon = glm::mix(horizon, rgb(settings.fogColor), 0.7f);
    const glm::vec3 ground = glm::mix(horizon, rgb(settings.ambientGroundColor), 0.6f);
    glDisable(GL_DEPTH_TEST);
    // The sky leaves no depth behind, so anything drawn later can cover it.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyProgram_.use();
    // The inverse leads from a point on the screen back into the world, which gives the sky shader
    // its view direction.
    glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
    glUniform3fv(skyTop_, 1, glm::value_ptr(top));
    glUniform3fv(skyHorizon_, 1, glm::value_ptr(horizon));
    glUniform3fv(skyGround_, 1, glm::value_ptr(ground));
    glUniform3fv(skySun_, 1, glm::value_ptr(lighting.direction));
    const glm::vec3 sunColor = lighting.color * 0.6f;
    glUniform3fv(skySunColor_, 1, glm::value_ptr(sunColor));
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlScenePass::setFrameUniforms(const glm::mat4& viewProjection, glm::vec3 eye, const Lighting& lighting) {
    const RenderSettings& s = RenderSettings::current();
    const glm::mat4 shadowMatrix = kToTexture * lighting.shadowViewProjection;
    const glm::vec4 fog{s.fogStartDistance, s.fogEndDistance, s.fogDensity, 0.0f};
    // Uniform values belong to a program, so each variant needs its own copy of the camera, light
    // and fog values before drawItems() switches between them.
    for (Program& p : programs_) {
        if (!p.gl.valid()) continue;
        const MeshUniforms& u = p.u;
        p.gl.use();
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
        glUniform3fv(u.cameraPosition, 1, glm::value_ptr(eye));
        glUniform3fv(u.lightDirection, 1, glm::value_ptr(lighting.direction));
        glUniform3fv(u.lightColor, 1, glm::value_ptr(lighting.color));
        glUniform3f(u.ambientSky, s.ambientSkyColor.r, s.ambientSkyColor.g, s.ambientSkyColor.b);
        glUniform3f(u.ambientEquator, s.ambientEquatorColor.r, s.ambientEquatorColor.g, s.ambientEquatorColor.b);
        glUniform3f(u.ambientGround, s.ambientGroundColor.r, s.ambientGroundColor.g, s.ambientGroundColor.b);
        glUniform1i(u.fogMode, fogMode(s));
        glUniform3f(u.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
        glUniform4fv(u.fogParameters, 1, glm::value_ptr(fog));
        glUniform1i(u.pointCount, lighting.pointCount);
        // The whole arrays are sent, used or not; u_pointLightCount says how many entries hold a
        // light.
        glUniform4fv(u.pointPosition, kMaxPointLights, glm::value_ptr(lighting.pointPosition[0]));
        glUniform4fv(u.pointColor, kMaxPointLights, glm::value_ptr(lighting.pointColor[0]));
        glUniform4fv(u.pointDirection, kMaxPointLights, glm::value_ptr(lighting.pointDirection[0]));
    }
}

// Draws items [begin, end), joining neighbours that share program, texture, texture transform and
// shadow setting into one call. Joining just neighbours keeps the transparent items in their order
// from far to near.
void GlScenePass::drawItems(std::size_t begin, std::size_t end, bool shadowsOn, GlFrameStats& stats) {
    int current = -1;
    for (std::size_t i = begin; i < end;) {
        const Item& it = items_[i];
        std::size_t j = i + 1;
        std::uint32_t indices = it.indexCount;
        long long vertices = static_cast<long long>((*it.mesh)->vertices.size());
        while (j < end && items_[j].program == it.program && items_[j].texture == it.texture &&
               items_[j].textureTransform == it.textureTransform && items_[j].receiveShadows == it.receiveShadows) {
            // writeBatch() wrote the indices in this same order, so a run is one unbroken range:
            // items of 36, 36 and 60 indices become one draw of 132 from the first item's
            // firstIndex.
            indices += items_[j].indexCount;
            vertices += static_cast<long long>((*items_[j].mesh)->vertices.size());
            ++j;
        }
        const Program& p = programs_[static_cast<std::size_t>(it.program)];
        // A run is passed over when its triangles were all left out by appendIndices().
        if (p.gl.valid() && indices > 0) {
            if (current != it.program) {
                p.gl.use();
                current = it.program;
            }
            glUniform4fv(p.u.textureTransform, 1, glm::value_ptr(it.textureTransform));
            glUniform1i(p.u.shadows, shadowsOn && it.receiveShadows ? 1 : 0);
            glUniform1f(p.u.inflate, it.group == 1 ? kGlowInflate : 0.0f);
            // Without a texture the item uses the untextured program, so whatever is still bound
            // on the unit does not matter.
            if (it.texture) {
                glActiveTexture(GL_TEXTURE0 + kMaterialUnit);
                glBindTexture(GL_TEXTURE_2D, it.texture);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices), GL_UNSIGNED_INT, indexOffset(it.firstIndex));
            ++stats.drawCalls;
            stats.vertices += vertices;
        }
        i = j;
    }
}

void GlScenePass::draw(GlFrameScene& scene, const Camera& camera, glm::ivec2 size, unsigned target, GlFrameStats& stats) {
    if (!ready_) return;
    // A window of height 0 would otherwise divide by zero.
    const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
    const glm::mat4 viewProjection = camera.projectionMatrix(aspect) * camera.viewMatrix();
    const glm::vec3 eye = camera.transform().position();
    const Lighting lighting = light(scene, camera, eye);
    // Pixels per unit of size at unit distance, for choosing how finely to draw round shapes.
    const float halfFov = glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f;
    // At a height of 1080 and a field of view of 60 degrees this is 540 / tan(30), about 935.
    const float pixelsPerUnit = static_cast<float>(size.y) * 0.5f / std::tan(halfFov);
    gather(scene, camera, viewProjection, eye, lighting, pixelsPerUnit);
    writeBatch();
    stats.instances += static_cast<int>(items_.size());

    // Shadows are drawn before the target is cleared, so the switch to the shadow framebuffer and
    // back falls outside the visible drawing.
    const bool shadowsOn = drawShadows(lighting, target, size, stats);
    clearAndSky(camera, viewProjection, lighting);
    // The target has been cleared and has its sky by now, so an empty view still shows a
    // background.
    if (items_.empty()) return;

    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    // The unit is emptied when no map was filled for this camera, so one from an earlier camera is
    // not left bound.
    glBindTexture(GL_TEXTURE_2D, shadowsOn ? shadowTexture_ : 0);
    setFrameUniforms(viewProjection, eye, lighting);
    batch_.bind();
    // The items are sorted by group, so groups 0, 0, 1, 2, 2 give glowBegin 2 and transparentBegin
    // 3. A missing group makes its range empty, and drawItems() then does nothing.
    const auto glowBegin = static_cast<std::size_t>(
        std::find_if(items_.begin(), items_.end(), [](const Item& it) { return it.group >= 1; }) - items_.begin());
    const auto transparentBegin = static_cast<std::size_t>(
        std::find_if(items_.begin(), items_.end(), [](const Item& it) { return it.group >= 2; }) - items_.begin());

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Faces wind counter-clockwise about their outward normal; seen through the left-handed
    // projection, that is clockwise on screen.
    glFrontFace(GL_CW);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    drawItems(0, glowBegin, shadowsOn, stats);

    // Glow and transparent surfaces are tested against the opaque depth but write none, so they do
    // not cut off what is blended after them.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDepthFunc(GL_LEQUAL);
    // Adds light without darkening what lies behind: at alpha 0.5 half the glow's colour is added
    // to the picture.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    drawItems(glowBegin, transparentBegin, shadowsOn, stats);
    // Alpha has its own factors so that an opaque target stays opaque: 0.25 drawn over 1 gives
    // 0.25 + 1 * 0.75 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawItems(transparentBegin, items_.size(), shadowsOn, stats);
    // Puts the depth state back to its usual values, so a later depth clear works.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
}

}  // namespace engine
