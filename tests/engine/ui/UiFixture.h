#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// An engine with the UI module on a 1280 x 720 screen (one canvas unit = one pixel), and helpers
// that build elements by centre and size: an element at (x, y) of a size w x h centred in the
// canvas covers screen pixels [640 + x - w/2, 360 - y - h/2, w, h].
class UiFixture : public ::testing::Test {
protected:
    UiFixture() : engine(settings()) {
        engine::registerUiTypes();
        ui = &engine.addModule(std::make_unique<engine::UiSystem>());
    }

    static engine::EngineSettings settings() {
        engine::EngineSettings s;
        s.assetsDir = KICKSTAND_ASSETS_DIR;
        return s;
    }

    engine::Ref<engine::GameObject> canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto go = engine::GameObject::create(name);
        go->addComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return go;
    }

    engine::Ref<engine::GameObject> element(const std::string& name, const engine::Ref<engine::GameObject>& parent,
                                            glm::vec2 centre = {0, 0}, glm::vec2 size = {100, 100}) {
        auto go = engine::GameObject::create(name, &parent->transform());
        auto rt = go->addComponent<engine::RectTransform>();
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        return go;
    }

    engine::Ref<engine::GameObject> imageElement(const std::string& name, const engine::Ref<engine::GameObject>& parent,
                                                 glm::vec2 centre = {0, 0}, glm::vec2 size = {100, 100}) {
        auto go = element(name, parent, centre, size);
        go->addComponent<engine::Image>();
        return go;
    }

    // An image with a button that counts its clicks in `clicks`.
    engine::Ref<engine::Button> button(const std::string& name, const engine::Ref<engine::GameObject>& parent, int& clicks,
                                       glm::vec2 centre = {0, 0}, glm::vec2 size = {100, 100}) {
        auto go = imageElement(name, parent, centre, size);
        auto b = go->addComponent<engine::Button>();
        b->onClick.addListener([&clicks] { ++clicks; });
        return b;
    }

    static glm::vec2 screenPoint(glm::vec2 canvasCentreOffset) { return {640 + canvasCentreOffset.x, 360 - canvasCentreOffset.y}; }

    engine::Engine engine;
    engine::UiSystem* ui = nullptr;
};
