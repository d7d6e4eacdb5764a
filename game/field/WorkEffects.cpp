/*
 * Defines the shared reference through which areas reach the work effects.
 */
#include "game/field/WorkEffects.h"

engine::Ref<WorkEffects> WorkEffects::current;
