/*
 * Builds vertex and index lists for simple solids and flat bands. The shape methods compute
 * positions, normals and texture coordinates, and the helpers above them normalise, wind and
 * filter what goes into the mesh. Sphere and capsule reduce to a list of rings handed to
 * addRoundRows(), while cylinder and cone build their own sides and close them with addCap().
 * Vertices must be added before the triangles that index them, and a mesh is marked changed once
 * its lists are complete.
 */
#include "engine/render/ProceduralMesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Compared with the squared length of a cross product, which is twice the triangle's area: 1e-12
// corresponds to an area of 5e-7.
constexpr float kDegenerate = 1e-12f;

int clampSegments(int s) { return std::clamp(s, ProceduralMesh::kMinSegments, ProceduralMesh::kMaxSegments); }

// Zero sizes would make the normals of curved shapes divide by zero.
glm::vec3 safeHalf(glm::vec3 size) { return glm::max(glm::abs(size) * 0.5f, glm::vec3(1e-6f)); }

// Normals may come in at any non-zero length, so callers can pass plain gradients. The returned
// index stays valid because vertices are only appended while a shape is built.
std::uint32_t addVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back({p, glm::normalize(n), uv});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// Skips triangles without area (the rows meeting at a pole).
void addTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 pa = m.vertices[a].position;
    const glm::vec3 cr = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
    if (glm::dot(cr, cr) <= kDegenerate) return;
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Rows of rings from the top down, each `segments + 1` vertices around (the seam is doubled for the
// texture), stitched so that the faces look outward.
void stitchRows(Mesh& m, std::uint32_t first, int rows, int segments) {
    // With 8 segments the stride is 9, so the vertex below number 3 is number 12. Leaving out the
    // doubled seam vertex here would skew each following row.
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int i = 0; i + 1 < rows; ++i)
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(j);
            const std::uint32_t b = a + stride, c = b + 1, d = a + 1;
            // Going along the ring first and then down gives the outward winding; swapping two
            // corners would turn the face inward.
            addTriangle(m, a, d, b);
            addTriangle(m, d, c, b);
        }
}

struct Ring {
    float latitude;  // radians, +pi/2 at the top
    float offset;    // shift along y (the capsule's two halves)
};

// An ellipsoid (or two half ellipsoids around a cylinder) with radii `r`, ring by ring.
void addRoundRows(Mesh& m, const std::vector<Ring>& rings, glm::vec3 r, int segments) {
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const float phi = rings[i].latitude;
        // The last step repeats the first position with u = 1 instead of 0. Sharing one vertex
        // would squeeze the whole texture backwards into the last segment.
        for (int j = 0; j <= segments; ++j) {
            const float theta = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 u{std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
            const glm::vec2 uv{static_cast<float>(j) / static_cast<float>(segments),
                               1.0f - static_cast<float>(i) / static_cast<float>(rings.size() - 1)};
            // Dividing by the radii gives the ellipsoid's gradient, which is its true normal even
            // when the axes differ. The ring's offset moves the position but must not tilt the
            // normal.
            addVertex(m, u * r + glm::vec3(0, rings[i].offset, 0), u / r, uv);
        }
    }
    stitchRows(m, first, static_cast<int>(rings.size()), segments);
}

// A flat disc at height y facing up or down.
void addCap(Mesh& m, float y, glm::vec3 half, int segments, bool up) {
    // The cap gets its own vertices, even where they coincide with the side's rim, because a
    // shared normal would shade the sharp edge as if it were round.
    const glm::vec3 n{0, up ? 1.0f : -1.0f, 0};
    const std::uint32_t centre = addVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j <= segments; ++j) {
        const float theta = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(theta), s = std::sin(theta);
        addVertex(m, {half.x * c, y, half.z * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int j = 0; j < segments; ++j) {
        const std::uint32_t a = first + static_cast<std::uint32_t>(j), b = a + 1;
        // Angles run from x towards z, which is clockwise about +y, so the upward cap takes its
        // rim corners in reverse.
        if (up) addTriangle(m, centre, b, a);
        else addTriangle(m, centre, a, b);
    }
}

// The first of the candidates that has a length, as a unit vector (a polyline that doubles back
// has no direction through the turning point itself).
glm::vec3 direction(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // For a path A, B, A the neighbours of B coincide and the first candidate is zero; the second,
    // from B to A, is then used.
    for (const glm::vec3& d : {a, b, c})
        if (glm::dot(d, d) > 1e-12f) return glm::normalize(d);
    return {0, 0, 1};
}

std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> m) {
    m->markChanged();
    return m;
}

}  // namespace

