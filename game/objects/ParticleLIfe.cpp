/*
 * Schedules its object's destruction once, using the delay set at start.
 */
#include "game/objects/ParticleLIfe.hpp"

#include "engine/World.hpp"

void ParticleLIfe::OnStart() { GetWorld().Destroy(Owner(), timeLife); }
