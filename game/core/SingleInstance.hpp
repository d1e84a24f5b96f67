#pragma once

#include "engine/GameObject.hpp"
#include "engine/World.hpp"

/// For a component that exists once per world and outlives scene loads (the audio and
/// rewarded-video managers): makes `self` its world's single T and keeps its object across
/// scene loads, or, when another one is that already, destroys this later copy's object. True
/// when `self` is the one.
template <class T>
bool ClaimSingleInstance(T& self) {
  engine::World& world = self.GetWorld();
  const T* instance = world.template Single<T>();
  if (instance && instance != &self) {
    world.Destroy(self.Owner());
    return false;
  }
  world.MakeSingle(self);
  world.KeepAcrossScenes(self.Owner());
  return true;
}
