#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

// How a mesh's surface looks: a colour and a main texture (with offset and scale), lit by the
// scene's light or flat. Properties are reached by name, "_Color" and "_MainTex"; an unknown
// name is a logged error that changes nothing.
class Material {
public:
    enum class Shading {
        Lit,    // directional light, ambient light, shadows and fog
        Unlit,  // the colour as it is (sky domes, markers); fog still applies
    };
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTex = "_MainTex";

    explicit Material(std::string name = "Material", glm::vec4 colour = glm::vec4(1));
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    Shading shading = Shading::Lit;
    // Blends with what is behind it; colours with alpha below 1 blend as well.
    bool transparent = false;

    // The main colour and texture (the "_Color" and "_MainTex" properties).
    const glm::vec4& color() const { return colour_; }
    void SetColor(const glm::vec4& colour) { colour_ = colour; }
    const std::shared_ptr<Texture>& mainTexture() const { return texture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    const glm::vec2& mainTextureOffset() const { return offset_; }
    void SetMainTextureOffset(const glm::vec2& offset) { offset_ = offset; }
    const glm::vec2& mainTextureScale() const { return scale_; }
    void SetMainTextureScale(const glm::vec2& scale) { scale_ = scale; }

    // By property name.
    void SetColor(std::string_view property, const glm::vec4& colour);
    // The colour, or black (and a logged error) for an unknown name.
    glm::vec4 GetColor(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const glm::vec2& offset);
    glm::vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, const glm::vec2& scale);
    glm::vec2 GetTextureScale(std::string_view property) const;
    // Whether the material has a property of that name (no error logged).
    bool HasProperty(std::string_view property) const;

    // Whether it must be drawn blended, after the opaque objects.
    bool Blends() const { return transparent || colour_.a < 0.999f; }

private:
    bool Known(std::string_view property, std::string_view kind, std::string_view expected) const;
    glm::vec4 colour_;
    std::shared_ptr<Texture> texture_;
    glm::vec2 offset_{0};
    glm::vec2 scale_{1};
};

}  // namespace engine
