/*
 * Gathers handles to scene objects in one component, so that other code can reach them through
 * Singleton's Instance. It has no logic of its own: the fields are filled from outside and read
 * directly. A handle can be empty, either because it was not wired or because its object was
 * destroyed, so test it before use.
 */
#pragma once
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/core/Singleton.h"

#include <vector>

namespace game {

// The world objects of the gameplay scene that most of the game reaches, wired in the scene.
class ReferenceManager : public Singleton<ReferenceManager> {
public:
    engine::Ref<engine::GameObject> FpsMain;
    engine::Ref<engine::GameObject> FpsPlayer;
    engine::Ref<engine::GameObject> FpsCamera;
    engine::Ref<engine::GameObject> PlayerWeaponCamera;
    engine::Ref<engine::GameObject> fpsWeapons;
    engine::Ref<engine::GameObject> FpsCanvas;
    // Child N is the carried model of pickable index N.
    engine::Ref<engine::GameObject> PickUpObjects;
    engine::Ref<engine::GameObject> crossHair;
    // Refers to a whole object, unlike the Transform handles that follow, so its placement has to
    // be reached through that object.
    engine::Ref<engine::GameObject> bikeCameraNewPos;
    // A handle to a Transform and not a stored point: if the Transform moves, later reads see the
    // new place.
    engine::Ref<engine::Transform> BikerManPos;
    engine::Ref<engine::Transform> bikePos;
    engine::Ref<engine::Transform> bikeDirAfterLevelComplete;
    engine::Ref<engine::GameObject> bikeCamera;
    engine::Ref<engine::GameObject> bike_Canvas;
    engine::Ref<engine::GameObject> playerBike;
    engine::Ref<engine::GameObject> playerModel;
    engine::Ref<engine::GameObject> dummyBike;
    engine::Ref<engine::GameObject> headLight;
    engine::Ref<engine::GameObject> bikeRider;
    // Not the same as UIManager::gasolineFillBar: this is a GameObject, that one the Image whose
    // fill amount shows the value.
    engine::Ref<engine::GameObject> GasolineFillBar;
    engine::Ref<engine::GameObject> controlSelectionPanel;
    engine::Ref<engine::Material> transparentMat;
    // Starts empty, and nothing here fixes its length or order, so check the size before indexing.
    std::vector<engine::Ref<engine::GameObject>> dropObjects;
    engine::Ref<engine::GameObject> outlineAnimObject;
    engine::Ref<engine::GameObject> bloodParticle;
    engine::Ref<engine::GameObject> GarageHut;
    engine::Ref<engine::GameObject> StrangerMan;
    engine::Ref<engine::GameObject> questPlayButton;
    engine::Ref<engine::Transform> questContentParent;
    engine::Ref<engine::GameObject> fuelCamera;
    engine::Ref<engine::GameObject> reFillGasolinePump;
    engine::Ref<engine::GameObject> lid;
    engine::Ref<engine::GameObject> engineOilCam;
    engine::Ref<engine::Transform> strangerManSitPos;
    engine::Ref<engine::GameObject> camp;

    // Boost.Describe knows just the members named here; a new field has to be added to this list
    // too, or reflection will not find it.
    BOOST_DESCRIBE_CLASS(ReferenceManager, (Singleton<ReferenceManager>),
                         (FpsMain, FpsPlayer, FpsCamera, PlayerWeaponCamera, fpsWeapons, FpsCanvas, PickUpObjects,
                          crossHair, bikeCameraNewPos, BikerManPos, bikePos, bikeDirAfterLevelComplete, bikeCamera,
                          bike_Canvas, playerBike, playerModel, dummyBike, headLight, bikeRider, GasolineFillBar,
                          controlSelectionPanel, transparentMat, dropObjects, outlineAnimObject, bloodParticle,
                          GarageHut, StrangerMan, questPlayButton, questContentParent, fuelCamera, reFillGasolinePump,
                          lid, engineOilCam, strangerManSitPos, camp),
                         (), ())
};

}  // namespace game
