/*
 * Supplies the GLSL text for meshes, their shadows, the sky, particles and the UI as constant
 * strings, with no state behind them. Only prefix() holds a #version line, which GLSL wants first,
 * so a complete shader is the prefix, then any defines (TEXTURED, GLOW, UNLIT), then one body. A
 * vertex and a fragment body fit together through the names and types of their out and in
 * variables, so a change to one side must be made on the other. Vertex buffers bind to the fixed
 * attribute locations, and code that sets uniforms must use the names spelled here.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace engine {

std::string GlShaderSources::prefix(bool es) {
    // GLSL ES has no default float precision in fragment shaders and none at all for
    // sampler2DShadow, so the mesh fragment shader would not compile there without these lines.
    if (es)
        return "#version 300 es\n"
               "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\nprecision highp sampler2DShadow;\n";
    // Both prefixes end in a newline, so a #define can follow directly on a line of its own.
    return "#version 330 core\n";
}

// Each instance brings its model matrix and colour as attributes 3 to 7; attribute 8 is the
// vertex's own colour (constant white for meshes without colours), multiplied in. Normals turn
// with the model matrix divided by the squared scale of each axis: the inverse transpose for any
// rotation and scale, without a matrix inverse per vertex.
const char* GlShaderSources::meshVertex() {
    // With scale (2, 1, 1), a normal along (1, 1, 0) is divided to (0.25, 1, 0) and turned to
    // (0.5, 1, 0), which stays perpendicular to the stretched surface. The 1e-12 floor avoids
    // dividing by zero on an axis scaled to nothing. u_inflate is applied after normalizing, so it
    // is a distance in world units whatever the object's scale. TEXTURED has to be defined here
    // whenever the fragment stage defines it, or that stage reads a v_uv nobody writes.
    return R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 a_color;

uniform mat4 u_viewProjection;
uniform vec4 u_textureTransform;  // xy scale, zw offset
uniform float u_inflate;

out vec3 v_worldPosition;
out vec3 v_normal;
out vec4 v_color;
#ifdef TEXTURED
out vec2 v_uv;
#endif

void main() {
    mat3 turn = mat3(i_model0.xyz, i_model1.xyz, i_model2.xyz);
    vec3 scale2 = max(vec3(dot(i_model0.xyz, i_model0.xyz), dot(i_model1.xyz, i_model1.xyz), dot(i_model2.xyz, i_model2.xyz)),
                      vec3(1e-12));
    v_normal = normalize(turn * (a_normal / scale2));
    v_color = i_color * a_color;
    vec3 world = turn * a_position + i_model3.xyz + v_normal * u_inflate;
    v_worldPosition = world;
#ifdef TEXTURED
    v_uv = a_uv * u_textureTransform.xy + u_textureTransform.zw;
#endif
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";
}

// GLOW wins over UNLIT, and with neither defined the surface is lit. Fog reaches lit and unlit
// surfaces but not glow. The normal is flipped on back faces, so both sides of a surface are lit
// as if they faced outwards.
const char* GlShaderSources::meshFragment() {
    // Points outside the shadow map count as lit. The depth bias grows from 0.0005 facing the
    // light to 0.002 edge-on, where a surface would otherwise shadow itself; four taps are
    // averaged, and at p.x = 0.05 the shadow has half its strength. A point light at half its
    // range keeps 0.75 squared, about 0.56. No cosine goes below -1, so w = -2 skips the cone; a
    // spot with outer cosine 0.5 is at full strength from 0.6. Linear fog from 10 to 50 leaves
    // half the surface colour at 30.
    return R"(
in vec3 v_worldPosition;
in vec3 v_normal;
in vec4 v_color;
#ifdef TEXTURED
in vec2 v_uv;
#endif

uniform sampler2D u_texture;
uniform sampler2DShadow u_shadowMap;
uniform mat4 u_shadowMatrix;
uniform int u_shadows;
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;  // towards the light
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
uniform int u_fogMode;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 u_fogColor;
uniform vec4 u_fogParameters;  // start, end, density
uniform int u_pointLightCount;
uniform vec4 u_pointPosition[8];   // xyz, range
uniform vec4 u_pointColor[8];      // rgb times intensity
uniform vec4 u_pointDirection[8];  // spot: xyz axis, w cosine of the half angle; point: w -2

layout(location = 0) out vec4 fragColor;

vec3 ambient(vec3 n) {
    if (n.y >= 0.0) return mix(u_ambientEquator, u_ambientSky, n.y);
    return mix(u_ambientEquator, u_ambientGround, -n.y);
}

float shadowFactor(vec3 n) {
    if (u_shadows == 0) return 1.0;
    vec4 s = u_shadowMatrix * vec4(v_worldPosition, 1.0);
    vec3 p = s.xyz / s.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015 * (1.0 - max(dot(n, u_lightDirection), 0.0)) + 0.0005;
    vec2 texel = 1.0 / vec2(textureSize(u_shadowMap, 0));
    float lit = 0.0;
    lit += texture(u_shadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z - bias));
    lit += texture(u_shadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z - bias));
    lit += texture(u_shadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z - bias));
    lit += texture(u_shadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z - bias));
    // Fades out towards the edge of the shadowed area instead of ending in a line.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 10.0, 0.0, 1.0);
    return mix(1.0, lit * 0.25, fade);
}

vec3 pointLights(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= u_pointLightCount) break;
        vec3 toLight = u_pointPosition[i].xyz - v_worldPosition;
        float range = u_pointPosition[i].w;
        float d2 = dot(toLight, toLight);
        float falloff = clamp(1.0 - d2 / (range * range), 0.0, 1.0);
        falloff *= falloff;
        vec3 l = toLight * inversesqrt(max(d2, 1e-6));
        float cone = 1.0;
        if (u_pointDirection[i].w > -1.5) {
            float cosOuter = u_pointDirection[i].w;
            float cosInner = mix(cosOuter, 1.0, 0.2);
            cone = smoothstep(cosOuter, cosInner, dot(-l, u_pointDirection[i].xyz));
        }
        sum += u_pointColor[i].rgb * max(dot(n, l), 0.0) * falloff * cone;
    }
    return sum;
}

vec3 applyFog(vec3 color) {
    if (u_fogMode == 0) return color;
    float d = length(v_worldPosition - u_cameraPosition);
    float f = 1.0;
    if (u_fogMode == 1) f = clamp((u_fogParameters.y - d) / max(u_fogParameters.y - u_fogParameters.x, 1e-4), 0.0, 1.0);
    else if (u_fogMode == 2) f = exp(-u_fogParameters.z * d);
    else f = exp(-(u_fogParameters.z * d) * (u_fogParameters.z * d));
    return mix(u_fogColor, color, f);
}

void main() {
    vec4 base = v_color;
#ifdef TEXTURED
    base *= texture(u_texture, v_uv);
#endif
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
#ifdef GLOW
    // A rim that brightens where the surface turns away from the eye.
    vec3 toEye = normalize(u_cameraPosition - v_worldPosition);
    float rim = 1.0 - max(dot(n, toEye), 0.0);
    fragColor = vec4(base.rgb, base.a * (0.25 + 0.75 * rim * rim));
#elif defined(UNLIT)
    fragColor = vec4(applyFog(base.rgb), base.a);
#else
    float diffuse = max(dot(n, u_lightDirection), 0.0) * shadowFactor(n);
    vec3 light = ambient(n) + u_lightColor * diffuse + pointLights(n);
    fragColor = vec4(applyFog(base.rgb * light), base.a);
#endif
}
)";
}

// Uses the same locations as meshVertex() for position and model matrix, so the same vertex layout
// can feed both. u_inflate has no counterpart here, so inflating a mesh does not enlarge its
// shadow.
const char* GlShaderSources::shadowVertex() {
    return R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;

uniform mat4 u_viewProjection;

void main() {
    vec3 world = mat3(i_model0.xyz, i_model1.xyz, i_model2.xyz) * a_position + i_model3.xyz;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";
}

const char* GlShaderSources::shadowFragment() {
    // The mesh shader reads the shadow map through a sampler2DShadow, which compares depths, so
    // this constant colour carries no shadow information.
    return R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";
}

// One triangle over the whole screen; each pixel's view ray picks the sky's colour.
const char* GlShaderSources::skyVertex() {
    // Vertex ids 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), so three vertices are drawn
    // without any attribute. Far point minus near point gives the view direction for perspective
    // and orthographic cameras alike. Depth lands exactly on the far plane, so a strict less-than
    // test against a depth buffer cleared to 1 would reject the sky.
    return R"(
uniform mat4 u_inverseViewProjection;
out vec3 v_ray;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = u_inverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = u_inverseViewProjection * vec4(p, 1.0, 1.0);
    v_ray = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
}

const char* GlShaderSources::skyFragment() {
    // The branch also keeps pow() from a negative base, which GLSL leaves undefined. Below the
    // horizon the ground colour is reached in full at d.y = -0.25. The power of 800 makes a small
    // bright sun, the power of 12 a wide faint halo around it.
    return R"(
in vec3 v_ray;
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
uniform vec3 u_skyGround;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 d = normalize(v_ray);
    vec3 c = d.y >= 0.0 ? mix(u_skyHorizon, u_skyTop, pow(d.y, 0.6)) : mix(u_skyHorizon, u_skyGround, min(-d.y * 4.0, 1.0));
    float sun = max(dot(d, u_sunDirection), 0.0);
    c += u_sunColor * (pow(sun, 800.0) * 4.0 + pow(sun, 12.0) * 0.15);
    fragColor = vec4(c, 1.0);
}
)";
}

const char* GlShaderSources::particleVertex() {
    // The position is only projected, so each corner must arrive already placed in world space and
    // turned as it should appear.
    return R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_corner;
out vec4 v_color;
void main() {
    v_corner = a_corner;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";
}

// A soft round puff.
const char* GlShaderSources::particleFragment() {
    // Opacity falls with the square of the distance left to the rim: a quarter remains at r = 0.5,
    // and from r = 1 outwards the pixel is discarded, which rounds off the quad.
    return R"(
in vec2 v_corner;
in vec4 v_color;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(v_corner);
    float a = clamp(1.0 - r, 0.0, 1.0);
    if (a <= 0.0) discard;
    fragColor = vec4(v_color.rgb, v_color.a * a * a);
}
)";
}

const char* GlShaderSources::uiVertex() {
    // Pixel y grows downwards and clip space y upwards, hence the minus: on an 800 by 600 screen,
    // pixel (400, 0) maps to (0, 1), the top centre. Shape, icon and clip values are interpolated
    // like the rest, so the vertices of one quad must carry identical ones.
    return R"(
layout(location = 0) in vec2 a_position;  // screen pixels, origin top left
layout(location = 1) in vec2 a_local;     // rect space from the rect's centre, or the glyph atlas position
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_shape;     // kind, corner radius, half width, half height
layout(location = 4) in vec4 a_iconColor;
layout(location = 5) in vec2 a_icon;      // icon index (-1: none), icon size
layout(location = 6) in vec4 a_clip;      // screen pixels: x, y, width, height
uniform vec2 u_screenSize;
out vec2 v_local;
out vec4 v_color;
out vec4 v_shape;
out vec4 v_iconColor;
out vec2 v_icon;
out vec4 v_clip;
out vec2 v_screen;
void main() {
    v_local = a_local;
    v_color = a_color;
    v_shape = a_shape;
    v_iconColor = a_iconColor;
    v_icon = a_icon;
    v_clip = a_clip;
    v_screen = a_position;
    vec2 ndc = a_position / u_screenSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";
}

// Kinds: 0 rect, 1 rounded rect, 2 ellipse, 3 glyph from the atlas.
const char* GlShaderSources::uiFragment() {
    // A negative clip width turns clipping off. Glyphs return early, so they take neither shape
    // nor icon. For a rounded rect of half size 50 by 20 and radius 8, the corner gives q = (8, 8)
    // and a distance of about 3.3, outside; fwidth makes the edge about one pixel soft at any
    // scale. The ellipse distance is an approximation scaled by the shorter half axis. Icons sit
    // side by side in one row: the middle of icon 2 of 8 is read at 2.5 / 8. Multiplying by the
    // shape's coverage keeps an icon inside rounded corners, and max() shows it even on a
    // transparent rect.
    return R"(
in vec2 v_local;
in vec4 v_color;
in vec4 v_shape;
in vec4 v_iconColor;
in vec2 v_icon;
in vec4 v_clip;
in vec2 v_screen;
uniform sampler2D u_glyphs;
uniform sampler2D u_icons;
uniform float u_iconCount;
layout(location = 0) out vec4 fragColor;

float coverage(float distance) {
    float w = max(fwidth(distance), 1e-4);
    return clamp(0.5 - distance / w, 0.0, 1.0);
}

void main() {
    if (v_clip.z >= 0.0 && (v_screen.x < v_clip.x || v_screen.y < v_clip.y || v_screen.x > v_clip.x + v_clip.z ||
                            v_screen.y > v_clip.y + v_clip.w))
        discard;
    int kind = int(v_shape.x + 0.5);
    if (kind == 3) {
        fragColor = vec4(v_color.rgb, v_color.a * texture(u_glyphs, v_local).r);
        return;
    }
    vec2 halfSize = v_shape.zw;
    float a = 1.0;
    if (kind == 1) {
        float r = min(v_shape.y, min(halfSize.x, halfSize.y));
        vec2 q = abs(v_local) - halfSize + r;
        a = coverage(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r);
    } else if (kind == 2) {
        vec2 p = v_local / max(halfSize, vec2(1e-4));
        a = coverage((length(p) - 1.0) * min(halfSize.x, halfSize.y));
    }
    vec4 c = vec4(v_color.rgb, v_color.a * a);
    if (v_icon.x >= 0.0) {
        vec2 uv = v_local / v_icon.y + 0.5;
        if (uv.x >= 0.0 && uv.x <= 1.0 && uv.y >= 0.0 && uv.y <= 1.0) {
            float m = texture(u_icons, vec2((v_icon.x + uv.x) / u_iconCount, uv.y)).r * v_iconColor.a * a;
            c = vec4(mix(c.rgb, v_iconColor.rgb, m), max(c.a, m));
        }
    }
    fragColor = c;
}
)";
}

}  // namespace engine
