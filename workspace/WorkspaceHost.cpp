/*
 * Holds the storage for the shared current-mode value, which starts in Labels mode.
 */
#include "workspace/WorkspaceHost.h"

#include "engine/CommandIds.h"

int currentMode = ID_MODE_LABELS;
