// Props and their destruction: health and death reactions, the archetype table and builder, the hidden
// layering, tutorial targets and the staged room dressing.
#pragma once

#include "props/AbstractDeathPiece.h"
#include "props/AbstractHealth.h"
#include "props/BaseProp.h"
#include "props/DamageParticles.h"
#include "props/DeathReactions.h"
#include "props/DispatchEpicOnDie.h"
#include "props/MasterLoader.h"
#include "props/MonitoriHEalth.h"
#include "props/PropArchetypes.h"
#include "props/PropBuilder.h"
#include "props/PropHealth.h"
#include "props/PropLayeringObject.h"
#include "props/PropTimeAddition.h"
#include "props/PropTutorialTargetable.h"
#include "props/PropType.h"
#include "props/PropValue.h"
#include "props/TemplateLoader.h"
#include "props/TemplateReplacer.h"
#include "props/TemplateTransform.h"
#include "props/WindowHealth.h"