std::shared_ptr<Mesh> ProceduralMesh::box(glm::vec3 size) {
    auto m = std::make_shared<Mesh>();
    // Zero sizes need no floor here, because the normals are constants. A flat box keeps its 24
    // vertices but loses the faces without area.
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // u and v span the face with cross(u, v) = n, so the corners below run counter-clockwise about n.
        // Seen from outside, v is up and u points left: the texture's u runs the other way.
        const glm::vec3 v = n.y != 0.0f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::vec3 u = glm::cross(v, n);
        const auto first = static_cast<std::uint32_t>(m->vertices.size());
        addVertex(*m, (n - u - v) * half, n, {1, 0});
        addVertex(*m, (n + u - v) * half, n, {0, 0});
        addVertex(*m, (n + u + v) * half, n, {0, 1});
        addVertex(*m, (n - u + v) * half, n, {1, 1});
        addTriangle(*m, first, first + 1, first + 2);
        addTriangle(*m, first, first + 2, first + 3);
    }
    return finish(m);
}

std::shared_ptr<Mesh> ProceduralMesh::plane(glm::vec2 size) {
    auto m = std::make_shared<Mesh>();
    const glm::vec2 half = glm::abs(size) * 0.5f;
    const glm::vec3 n{0, 1, 0};
    addVertex(*m, {-half.x, 0, -half.y}, n, {0, 0});
    addVertex(*m, {-half.x, 0, half.y}, n, {0, 1});
    addVertex(*m, {half.x, 0, half.y}, n, {1, 1});
    addVertex(*m, {half.x, 0, -half.y}, n, {1, 0});
    addTriangle(*m, 0, 1, 2);
    addTriangle(*m, 0, 2, 3);
    return finish(m);
}

std::shared_ptr<Mesh> ProceduralMesh::sphere(glm::vec3 size, int segments) {
    segments = clampSegments(segments);
    // Two poles plus at least one ring between them: 8 segments give 5 rows, 3 segments give the
    // minimum of 3.
    const int rows = std::max(segments / 2, 2) + 1;
    std::vector<Ring> rings;
    for (int i = 0; i < rows; ++i)
        rings.push_back({glm::half_pi<float>() - glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rows - 1), 0.0f});
    auto m = std::make_shared<Mesh>();
    addRoundRows(*m, rings, safeHalf(size), segments);
    return finish(m);
}

std::shared_ptr<Mesh> ProceduralMesh::capsule(glm::vec3 size, int segments) {
    segments = clampSegments(segments);
    const glm::vec3 half = safeHalf(size);
    const float capRadius = std::min(half.x, half.z);
    // A size of (1, 2, 1) gives a cap radius of 0.5 and a straight half of 0.5, so the poles end
    // at y = 1 and -1.
    const float straight = std::max(half.y - capRadius, 0.0f);  // half the cylinder between the caps
    const int quarter = std::max(segments / 4, 1);
    std::vector<Ring> rings;
    for (int i = 0; i <= quarter; ++i)
        rings.push_back({glm::half_pi<float>() * (1.0f - static_cast<float>(i) / static_cast<float>(quarter)), straight});
    // This repeats latitude 0 at the lower offset, so the stitching between the two equal rings
    // forms the cylinder wall. When straight is 0 the rings coincide and addTriangle() drops what
    // lies between them.
    for (int i = 0; i <= quarter; ++i)
        rings.push_back({-glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(quarter), -straight});
    auto m = std::make_shared<Mesh>();
    // A capsule lower than its caps are wide flattens to an ellipsoid: for (1, 0.4, 1) the
    // vertical radius is 0.2, not 0.5.
    addRoundRows(*m, rings, {half.x, std::min(capRadius, half.y), half.z}, segments);
    return finish(m);
}

std::shared_ptr<Mesh> ProceduralMesh::cylinder(glm::vec3 size, int segments) {
    segments = clampSegments(segments);
    const glm::vec3 half = safeHalf(size);
    auto m = std::make_shared<Mesh>();
    for (int j = 0; j <= segments; ++j) {
        const float theta = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(theta), s = std::sin(theta);
        // On an oval cylinder the normal does not point along the radius; dividing by the half
        // sizes corrects it.
        const glm::vec3 n{c / half.x, 0, s / half.z};
        const float u = static_cast<float>(j) / static_cast<float>(segments);
        addVertex(*m, {half.x * c, half.y, half.z * s}, n, {u, 1});
        addVertex(*m, {half.x * c, -half.y, half.z * s}, n, {u, 0});
    }
    for (int j = 0; j < segments; ++j) {
        // Top and bottom vertices alternate, so segment j starts at 2 * j and its neighbours are
        // the next pair.
        const auto top = static_cast<std::uint32_t>(2 * j), bottom = top + 1, nextTop = top + 2, nextBottom = top + 3;
        addTriangle(*m, top, nextTop, bottom);
        addTriangle(*m, nextTop, nextBottom, bottom);
    }
    addCap(*m, half.y, half, segments, true);
    addCap(*m, -half.y, half, segments, false);
    return finish(m);
}

