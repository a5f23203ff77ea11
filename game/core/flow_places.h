// The surroundings of the four places the worlds are painted in, built from primitives, and the
// decor models. The work area itself (the asphalt, the court, the road, the runway, around the
// origin, tops just above y = 0) comes with the line-painting scenes; a place adds the ground
// below it (tops at or below 0), the buildings and props around it, the van's route, its cameras
// and one pair of props that differs between the normal and the alternative level order.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/mesh.h"

namespace game::places {

// Props of the alternative order are white, primed for colouring.
inline constexpr engine::Color kPrimed{0.96f, 0.97f, 0.98f, 1};

struct PlaceInfo {
  std::vector<engine::Vec3> vanRoute;  // the arrival drive; its last point is where the van parks
  engine::Vec3 overviewFrom, overviewAt;
  engine::Vec3 finalFrom, finalAt;
  engine::Vec3 center;                                             // decor faces it
  std::vector<std::pair<engine::Object*, engine::Object*>> swaps;  // normal, alternative
};

// Puts primitives under one parent.
struct Builder {
  engine::Scene& scene;
  engine::Object* root;
  engine::Object* Mesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh, engine::Color c, engine::Vec3 at,
                       engine::Vec3 size, float yaw = 0, engine::Object* parent = nullptr);
  engine::Object* Box(const std::string& name, engine::Color c, engine::Vec3 at, engine::Vec3 size, float yaw = 0,
                      engine::Object* parent = nullptr);
  engine::Object* Cyl(const std::string& name, engine::Color c, engine::Vec3 at, engine::Vec3 size,
                      engine::Object* parent = nullptr);
  engine::Object* Ball(const std::string& name, engine::Color c, engine::Vec3 at, float diameter,
                       engine::Object* parent = nullptr);
  engine::Object* Group(const std::string& name, engine::Vec3 at = {}, float yaw = 0, engine::Object* parent = nullptr);
  // Shared street furniture.
  void Tree(engine::Vec3 at, float scale = 1.5f);
  void Lamp(engine::Vec3 at, float yaw);
  void Car(engine::Vec3 at, float yaw, engine::Color body);
  // A prop group built twice: as it is (normal order) and white, primed for colouring (alternative).
  void Swap(PlaceInfo& info, const std::string& name, const std::function<void(engine::Object*, bool primed)>& build);
};

using PlaceFn = PlaceInfo (*)(Builder&);
PlaceInfo ParkingLot(Builder& b);
PlaceInfo SportsCourt(Builder& b);
PlaceInfo Street(Builder& b);
PlaceInfo Airfield(Builder& b);
// The place of world 0..3 (parking lot, court, street, airfield); null for any other.
PlaceFn PlaceOf(int world);

// A decor model standing at the origin, facing +Z; null for an unknown model.
engine::Object* BuildDecor(Builder& b, const std::string& model, engine::Object* parent);

}  // namespace game::places
