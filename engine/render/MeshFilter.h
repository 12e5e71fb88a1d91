#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <boost/describe.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {

enum class MeshShape { None, Box, Plane, Sphere, Cylinder, Cone, Capsule, Strip };
BOOST_DESCRIBE_ENUM(MeshShape, None, Box, Plane, Sphere, Cylinder, Cone, Capsule, Strip)

// The mesh an object draws: a primitive made from the fields below, or one set by code.
// Primitives of the same shape and size share one mesh (and one set of buffers on the GPU).
class MeshFilter : public Component {
public:
    MeshShape shape = MeshShape::Box;
    // The box around the primitive (a plane uses x and z).
    glm::vec3 size{1.0f};
    // Around the round shapes; more for large ones seen up close (a wheel), fewer for small props.
    int segments = 16;
    // Strip: the polyline in the object's own space, and the band's width. Changing the points
    // (a skid mark growing) rebuilds the band on the next frame.
    std::vector<glm::vec3> points;
    float width = 1.0f;

    static constexpr int kCoarsestDetail = 2;

    // The mesh for the current fields (remade when they have changed); empty for None.
    const std::shared_ptr<Mesh>& mesh();
    // A coarser version for far away: round shapes with half the segments per level (never fewer
    // than six); other meshes as they are. Level 0 is mesh().
    const std::shared_ptr<Mesh>& meshAtDetail(int level);
    // A mesh made by code; while one is set, the shape fields do not apply. Null goes back to them.
    void setMesh(std::shared_ptr<Mesh> mesh);
    // What the renderer draws at a detail level: boxes, planes, spheres, cylinders and cones at
    // unit size, so that objects of every size share one mesh and one draw, with drawnScale()
    // giving back the size. Other meshes (capsules, strips, meshes from code, a size with a zero
    // side) are drawn as they are, at scale one.
    const std::shared_ptr<Mesh>& drawnMeshAtDetail(int level);
    glm::vec3 drawnScale();
    // The same for every level at once, after one look at the fields (the renderer's frame).
    struct Drawn {
        const std::shared_ptr<Mesh>* levels[kCoarsestDetail + 1];
        glm::vec3 scale;
        const std::shared_ptr<Mesh>& at(int level) const { return *levels[level < kCoarsestDetail ? level : kCoarsestDetail]; }
    };
    Drawn drawn();

    BOOST_DESCRIBE_CLASS(MeshFilter, (Component), (shape, size, segments, points, width), (), ())

private:
    struct Built {
        MeshShape shape = MeshShape::None;
        glm::vec3 size{0.0f};
        int segments = 0;
        std::vector<glm::vec3> points;
        float width = 0.0f;
        bool operator==(const Built&) const = default;
    };

    bool fieldsChanged() const;
    void rebuild();
    // drawnMeshAtDetail for fields already looked at.
    const std::shared_ptr<Mesh>& drawnAsBuilt(int level) const;

    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Mesh> coarser_[kCoarsestDetail];
    // The same at unit size, when the shape scales as a whole; empty otherwise.
    std::shared_ptr<Mesh> unit_[kCoarsestDetail + 1];
    glm::vec3 unitScale_{1.0f};
    std::shared_ptr<Mesh> custom_;
    Built built_;
    bool builtOnce_ = false;
};

}  // namespace engine
