/*
 * Stores texture offsets per property, found by linear search, and builds materials from JSON.
 * fromJson() gathers errors in one reader whose failed state gates each step: fields are read only
 * after the object and kind checks pass, and a material is returned only when nothing failed.
 */
#include "engine/render/Material.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"

namespace engine {

glm::vec2 Material::getTextureOffset(const std::string& property) const {
    for (const auto& t : textureOffsets)
        if (t.property == property) return t.offset;
    return glm::vec2(0.0f);
}

void Material::setTextureOffset(const std::string& property, glm::vec2 offset) {
    for (auto& t : textureOffsets) {
        if (t.property != property) continue;
        t.offset = offset;
        return;
    }
    textureOffsets.push_back({property, offset});
}

std::shared_ptr<Material> Material::fromJson(const nlohmann::json& doc, const std::string& file) {
    LiveValueReader reader;
    reader.file = file;
    if (!doc.is_object()) {
        reader.error(std::string("expected a material object, found ") + reflect::jsonTypeName(doc));
    } else if (doc.contains("kind") && doc["kind"] != "material") {
        reader.push("kind");
        reader.error("expected \"material\"");
        reader.pop();
    }
    auto material = std::make_shared<Material>();
    if (!reader.failed()) {
        // Works on a copy because the document is const; "kind" describes the file and is no field
        // of Material.
        nlohmann::json fields = doc;
        fields.erase("kind");
        reflect::readRecord(fields, *material, reader);
    }
    if (!reader.failed()) return material;
    for (const auto& e : reader.errors()) logError("{}", e.text());
    return nullptr;
}

}  // namespace engine