std::shared_ptr<Mesh> ProceduralMesh::cone(glm::vec3 size, int segments) {
    segments = clampSegments(segments);
    const glm::vec3 half = safeHalf(size);
    const float height = 2.0f * half.y;
    // The gradient of the cone's side. For a half width of 0.5 and a height of 1 it is (2, 1, 0)
    // at angle 0, at right angles to the edge running down along (0.5, -1, 0).
    auto slope = [&](float theta) { return glm::vec3(std::cos(theta) / half.x, 1.0f / height, std::sin(theta) / half.z); };
    auto m = std::make_shared<Mesh>();
    for (int j = 0; j < segments; ++j) {
        const float step = glm::two_pi<float>() / static_cast<float>(segments);
        const float t0 = step * static_cast<float>(j), t1 = t0 + step;
        const float u0 = static_cast<float>(j) / static_cast<float>(segments), u1 = u0 + 1.0f / static_cast<float>(segments);
        // The tip has no single normal, so each segment gets its own tip vertex, with the normal
        // and u of the segment's middle.
        const std::uint32_t tip = addVertex(*m, {0, half.y, 0}, slope(t0 + 0.5f * step), {0.5f * (u0 + u1), 1});
        const std::uint32_t a = addVertex(*m, {half.x * std::cos(t0), -half.y, half.z * std::sin(t0)}, slope(t0), {u0, 0});
        const std::uint32_t b = addVertex(*m, {half.x * std::cos(t1), -half.y, half.z * std::sin(t1)}, slope(t1), {u1, 0});
        addTriangle(*m, tip, b, a);
    }
    addCap(*m, -half.y, half, segments, false);
    return finish(m);
}

std::shared_ptr<Mesh> ProceduralMesh::strip(const std::vector<glm::vec3>& points, float width) {
    auto m = std::make_shared<Mesh>();
    buildStrip(*m, points, width);
    return m;
}

void ProceduralMesh::buildStrip(Mesh& m, const std::vector<glm::vec3>& input, float width) {
    // Clearing keeps the vectors' capacity, which lets a band rebuilt repeatedly avoid new
    // allocations.
    m.vertices.clear();
    m.indices.clear();
    std::vector<glm::vec3> points;
    points.reserve(input.size());
    for (const glm::vec3& p : input)
        if (points.empty() || glm::distance(points.back(), p) > 1e-5f) points.push_back(p);
    if (points.size() < 2) {
        // The old band was just cleared, so even an empty result is a change.
        m.markChanged();
        return;
    }
    const float half = std::fabs(width) * 0.5f;
    // Used when the band starts out vertical, before there is an earlier side to keep.
    glm::vec3 side{1, 0, 0};
    float along = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 before = points[i == 0 ? 0 : i - 1];
        const glm::vec3 after = points[std::min(i + 1, points.size() - 1)];
        // An inner point takes the direction between its neighbours, which spreads a bend over
        // both stretches; an end point has just its one stretch.
        const glm::vec3 tangent = direction(after - before, after - points[i], points[i] - before);
        // A stretch going straight up keeps the side of the one before it.
        const glm::vec3 across = glm::cross(glm::vec3(0, 1, 0), tangent);
        if (glm::dot(across, across) > 1e-8f) side = glm::normalize(across);
        const glm::vec3 normal = glm::cross(tangent, side);
        // Accumulated length keeps the texture's scale even: points at 0, 2 and 5 along a line get
        // v = 0, 2 and 5.
        if (i > 0) along += glm::distance(points[i - 1], points[i]);
        addVertex(m, points[i] - side * half, normal, {0, along});
        addVertex(m, points[i] + side * half, normal, {1, along});
    }
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
        const std::uint32_t left = 2 * i, right = left + 1, nextLeft = left + 2, nextRight = left + 3;
        addTriangle(m, left, nextLeft, right);
        addTriangle(m, right, nextLeft, nextRight);
    }
    m.markChanged();
}

}  // namespace engine
