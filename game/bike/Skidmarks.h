#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace engine {
class Material;
}

namespace game {

// The dark marks sliding wheels leave: a ring buffer of mark points and one mesh of strips, in
// world coordinates, rebuilt only after a mark was added.
class Skidmarks : public engine::Behaviour {
public:
    // One mark point; lastIndex links it to the previous point of its trail (-1 starts a trail).
    struct markSection {
        glm::vec3 pos{0.0f};
        glm::vec3 normal{0.0f};
        glm::vec4 tangent{0.0f};
        glm::vec3 posl{0.0f};
        glm::vec3 posr{0.0f};
        float intensity = 0.0f;
        int lastIndex = 0;
    };

    int maxMarks = 1024;
    float markWidth = 0.275f;
    float groundOffset = 0.02f;
    float minDistance = 0.1f;
    int indexShift = 0;
    int numMarks = 0;
    std::vector<markSection> skidmarks;
    bool updated = false;
    bool skidmake = false;

    void awake() override;
    void start() override;
    void lateUpdate() override;

    // Returns the new point's mark number, or -1 when nothing was added.
    int AddSkidMark(glm::vec3 pos, glm::vec3 normal, float intensity, int lastIndex);

    // The tangents of the last rebuild, per vertex (the mesh carries the rest: black vertex
    // colours whose alpha is the mark's intensity).
    const std::vector<glm::vec4>& tangents() const { return tangents_; }
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

private:
    void handOutWheelComponents();
    void rebuildMesh();

    std::shared_ptr<engine::Mesh> mesh_;
    std::shared_ptr<engine::Material> blend_;
    std::vector<glm::vec4> tangents_;

public:
    BOOST_DESCRIBE_CLASS(Skidmarks, (engine::Behaviour),
                         (maxMarks, markWidth, groundOffset, minDistance, indexShift, numMarks, updated, skidmake), (),
                         ())
};

}  // namespace game
