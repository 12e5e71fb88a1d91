#include "engine/core/ObjectCount.h"

#include <atomic>

namespace engine {
namespace {
// Scenes are read on a worker thread, which makes objects too.
std::atomic<long> g_live{0};
}  // namespace

long ObjectCount::live() { return g_live.load(std::memory_order_relaxed); }

void ObjectCount::created() { g_live.fetch_add(1, std::memory_order_relaxed); }

void ObjectCount::freed() { g_live.fetch_sub(1, std::memory_order_relaxed); }

}  // namespace engine
