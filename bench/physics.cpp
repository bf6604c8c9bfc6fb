/*
 * Times single ray casts through a CollisionWorld filled with 1000 or 10000 bodies. One generator
 * with a fixed seed supplies first the bodies and then the rays, so a change to how many numbers a
 * body draws also changes the rays. Filling the world, stepping it once and making the rays all
 * happen before the timed loop, which only casts and counts hits.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <glm/geometric.hpp>
#include <random>
#include <vector>

#include "engine/physics/detail/CollisionWorld.h"

namespace {

using engine::physics::Ray;
using engine::physics::detail::BodyDesc;
using engine::physics::detail::CollisionWorld;
using engine::physics::detail::ShapeKind;

// Metres: about the airspace of one level around the player's gun.
constexpr float kVolume = 400.0f;
constexpr float kRayLength = 150.0f;
constexpr size_t kRayCount = 1024;

glm::vec3 randomPoint(std::mt19937& random, float extent) {
    std::uniform_real_distribution<float> along(-0.5f * extent, 0.5f * extent);
    // The braces fix the order of the draws as x, y, z, so a seed gives the same points.
    return {along(random), along(random), along(random)};
}

// Static colliders of mixed shapes and sizes scattered through the volume.
void scatterColliders(CollisionWorld& world, int count, std::mt19937& random) {
    std::uniform_real_distribution<float> size(0.5f, 6.0f);
    for (int i = 0; i < count; ++i) {
        BodyDesc desc;
        // Kind, layer and trigger follow the index, not the generator: body 30 gets kind 0, layer
        // 2 and is a trigger.
        desc.shape.kind = static_cast<ShapeKind>(i % 3);
        desc.shape.size = {size(random), size(random), size(random)};
        desc.shape.radius = 0.5f * size(random);
        desc.shape.height = size(random) * 2.0f;
        desc.pose.position = randomPoint(random, kVolume);
        desc.layer = i % 4;
        desc.isTrigger = i % 10 == 0;
        world.createBody(desc);
    }
}

std::vector<Ray> randomRays(std::mt19937& random) {
    std::vector<Ray> rays;
    rays.reserve(kRayCount);
    for (size_t i = 0; i < kRayCount; ++i) {
        glm::vec3 direction = randomPoint(random, 2.0f);
        // A vector this short gives no usable direction; longer ones are passed on without being
        // normalised.
        if (glm::length(direction) < 0.01f) direction = {0, 0, 1};
        rays.push_back({randomPoint(random, kVolume), direction});
    }
    return rays;
}

// Ray casts per second against this many static colliders.
void raycastAgainstStaticColliders(benchmark::State& state) {
    std::mt19937 random(7);
    CollisionWorld world;
    scatterColliders(world, static_cast<int>(state.range(0)), random);
    world.step(0.02f);
    const std::vector<Ray> rays = randomRays(random);

    size_t next = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const auto hit = world.raycast(rays[next], kRayLength, 0xffffffffu, false);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
        // Wraps from 1023 to 0, so longer runs cast the same rays again.
        next = (next + 1) % rays.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit share"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}

BENCHMARK(raycastAgainstStaticColliders)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
