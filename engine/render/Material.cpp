/*
 * Gives access by name to a material's colour and main texture. The named getters and setters all
 * ask Known first whether the name is the one property of the kind they handle; on a mismatch a
 * setter changes nothing and a getter returns a fixed fallback.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

Material::Material(std::string name_, glm::vec4 colour) : name(std::move(name_)), colour_(colour) {}

bool Material::HasProperty(std::string_view property) const { return property == kColor || property == kMainTex; }

// Asking for texture "_Color" fails although the property exists, so the message adds that
// '_Color' is not a texture; a name the material lacks altogether gets no such hint.
bool Material::Known(std::string_view property, std::string_view kind, std::string_view expected) const {
    if (property == expected) return true;
    std::string what = "material '" + name + "' has no " + std::string(kind) + " property '" + std::string(property) +
                       "'";
    if (HasProperty(property)) what += " ('" + std::string(property) + "' is not a " + std::string(kind) + ")";
    Log::Error(what + "; it has '" + std::string(expected) + "'");
    return false;
}

void Material::SetColor(std::string_view property, const glm::vec4& colour) {
    if (Known(property, "colour", kColor)) colour_ = colour;
}
glm::vec4 Material::GetColor(std::string_view property) const {
    return Known(property, "colour", kColor) ? colour_ : glm::vec4(0, 0, 0, 1);
}
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    if (Known(property, "texture", kMainTex)) texture_ = std::move(texture);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    // Null can also mean that no texture is set, so only the log tells the two apart.
    return Known(property, "texture", kMainTex) ? texture_ : nullptr;
}
void Material::SetTextureOffset(std::string_view property, const glm::vec2& offset) {
    if (Known(property, "texture", kMainTex)) offset_ = offset;
}
glm::vec2 Material::GetTextureOffset(std::string_view property) const {
    return Known(property, "texture", kMainTex) ? offset_ : glm::vec2(0);
}
void Material::SetTextureScale(std::string_view property, const glm::vec2& scale) {
    if (Known(property, "texture", kMainTex)) scale_ = scale;
}
glm::vec2 Material::GetTextureScale(std::string_view property) const {
    // With the zero offset above, a scale of one matches a new material's defaults.
    return Known(property, "texture", kMainTex) ? scale_ : glm::vec2(1);
}

}  // namespace engine
