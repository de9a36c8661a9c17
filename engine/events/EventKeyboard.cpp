#include "engine/events/EventKeyboard.h"
