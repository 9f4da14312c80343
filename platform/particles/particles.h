// Public face of particles: the particle system component, its settings, the particle record the
// renderer reads, and the per-engine manager with the global cap.
#pragma once

#include "platform/particles/Particle.h"
#include "platform/particles/ParticleSettings.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystemManager.h"
