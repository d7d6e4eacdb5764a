#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}

// The farm's low-poly models, merged from coloured shapes once per run and shared by every
// object (and every load of the scene) that shows them. Each model's origin is where it
// stands on the ground, +Z its front.
namespace FarmModels {

using MeshPtr = std::shared_ptr<engine::Mesh>;

// One coloured shape of a model, placed in the model's space.
engine::MeshPart Piece(std::shared_ptr<const engine::Mesh> shape, glm::vec3 position, glm::vec4 colour,
                       glm::vec3 euler = glm::vec3(0), glm::vec3 scale = glm::vec3(1));
// A faceted model from its pieces.
MeshPtr Model(const std::vector<engine::MeshPart>& pieces, const char* name);
// Shared unit shapes (low segment counts for the faceted look).
std::shared_ptr<const engine::Mesh> Cube();
std::shared_ptr<const engine::Mesh> Drum();   // cylinder, radius 0.5, height 1
std::shared_ptr<const engine::Mesh> Ball();   // sphere, radius 0.5
std::shared_ptr<const engine::Mesh> Spike();  // cone, radius 0.5, height 1

// Cheaper stand-ins for drawing from afar (levels of detail): a slender box (a stalk, a leaf) as a
// three-sided prism along its longest side, with no end where it stands (a standing piece never shows it); a cone as a
// three-sided pyramid; round shapes with fewer segments, and `far` a disc as a prism too. The
// other pieces as they are.
std::vector<engine::MeshPart> Coarser(std::vector<engine::MeshPart> pieces, bool far = false);

// The pieces standing upright on the model's ground (y = 0) without their faces down there: a
// box, drum or cone so placed shows its bottom to no camera above the ground. Other pieces as they are.
std::vector<engine::MeshPart> Grounded(std::vector<engine::MeshPart> pieces);

// Grows lo / hi to hold a piece's bounds in the model's space (its shape's box, transformed).
void GrowBounds(const engine::MeshPart& piece, glm::vec3& lo, glm::vec3& hi);

// A flat piece of ground in the XZ plane, centred, mottled by vertex colours (cheaper to draw
// than a texture): `cells` squares a side, each corner's brightness varied by up to `variation`.
// `lines` (rising, first and last included) keeps only those lines of the grid each way: wider
// cells where they are left out, every kept corner as bright as in the full grid, and no corner
// of one cell on the side of another, so no gaps show between cells.
MeshPtr Mottled(glm::vec2 size, int cells, glm::vec4 colour, float variation, uint32_t seed,
                const std::vector<int>& lines = {});
// The material of every vertex-coloured model: white, lit.
std::shared_ptr<engine::Material> Painted();
// A bright, unlit colour for guidance marks that must read in any light.
std::shared_ptr<engine::Material> Glow(glm::vec4 colour);
// A model shown under the parent at a local position, turned by Euler angles (Look) or about
// the vertical (Show), painted unless another material is given.
engine::GameObject* Look(const std::string& name, engine::GameObject* parent, MeshPtr mesh, glm::vec3 at,
                         glm::vec3 euler = glm::vec3(0));
engine::GameObject* Show(const std::string& name, engine::GameObject* parent, MeshPtr mesh, glm::vec3 at, float yaw = 0,
                         std::shared_ptr<engine::Material> material = Painted());

// Animals and people. Limbs hang from their origin (the hip or shoulder).
MeshPtr OxBody();
MeshPtr OxHead();
MeshPtr OxLeg();
MeshPtr PersonBody(glm::vec4 shirt);
MeshPtr PersonHead();
MeshPtr Arm(glm::vec4 sleeve);
MeshPtr Leg();
MeshPtr SeatedFarmer();

// Vehicles and implements.
MeshPtr Yoke();
MeshPtr Plough();
MeshPtr Sprayer();
MeshPtr SprayWheel();
MeshPtr SeedCart();
MeshPtr CartWheel();
MeshPtr CartLoad();
MeshPtr Sacks();
MeshPtr TractorShell(glm::vec4 paint);
MeshPtr TractorHood(glm::vec4 paint);
MeshPtr TractorCab();
MeshPtr TractorWheel(bool rear);
MeshPtr Header();  // the harvest implement
MeshPtr Trailer();
MeshPtr Coupling();
MeshPtr Chevron();  // the transport levels' bouncing arrow over the vehicle

}  // namespace FarmModels
