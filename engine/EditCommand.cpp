/*
 * Splices a command out of its owner's chain and moves the owner's head and current to the older
 * neighbour, so deleting any command keeps the history consistent.
 */
#include "engine/EditCommand.h"

#include "engine/CommandHistory.h"

EditCommand::~EditCommand() {
    Unlink();
}

void EditCommand::Unlink() {
    if (older) {
        older->newer = newer;
    }
    if (newer) {
        newer->older = older;
    }
    if (owner) {
        if (owner->head == this) {
            owner->head = older;
        }
        if (owner->current == this) {
            owner->current = older;
        }
        --owner->count;
        ++owner->revision;
    }
    newer = nullptr;
    older = nullptr;
    owner = nullptr;
}
