#pragma once

#include "engine/GameObject.hpp"
#include "engine/World.hpp"

/// For a component that exists once and outlives scene loads (the audio and rewarded-video
/// managers): makes `self` the one behind `instance` and keeps its object across scene loads,
/// or, when another one holds `instance` already, destroys this later copy's object. True
/// when `self` is the instance. The component clears `instance` again when it is destroyed.
template <class T>
bool ClaimSingleInstance(T*& instance, T& self) {
  if (instance && instance != &self) {
    self.GetWorld().Destroy(self.Owner());
    return false;
  }
  instance = &self;
  self.GetWorld().KeepAcrossScenes(self.Owner());
  return true;
}
