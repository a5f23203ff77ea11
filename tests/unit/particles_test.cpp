// Particle systems: bursts and rate, lifetime and the live count, the emission switch, wind zones,
// kill volumes, collision callbacks, resting particles waking, replay on show and simulation space.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/particle_system.h"
#include "test_support.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Runs particle systems in a small scene and reads back live counts, positions, flags and
// collision events. The fixture keeps the pointer to its loaded scene, and its two helpers use it
// to add emitters and wind zones. A test passes a function that changes the helper's quiet
// defaults before the emitter is shown; showing it starts play, so a burst at time 0 is out before
// the first step. Time then moves on through Step, and the expected counts rest on 60 frames to a
// second.
struct Fx : EngineFixture {
  Scene* scene = nullptr;
  Fx() {
    Load("S", [this](Scene& s) { scene = &s; });
  }
  // A world-space system at pos that emits still particles from a point, set up by fn, then shown.
  ParticleSystem* System(Vec3 pos, std::function<void(ParticleSystem&)> fn) {
    // The log test matches this name in its messages; the resting test renames its systems to tell
    // them apart.
    Object* o = scene->CreateObject("Leaves");
    o->transform.SetLocalPosition(pos);
    o->SetActive(false);  // set up before it plays on being shown
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.simulationSpace = SimulationSpace::World;
    ps->main.startSpeed = 0;
    // The runs last about two seconds at most, so with this default no particle dies of age and a
    // falling count has another cause.
    ps->main.startLifetime = 100;
    ps->main.loop = false;
    ps->shape.type = ParticleShapeType::Point;
    ps->emission.rateOverTime = 0;
    // Runs after the defaults so that it can override them, and before the object is shown so that
    // bursts at time 0 see the final settings.
    fn(*ps);
    o->SetActive(true);
    return ps;
  }
  // The radius matters to spherical zones: a directional one placed at {50, 50, 50} with the
  // default radius of 5 still pushes a particle at the origin.
  WindZone* Wind(WindMode mode, float strength, Vec3 pos, Vec3 euler = {}, float radius = 5) {
    Object* o = scene->CreateObject("Wind");
    o->transform.SetLocalPosition(pos);
    o->transform.SetLocalEulerAngles(euler);
    return o->AddComponent<WindZone>(mode, strength, radius);
  }
};

}  // namespace

