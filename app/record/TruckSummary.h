#pragma once
// The truck's part of the run's summary, one record per game. At the end of loading it
// notes the goods the truck has recorded and, independently, the goods whose collider box
// overlaps the cargo volume's box by the app's own geometric test (with the sum of their
// rewards); then the score the end panel shows, how far the truck moved after the end of
// loading and how fast it still goes when the game is left.
#include <optional>
#include <string>
#include <vector>

#include "app/run/SceneLookup.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/loading/Truck.h"
#include "game/ui/PanelEnd.h"

class TruckSummary {
 public:
  struct Game {
    bool loadingEnded = false;
    int items = 0;  // goods recorded in the cargo volume at the end of loading
    int truth = 0;  // goods whose box overlaps the cargo volume's then
    bool sameGoods = true;  // and they are the very same goods
    std::vector<std::string> mismatch;  // the goods that differ, named
    std::int64_t reward = 0;  // rewards of the `truth` goods
    int released = 0;       // goods taking part in physics then: those dropped from the list
    std::optional<int> score;  // as the end panel shows it
    double drove = 0;          // distance moved after the end of loading
    double speedAtExit = 0;  // along the ground
    engine::Vec3 endOfLoading{0, 0, 0};
    int entered = 0;      // goods the truck recorded while loading (each time one came in)
    int left = 0;         // recorded goods it forgot again before the end of loading
    int lostOnDrive = 0;  // goods recorded at the end of loading outside the volume since
    double maxUpSpeed = 0;  // the fastest a goods item rose in the bed after its first contact
  };

  explicit TruckSummary(engine::World& world) : world_(world) {}

  // Adds the probe that hears the end of loading to a freshly built scene.
  void SceneBuilt(engine::World& world);
  // After every frame.
  void Observe();

  const std::vector<Game>& games() const { return games_; }
  // The last game's record as a JSON object (null before any truck was seen), and all.
  std::string LastJson() const;
  std::string AllJson() const;

 private:
  void AtTransportEnd();
  // What came in and went out of the truck's records since the last look, and how fast
  // what it holds rises.
  void WatchCargo(Velmora::Orvel::Scripts::Truck& truck, Game& g);
  void CountLostOnDrive(Velmora::Orvel::Scripts::Truck& truck, Game& g);
  static std::string Json(const Game& g);

  struct Watched {
    const engine::SceneObject* object;
    float lastUp;       // vertical speed at the last look
    bool landed;        // it has touched something in the bed: its fall was stopped
    bool seen;          // still recorded at this look
  };
  std::vector<Watched> watched_;  // the truck's records at the last look
  std::vector<engine::Handle<engine::SceneObject>> atEnd_;  // recorded at the end of loading

  engine::World& world_;
  engine::Handle<Velmora::Orvel::Scripts::Truck> truck_;
  SceneLookup<Velmora::Orvel::Scripts::PanelEnd> endPanel_{world_};
  std::vector<Game> games_;
};
