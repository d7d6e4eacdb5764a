#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

// The looks of the crops and of worked ground, per crop group (0 wheat .. 4 cotton). A patch
// is 4 m square; each of its two halves (2 m by 4 m, centred on its origin) holds a cluster.
// Every job leaves a different shape as well as a different colour: tufts give way to
// ridges, ridges to a flat sown bed, dry soil to wet soil with shoots, crops to stubble.
namespace FarmCropModels {

using MeshPtr = std::shared_ptr<engine::Mesh>;

constexpr float kPatch = 4.0f;  // the patch size the looks are made for

// Levels of detail, chosen by a crop's size in the picture: on a 3D pass of kLookRows rows
// through the driving camera's kLookFieldOfView, from kMiddleFrom metres a crop is drawn with
// cheaper shapes, from kFarFrom with fewer, wider stalks, from kDistantFrom as half as many
// plants of one or two shapes each, from kRemoteFrom as those plants of one shape each (past the
// fog's end at full size: only a lowered scale shows it). A pass of fewer rows (a lowered render scale) switches
// nearer in proportion. At 720 rows a metre is 50 rows high at 13 m, so a stalk is about four
// pixels wide where the cheaper shapes begin, too few to tell a prism from a box.
constexpr float kLookRows = 720;
constexpr float kLookFieldOfView = 58;
constexpr float kMiddleFrom = 13.0f;
constexpr float kFarFrom = 45.0f;
constexpr float kDistantFrom = 85.0f;
constexpr float kRemoteFrom = 300.0f;
// The coarser looks of a model made here (crops, shoots, tufts, stubble), for its renderer's
// `coarser`; none for the others.
std::vector<engine::MeshDetail> CoarserLooks(const MeshPtr& model);

MeshPtr Plants(int crop);     // ripe plants on half a patch
MeshPtr Seedlings(int crop);  // young shoots on half a patch (grown by their scale tween)
MeshPtr Tufts();              // grass tufts of unploughed ground, half a patch
MeshPtr FurrowHalf();         // ploughed ridges on half a patch
MeshPtr Furrows();            // a ploughed patch: ridges over its whole width
MeshPtr SownBed();            // a sown patch: a flat raised bed with seed rows
MeshPtr WetSoil();            // a watered patch: dark wet soil with puddles
MeshPtr Stubble(int crop);    // a harvested patch: short stubble rows
MeshPtr Bundle(int crop);     // a harvested bundle lying in the field
MeshPtr LoadPiece(int crop);  // a bundle as it rides on the trailer
MeshPtr Seed();               // a thrown handful of seed

// The look of a sown patch (the field manager's SeederMat).
std::shared_ptr<engine::Material> SownMaterial();

}  // namespace FarmCropModels