TEST(Particles, BurstsAndLiveCount) {
  // A burst is given as time, count, cycles and interval. {0.1f, 5, 3, 0.2f} fires at 0.1, 0.3 and
  // 0.5 s, which is frames 6, 18 and 30, so the count goes 0, 5, 10, 15. The checks stand a frame
  // to either side of a due time, so that rounding in the summed time cannot tip them.
  struct Case {
    const char* name;
    std::vector<ParticleBurst> bursts;
    bool loop;
    int maxParticles;
    std::vector<std::pair<int, int>> framesAndCount;  // after so many frames from the start
  } cases[] = {
      {"a burst at 0 exists at once", {{0, 30, 1, 0.01f}}, false, 1000, {{0, 30}, {10, 30}}},
      {"a later burst", {{0, 30, 1, 0.01f}, {0.5f, 10, 1, 0.01f}}, false, 1000, {{29, 30}, {31, 40}, {90, 40}}},
      {"a repeated burst", {{0.1f, 5, 3, 0.2f}}, false, 1000, {{5, 0}, {7, 5}, {19, 10}, {31, 15}, {90, 15}}},
      {"capped by max particles", {{0, 500, 1, 0.01f}}, false, 100, {{0, 100}, {5, 100}}},
      {"a loop fires its bursts again", {{0, 10, 1, 0.01f}}, true, 1000, {{59, 10}, {61, 20}, {121, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fx fx;
    ParticleSystem* ps = fx.System({}, [&](ParticleSystem& p) {
      p.emission.bursts = c.bursts;
      p.main.loop = c.loop;
      p.main.duration = 1;
      p.main.maxParticles = c.maxParticles;
    });
    int done = 0;
    for (auto [frames, count] : c.framesAndCount) {
      // The table counts frames from the start while Step moves on from now, so the difference is
      // stepped; rows must be in ascending order.
      fx.Step(frames - done);
      done = frames;
      EXPECT_EQ(ps->ParticleCount(), count) << "after " << frames << " frames";
    }
  }
}

TEST(Particles, LifetimeEndsParticles) {
  // A single lifetime is fixed and a pair is a random range. At frame 45, or 0.75 s, lifetimes of
  // 0.5 to 1 s must have ended some of the 20 particles but not all, which fails if they share one
  // value. The steady case holds 60 x 0.5 = 30 particles, give or take one.
  struct Case {
    const char* name;
    MinMaxFloat lifetime;
    float rate;
    int frames;
    int low, high;  // live count range
  } cases[] = {
      {"before the end", 1, 0, 57, 20, 20},
      {"after the end", 1, 0, 63, 0, 0},
      {"random lifetimes, before the shortest", {0.5f, 1}, 0, 27, 20, 20},
      {"random lifetimes, after the longest", {0.5f, 1}, 0, 63, 0, 0},
      {"random lifetimes, between", {0.5f, 1}, 0, 45, 1, 19},
      {"a steady rate keeps rate x lifetime alive", 0.5f, 60, 120, 29, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fx fx;
    ParticleSystem* ps = fx.System({}, [&](ParticleSystem& p) {
      p.main.startLifetime = c.lifetime;
      // Longer than the longest case, 120 frames, so that emission at a steady rate does not end
      // before the count is taken.
      p.main.duration = 10;
      if (c.rate == 0) p.emission.bursts = {{0, 20, 1, 0.01f}};
      p.emission.rateOverTime = c.rate;
    });
    fx.Step(c.frames);
    EXPECT_GE(ps->ParticleCount(), c.low);
    EXPECT_LE(ps->ParticleCount(), c.high);
  }
}

TEST(Particles, FinishedSystemStopsPlaying) {
  Fx fx;
  ParticleSystem* ps = fx.System({}, [](ParticleSystem& p) {
    // Emission ends at 0.2 s, frame 12, and the burst's particles die at 0.5 s, frame 30. The
    // checks at frames 20 and 40 fall between the two and after both.
    p.main.startLifetime = 0.5f;
    p.main.duration = 0.2f;
    p.emission.bursts = {{0, 5, 1, 0.01f}};
  });
  EXPECT_TRUE(ps->IsPlaying());
  fx.Step(20);
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());  // its particles are still out
  fx.Step(20);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_FALSE(ps->IsAlive());
}

TEST(Particles, EmissionSwitch) {
  Fx fx;
  ParticleSystem* ps = fx.System({}, [](ParticleSystem& p) {
    p.main.duration = 10;
    p.emission.rateOverTime = 60;
    p.emission.bursts = {{0.6f, 100, 1, 0.01f}};  // falls due while the switch is off
  });
  fx.Step(30);
  EXPECT_NEAR(ps->ParticleCount(), 30, 1);
  // The switch is off from frame 30 to 60 and the burst is due at frame 36. It must be dropped,
  // not held back: paid out late, it would make the next count about 160 instead of 60.
  ps->emission.enabled = false;
  fx.Step(30);
  EXPECT_NEAR(ps->ParticleCount(), 30, 1);  // none emitted, the burst skipped, the old ones live on
  ps->emission.enabled = true;
  fx.Step(30);
  EXPECT_NEAR(ps->ParticleCount(), 60, 1);
  ps->Emit(7);  // by hand, whatever the switch
  ps->emission.enabled = false;
  ps->Emit(3);
  EXPECT_NEAR(ps->ParticleCount(), 70, 1);
}

TEST(Particles, WindPushDirection) {
  // Forward is +Z turned by the zone's angles: a yaw of 90 gives +X and a pitch of 90 points
  // straight down. The zone's position plays no part for a directional wind, but sets the
  // direction of a spherical one.
  struct Case {
    const char* name;
    WindMode mode;
    Vec3 zonePos, zoneEuler;
    Vec3 particlePos;
    Vec3 expected;  // direction of travel; zero: none
    float externalForces;
  } cases[] = {
      {"directional, along its forward", WindMode::Directional, {50, 50, 50}, {0, 90, 0}, {0, 0, 0}, {1, 0, 0}, 1},
      {"directional, tilted down", WindMode::Directional, {}, {90, 0, 0}, {0, 0, 0}, {0, -1, 0}, 1},
      {"spherical, away from the centre", WindMode::Spherical, {0, 0, 0}, {}, {2, 0, 0}, {1, 0, 0}, 1},
      {"spherical, the other side", WindMode::Spherical, {0, 0, 0}, {}, {-1, 0, -1}, {-0.7071f, 0, -0.7071f}, 1},
      {"spherical, beyond the radius", WindMode::Spherical, {0, 0, 0}, {}, {6, 0, 0}, {}, 1},
      {"system ignores wind", WindMode::Directional, {}, {}, {0, 0, 0}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fx fx;
    fx.Wind(c.mode, 10, c.zonePos, c.zoneEuler);
    ParticleSystem* ps = fx.System(c.particlePos, [&](ParticleSystem& p) {
      p.emission.bursts = {{0, 1, 1, 0.01f}};
      p.main.externalForces = c.externalForces;
    });
    fx.Step(10);
    Vec3 moved = ps->Particles().at(0).position - c.particlePos;
    // A zero vector has no direction to compare, so these cases check that the particle stayed
    // put.
    if (c.expected == Vec3{}) {
      EXPECT_LT(moved.Length(), 1e-6f);
    } else {
      EXPECT_GT(moved.Length(), 0.01f);
      // A dot product of unit vectors above 0.999 allows about 2.5 degrees of error.
      EXPECT_GT(Dot(moved.Normalized(), c.expected), 0.999f);
    }
  }
}

TEST(Particles, SphericalWindFadesToNothingAtItsRadius) {
  // The push falls off in a straight line, strength x (1 - distance / radius): at 1 it is 10 x (1
  // - 1/5) = 8, at 2.5 it is 5. The exact centre gives 0 rather than 10, as there is no direction
  // away from it.
  struct Case {
    Vec3 at;
    float push;
  } cases[] = {{{0, 0, 0}, 0}, {{1, 0, 0}, 8}, {{0, -2.5f, 0}, 5}, {{0, 0, 4.9f}, 0.2f}, {{5, 0, 0}, 0}, {{9, 0, 0}, 0}};
  Fx fx;
  WindZone* zone = fx.Wind(WindMode::Spherical, 10, {}, {}, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.Length());
    EXPECT_NEAR(zone->ForceAt(c.at).Length(), c.push, 1e-4f);
  }
}

TEST(Particles, WindStopsWhenItsZoneIsHidden) {
  Fx fx;
  WindZone* zone = fx.Wind(WindMode::Directional, 10, {});
  ParticleSystem* ps = fx.System({}, [](ParticleSystem& p) {
    p.emission.bursts = {{0, 1, 1, 0.01f}};
    p.main.drag = 1000;  // no coasting once the push stops
  });
  // Hidden before the first step, so not even one frame of wind may reach the particle.
  zone->object()->SetActive(false);
  fx.Step(10);
  EXPECT_LT(ps->Particles().at(0).position.Length(), 1e-6f);
}

TEST(Particles, KillVolumes) {
  // A volume is a centre, a full size and a flag that is true when particles must stay inside.
  // Size 2 reaches 1 unit from the centre, and speed 6 covers 0.1 a frame: a particle leaves the
  // area at frame 10, and meets the volume ahead, whose near face is at z = 2, at frame 20.
  struct Case {
    const char* name;
    ParticleKillVolume volume;
    float speed;  // along +Z
    std::vector<std::pair<int, int>> framesAndCount;
  } cases[] = {
      {"dies inside a kill volume", {{0, 0, 0}, {2, 2, 2}, false}, 0, {{1, 0}}},
      {"lives outside a kill volume", {{5, 0, 0}, {2, 2, 2}, false}, 0, {{10, 10}}},
      {"lives inside its area", {{0, 0, 0}, {2, 2, 2}, true}, 0, {{10, 10}}},
      {"dies on leaving its area", {{0, 0, 0}, {2, 2, 2}, true}, 6, {{9, 10}, {11, 0}}},
      {"dies on entering a kill volume ahead", {{0, 0, 3}, {2, 2, 2}, false}, 6, {{19, 10}, {21, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fx fx;
    ParticleSystem* ps = fx.System({}, [&](ParticleSystem& p) {
      p.emission.bursts = {{0, 10, 1, 0.01f}};
      p.main.startSpeed = c.speed;
      // With no radius and no angle the cone is a single line along +Z, so all ten particles cross
      // a face in the same frame.
      p.shape.type = ParticleShapeType::Cone;
      p.shape.radius = 0;
      p.shape.angle = 0;
      p.killVolumes = {c.volume};
    });
    int done = 0;
    for (auto [frames, count] : c.framesAndCount) {
      fx.Step(frames - done);
      done = frames;
      EXPECT_EQ(ps->ParticleCount(), count) << "after " << frames << " frames";
    }
  }
}

TEST(Particles, LeavesBlownOffTheirAreaDie) {
  Fx fx;
  fx.Wind(WindMode::Spherical, 40, {-2, 0.5f, 0}, {}, 2.5f);  // a blower at the area's left edge
  ParticleSystem* ps = fx.System({}, [](ParticleSystem& p) {
    p.main.maxParticles = 2000;
    p.main.drag = 2;
    p.shape.type = ParticleShapeType::Box;
    p.shape.boxSize = {4, 0, 4};
    p.emission.bursts = {{0, 2000, 1, 0.01f}};
    // Slightly wider than the 4 by 4 box the leaves start in, which leaves 0.1 on each side so
    // that none dies where it was born.
    p.killVolumes = {{{0, 0, 0}, {4.2f, 2, 4.2f}, true}};
    p.collision.enabled = true;  // they slide on the ground
    p.collision.bounce = 0;
    p.collision.planes = {{{0, 0, 0}, {0, 1, 0}}};
  });
  EXPECT_EQ(ps->ParticleCount(), 2000);
  fx.Step(120);
  int left = ps->ParticleCount();
  EXPECT_LT(left, 1800);  // those blown off the area are gone
  EXPECT_GT(left, 1000);  // the far side was out of reach
  float nearest = 100;
  for (const Particle& p : ps->Particles()) nearest = std::min(nearest, Distance(p.position, {-2, 0, 0}));
  // The blower hangs 0.5 above the ground, so its radius of 2.5 reaches sqrt(6.25 - 0.25), about
  // 2.45, along it. The limit is lower because the push fades towards the rim.
  EXPECT_GT(nearest, 2.0f);  // the blower's reach is cleared
  // An assertion that ends the test, so one fault does not print a failure for each of a thousand
  // leaves.
  for (const Particle& p : ps->Particles()) ASSERT_GE(p.position.y, 0);
}

TEST(Particles, CollisionStopsAndReports) {
  struct Case {
    const char* name;
    // A loss of 1 takes the whole life on the first hit, so that event carries index -1 and the
    // particle is gone; with 0 it lives on at index 0.
    float lifetimeLoss;
    bool useQuery;
    float floorY;
    int count, index;
  } cases[] = {
      {"bounces on a plane", 0, false, 0, 1, 0},
      {"a hit that uses up its life", 1, false, 0, 0, -1},
      {"the collider query", 0, true, 0.5f, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fx fx;
    std::vector<ParticleCollisionEvent> hits;
    ParticleSystem* ps = fx.System({0, 1, 0}, [&](ParticleSystem& p) {
      p.emission.bursts = {{0, 1, 1, 0.01f}};
      p.main.gravityModifier = 1;
      p.collision.enabled = true;
      p.collision.bounce = 0;
      p.collision.lifetimeLoss = c.lifetimeLoss;
      if (c.useQuery)
        p.collision.query = [](Vec3 from, Vec3 to, ParticleHit& hit) {
          // Stands in for a floor at 0.5: a step that ends below it is a hit, placed on the
          // surface under the end point. The 42 tells this collider from the plane, which reports
          // 0.
          if (to.y >= 0.5f) return false;
          hit = {{to.x, 0.5f, to.z}, {0, 1, 0}, 42};
          return true;
        };
      else
        p.collision.planes = {{{0, 0, 0}, {0, 2, 0}}};  // normal need not be unit length
      p.collision.onCollision = [&hits](const ParticleCollisionEvent& e) { hits.push_back(e); };
    });
    fx.Step(60);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].collider, c.useQuery ? 42 : 0);
    EXPECT_EQ(hits[0].particleIndex, c.index);
    // The plane's normal was given with length 2, so a 1 here shows that the event carries the
    // unit normal.
    EXPECT_NEAR(hits[0].normal.y, 1, 1e-6f);
    // The velocity is the one on arrival; with a bounce of 0 the particle would no longer be
    // moving down after the hit.
    EXPECT_LT(hits[0].velocity.y, 0);
    EXPECT_NEAR(hits[0].position.y, c.floorY, 1e-4f);
    ASSERT_EQ(ps->ParticleCount(), c.count);
    if (c.count) {
      EXPECT_GE(ps->Particles()[0].position.y, c.floorY);
    }
  }
}

// Particles at rest on the ground sleep; each change to what holds them there wakes those it
// reaches, and a sleeper left alone neither moves nor stops ageing.
TEST(Particles, RestingParticlesWakeWhenTheirWorldChanges) {
  enum Outcome { Rests, Moves, Dies };
  // The change runs once for each of the two systems, so cases that add a wind zone test the name
  // to add just one.
  struct Case {
    const char* name;
    std::function<void(Fx&, ParticleSystem&)> change;  // to each system
    Outcome nearOne, farOne;
  } cases[] = {
      {"nothing", [](Fx&, ParticleSystem&) {}, Rests, Rests},
      {"a blower by the near one", [](Fx& fx, ParticleSystem& p) {
         // The near particle is about 1.1 from this blower, within its radius of 2; the far one is
         // about 6 away and must sleep on.
         if (p.object()->name == "Near") fx.Wind(WindMode::Spherical, 40, {-1, 0.5f, 0}, {}, 2);
       }, Moves, Rests},
      {"a calm blower", [](Fx& fx, ParticleSystem& p) {
         if (p.object()->name == "Near") fx.Wind(WindMode::Spherical, 0, {-1, 0.5f, 0}, {}, 2);
       }, Rests, Rests},
      {"a breeze", [](Fx& fx, ParticleSystem& p) {
         if (p.object()->name == "Near") fx.Wind(WindMode::Directional, 20, {50, 0, 0});
       }, Moves, Moves},
      {"a breeze of nothing", [](Fx& fx, ParticleSystem& p) {
         if (p.object()->name == "Near") fx.Wind(WindMode::Directional, 0, {50, 0, 0});
       }, Rests, Rests},
      {"gravity turned upward", [](Fx&, ParticleSystem& p) { p.main.gravityModifier = -1; }, Moves, Moves},
      {"the ground lowered", [](Fx&, ParticleSystem& p) { p.collision.planes[0].point.y = -1; }, Moves, Moves},
      {"a kill volume over the near one", [](Fx&, ParticleSystem& p) { p.killVolumes = {{{0, 0, 0}, {2, 2, 2}, false}}; },
       Dies, Rests},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fx fx;
    // The plane lies 0.01 below the start, so a particle drops, lands and falls asleep well within
    // the 30 frames that follow.
    auto leaf = [&fx](const char* name, Vec3 at) {
      ParticleSystem* ps = fx.System(at, [](ParticleSystem& p) {
        p.main.gravityModifier = 1;
        p.emission.bursts = {{0, 1, 1, 0.01f}};
        p.collision.enabled = true;
        p.collision.bounce = 0;
        p.collision.planes = {{{0, -0.01f, 0}, {0, 1, 0}}};
      });
      ps->object()->name = name;
      return ps;
    };
    ParticleSystem* systems[] = {leaf("Near", {0, 0, 0}), leaf("Far", {5, 0, 0})};
    fx.Step(30);
    Particle rest[2];
    // The near system is changed before the far one is sampled, but no frame runs in between, so
    // both copies still hold the resting state.
    for (int k = 0; k < 2; ++k) {
      ASSERT_EQ(systems[k]->ParticleCount(), 1);
      rest[k] = systems[k]->Particles()[0];
      ASSERT_TRUE(rest[k].asleep);
      c.change(fx, *systems[k]);
    }
    fx.Step(2);
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(k ? "far" : "near");
      Outcome expected = k ? c.farOne : c.nearOne;
      ASSERT_EQ(systems[k]->ParticleCount(), expected == Dies ? 0 : 1);
      if (expected == Dies) continue;
      const Particle& p = systems[k]->Particles()[0];
      float moved = Distance(p.position, rest[k].position);
      if (expected == Rests) {
        EXPECT_LT(moved, 1e-6f);
      } else {
        EXPECT_GT(moved, 1e-3f);
      }
      // Holds for sleepers too: if sleep stopped the clock, a resting particle would never reach
      // the end of its life.
      EXPECT_GT(p.age, rest[k].age);
    }
  }
}

TEST(Particles, ShowingReplaysWhenPlayOnAwake) {
  for (bool playOnAwake : {true, false}) {
    SCOPED_TRACE(playOnAwake);
    Fx fx;
    ParticleSystem* ps = fx.System({}, [](ParticleSystem& p) {
      p.main.startLifetime = 0.5f;
      p.main.duration = 0.2f;
      p.emission.bursts = {{0, 20, 1, 0.01f}};
    });
    // Set after the system was first shown, so it decides the second showing alone; both runs
    // start with the same burst.
    ps->main.playOnAwake = playOnAwake;
    fx.Step(60);
    ASSERT_EQ(ps->ParticleCount(), 0);
    ps->object()->SetActive(false);
    ps->object()->SetActive(true);
    // No step comes before this check: the replayed burst must be out as soon as the object is
    // shown.
    EXPECT_EQ(ps->ParticleCount(), playOnAwake ? 20 : 0);
    EXPECT_EQ(ps->IsPlaying(), playOnAwake);
  }
}

TEST(Particles, SimulationSpaceAndMovingEmitter) {
  for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
    SCOPED_TRACE(space == SimulationSpace::Local ? "local" : "world");
    Fx fx;
    ParticleSystem* ps = fx.System({1, 0, 0}, [&](ParticleSystem& p) {
      p.main.simulationSpace = space;
      p.emission.bursts = {{0, 1, 1, 0.01f}};
    });
    fx.Step();
    ps->transform().SetLocalPosition({4, 0, 0});
    fx.Step();
    // Brings both spaces to world coordinates. A local particle is carried along with its emitter
    // to x = 4, while a world one stays at 1, where it was emitted.
    Vec3 world = ps->SimulationToWorld().MultiplyPoint(ps->Particles().at(0).position);
    EXPECT_NEAR(world.x, space == SimulationSpace::Local ? 4 : 1, 1e-4f);
  }
}

TEST(Particles, BadSettingsAreLoggedOnceAndSafe) {
  Fx fx;
  // Created before the system, so that messages logged while it is set up and shown are counted as
  // well.
  LogCapture log;
  ParticleSystem* ps = fx.System({}, [](ParticleSystem& p) {
    p.main.duration = 0;
    p.main.loop = true;
    p.main.maxParticles = 50;
    p.emission.bursts = {{0, 10, 0, 0}};  // endless cycles at no interval
  });
  // Two different bad steps share one message, which must appear once for both.
  ps->Simulate(std::nanf(""));
  ps->Simulate(-1);
  fx.Step(30);
  EXPECT_LE(ps->ParticleCount(), 50);
  EXPECT_EQ(log.Count("ParticleSystem 'Leaves': duration must be above 0; 1 s is used"), 1);
  EXPECT_EQ(log.Count("ParticleSystem 'Leaves': a step that is negative or not finite was ignored"), 1);
}
